// The persistent services object and the edition rules.
#include "shell/DDOL.h"

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Decides which country edition shows and keeps one services object registered with the App. The
// edition rules work on the country code in the save record, and IsZEMO also on two override
// switches that Awake reads from the settings. Both components register in the same way: the first
// to wake enters itself and sets registered_, and only a registered one clears the entry when
// destroyed.
std::string GameVersion::gameVersion() const { return "v." + App::Current().GetSettings().Get("app.version", "1.0"); }

// Hiding wins over the rest: "SA" with forceHide is false, while "KW" with forceShow alone is
// true.
bool GameVersion::IsZEMOFor(const std::string& countryCode, bool forceShow, bool forceHide) {
  return !forceHide && (countryCode == "SA" || forceShow);
}

bool GameVersion::IsGCCFor(const std::string& countryCode) {
  for (const char* code : {"SA", "BH", "KW", "QA", "AE", "OM", "IQ"})
    if (countryCode == code) return true;
  return false;
}

// The code is read on each call, so a country saved later changes the answer.
bool GameVersion::IsZEMO() const { return IsZEMOFor(SaveLoad::gameData().countryCode, forceShowZEMO, forceHideZEMO); }
bool GameVersion::IsGCC() const { return IsGCCFor(SaveLoad::gameData().countryCode); }

void GameVersion::Awake() {
  const Settings& s = App::Current().GetSettings();
  // A missing setting leaves the value the field already has.
  photonVersion = s.Get("photon.version", photonVersion);
  forceShowZEMO = s.GetBool("edition.forceShowZEMO", forceShowZEMO);
  forceHideZEMO = s.GetBool("edition.forceHideZEMO", forceHideZEMO);
  if (App::Current().Get<Edition>()) return;
  App::Current().Set<Edition>(this);
  registered_ = true;
}

void GameVersion::OnDestroy() {
  if (registered_) App::Current().Clear<Edition>(this);
}

DDOL* DDOL::instance() { return InstanceOf<DDOL>(); }

GameVersion* DDOL::gameVersion() {
  if (!gameVersion_) gameVersion_ = node()->GetComponentInChildren<GameVersion>(true);
  return gameVersion_;
}

void DDOL::Awake() {
  if (DDOL* first = instance(); first && first != this) {
    Debug::Log("A second persistent services object removes itself");
    // registered_ is still false here, so this copy's OnDestroy leaves the first object's entry
    // alone.
    Destroy(node());
    return;
  }
  App::Current().Set<DDOL>(this);
  registered_ = true;
  DontDestroyOnLoad(node());
}

void DDOL::OnDestroy() {
  if (registered_) App::Current().Clear<DDOL>(this);
}

}  // namespace coinpath

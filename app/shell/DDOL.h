// The persistent services object and its edition flags. `DDOL` keeps its node across screen
// loads and is the App's first such object (a later copy removes itself); its child "GameVersion"
// holds the multiplayer version and the switches of the country edition, and tells the rest of
// the game which edition shows (the sponsor logo, localised pictures).
#pragma once

#include <string>

#include "localisation/LocalizedWidgets.h"
#include "platform/Component.h"

namespace coinpath {

class GameVersion : public Component, public Edition {
 public:
  // Set with the app's content (settings "photon.version", "edition.forceShowZEMO",
  // "edition.forceHideZEMO").
  std::string photonVersion = "1";
  bool forceShowZEMO = false;
  bool forceHideZEMO = false;

  // "v." followed by the app's version text.
  std::string gameVersion() const;
  bool IsZEMO() const override;
  bool IsGCC() const override;

  // The rules on a given country code.
  static bool IsZEMOFor(const std::string& countryCode, bool forceShow, bool forceHide);
  static bool IsGCCFor(const std::string& countryCode);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

class DDOL : public Component {
 public:
  static DDOL* instance();
  // The GameVersion among the children, looked up on first use.
  GameVersion* gameVersion();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameVersion* gameVersion_ = nullptr;
  bool registered_ = false;
};

}  // namespace coinpath

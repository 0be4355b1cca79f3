// The persistent services group.
#include "shell/PersistentServices.h"

#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/SaveLoad.h"
#include "shell/DDOL.h"
#include "shell/Debugger.h"
#include "shell/FirebaseManager.h"
#include "shell/OneSignalManager.h"
#include "shell/ProcessDeepLinkMngr.h"

namespace coinpath {

// Builds the app-wide service objects under the persistent root and tears them down for a restart.
// The DDOL object tells whether the group exists: while it does, Ensure changes nothing and
// returns false. Otherwise the save record is loaded first, and the web client, audio and
// localisation manager are made only if they have no instance yet.
bool PersistentServices::Ensure() {
  if (DDOL::instance()) return false;
  App& app = App::Current();
  Node* kept = app.PersistentRoot();
  // Loaded before the services, since a sign-in link handled by ProcessDeepLinkMngr writes to this
  // record and saves it.
  SaveLoad::Load();
  if (!API_Handler::instance()) {
    Node* web = kept->AddChild("API_Handler");
    FirebaseManager::CreateOn(web);
    API_Handler::CreateOn(web);
  }
  if (!AudioManager::instance()) Templates::Instantiate(AudioManager::kTemplate, kept);
  Node* ddol = kept->AddChild("DDOL");
  ddol->AddComponent<DDOL>();
  ddol->AddChild("GameVersion")->AddComponent<GameVersion>();
  if (!LocalizationManager::instance()) ddol->AddChild("LocalizationManager")->AddComponent<LocalizationManager>();
  ddol->AddComponent<OneSignalManager>();
  ddol->AddComponent<ProcessDeepLinkMngr>();
  ddol->AddComponent<Debugger>();
  return true;
}

void PersistentServices::Remove() {
  if (auto* api = API_Handler::instance()) Destroy(api->node());
  if (auto* audio = AudioManager::instance()) Destroy(audio->node());
  // Null when the group does not exist; a localisation manager is then destroyed on its own below.
  Node* ddol = DDOL::instance() ? DDOL::instance()->node() : nullptr;
  if (ddol) Destroy(ddol);
  // A localisation manager made by a screen rather than the group goes too, so the fresh start
  // reads the language again.
  if (auto* lang = LocalizationManager::instance(); lang && !(ddol && ddol->IsAncestorOf(lang->node())))
    Destroy(lang->node());
}

}  // namespace coinpath

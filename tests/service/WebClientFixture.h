// The game's web-service client in a test App, pointed at a service (usually a real coinpath-web
// on loopback): the client lives on a persistent node as in the app, and the test drives frames
// until the answers arrive. A frame may wait a few milliseconds for network activity, so that
// the bound on game time is never outrun by the wall clock.
#pragma once

#include <functional>
#include <string>

#include "TestApp.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "service/API_Handler.h"
#include "service/LangAPIs.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"
#include "service/TournamentAPIs.h"
#include "service/UserAPIs.h"
#include "shell/FirebaseManager.h"

namespace coinpath::test {

// Records the analytics events instead of queueing them.
class RecordingAnalytics : public FirebaseManager {
 public:
  std::vector<std::string> events;

 protected:
  void QueueEvent(const std::string& eventName) override { events.push_back(eventName); }
};

class WebClient {
 public:
  // `root` is the service's address ("http://127.0.0.1:PORT/"); `dataDir` a data folder to share
  // between two starts of the app (empty: a folder of this App's own).
  explicit WebClient(const std::string& root, std::filesystem::path dataDir = {}, bool recordAnalytics = true)
      : t(7, std::move(dataDir)), scope(t.app()) {
    Settings& s = t->GetSettings();
    s.Set("web.url", root + "index.php/");
    s.Set("country.url", root);
    s.Set("http.frameWaitMs", "5");
    SaveLoad::Load();
    SaveLoad::Load();
    services = t->PersistentRoot()->AddChild("Services");
    if (recordAnalytics) analytics = services->AddComponent<RecordingAnalytics>();
    api = API_Handler::CreateOn(services);
  }

  // Runs frames until `done` holds; false after a minute of game time.
  bool Until(const std::function<bool()>& done, double seconds = 60) { return t->RunUntil(done, seconds); }
  int PostsTo(const std::string& route) { return t->Log().Count("POST " + route + " "); }

  TestApp t;
  App::Scope scope;
  Node* services = nullptr;
  RecordingAnalytics* analytics = nullptr;
  API_Handler* api = nullptr;
};

}  // namespace coinpath::test

// The headless match's web-service record.
#include "service/HeadlessMatchLog.h"

#include <cstdio>

#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"
#include "service/UserAPIs.h"
#include "shell/FirebaseManager.h"

namespace coinpath::HeadlessMatchLog {

namespace {
void Drain(App& app, double seconds) {
  app.RunUntil([&] { return HttpClient::Of(app).InFlight() == 0; }, seconds);
}
}  // namespace

void Connect(App& app, PlayMode mode) {
  // Headless frames run far faster than the network: let each wait a little for it.
  if (!app.GetSettings().Has("http.frameWaitMs")) app.GetSettings().Set("http.frameWaitMs", "2");
  Node* services = app.PersistentRoot()->AddChild("Services");
  FirebaseManager::CreateOn(services);
  API_Handler* api = API_Handler::CreateOn(services);
  std::printf("web service: %s\n", API_Handler::BaseURL().c_str());
  if (SaveLoad::gameData().countryCode.empty()) api->UserAPIs().CountryCode({});
  bool started = false, answered = false;
  api->SessionAPIs().StartSession(mode, [&](bool ok) {
    started = ok;
    answered = true;
  });
  app.RunUntil([&] { return answered; }, 5);
  if (!started) {
    std::puts("web service: no session (the match is not recorded)");
    return;
  }
  bool registered = false;
  answered = false;
  api->SessionAPIs().CreatePlayers(mode, [&](bool ok) {
    registered = ok;
    answered = true;
  });
  app.RunUntil([&] { return answered; }, 1.5);
  std::printf("web service: session %d, %s\n", api->SessionAPIs().currentSessionID,
              registered ? "players registered" : "players not registered");
}

void LogTurn(App& app, PlayerScript& player, int amount) {
  auto* logs = LogAPIs::instance();
  if (!logs || player.isBot) return;
  const int seat = player.PlayerID();
  const int cell = player.Mover() ? player.Mover()->CurrentCellIndex() : 0;
  // A real turn gives the service seconds to answer between the stop and the turn's end; a
  // headless one waits for the entry's id so that the turn's logs carry it.
  logs->LogProgress(1, cell, "Bills and Profits", seat);
  app.RunUntil([&] { return logs->progressIdUpdated; }, 2);
  logs->LogAction(seat, amount > 0 ? (amount == 150 ? "+150" : "+200") : "Bills and Profits", amount,
                  AccountType::Wallet, 1.0f, -1, "", "");
  Drain(app, 2);
}

void Finish(App& app, PlayMode mode, std::vector<int> ranks) {
  if (auto* sessions = SessionAPIs::instance()) sessions->EndSession(std::move(ranks), mode, false);
  Drain(app, 5);
  if (auto* api = API_Handler::instance())
    std::printf("web service: match recorded in session %d\n", api->SessionAPIs().currentSessionID);
}

}  // namespace coinpath::HeadlessMatchLog

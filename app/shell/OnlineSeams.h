// What the menus ask of online play: the multiplayer session manager and the lobby register
// themselves in the App when they exist. Until then the menus keep the state rules of their
// online and tournament buttons, the connection counts as ready, and a press that needs the lobby
// only writes a log line.
#pragma once

#include <string>

#include "platform/App.h"

namespace coinpath {

class MultiplayerSession {
 public:
  virtual ~MultiplayerSession() = default;
  static MultiplayerSession* instance() { return InstanceOf<MultiplayerSession>(); }
  // Connected to the multiplayer service and ready to join rooms (the app's online indicator).
  virtual bool IsConnectedAndReady() const = 0;
  virtual void Connect() = 0;
  virtual void SetNickName(const std::string& name) = 0;

  // Without a session manager the connection counts as ready.
  static bool Ready() { return !instance() || instance()->IsConnectedAndReady(); }
  static void NickName(const std::string& name) {
    if (auto* s = instance(); s && s->IsConnectedAndReady()) s->SetNickName(name);
  }
};

class LobbyMenu {
 public:
  virtual ~LobbyMenu() = default;
  static LobbyMenu* instance() { return InstanceOf<LobbyMenu>(); }
  virtual void OpenLobby() = 0;
  // Asks the tournament API for the user's room, then opens the tournament window.
  virtual void OpenTournament() = 0;
  virtual void PrepareRoomNameWindow() = 0;
};

}  // namespace coinpath

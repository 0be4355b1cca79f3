// The match manager: which seats take part, whose turn it is, the start of the match, the end of
// each turn, the hand-over to the next player, and the report of the finished match. Money of the
// current player moves through its forwarders.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {

class Node;
class PlayerInventory;
class PlayerScore;
class PlayerScript;

class GameManager : public Component {
 public:
  static GameManager* instance();

  int CurrentPlayerNumber() const { return currentPlayerNum; }
  PlayerScript* CurrentPlayerScript() const { return currentPlayerScript; }
  const std::map<int, PlayerScript*>& AllPlayerScript() const { return allPlayerScript; }
  int PlayersCount() const { return static_cast<int>(allPlayerScript.size()); }
  PlayerInventory* CurrentPlayerInventory() const;
  PlayerScore* CurrentPlayerScore() const;

  virtual void Init();
  virtual void FinishedPurchasePlan();
  virtual void TurnFinished();
  // The hand-over to the next seat; started when the current seat's flip back to its pin ends.
  virtual Routine NextPlayer();
  virtual void EndGameSession(std::vector<int> ranksList, bool forceEnd);
  virtual bool IsMyTurn() const { return true; }
  virtual PlayerInventory* MyInventory() const { return CurrentPlayerInventory(); }
  virtual PlayerScore* MyScore() const { return CurrentPlayerScore(); }

  void MovePlayer(int steps, bool forward);
  bool AllPlayersFinished() const;
  void CameraFinishedMoving();
  void CompulsaryStop(Vec3 position);

  void PlayerPayCash(int cost);
  void PlayerReceiveCash(int money);
  void PlayerPaySavings(int cost);
  void PlayerReceiveSavings(int money);
  int GetPlayerCash() const;
  int GetPlayerSavings() const;

  BotProfile GetRandomBotName();

  // What the online manager knows of the room; off-line this device is the whole room.
  struct PlayerBackup {
    std::string name;
    int totalScore = 0;
  };
  virtual bool IsMasterClient() const { return true; }
  virtual bool MasterClientOnHold() const { return false; }
  // The seat takes part and its player is still in the match.
  virtual bool PlayerConnected(int playerID) const { return allPlayerScript.count(playerID) > 0; }
  // What was kept of a player who left the match (name, last total score), if anything.
  virtual std::optional<PlayerBackup> BackupOf(int) const { return std::nullopt; }

  // playerID → total score, seats 0 to 3 in order.
  virtual std::map<int, int> TotalScoresInOrder() const;
  // Awards the five badges and returns their holders (−1 = nobody).
  virtual std::array<int, 5> Badges();

  PlayerScript* currentPlayerScript = nullptr;
  int currentPlayerNum = 0;
  int round = 1;
  PlayMode playMode = PlayMode::Family;
  bool isOnline = false;
  bool isTraining = false;
  std::array<int, 5> savedBadges{-1, -1, -1, -1, -1};
  std::array<PlayerScript*, 4> playerScripts{};  // the board's seats in seat order (content)
  std::map<int, PlayerScript*> allPlayerScript;
  Weak<Node> stopSign;
  std::vector<std::string> botNamesMale;
  std::vector<std::string> botNamesFemale;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine StartMatch();
  Routine HideScoreLater(Weak<PlayerScript> seat);
  void RefreshMoneyPanel();
};

}  // namespace coinpath

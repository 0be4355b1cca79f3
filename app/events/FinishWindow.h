// The end of a match: ranks the players by badges and then by score, reports the ranking to the web
// service, adds the user's result to the lifetime statistics (and, in Training, moves the computer
// players' difficulty counter), then shows the user's rank and the table of all players. OK leaves
// for the main menu.
//
// Online the master client ranks and sends the result to the other devices (RPC_SetWinners, one
// JSON object per ranked player and one of the five badge holders); a payload that cannot be read
// is logged and leaves the window without results.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "events/Window.h"
#include "match/BadgeWindow.h"
#include "platform/Image.h"

namespace coinpath {

namespace ui {
class Image;
class Text;
}  // namespace ui

class FinishWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/FinishWindow";

  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  // The OK button: the cover comes and the main menu loads.
  void OK();
  // The master client's result on the other devices of an online room. Returns false (and changes
  // nothing) when either payload cannot be read.
  bool RPC_SetWinners(std::vector<std::string> winnersData, std::string badgesData);

  // The result of the players in seat order, ranked: badges, then total score (both descending),
  // equal players keeping seat order. Online a disconnected player comes after every connected one.
  static std::vector<Winner> Rank(std::vector<Winner> winners, bool connectedFirst);
  // The difficulty counter after a Training match finished at `rank` (0-based): +10, +5, −5, −10;
  // a subtraction that would make it negative leaves it as it is.
  static int NextWinningScore(int winningScore, int rank);

  std::vector<Winner> winners;
  std::vector<int> winnersIDs;
  std::array<int, 5> m_badges{-1, -1, -1, -1, -1};
  std::array<std::string, 4> rankNames{"rank_1", "rank_2", "rank_3", "rank_4"};
  int myIndex = 0;
  int myRank = 0;
  int myScore = 0;
  int myBadges = 0;
  int numOfPlayers = 0;
  bool isMasterClient = true;  // read from the match manager when created
  ui::Text* rankText = nullptr;
  ui::Image* badge = nullptr;
  std::array<Sprite, 4> allBadges;
  Window* rankPopupWindow = nullptr;
  Window* playersRanksWindow = nullptr;
  Node* splashScreen = nullptr;

 private:
  void OfflineResult();
  void OnlineResult();
  // Records the user's rank, score and badges from the ranking; returns whether it is there.
  bool FindMe();
  void AddLifetimeBadges();
  void LogWinner(const Winner& w) const;
  void SetUI();
  void FillRanks();
  Routine ShowRanksLater();
  Routine OnlineStatistics();
  Routine Leave();
  bool leaving_ = false;
};

}  // namespace coinpath

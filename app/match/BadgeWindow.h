// The badge animation between turns. Each recalculation hands over the five holders; when a badge
// reached a new holder the window shows it: a first win (the badge, then the winner's frame with
// the badge arriving) or a steal (the badge, then the badge moving from one player's frame to the
// other's). The turn change waits for the length it returns. Also the ranking records of the match.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "events/Window.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Math.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

namespace ui {
class Image;
class Text;
}  // namespace ui

// One ranked player; also the wire record of an online result.
struct Winner {
  int32_t playerID = 0;
  bool connected = true;
  int32_t totalBadges = 0;
  int32_t totalScore = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("playerID", &Winner::playerID), Field("connected", &Winner::connected),
                      Field("totalBadges", &Winner::totalBadges), Field("totalScore", &Winner::totalScore)};
  }
  bool operator==(const Winner&) const = default;
};

// The five badge holders on the wire (−1 = nobody).
struct TempBadges {
  int32_t badge1 = -1, badge2 = -1, badge3 = -1, badge4 = -1, badge5 = -1;
  static constexpr auto Fields() {
    return std::tuple{Field("badge1", &TempBadges::badge1), Field("badge2", &TempBadges::badge2),
                      Field("badge3", &TempBadges::badge3), Field("badge4", &TempBadges::badge4),
                      Field("badge5", &TempBadges::badge5)};
  }
};

// A badge that changed hands.
struct BadgeChange {
  int badgeNum = 0;
  int playerWinNum = -1;
  int playerLoseNum = -1;  // −1 for a first win
  BadgeChangeState changeState = BadgeChangeState::FirstWin;
};

class BadgeWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/BadgeWindow";
  static BadgeWindow* instance();

  // Called with the five new holders at every change of turn; starts the animation when a badge
  // reached a new holder. Returns the seconds to wait: 0 without a change, waitingTimeFirst +
  // 2 × waitingTimeSecond for first wins, waitingTimeFirst + 3 × waitingTimeSecond for a steal.
  float SetBadges(const std::array<int, 5>& newBadges);
  void SetupWindowAndShow(bool steal, bool iSteal);
  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  using Window::Hide;
  void Hide() override;

  std::array<int, 5> savedBadges{-1, -1, -1, -1, -1};
  std::vector<BadgeChange> badgesChanged;
  int myPlayerIndex = -1;
  Badges badges;
  Node* badgesPanel = nullptr;
  Node* playersPanel = nullptr;
  ui::Image* badgeImage = nullptr;
  ui::Text* badgeName = nullptr;
  ui::Text* badgeName2 = nullptr;
  ui::Text* messageText = nullptr;
  ui::Image* player1Image = nullptr;  // the player losing the badge ("from")
  ui::Image* player2Image = nullptr;  // the player getting it ("to")
  Node* playerFrom = nullptr;
  Node* playerTo = nullptr;
  std::array<Node*, 5> pfBadges{};
  std::array<Node*, 5> ptBadges{};
  Node* lightRays = nullptr;
  Color winColor;
  Color loseColor;
  float waitingTimeFirst = 2.0f;
  float waitingTimeSecond = 1.0f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine FirstWinAnimation();
  Routine StealAnimation(bool iSteal, int fromID, int toID);
  void SetFrame(Node* frame, ui::Image* avatar, const std::array<Node*, 5>& slots, int playerID);
  void ShowChanged(const std::array<Node*, 5>& slots, bool on, int loserID, int winnerID);
  std::string PlayerName(int playerID) const;
  RoutineHandle running_;
};

}  // namespace coinpath

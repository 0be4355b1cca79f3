// The match screen's interface layer: the rings of the players in ranking order with their scores,
// badge marks and hold-money bars, the wheel, the current player's money panel, the hold-money
// popup, and the window flow of every turn (a square's window opens 0.2 s after the token stops,
// closes, is put away 1 s later and the turn ends). The match manager and the seats call it; it
// never moves money itself.
//
// Putting a window away destroys it, except off-line for a window that is Reusable(): that one is
// kept, switched off, and the next visit of its square takes it back as a new one instead of
// building the template again (the buy window is most of a match's window building).
//
// Its parts are the children named below, built by the match screen's layout (BuildMatchCanvas).
// Without them (a headless match: tests, the simulator) it keeps the window flow and the ranking
// rules and leaves the plan phase to whoever drives the match.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/BadgeWindow.h"
#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {

class Node;
class PayOptionWindow;
class PlayerMoneyWindow;
class PlayerOnline;
class PopupWindow;
class WheelWindow;
class Window;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

class GameCanvas : public Component {
 public:
  static GameCanvas* instance();
  static constexpr const char* greenColorCode = "#4C915A";
  static constexpr const char* redColorCode = "#E96434";
  static constexpr Color greenColor{0.298f, 0.569f, 0.353f, 1};
  static constexpr Color redColor{0.86f, 0.196f, 0.196f, 1};
  static constexpr Color halfTransparent{1, 1, 1, 0.5f};
  static constexpr const char* kWindowFolder = "Game/UI/";

  // --- operations the online screen overrides (off-line several do nothing) ---
  virtual void AfterAwake() {}
  virtual void AfterStart() {}
  virtual void ShowPurchasePlan();
  virtual void ShowWheel(bool show);
  // The wheel's tap: draws a spin of 721° to 1079° and starts it.
  virtual void ClickWheel();
  // Opens the event of the square reached (the Finish square only for the last player).
  virtual void ShowWindow(CellType type);
  // Closes the current event window (the type is not used); with `finishTurn` the turn ends.
  virtual void HideWindow(CellType type, bool finishTurn);
  virtual void HideHoldMoney(int playerID);
  virtual void UpdatePlayerMoney(int, int) {}
  // A payment of `amount` the player cannot make: opens the bankruptcy window, which later calls
  // `after(true)` when the player escaped bankruptcy and `after(false)` when not.
  virtual void Bankrupted(Window* window, int amount, std::function<void(bool)> after, AccountType accountType);
  virtual void SetCurrentWindow(Node* window);
  virtual void SetBankruptcyWindow(Window* window);
  // Leaves the match: the cover fades in and the main menu loads 1 s later.
  virtual void BackToMainMenu(bool intentional);
  virtual bool CheckDiscount(Window*) { return false; }
  // Opens the buy window for one purchase at a discount (a chance card's reward); the turn ends
  // when it closes.
  virtual void ShowBuyWindowWithDiscout(DiscountType type, int amount);
  virtual std::optional<Sprite> GetAvatar(int) { return std::nullopt; }
  virtual void AddPlayer(int, PlayerOnline*) {}
  virtual void ResetTimer(int) {}
  virtual void Disconnected(bool) {}
  virtual void Rejoined() {}
  virtual void ISurrender() {}
  virtual void SetSecondTimerPos(Vec2) {}
  virtual void ReconnectedToGame() {}
  virtual void ShowWaitPopup() {}

  // --- the rest of the screen ---
  // Opens a window by template name ("Game/UI/" + name); one that does not exist yet ends the turn.
  void ShowWindow(const std::string& name);
  // Puts the rings in ranking order with each player's own total score; clears leftover windows.
  virtual void NextPlayer();
  // Recalculates totals, badges and rankings; returns the seconds the badge animation takes.
  virtual float RecalculateScore();
  virtual void HoldMoneyTurn(int playerID, int turn);
  virtual void ShowHoldMoney(int playerID, int amount);
  virtual void ShowPopup(const std::string& name);
  // The current player's wallet and savings panel.
  virtual void UpdateMoneyWindow();
  void BackToBankruptcy(bool escapedBankruptcy);
  // Shows the settings when hidden and hides them when shown (the settings button).
  void ShowSettingsWindow(Window* settingsWindow);
  void SetDemo(float wheelAngle);
  // The mentor's advice window ("AdviceWindow", on the personal layer), once per match.
  void ShowAdviceWindow();
  // The confidence question (child "ConfidenceWindow"), once per match.
  void ShowConfidenceWindow();
  void UpdatePlayerRing(int, int) {}
  static std::string CellName(CellType type);

  // Winners ordered by badges, then by total score (both descending); equal players keep their order.
  static std::vector<Winner> RankWinners(std::vector<Winner> winners);

  Node* CurrentWindowGO() const { return currentWindowObject.get(); }
  Window* GetBankruptcyWindow() const { return bankruptcyWindow.get(); }
  bool IsInitialized() const { return isInitialized; }
  bool IsTraining() const { return isTraining; }
  // The ring of a seat, wherever the ranking has put it (null without the rings).
  Node* RingOf(int playerID) const;
  // The name a seat shows: its player's name, or "Player" and the seat's number when it has none.
  static std::string PlayerName(int playerID);
  // A seat's avatar picture: its saved snapshot, or the default face (read once per match).
  Sprite Avatar(int playerID);
  // Puts a seat's face into `slot`: the picture saved from its customisation or, for a seat that
  // has none (the computer players), its character drawn from its parts in the slot's square.
  void ShowAvatar(ui::Image* slot, int playerID);

  std::array<Node*, 4> playerRings{};
  std::array<ui::Text*, 4> playerTotalMoneyText{};
  std::array<ui::Text*, 4> playerNameText{};
  // A ring's name as last written and what it was made from: the seat's own name and the state of
  // the texts (their table, language and readiness). The ranking is shown twice a turn; the name
  // is made again only when one of these, or the text on the ring, has changed.
  struct RingName {
    std::string seatName;
    uint64_t table = 0;
    std::string language;
    bool ready = false;
    std::string shown;
  };
  std::array<std::optional<RingName>, 4> ringNames_{};
  std::array<std::vector<Node*>, 4> playerBadgeMarks{};  // each badge slot's mark (null without one)
  std::array<ui::Text*, 4> playerHoldMoneyText{};
  std::array<Node*, 4> playerHoldMoneyBar{};
  WheelWindow* wheelWindow = nullptr;
  PlayerMoneyWindow* moneyWindow = nullptr;
  PopupWindow* popupWindow = nullptr;
  Window* hudWindow = nullptr;
  Node* zemoLogo = nullptr;
  Node* settingsButton = nullptr;
  Node* splashScreen = nullptr;
  Window* surrenderWindow = nullptr;
  Node* personalCanvas = nullptr;
  BadgeWindow* badgeWindow = nullptr;
  ui::CanvasGroup* canvasGroup = nullptr;
  Weak<Node> currentWindowObject;
  std::vector<Weak<Window>> instantiatedWindows;
  Weak<Window> bankruptcyWindow;
  std::function<void(bool)> AfterBankruptcy;
  int bankruptcyItemPrice = 0;
  int bankruptcyAmount = 0;
  float decisionTime = 0;
  float wheelRotAmount = 0;
  bool adviceShown = false, confidenceShown = false;
  bool gameFinished = false;
  int winningScore = 0;
  bool isTraining = false, isOnline = false;
  bool isInitialized = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The closing routine of HideWindow.
  Routine HideWindowRoutine(bool finishTurn);
  // Creates the window, lets `prepare` set it up at once, then shows it 0.2 s later.
  Routine WindowRoutine(std::string name, std::function<void(Window&)> prepare = {});

 private:
  // The window closed 1 s ago goes: kept for the next visit when it can be, else destroyed.
  void PutAway(Node* window, Window* root);
  Routine KeepLater(Weak<Node> window);
  // The kept window of that name under `parent`, taken back into use; null when there is none.
  Node* TakeKeptWindow(const std::string& name, Node* parent);
  Routine PurchasePlanRoutine();
  Routine ShowLater(Weak<Window> window);
  Routine ShowPopupLater();
  Routine LeaveMatch();
  Routine FadeCover(bool in);
  void FindParts();
  void RefreshRingNames();
  void PlaceRings(const std::vector<Winner>& ranked, const std::map<int, int>& totals);
  std::vector<Winner> CurrentRanking(const std::map<int, int>& totals) const;
  void ToggleScoreBackgrounds();
  bool hasScreen_ = false;
  bool leaving_ = false;
  int keyListener_ = 0;
  std::array<std::optional<Sprite>, 4> avatars_;
  std::vector<Weak<Node>> keptWindows_;  // at most one of each name (a root's name is its template's)
};

}  // namespace coinpath

// One headless Training match, set up as the main menu sets one up and watched frame by frame.
#include "sim/MatchSimulator.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bots/BotScript.h"
#include "events/ChanceWindow.h"
#include "events/FinishWindow.h"
#include "events/Window.h"
#include "match/Cell.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/ComponentCache.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "service/SaveLoad.h"

namespace coinpath::sim {

namespace {

// The saved Training counter that gives the computer players a strength.
int WinningScoreFor(BotLevel level) {
  switch (level) {
    case BotLevel::Easy: return 0;
    case BotLevel::Medium: return 10;
    case BotLevel::Hard: return 30;
  }
  return 0;
}

std::string CardName(const ChanceCard& card) {
  std::string name = card.text;
  constexpr std::string_view prefix = "chance_card_";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  return name.empty() ? "card " + std::to_string(card.cardID) : name;
}

// A match's save files are thrown away with it: they go to memory (/dev/shm) where the system
// has it, so the saves a match makes (each written through and synced) cost no disk, unless
// TMPDIR names another place.
std::filesystem::path ThrowAwayRoot() {
  std::error_code ec;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// A data folder of its own for one match, removed with it.
struct TempFolder {
  explicit TempFolder(uint64_t seed) {
    path = ThrowAwayRoot() / ("coinpath-sim-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Watches the running match from outside: nothing here changes the game.
class Watcher {
 public:
  Watcher(MatchResult& result, const MatchSetup& setup) : r_(result), setup_(setup) {}

  void Bind(GameManager& gm) {
    for (auto& [id, seat] : gm.AllPlayerScript()) {
      SeatResult s;
      s.seat = id;
      s.level = id == 0 ? setup_.personLevel : setup_.botsLevel;
      r_.seats.push_back(s);
      seats_.push_back({seat, seat->Inventory()});
    }
  }

  // Called after every frame; returns true once the finish window has ranked the players.
  bool Observe(GameManager& gm, GameCanvas* canvas, double now) {
    for (size_t i = 0; i < seats_.size(); ++i) ObserveSeat(i, now);
    if (canvas) {
      Node* current = canvas->CurrentWindowGO();
      if (current != lastWindow_) {
        lastWindow_ = current;
        cardCounted_ = false;
      }
      if (current && !cardCounted_)
        if (auto* chance = chance_.Get(current); chance && chance->CardsReady()) CountCard(*chance);
      Window* bankruptcy = canvas->GetBankruptcyWindow();
      if (bankruptcy && bankruptcy != lastBankruptcy_)
        if (SeatResult* s = SeatOf(gm.CurrentPlayerNumber())) s->bankruptcies++;
      lastBankruptcy_ = bankruptcy;
      if (current)
        if (auto* finish = finish_.Get(current); finish && !finish->winners.empty()) {
          TakeRanking(*finish);
          return true;
        }
    }
    return false;
  }

  void CountCard(const ChanceWindow& chance) {
    r_.cards[CardName(chance.chanceCard)]++;
    cardCounted_ = true;
  }

  void Close(GameManager& gm) {
    r_.rounds = gm.round;
    for (size_t i = 0; i < seats_.size(); ++i) {
      PlayerScript* seat = seats_[i].seat;
      SeatResult& s = r_.seats[i];
      if (PlayerInventory* inv = seat->Inventory()) {
        s.cash = inv->Cash();
        s.savings = inv->Savings();
        s.donations = inv->TotalDonations();
        s.netWorth = inv->GetPlayerScore();
      }
      if (PlayerScore* score = seat->Score()) {
        s.badgeScores = score->BadgeScores();
        s.totalScore = score->TotalScore();
        const auto& kpi = score->KPIs();
        for (size_t k = 0; k < s.kpi.size() && k < kpi.size(); ++k) s.kpi[k] = kpi[k];
      }
      Cell* cell = seat->Mover() ? seat->Mover()->CurrentCell() : nullptr;
      s.reachedFinish = seat->finished && cell && cell->cellType == CellType::Finish;
      s.surrendered = seat->finished && !s.reachedFinish;
    }
  }

  double LastTurnStart() const { return lastTurnStart_; }

 private:
  struct Seen {
    PlayerScript* seat;
    PlayerInventory* inventory;  // the seat's own, for the match
    bool inTurn = false;
    unsigned productChanges = 0;  // the inventory's count when `products` was taken
    std::array<int, 10> products{};
  };

  SeatResult* SeatOf(int id) {
    for (auto& s : r_.seats)
      if (s.seat == id) return &s;
    return nullptr;
  }

  // Runs after every frame; the rare changes (a turn begins, products change hands) are recorded
  // by the functions below. The products are read only after the inventory counted a change.
  void ObserveSeat(size_t i, double now) {
    Seen& seen = seats_[i];
    PlayerInventory* inventory = seen.inventory;
    const bool inTurn = seen.seat->IsMyTurn();
    if (inTurn != seen.inTurn) {
      if (inTurn) BeginTurn(i, now, inventory);
      seen.inTurn = inTurn;
    }
    if (!inventory || inventory->ProductChanges() == seen.productChanges) return;
    seen.productChanges = inventory->ProductChanges();
    RecordProducts(i, *inventory);
  }

  void BeginTurn(size_t i, double now, const PlayerInventory* inventory) {
    SeatResult& s = r_.seats[i];
    s.turns++;
    r_.turns++;
    lastTurnStart_ = now;
    if (inventory) s.moneyAtTurn.push_back(inventory->TotalMoney());
  }

  void RecordProducts(size_t i, const PlayerInventory& inventory) {
    Seen& seen = seats_[i];
    SeatResult& s = r_.seats[i];
    const auto& owned = inventory.AcquiredProducts();
    const size_t kinds = std::min(seen.products.size(), owned.size());
    for (size_t c = 0; c < kinds; ++c) {
      if (owned[c] != seen.products[c] && owned[c] > 0) {
        std::string name = std::string(ToString(static_cast<ProductType>(c + 1))) + " " + std::to_string(owned[c]);
        s.products.push_back(name);
        r_.products[name]++;
      }
      seen.products[c] = owned[c];
    }
  }

  void TakeRanking(const FinishWindow& finish) {
    for (size_t j = 0; j < finish.winners.size(); ++j)
      if (SeatResult* s = SeatOf(finish.winners[j].playerID)) {
        s->rank = static_cast<int>(j);
        s->badges = finish.winners[j].totalBadges;
      }
  }

  MatchResult& r_;
  const MatchSetup& setup_;
  std::vector<Seen> seats_;
  Node* lastWindow_ = nullptr;
  bool cardCounted_ = false;
  CachedComponent<ChanceWindow> chance_;  // of the current window
  CachedComponent<FinishWindow> finish_;
  Window* lastBankruptcy_ = nullptr;
  double lastTurnStart_ = 0;
};

// What a stalled match is waiting for: the window on screen, the current seat and its state.
std::string DescribeStall(GameManager& gm, GameCanvas* canvas) {
  std::string what;
  Node* current = canvas ? canvas->CurrentWindowGO() : nullptr;
  if (current) {
    Window* w = current->GetComponent<Window>();
    what = "window " + current->Name() + (w && w->IsCanvasEnabled() ? " on screen" : " not shown");
  } else {
    what = "no event window";
  }
  // Windows outside the turn's flow (the purchase plan, popups) that are on screen.
  if (canvas)
    for (const auto& child : canvas->node()->Children()) {
      Window* w = child->GetComponent<Window>();
      if (!w || child.get() == current || !w->IsCanvasEnabled() || child->Name() == "HUD") continue;
      what += ", " + child->Name() + " on screen";
    }
  PlayerScript* seat = gm.CurrentPlayerScript();
  if (seat) {
    what += "; seat " + std::to_string(seat->PlayerID()) + (seat->isBot ? " (bot)" : " (person)");
    what += seat->IsMyTurn() ? " has the turn" : " waits for the turn";
    if (seat->Mover()) what += " on square " + std::to_string(seat->Mover()->CurrentCellIndex());
  }
  return what;
}

}  // namespace

MatchResult PlayMatch(const MatchSetup& setup) {
  MatchResult r;
  r.seed = setup.seed;
  r.personLevel = setup.personLevel;
  r.botsLevel = setup.botsLevel;
  TempFolder folder(setup.seed);
  {
    AppOptions o;
    o.dataDir = folder.path;
    o.seed = setup.seed;
    o.echoLog = false;
    o.frameDelta = setup.frameSeconds;
    o.settings.push_back("app.pictures=false");  // nothing is drawn: the board reads no pictures
    App app(o);
    app.GetClock().maximumDeltaTime = std::max(app.GetClock().maximumDeltaTime, setup.frameSeconds);
    app.Log().AddListener([&r, keep = setup.keepLog](const LogLine& line) {
      if (line.level == LogLevel::Error && r.errors.size() < 20) r.errors.push_back(line.text);
      if (keep) r.log.push_back((line.level == LogLevel::Error ? "E " : line.level == LogLevel::Warning ? "W " : "") + line.text);
    });
    App::Scope scope(app);
    // As the main menu starts a Training match: the language, the mode, four seats, the counter.
    PlayerPrefs::SetString("Lang", setup.language);
    // A fresh folder's first read only makes the record; the second one, as the intro's, counts as
    // loaded, so the match screen keeps the settings below instead of reading the file again.
    SaveLoad::Load();
    if (!SaveLoad::loaded()) SaveLoad::Load();
    SaveLoad::currPlayMode() = PlayMode::Training;
    SaveLoad::gameData().botsNumber = {true, true, true, true};
    SaveLoad::gameData().winningScore = WinningScoreFor(setup.botsLevel);
    app.LoadScene(SaveLoad::gameOfflineName);
    app.Step();
    GameManager* gm = GameManager::instance();
    PlayerScript* person = gm ? gm->playerScripts[0] : nullptr;
    if (!gm || !person) {
      r.problem = "the match screen did not come up";
      return r;
    }
    BotScript::PlayForPerson(*person, setup.personLevel);
    Watcher watcher(r, setup);
    watcher.Bind(*gm);
    const Clock& clock = app.GetClock();
    while (true) {
      app.Step();
      r.frames++;
      gm = GameManager::instance();
      if (!gm) {
        r.problem = "the match screen went away before the finish";
        break;
      }
      if (watcher.Observe(*gm, GameCanvas::instance(), clock.time)) {
        r.finished = true;
        break;
      }
      const bool tooLong = r.turns > setup.maxTurns || clock.time > setup.maxGameSeconds;
      const bool stalled = clock.time - watcher.LastTurnStart() > setup.stallSeconds;
      if (tooLong || stalled) {
        r.problem = std::string(stalled ? "stalled" : "no finish") + " after " + std::to_string(r.turns) +
                    " turns: " + DescribeStall(*gm, GameCanvas::instance());
        break;
      }
    }
    r.gameSeconds = clock.time;
    if (gm) watcher.Close(*gm);
  }
  return r;
}

}  // namespace coinpath::sim

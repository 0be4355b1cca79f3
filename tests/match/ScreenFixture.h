// A match on one device with its interface (rings, wheel, money panel, popups, badge window), the
// string tables and a short board, for tests that press the screen's controls frame by frame.
#pragma once

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "events/PlayerMoneyWindow.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "match/WheelWindow.h"
#include "localisation/LocalizationManager.h"
#include "match/Board.h"
#include "match/GameCanvas.h"
#include "match/GameOfflineScreen.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "presentation/AudioManager.h"

namespace coinpath::test {

// A straight board of these squares, 1.2 units apart.
inline BoardPath RowBoard(const std::vector<CellType>& kinds) {
  BoardPath path;
  for (size_t i = 0; i < kinds.size(); ++i) {
    BoardPointData p;
    p.x = 1.2f * static_cast<float>(i);
    p.cellType = kinds[i];
    path.points.push_back(p);
  }
  return path;
}

// 0 start; 1 +150; 2 +200; 3 +150; 4 +200; 5 Buy; 6 Charity; 7 None; 8 Finish. A spin of 1 or 2
// from squares 0 to 2 always reaches free money.
inline const BoardPath& ScreenBoard() {
  static const BoardPath board = RowBoard({CellType::None, CellType::Cell150, CellType::Cell200, CellType::Cell150,
                                           CellType::Cell200, CellType::Buy, CellType::Charity, CellType::None,
                                           CellType::Finish});
  return board;
}

struct ScreenMatch : MatchFixture {
  explicit ScreenMatch(PlayMode mode = PlayMode::Family, std::array<bool, 4> seats = {true, true, false, false},
                       std::string language = "english", uint64_t seed = 11, const BoardPath& board = ScreenBoard())
      : MatchFixture(mode, seats, std::move(language), seed, MatchScreenOptions(&board)) {
    t->SceneRoot()->AddChild("LocalizationManager")->AddComponent<LocalizationManager>();
    canvas = spine.canvas;
    t->Step();
  }

  SilentAudioDevice& sound() { return dynamic_cast<SilentAudioDevice&>(Audio::Device()); }
  // How many times an effect has been played so far.
  int Played(SFXType type) {
    auto* audio = AudioManager::instance();
    const std::string& clip = audio ? AudioManager::ClipOf(audio->sfxCollection, type) : std::string();
    int n = 0;
    for (const auto& p : sound().played) n += p.clip == clip;
    return n;
  }
  Node* Find(const std::string& path) { return canvas->node()->Find(path); }
  template <class T>
  T* Get(const std::string& path) {
    Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // The event window the screen has open, if any.
  Window* OpenWindow() { return canvas->CurrentWindowGO() ? canvas->CurrentWindowGO()->GetComponent<Window>() : nullptr; }
  // Presses a button as a tap would: false when there is none or it does not take the press.
  static bool Press(Node* n) {
    auto* b = n ? n->GetComponent<ui::Button>() : nullptr;
    return b && b->Press();
  }
  static bool Shown(Window* w) { return w && w->IsCanvasEnabled(); }

  GameCanvas* canvas = nullptr;
};

}  // namespace coinpath::test

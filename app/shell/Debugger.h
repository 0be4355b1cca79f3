// Debug aids of builds with the debug switch (run setting "debug"): a "LOG" button in the
// bottom-left corner that opens an on-screen log viewer (its own switch "debug.logViewer", on by
// default), the multiplayer version beside it, and the viewer opening by itself on an error.
#pragma once

#include "platform/Component.h"

namespace coinpath {

class Node;
namespace ui {
class Text;
}

class Debugger : public Component {
 public:
  static constexpr int kShownLines = 18;
  static Debugger* instance();
  static bool isDebug();

  bool showLogViewer = true;
  void OpenViewer();
  void CloseViewer();
  bool ViewerOpen() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Build();
  bool registered_ = false;
  int listener_ = 0;
  bool openRequested_ = false;
  Node* viewer_ = nullptr;
  ui::Text* lines_ = nullptr;
};

}  // namespace coinpath

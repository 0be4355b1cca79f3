// The simple character editor.
#include "avatar/CustomizeCharacterWindow.h"

#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "platform/Node.h"

namespace coinpath {

// Passes the window's actions on to a list of character parts, which do the loading, sliding and
// saving themselves. AfterAwake collects the parts from a character below the window, unless the
// list was already filled.
void CustomizeCharacterWindow::AfterAwake() {
  if (!parts.empty()) return;
  if (auto* set = node()->GetComponentInChildren<CharacterSet>(true))
    for (CharacterPartSet* p : set->Parts())
      if (p) parts.push_back(p);
}

void CustomizeCharacterWindow::Show() { Window::Show(); }

void CustomizeCharacterWindow::Show(int parameter) {
  // The seat comes first, so its parts are already requested when the window opens.
  ChangePlayerId(parameter);
  Window::Show();
}

void CustomizeCharacterWindow::ChangePlayerId(int id) {
  currPlayerId = id;
  for (CharacterPartSet* p : parts) p->StartInitialize(id, node()->Name());
}

void CustomizeCharacterWindow::SaveChanges() {
  for (CharacterPartSet* p : parts) p->SavePart();
}

void CustomizeCharacterWindow::Randomize() {
  for (CharacterPartSet* p : parts) p->RandomizePart();
}

}  // namespace coinpath

// Customisation hints.
#include "avatar/CustomizeTutorial.h"

#include "platform/Node.h"

namespace coinpath {

namespace {
// Shows a hint at most once: the flag is set at the first showing and hiding does not clear it. A
// missing node leaves the flag untouched.
void ShowOnce(Node* hint, bool show, bool& shown) {
  if (!hint) return;
  if (!show) {
    hint->SetActive(false);
  } else if (!shown) {
    shown = true;
    hint->SetActive(true);
  }
}
}  // namespace

void CustomizeTutorial::ShowSwipeTutorial(bool show) { ShowOnce(swipeTut.get(), show, shownSwipeTut); }
void CustomizeTutorial::ShowColorTutorial(bool show) { ShowOnce(colorTut.get(), show, shownColorTut); }

}  // namespace coinpath

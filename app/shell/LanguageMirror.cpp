// Mirroring for right-to-left languages.
#include "shell/LanguageMirror.h"

#include "localisation/LocalizationManager.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace coinpath {

// Apply compares the interface language with the remembered side, flips the node only when the two
// differ, and sets the listed texts and rows again on every call. It runs when the component
// wakes, at each language change until OnDestroy drops the listener, and from
// FollowReadingDirection.
void LanguageMirror::Awake() {
  listener_ = LocalizationManager::OnLanguageChange().AddListener([this] { Apply(); });
  Apply();
}

void LanguageMirror::OnDestroy() { LocalizationManager::OnLanguageChange().RemoveListener(listener_); }

void LanguageMirror::Apply() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  // Mirroring is a toggle, so applying Arabic twice flips once and going back to English flips
  // back.
  if (rtl != mirrored_) {
    if (mirrorRect) ui::MirrorHorizontally(node());
    mirrored_ = rtl;
  }
  for (auto& t : sideTexts)
    if (ui::Text* text = t.get()) text->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  for (auto& r : rows)
    if (ui::HorizontalLayoutGroup* row = r.get()) row->reverseArrangement = rtl;
}

LanguageMirror* FollowReadingDirection(Node* node, bool mirrorRect) {
  // A mirror that is already there is returned as it stands, and the mirrorRect argument is
  // ignored.
  if (auto* existing = node->GetComponent<LanguageMirror>()) return existing;
  auto* m = node->AddComponent<LanguageMirror>();
  m->mirrorRect = mirrorRect;
  m->Apply();
  return m;
}

}  // namespace coinpath

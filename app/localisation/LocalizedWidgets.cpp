// Localised texts, numbers and pictures.
#include "localisation/LocalizedWidgets.h"

#include <utility>

#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath {

// The enabled texts of one App, first and last of the list through them.
struct LiveTexts {
  LocalizedText* first = nullptr;
  LocalizedText* last = nullptr;

  static LiveTexts& OfApp() { return App::Current().Service<LiveTexts>(); }
  void Append(LocalizedText& text) {
    // The text goes to the end of the list. Both its links are overwritten, so it must not be in
    // the list already. When `last` is null the list was empty, and `first` takes the text too.
    text.previousLive_ = last;
    text.nextLive_ = nullptr;
    (last ? last->nextLive_ : first) = &text;
    last = &text;
  }
  // The text must be in the list: one without neighbours is taken for the only member, so `first`
  // and `last` both become null.
  void Remove(LocalizedText& text) {
    (text.previousLive_ ? text.previousLive_->nextLive_ : first) = text.nextLive_;
    (text.nextLive_ ? text.nextLive_->previousLive_ : last) = text.previousLive_;
    text.previousLive_ = text.nextLive_ = nullptr;
  }
};

void LocalizedText::Start() {
  started_ = true;
  FillWhenReady();
}

void LocalizedText::OnReuse() {
  // A window reused before its Start ran is left to Start, which fills the text itself.
  if (started_) FillWhenReady();  // its routine waiting for the table, if any, was stopped with the window
}

void LocalizedText::FillWhenReady() {
  // With the table there, the text is filled now, as the routine would on its first run.
  auto* manager = LocalizationManager::instance();
  if (manager && manager->isReady) {
    if (!key.empty()) Fill(*manager);
    return;
  }
  StartRoutine(WaitForTable());
}

// Polls every 0.03 seconds until there is a manager with its table. The key is read only after the
// wait, so one set in the meantime counts.
Routine LocalizedText::WaitForTable() {
  while (!LocalizationManager::instance() || !LocalizationManager::instance()->isReady) co_await Wait(0.03);
  if (!key.empty()) Fill();
}

void LocalizedText::OnEnable() { LiveTexts::OfApp().Append(*this); }

void LocalizedText::OnDisable() { LiveTexts::OfApp().Remove(*this); }

void LocalizedText::RefillLiveTexts() {
  for (LocalizedText* text = LiveTexts::OfApp().first; text;) {
    LocalizedText* next = text->nextLive_;  // filling never enables or disables a text
    // A text not yet started is skipped, since its Start fills it from the table of that moment.
    if (text->started_ && !text->key.empty()) text->Fill();
    text = next;
  }
}

void LocalizedText::Fill() {
  if (auto* manager = LocalizationManager::instance()) Fill(*manager);
}

void LocalizedText::WriteInto(ui::Text& text) {
  // Forgotten first, so that when the text comes from Tr below, StillAsWritten answers no and Fill
  // does its full check.
  written_ = nullptr;
  auto* manager = LocalizationManager::instance();
  if (manager && manager->isReady && !key.empty()) {
    const auto* entry = manager->KeyedEntry(key);
    // Only an entry shown unchanged is remembered, because StillAsWritten compares the shown text
    // with the entry itself.
    if (entry && manager->ShowsAsWritten(entry->second)) {
      text.text = entry->second;
      written_ = entry;
      writtenVersion_ = manager->TableVersion();
      writtenArabic_ = manager->IsArabic();
      return;
    }
  }
  text.text = Tr(key);
}

bool LocalizedText::StillAsWritten(LocalizationManager& manager, const std::string& shown) const {
  // The order matters: `written_` points into a table and is good only while that table stays, so
  // the version is compared before the pointer is followed.
  return written_ && manager.isReady && writtenVersion_ == manager.TableVersion() &&
         writtenArabic_ == manager.IsArabic() && LocalizationManager::IsKeptUnder(key, written_->first) &&
         written_->second == shown;
}

void LocalizedText::Fill(LocalizationManager& manager) {
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
  // Sprites and alignment rule out the short cut: the tag has to be added and the alignment set
  // even when the words are the same.
  if (!addCoinSprite && !addWalletSprite && !addSavingsSprite && !isAligned &&
      (StillAsWritten(manager, text->text) || manager.Shows(key, text->text)))
    return;  // already the text (as the window's build wrote it)
  std::string value = manager.GetLocalizedTextValue(key, text->text);
  if (addCoinSprite) value += "   <sprite=0>";
  if (addWalletSprite) value += "   <sprite=1>";
  if (addSavingsSprite) value += "   <sprite=2>";
  text->text = std::move(value);
  if (isAligned) {
    text->alignment = manager.IsRTL() ? text::HAlign::Right : text::HAlign::Left;
    text->verticalAlignment = ui::VAlign::Middle;
  }
}

void NumberLocalizer::Start() {
  if (auto* text = GetComponent<ui::Text>()) text->text = LocalizeNumbers::LocalizeNumber(text->text);
}

void ImageLocalizer::Apply() {
  auto* image = GetComponent<ui::Image>();
  if (!image || !image->sprite || !spriteGlobal) return;
  const Edition* edition = App::Current().Get<Edition>();
  bool alternative = false;
  switch (type) {
    case LocalizationType::Language: alternative = !LocalizationManager::InterfaceIsArabic(); break;
    // With no Edition registered, both edition rules choose the alternative picture.
    case LocalizationType::ZEMO: alternative = !(edition && edition->IsZEMO()); break;
    case LocalizationType::GCC: alternative = !(edition && edition->IsGCC()); break;
  }
  if (alternative) image->sprite = spriteGlobal;
}

}  // namespace coinpath

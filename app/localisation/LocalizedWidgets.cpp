// Localised texts, numbers and pictures.
#include "localisation/LocalizedWidgets.h"

#include <utility>

#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath {

void LocalizedText::Start() {
  started_ = true;
  // With the table there, the text is filled now, as the routine would on its first run.
  auto* manager = LocalizationManager::instance();
  if (manager && manager->isReady) {
    if (!key.empty()) Fill(*manager);
    return;
  }
  StartRoutine(WaitForTable());
}

Routine LocalizedText::WaitForTable() {
  while (!LocalizationManager::instance() || !LocalizationManager::instance()->isReady) co_await Wait(0.03);
  if (!key.empty()) Fill();
}

void LocalizedText::OnEnable() {
  listener_ = LocalizationManager::OnLanguageChange().AddListener([this] {
    if (started_ && !key.empty()) Fill();
  });
}

void LocalizedText::OnDisable() { LocalizationManager::OnLanguageChange().RemoveListener(listener_); }

void LocalizedText::Fill() {
  if (auto* manager = LocalizationManager::instance()) Fill(*manager);
}

void LocalizedText::Fill(LocalizationManager& manager) {
  auto* text = GetComponent<ui::Text>();
  if (!text) return;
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
    case LocalizationType::ZEMO: alternative = !(edition && edition->IsZEMO()); break;
    case LocalizationType::GCC: alternative = !(edition && edition->IsGCC()); break;
  }
  if (alternative) image->sprite = spriteGlobal;
}

}  // namespace coinpath

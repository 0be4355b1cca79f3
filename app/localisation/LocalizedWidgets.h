// Widgets that follow the language: a text filled from its key (refilled on every change while it
// is enabled, before the language-change listeners hear of it), a
// number written in the language's digits, and a picture with an alternative for other languages
// or editions.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace coinpath {

class LocalizationManager;
namespace ui {
class Text;
}

class LocalizedText : public Component {
 public:
  std::string key;
  bool isAligned = false;
  bool addCoinSprite = false, addWalletSprite = false, addSavingsSprite = false;
  // Fills the text now from the current table.
  void Fill();
  // Writes the key's text (what Tr(key) gives) into `text`, the Text of this node, as a window's
  // build does: Start then finds it written without looking the key up again.
  void WriteInto(ui::Text& text);
  // Refills every enabled, started text of the current App, in the order they were enabled.
  static void RefillLiveTexts();

 protected:
  void Start() override;
  // Kept with its window: filled again at once from the table of now (as Start would be), so its
  // Start need not run again.
  void OnReuse() override;
  bool StartsAgainOnReuse() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Fills the text now when the table is there, else once it has come.
  void FillWhenReady();
  void Fill(LocalizationManager& manager);
  // Whether `shown` is still what WriteInto wrote, from the same entry of the same table, for the
  // same key in the same kind of language: what LocalizationManager::Shows would answer.
  bool StillAsWritten(LocalizationManager& manager, const std::string& shown) const;
  const std::pair<const std::string, std::string>* written_ = nullptr;  // the table entry written
  uint64_t writtenVersion_ = 0;  // the table's version then
  bool writtenArabic_ = false;   // whether the language then was Arabic
  Routine WaitForTable();
  bool started_ = false;
  // The App's enabled texts, in the order they were enabled (a list through the texts themselves).
  friend struct LiveTexts;
  LocalizedText* previousLive_ = nullptr;
  LocalizedText* nextLive_ = nullptr;
};

class NumberLocalizer : public Component {
 protected:
  void Start() override;
};

// The country edition, as the start-up services know it (registered in the App by them).
class Edition {
 public:
  virtual ~Edition() = default;
  virtual bool IsZEMO() const = 0;
  virtual bool IsGCC() const = 0;
};

class ImageLocalizer : public Component {
 public:
  LocalizationType type = LocalizationType::Language;
  Sprite spriteGlobal;
  // Shows spriteGlobal instead of the authored picture when the rule for `type` says so.
  void Apply();

 protected:
  void Awake() override { Apply(); }
};

}  // namespace coinpath

// Widgets that follow the language: a text filled from its key (refilled on every change), a
// number written in the language's digits, and a picture with an alternative for other languages
// or editions.
#pragma once

#include <string>

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace coinpath {

class LocalizationManager;

class LocalizedText : public Component {
 public:
  std::string key;
  bool isAligned = false;
  bool addCoinSprite = false, addWalletSprite = false, addSavingsSprite = false;
  // Fills the text now from the current table.
  void Fill();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill(LocalizationManager& manager);
  Routine WaitForTable();
  int listener_ = 0;
  bool started_ = false;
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

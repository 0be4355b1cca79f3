// The interface language and its string table.
#pragma once

#include <string>

#include "platform/Component.h"

namespace coinpath {

class LocalizationManager : public Component {
 public:
  static constexpr const char* ARABIC = "arabic";
  static LocalizationManager* instance();

  // The stored language (preference "Lang"), "arabic" when none.
  static std::string GetLang();
  // Whether the interface speaks Arabic: the manager's language, or the stored one without a manager.
  static bool InterfaceIsArabic();

  bool IsArabic() const;
  bool IsRTL() const { return currentLanguage == ARABIC; }
  std::string GetLocalizedTextValue(const std::string& key, const std::string& defaultText) const;

  std::string currentLanguage = ARABIC;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath

// Localisation manager.
#include "localisation/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Templates.h"

namespace coinpath {

LocalizationManager* LocalizationManager::instance() { return InstanceOf<LocalizationManager>(); }

std::string LocalizationManager::GetLang() {
  std::string lang = PlayerPrefs::GetString("Lang", "");
  return lang.empty() ? ARABIC : lang;
}

bool LocalizationManager::InterfaceIsArabic() {
  if (auto* m = instance()) return m->IsArabic();
  std::string lang = GetLang();
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  return lang == "arabic" || lang == "ar";
}

bool LocalizationManager::IsArabic() const {
  std::string lang = currentLanguage;
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  return lang == "arabic" || lang == "ar";
}

std::string LocalizationManager::GetLocalizedTextValue(const std::string&, const std::string& defaultText) const {
  return defaultText;
}

void LocalizationManager::Awake() {
  if (instance() && instance() != this) {
    Destroy(node());
    return;
  }
  App::Current().Set(this);
  DontDestroyOnLoad(node());
  currentLanguage = GetLang();
}

void LocalizationManager::OnDestroy() { App::Current().Clear(this); }

}  // namespace coinpath

// Language client.
#include "service/LangAPIs.h"

#include "platform/App.h"

namespace coinpath {

LangAPIs* LangAPIs::instance() { return InstanceOf<LangAPIs>(); }
void LangAPIs::GetLangs(std::function<void(std::vector<Lang>)>) {}
void LangAPIs::GetStrings(std::string, std::function<void(std::map<std::string, std::string>)>) {}

}  // namespace coinpath

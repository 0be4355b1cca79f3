// Log client. The requests themselves are sent by the web-service client once it is connected;
// until then nothing is sent.
#include "service/LogAPIs.h"

#include "platform/App.h"

namespace coinpath {

LogAPIs* LogAPIs::instance() { return InstanceOf<LogAPIs>(); }

void LogAPIs::LogAction(int, std::string, int, AccountType, float, int, std::string, std::string, bool,
                        std::string, std::function<void(bool)>) {}
void LogAPIs::LogEndProgress(std::array<int, 5>) {}
void LogAPIs::LogProgress(int, int, std::string, int) {}

}  // namespace coinpath

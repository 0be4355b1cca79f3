// Session client.
#include "service/SessionAPIs.h"

#include "platform/App.h"

namespace coinpath {

SessionAPIs* SessionAPIs::instance() { return InstanceOf<SessionAPIs>(); }
void SessionAPIs::EndSession(std::vector<int>, PlayMode, bool) {}

}  // namespace coinpath

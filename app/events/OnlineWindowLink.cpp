// The online link of the current App.
#include "events/OnlineWindowLink.h"

#include "platform/App.h"

namespace coinpath {

OnlineWindowLink* OnlineWindowLink::instance() { return InstanceOf<OnlineWindowLink>(); }
void OnlineWindowLink::Register(OnlineWindowLink* link) { App::Current().Set(link); }
void OnlineWindowLink::Unregister(OnlineWindowLink* link) { App::Current().Clear(link); }

}  // namespace coinpath

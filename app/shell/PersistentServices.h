// The app-wide services, created with the first screen of a run and kept across screens:
//   "API_Handler"  the web-service client and the analytics client (FirebaseManager)
//   "AudioManager" music, effects and voices
//   "DDOL"         DDOL with its child "GameVersion", the localisation manager, push notifications
//                  (OneSignalManager), deep links (ProcessDeepLinkMngr) and the debug aids
// Creating them reads the save record once (the intro reads it again when it starts, so a first
// start has its record on file and loaded by then).
#pragma once

namespace coinpath {

class Node;

namespace PersistentServices {
// Creates whatever of the group is missing; true when it made the group now.
bool Ensure();
// Removes the three objects (a restart); the next screen to call Ensure makes them anew.
void Remove();
}  // namespace PersistentServices

}  // namespace coinpath

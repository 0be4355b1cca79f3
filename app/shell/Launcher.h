// The game executable's entry: reads the command line and runs the App.
#pragma once

namespace coinpath {
int RunLauncher(int argc, char** argv);
}

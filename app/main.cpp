// The game's executable.
#include "shell/Launcher.h"

int main(int argc, char** argv) { return coinpath::RunLauncher(argc, argv); }

// The desktop stand-in for the host activity: answers the game's ten host methods.
#pragma once
#include <memory>

#include "engine/services/host.h"

// Headless, the exit dialog writes its line to the debug log and stays; in a window it is a
// real confirmation ("Leave the game?") whose leave button ends the program. Every other
// method writes one log line naming the request and nothing else.
std::unique_ptr<eng::HostMethods> makeDesktopHost(bool headless);

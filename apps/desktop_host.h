// The desktop stand-in for the host activity: answers the game's ten host methods.
#pragma once
#include <memory>

#include "engine/services/host.h"

class ExitDialog;

// Every method but the exit dialog writes one log line naming the request and nothing else.
// The exit dialog shows `dialog` (not owned) over the game in its window; without one
// (headless, or a scripted replay that must never wait for a click) it writes its one line
// and the game stays.
std::unique_ptr<eng::HostMethods> makeDesktopHost(ExitDialog* dialog);

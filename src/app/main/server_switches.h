#pragma once
#include <string>
#include <vector>

namespace tavex::app::inline main {

// How the program was started: by a host to serve objects, to register or remove its class, or on
// its own (the registration program).
enum class StartMode { Embedding, RegServer, UnregServer, StandAlone };

// The server switches are the one argument "-Embedding", "/regserver" or "/unregserver" ("/" or
// "-", letter case ignored); anything else is a stand-alone start.
StartMode StartModeFor(const std::vector<std::string>& args);

// Without a display, Qt is told to draw offscreen (unless a platform was chosen already).
void ChooseQtPlatform();

// True when the plug-in draws offscreen: no user can see or close its window.
bool Headless();

}  // namespace tavex::app::inline main

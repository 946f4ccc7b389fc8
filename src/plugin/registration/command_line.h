#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavex::plugin::registration {

struct StartAction {
    enum Kind { RegisterPlugIn, DeregisterPlugIn, ShowWindow } kind = ShowWindow;
    std::int32_t mode = 0;  // the deregistration mode
};

// The registration switches of a stand-alone start: the arguments joined by blanks, trimmed and in
// lower case, compared whole with "/regplugin", "/deregplugin" and "/deregplugin /deregmode:N" for
// N = -1, 0, 1; anything else (the empty command line included) opens the registration window.
StartAction ParseRegistrationCommandLine(const std::vector<std::string>& args);

}  // namespace tavex::plugin::registration

#pragma once
#include <string>
#include <vector>

namespace tavex::plugin {

// The program started on its own: the registration switches and the registration window. Returns
// the exit code.
int RunStandAlone(const std::vector<std::string>& args);

}  // namespace tavex::plugin

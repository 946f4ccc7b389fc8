#pragma once
#include <memory>
#include <string>

#include "platform/com/dispatch.h"

namespace tavex::com {

// Creates an object by its ProgID as registered under HKCR: an in-process class from its shared
// library (dlopen, the one exported factory) or, for a local server, a proxy to an object in a
// started server process. An unregistered ProgID throws AutomationError kErrClassNotRegistered.
std::shared_ptr<Dispatch> CreateObject(const std::string& progId);

// Registration under HKCR, as a class library's or server's own registration writes it.
bool RegisterInProcServer(const std::string& progId, const std::string& libraryPath);
bool RegisterLocalServer(const std::string& progId, const std::string& programPath);
bool UnregisterClass(const std::string& progId);

}  // namespace tavex::com

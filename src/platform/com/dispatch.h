#pragma once
#include <string>
#include <vector>

#include "platform/com/automation_error.h"
#include "platform/com/variant.h"

namespace tavex::com {

enum class InvokeKind { Method, PropertyGet, PropertyLet };

// An object that can be called late-bound by member name. Member names match without regard to
// case. A property let passes the new value as the last argument. Failures throw AutomationError.
class Dispatch {
  public:
    virtual ~Dispatch() = default;
    virtual Variant Invoke(const std::string& member, InvokeKind kind, const std::vector<Variant>& args) = 0;
};

// The one factory an in-process class library exports (looked up with dlsym by this name). It
// returns a new object for the ProgID, or nullptr when the library does not serve that ProgID.
// Ownership passes to the caller, which deletes it through the virtual destructor.
using CreateObjectFn = Dispatch* (*)(const char* progId);
// A library defines it as:  extern "C" tavex::com::Dispatch* TavexCreateObject(const char* progId);
inline constexpr const char* kFactorySymbol = "TavexCreateObject";

}  // namespace tavex::com

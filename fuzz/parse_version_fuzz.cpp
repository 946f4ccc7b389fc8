// The registered "Version" value and the registration command line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/com/automation_error.h"
#include "plugin/registration/command_line.h"
#include "plugin/registration/version.h"
using namespace tavex::plugin::registration;
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)ParseVersion(text);
    } catch (const tavex::com::AutomationError&) {
        // An overflow is the one error it may raise.
    }
    (void)ParseRegistrationCommandLine({text});
    return 0;
}

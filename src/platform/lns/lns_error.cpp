/*
 * Throws failures by code: 4001 (0x0FA1) becomes number 0x80040FA1.
 */
#include "platform/lns/lns_error.h"

namespace tavex::lns {

void ThrowLns(std::uint16_t code, const std::string& description) {
    throw LnsError(MakeLnsErrorNumber(code), description);
}

}  // namespace tavex::lns

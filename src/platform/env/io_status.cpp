#include "platform/env/io_status.h"

#include <cstring>

namespace tavex::platform {

std::string IoStatus::Text() const {
    if (error == 0) return "";
    return what + ": " + std::strerror(error);
}

}  // namespace tavex::platform

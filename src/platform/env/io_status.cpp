/*
 * Turns a failed file operation into a message, using strerror's reason.
 */
#include "platform/env/io_status.h"

#include <cstring>

namespace tavex::env {

std::string IoStatus::Text() const {
    if (error == 0) return "";
    return what + ": " + std::strerror(error);
}

}  // namespace tavex::env

#include "platform/env/fd.h"

#include <unistd.h>

namespace tavex::env {

bool Fd::Close() {
    if (fd_ < 0) return true;
    // close is not retried on EINTR: on Linux the descriptor is gone either way.
    return ::close(std::exchange(fd_, -1)) == 0;
}

void Fd::Reset() {
    Close();
}

}  // namespace tavex::env

#pragma once
#include <string>

#include "platform/env/file_env.h"

namespace tavex::com {

// What keeps a shared library file from being mapped whole, or "" when nothing does: it must be a
// plain ELF file of this machine's class whose program headers and every segment they name lie
// within the file. The loader maps a segment as its header says, so a truncated copy would be mapped
// past its end and the process would die at the first touch of a missing page.
std::string LibraryImageProblem(env::FileEnv& env, const std::string& path);

}  // namespace tavex::com

// XIF32BIN: converts an external interface file (.XIF text) into the binary form (.XFB) that the
// LNS template import reads.
//
//   XIF32BIN INPUT.XIF OUTPUT.XFB
//
// The output appears whole or not at all (written beside it, then renamed). Exit status 0 when the
// output was written, 1 when the input cannot be read or has no program ID, or the output cannot be
// written, 2 for wrong arguments. For tests, XIF32BIN_FAULT=hang makes it wait for ever, =fail end
// with 1 and =silent end with 0 without writing anything.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "convert_xif.h"
#include "platform/env/file_env.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: XIF32BIN INPUT.XIF OUTPUT.XFB\n";
        return 2;
    }
    if (const char* fault = std::getenv("XIF32BIN_FAULT"); fault && *fault) {
        const std::string f = fault;
        if (f == "hang")
            for (;;) ::pause();
        if (f == "fail") return 1;
        if (f == "silent") return 0;
    }
    if (const std::string problem =
            xif32bin::ConvertXifFile(*tavex::env::FileEnv::Default(), argv[1], argv[2]);
        !problem.empty()) {
        std::cerr << "XIF32BIN: " << problem << '\n';
        return 1;
    }
    std::cout << "Finished - XIF32BIN: " << argv[2] << '\n';
    return 0;
}

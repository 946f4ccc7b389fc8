// A tiny local server for the channel tests: serves "Tavex.TestClass" over its stdin/stdout.
// With TAVEX_TEST_EXIT_ON_LAST_RELEASE set it ends when the last object is released.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/com/object_server.h"
#include "support/test_class.h"

int main(int argc, char** argv) {
    std::string error;
    auto fds = tavex::com::RedirectStdioForChannel(&error);
    if (!fds) {
        std::cerr << "test server: " << error << "\n";
        return 1;
    }
    tavex::test::g_channelOut = fds->out;
    std::printf("start-up noise on stdout must not reach the channel (%s)\n", argc > 1 ? argv[1] : "");
    std::fflush(stdout);
    bool exitOnLast = std::getenv("TAVEX_TEST_EXIT_ON_LAST_RELEASE") != nullptr;
    tavex::com::ServeObjects(
        *fds,
        [](const std::string& progId) -> std::shared_ptr<tavex::com::Dispatch> {
            if (strcasecmp(progId.c_str(), "Tavex.TestClass") != 0) return nullptr;
            return std::make_shared<tavex::test::TestClass>();
        },
        [exitOnLast] {
            if (exitOnLast) std::exit(0);
        });
    return 0;
}

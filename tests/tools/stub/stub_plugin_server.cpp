// A local server that stands in for a plug-in gone wrong, chosen by $TAVEX_STUB_SERVER:
//   "silent"          answers the creation, then never answers again;
//   "dies-when-shown" answers every request, and ends with status 3 right after it was made visible;
//   "ends-when-shown" the same with status 0, as a plug-in whose user ended it;
//   "crashes-when-shown" the same, but it is ended by a signal (SIGABRT);
//   "closes-on-command" answers every request, and reads as closed (Visible false) once a command
//                     came after it was made visible; it fails a command for a path ending in "!".
//   "ends-late"       answers every request, and once the host has closed the channel runs on for
//                     6.5 s, as a plug-in whose user has not yet answered its question; then it
//                     writes "ended by itself" to $TAVEX_HOME/stub-ended and ends.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/com/automation_channel.h"

int main() {
    using namespace tavex::com;
    const char* modeText = std::getenv("TAVEX_STUB_SERVER");
    const std::string mode = modeText ? modeText : "";
    std::string line;
    bool shown = false, commandWhileShown = false;
    while (std::getline(std::cin, line)) {
        std::string error;
        const auto request = ParseChannelRequest(line, error);
        if (!request) return 2;
        ChannelReply reply;
        reply.seq = request->seq;
        if (request->op == ChannelOp::Create) {
            reply.obj = 1;
        } else if (mode == "silent") {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        } else if (mode == "closes-on-command") {
            if (request->op == ChannelOp::Let && request->member == "Visible") shown = true;
            if (request->op == ChannelOp::Get && request->member == "Visible")
                reply.value = !commandWhileShown;
            if (request->op == ChannelOp::Call && request->member == "SendCommand") {
                commandWhileShown = shown;
                const std::string path = request->args.size() == 3 ? VariantToText(request->args[2]) : "";
                if (!path.empty() && path.back() == '!') {
                    reply.ok = false;
                    reply.number = 0x80004005u;
                    reply.source = "Stub";
                    reply.description = "refused";
                }
            }
        }
        std::cout << FormatChannelReply(reply) << std::endl;
        if (request->op == ChannelOp::Let && request->member == "Visible") {
            if (mode == "dies-when-shown") return 3;
            if (mode == "ends-when-shown") return 0;
            if (mode == "crashes-when-shown") {
                const rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                std::signal(SIGABRT, SIG_DFL);
                std::abort();
            }
        }
    }
    if (mode == "ends-late") {
        std::this_thread::sleep_for(std::chrono::milliseconds(6500));
        const char* home = std::getenv("TAVEX_HOME");
        std::ofstream(std::string(home ? home : ".") + "/stub-ended") << "ended by itself\n";
    }
    return 0;
}

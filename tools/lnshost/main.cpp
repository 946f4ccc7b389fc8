#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include "host_options.h"
#include "platform/com/object_factory.h"

namespace {

using namespace tavex;

void PrintError(const std::string& step, const com::AutomationError& e) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", e.Number());
    std::cerr << "lnshost: " << step << " failed: error " << e.UserNumber() << " (" << hex << ") source \""
              << e.Source() << "\": " << e.Description() << '\n';
}

// Runs one step against the plug-in; false (after printing the error) when it raised one.
template <class Step>
bool Try(const std::string& step, Step&& run) {
    try {
        run();
        std::cout << "lnshost: " << step << '\n';
        return true;
    } catch (const com::AutomationError& e) {
        PrintError(step, e);
        return false;
    }
}

std::string CommandStep(const lnshost::HostOptions& o, const std::string& objectPath) {
    return "sent command " + std::to_string(o.commandId) + " for class " + std::to_string(o.objectClass) +
           " and \"" + objectPath + "\"";
}

bool SendCommand(com::Dispatch& plugin, const lnshost::HostOptions& o, const std::string& objectPath) {
    return Try(CommandStep(o, objectPath), [&] {
        plugin.Invoke("SendCommand", com::InvokeKind::Method,
                      {com::Variant{o.commandId}, com::Variant{o.objectClass}, objectPath});
    });
}

// True when `e` tells that the plug-in's process is gone and it ended by itself with status 0: its
// user ended it (File / Exit, and Yes to ending it under a host). Waits for the process's end as
// long as for any call.
bool EndedByItsUser(com::Dispatch& plugin, const com::AutomationError& e, const lnshost::HostOptions& o) {
    if (e.Number() != com::kErrDisconnected) return false;
    const auto end = com::LocalServerEnd(plugin, static_cast<int>(o.callLimitSeconds * 1000));
    return end && !end->bySignal && end->number == 0;
}

// Waits until the user has closed the plug-in window or ended the plug-in; after `waitSeconds` the
// host hides the window itself, so that releasing the object ends the plug-in. Meanwhile the later
// commands are sent when their time has come. False when the plug-in failed meanwhile (it ended
// with an error or a crash, or did not answer) or a later command failed.
bool WaitWhileVisible(com::Dispatch& plugin, const lnshost::HostOptions& o) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::optional<double>& waitSeconds = o.waitSeconds;
    std::vector<bool> sent(o.later.size(), false);
    bool laterOk = true;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        for (std::size_t i = 0; i < o.later.size(); ++i) {
            if (sent[i] || elapsed < o.later[i].afterSeconds) continue;
            sent[i] = true;
            laterOk = SendCommand(plugin, o, o.later[i].objectPath) && laterOk;
        }
        if (waitSeconds && std::chrono::duration<double>(Clock::now() - start).count() >= *waitSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", *waitSeconds);
            return Try(std::string("hid the plug-in window after ") + seconds + " s",
                       [&] { plugin.Invoke("Visible", com::InvokeKind::PropertyLet, {false}); }) &&
                   laterOk;
        }
        try {
            const com::Variant visible = plugin.Invoke("Visible", com::InvokeKind::PropertyGet, {});
            if (com::VariantToInt(visible) == 0) {
                std::cout << "lnshost: the plug-in window was closed\n";
                return laterOk;
            }
        } catch (const com::AutomationError& e) {
            if (EndedByItsUser(plugin, e, o)) {
                std::cout << "lnshost: the plug-in was ended by its user\n";
                return laterOk;
            }
            PrintError("reading Visible", e);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

int Run(const lnshost::HostOptions& o) {
    const int limitMs = static_cast<int>(o.callLimitSeconds * 1000);
    com::SetLocalServerCallLimit(limitMs);
    // The plug-in process inherits the environment; this is how the answer reaches its window.
    if (o.selectApps) ::setenv("TAVEX_SELECT_APPS", o.selectApps->c_str(), 1);
    std::shared_ptr<com::Dispatch> plugin;
    if (!Try("created " + o.progId, [&] { plugin = com::CreateObject(o.progId); })) return 1;

    auto let = [&](const char* name, com::Variant value) {
        return Try(std::string("set ") + name,
                   [&] { plugin->Invoke(name, com::InvokeKind::PropertyLet, {value}); });
    };
    bool ok = let("NetworkInterfaceName", o.interfaceName) && let("Remote", o.remote) &&
              let("NetworkName", o.networkName);
    if (ok) ok = SendCommand(*plugin, o, o.objectPath);
    if (o.show) {
        if (o.width) ok = let("Width", com::Variant{*o.width}) && ok;
        if (o.height) ok = let("Height", com::Variant{*o.height}) && ok;
        const bool shown = let("Visible", true) && WaitWhileVisible(*plugin, o);
        ok = ok && shown;
    }

    plugin.reset();
    // The plug-in may still wait for its user (a "save now?" it asked before the host let go): it
    // gets as long as any call would.
    com::ShutdownLocalServers(limitMs, [&](const std::string& program) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", o.callLimitSeconds);
        std::cerr << "lnshost: the plug-in " << program << " still runs " << seconds
                  << " s after the host let it go (--call-limit); ending it\n";
        ok = false;
    });
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = lnshost::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // Asked-for help is the program's output; a usage after a mistake belongs to the error.
        if (error.empty()) {
            std::cout << lnshost::kUsage;
            return 0;
        }
        std::cerr << "lnshost: " << error << "\n\n" << lnshost::kUsage;
        return 2;
    }
    return Run(*options);
}

// tavexreg: the registry tool of the Linux build. Works on the registry of the installation root
// ($TAVEX_HOME, or ~/.local/share/krb_tavex).
//
//   tavexreg set ROOT\key name text          write a text value ("@" or "" names the default value)
//   tavexreg set-dword ROOT\key name number  write a DWORD value (decimal or 0x hex)
//   tavexreg get ROOT\key name               print a value: a text as it is, any other type in the
//                                            REGEDIT4 form (dword:0000000a, hex:...)
//   tavexreg delete-key ROOT\key             remove a key with everything below it
//   tavexreg delete-value ROOT\key name      remove one value
//   tavexreg register-inproc ProgID /abs/lib.so
//   tavexreg register-local ProgID /abs/program
//   tavexreg unregister ProgID
//   tavexreg dump ROOT                       print the root in the REGEDIT4 form
//   tavexreg set-service-password            read the service password from the first line of
//                                            standard input and store its salted hash
//   tavexreg --help                          print this usage on standard output
//
// ROOT is HKLM, HKCU, HKCR or the long names (HKEY_LOCAL_MACHINE, ...). Exit status: 0 done,
// 1 failed (missing key or value, the registry cannot be written), 2 bad usage. get and dump name the
// problems of a damaged or unreadable root file on standard error.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/com/object_factory.h"
#include "platform/registry/registry.h"
#include "platform/secret/service_password.h"

namespace {

using tavex::registry::ParseRootName;
using tavex::registry::Registry;
using tavex::registry::RegType;
using tavex::registry::RegValue;
using tavex::registry::Root;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: tavexreg set ROOT\\key name text\n"
           "       tavexreg set-dword ROOT\\key name number\n"
           "       tavexreg get ROOT\\key name\n"
           "       tavexreg delete-key ROOT\\key\n"
           "       tavexreg delete-value ROOT\\key name\n"
           "       tavexreg register-inproc ProgID /abs/lib.so\n"
           "       tavexreg register-local ProgID /abs/program\n"
           "       tavexreg unregister ProgID\n"
           "       tavexreg dump ROOT\n"
           "       tavexreg set-service-password   (the password on standard input)\n"
           "       tavexreg --help\n"
           "ROOT: HKLM, HKCU, HKCR (or HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT);\n"
           "name \"@\" or \"\" is the default value. Works on $TAVEX_HOME/registry.\n";
}

int Usage(const std::string& why) {
    if (!why.empty()) std::cerr << "tavexreg: " << why << "\n";
    PrintUsage(std::cerr);
    return kUsage;
}

// "HKLM\SOFTWARE\x" -> root and key path; false for an unknown root.
bool SplitRootPath(const std::string& full, Root& root, std::string& path) {
    std::size_t slash = full.find('\\');
    auto r = ParseRootName(full.substr(0, slash));
    if (!r) return false;
    root = *r;
    path = slash == std::string::npos ? std::string() : full.substr(slash + 1);
    return true;
}

std::string ValueName(const std::string& arg) {
    return arg == "@" ? std::string() : arg;
}

int Fail(const std::string& why) {
    std::cerr << "tavexreg: " << why << "\n";
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("");
    const std::string cmd = args[0];
    if (args.size() == 1 && (cmd == "-h" || cmd == "--help")) {
        PrintUsage(std::cout);
        return 0;
    }
    auto need = [&](std::size_t n) { return args.size() == n + 1; };
    Registry reg;
    Root root{};
    std::string path;

    if (cmd == "set" || cmd == "set-dword" || cmd == "get" || cmd == "delete-key" || cmd == "delete-value") {
        std::size_t count = cmd == "set" || cmd == "set-dword" ? 3 : cmd == "delete-key" ? 1 : 2;
        if (!need(count)) return Usage("wrong number of arguments for " + cmd);
        if (!SplitRootPath(args[1], root, path)) return Usage("unknown root in \"" + args[1] + "\"");
        if (cmd == "delete-key") {
            if (auto st = reg.DeleteTree(root, path); !st) return Fail(st.error);
            return 0;
        }
        std::string name = ValueName(args[2]);
        if (cmd == "get") {
            // A damaged file gives its well-formed part; what is wrong with it is said either way.
            const auto problems = reg.Problems(root);
            for (const auto& p : problems)
                std::cerr << "tavexreg: " << reg.FilePath(root).string() << " " << p << "\n";
            auto v = reg.ReadValue(root, path, name);
            if (!v)
                return Fail(
                    "no value \"" + name + "\" in " + args[1] +
                    (problems.empty() ? std::string() : " (the registry file has problems, see above)"));
            std::cout << (v->type == RegType::Sz ? v->text : FormatRegValue(*v)) << "\n";
            return 0;
        }
        if (cmd == "delete-value") {
            if (auto st = reg.DeleteValue(root, path, name); !st) return Fail(st.error);
            return 0;
        }
        RegValue value;
        if (cmd == "set") {
            value = RegValue::Text(args[3]);
        } else {
            errno = 0;
            char* end = nullptr;
            unsigned long long n = std::strtoull(args[3].c_str(), &end, 0);
            if (args[3].empty() || *end || errno || n > 0xFFFFFFFFull || args[3][0] == '-')
                return Usage("\"" + args[3] + "\" is not a 32-bit number");
            value = RegValue::Number(static_cast<std::uint32_t>(n));
        }
        if (auto st = reg.WriteValue(root, path, name, value); !st) return Fail(st.error);
        return 0;
    }
    if (cmd == "set-service-password") {
        if (!need(0)) return Usage("set-service-password takes the password on standard input");
        // Read from standard input, so that it shows in no argument list; only the line end goes.
        std::string password;
        if (!std::getline(std::cin, password)) return Fail("no password on standard input");
        if (!password.empty() && password.back() == '\r') password.pop_back();
        if (password.empty()) return Fail("the service password must not be empty");
        try {
            if (!tavex::secret::StoreServicePassword(password))
                return Fail("the registry could not be written");
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
        return 0;
    }
    if (cmd == "register-inproc" || cmd == "register-local") {
        if (!need(2)) return Usage("wrong number of arguments for " + cmd);
        if (args[1].empty() || args[1].find('\\') != std::string::npos)
            return Usage("bad ProgID \"" + args[1] + "\"");
        if (args[2].empty() || args[2][0] != '/')
            return Usage("the path must be absolute: \"" + args[2] + "\"");
        bool ok = cmd == "register-inproc" ? tavex::com::RegisterInProcServer(args[1], args[2])
                                           : tavex::com::RegisterLocalServer(args[1], args[2]);
        if (!ok)
            return Fail("cannot write the registration of " + args[1] + " in " +
                        reg.FilePath(Root::ClassesRoot).string());
        return 0;
    }
    if (cmd == "unregister") {
        if (!need(1)) return Usage("wrong number of arguments for " + cmd);
        if (!tavex::com::UnregisterClass(args[1]))
            return Fail("cannot remove the registration of " + args[1]);
        return 0;
    }
    if (cmd == "dump") {
        if (!need(1)) return Usage("wrong number of arguments for " + cmd);
        auto r = ParseRootName(args[1]);
        if (!r) return Usage("unknown root \"" + args[1] + "\"");
        for (const auto& p : reg.Problems(*r))
            std::cerr << "tavexreg: " << reg.FilePath(*r).string() << " " << p << "\n";
        std::cout << reg.Dump(*r);
        return 0;
    }
    return Usage("unknown command \"" + cmd + "\"");
}

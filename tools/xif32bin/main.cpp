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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/lns/xfb_format.h"

namespace {

constexpr std::uintmax_t kMaxInput = 16u * 1024u * 1024u;

bool ReadInput(const std::string& path, std::string& text) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxInput) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const std::filesystem::path& target, const std::string& bytes) {
    const auto temporary = target.string() + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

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
    std::string text;
    if (!ReadInput(argv[1], text)) {
        std::cerr << "XIF32BIN: cannot read " << argv[1] << '\n';
        return 1;
    }
    const auto converted = tavex::lns::MakeXfb(text);
    if (!converted) {
        std::cerr << "XIF32BIN: " << argv[1] << " has no program ID line\n";
        return 1;
    }
    if (!WriteWhole(argv[2], *converted)) {
        std::cerr << "XIF32BIN: cannot write " << argv[2] << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    std::cout << "Finished - XIF32BIN: " << argv[2] << '\n';
    return 0;
}

// Opening a firmware file in the download dialog: reading a 64 KB image (16-byte records over the
// whole address space) alone, as the program reads it, and reading it with the line check, the
// cutting into telegrams and the send-list check. Their ratio is what the check and the cutting add
// to the read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/env/file_env.h"
#include "service/firmware/firmware_file.h"

namespace {

std::string Line(unsigned address, const std::string& data) {
    char head[16];
    std::snprintf(head, sizeof head, "%02X%04X00", static_cast<unsigned>(data.size() / 2), address);
    const std::string body = head + data;
    unsigned sum = 0;
    for (std::size_t i = 0; i < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", (256 - sum % 256) % 256);
    return ":" + body + checksum + "\r\n";
}

// 64 KB of 16-byte records; F3F0 carries the version, FFE0 to FFFF the fixed end contents.
std::string ImageText() {
    std::string text;
    char byte[4];
    for (unsigned address = 0; address < 0xFFE0; address += 16) {
        std::string data;
        for (unsigned i = 0; i < 16; ++i) {
            std::snprintf(byte, sizeof byte, "%02X", (address + i * 7) & 0xFF);
            data += byte;
        }
        if (address == 0xF3F0) data.replace(0, 2, "12");
        text += Line(address, data);
    }
    text += Line(0xFFE2, "004E") + Line(0xFFEA, "004B") + Line(0xFFF0, "E04AC04AA04A") +
            Line(0xFFF8, "004C") + Line(0xFFFE, "004A") + ":00000001FF\r\n";
    return text;
}

class ImageFile {
  public:
    ImageFile() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("tavex-bench-fw-" + std::to_string(rd()) + ".a43");
        std::ofstream(path_, std::ios::binary) << ImageText();
    }
    ~ImageFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const ImageFile& File() {
    static ImageFile file;
    return file;
}

// The read the program makes before the check: the whole file at once through the file layer.
void BM_ReadFileAlone(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        if (!tavex::env::FileEnv::Default()->ReadFile(File().Path(),
                                                      tavex::service::firmware::kMaxFirmwareFileSize, text))
            state.SkipWithError("the file cannot be read");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReadFileAlone)->Unit(benchmark::kMicrosecond);

void BM_ReadCheckAndCut(benchmark::State& state) {
    std::size_t telegrams = 0;
    for (auto _ : state) {
        auto read = tavex::service::firmware::ReadHexFile(File().Path());
        tavex::service::firmware::BuildSendList(read.image);
        const auto check = tavex::service::firmware::CheckSendList(read.image);
        if (!check.ok || read.lineErrors != 0) state.SkipWithError("the image did not pass");
        telegrams = read.image.SendList.size();
        benchmark::DoNotOptimize(telegrams);
    }
    state.counters["telegrams"] = static_cast<double>(telegrams);
}
BENCHMARK(BM_ReadCheckAndCut)->Unit(benchmark::kMicrosecond);

// The check and the cutting alone, on the text already in memory.
void BM_CheckAndCutText(benchmark::State& state) {
    const std::string text = ImageText();
    for (auto _ : state) {
        auto read = tavex::service::firmware::ReadHexRecords(std::string_view(text));
        tavex::service::firmware::BuildSendList(read.image);
        if (!tavex::service::firmware::CheckSendList(read.image).ok)
            state.SkipWithError("the image did not pass");
        benchmark::DoNotOptimize(read.image.SendList.data());
    }
}
BENCHMARK(BM_CheckAndCutText)->Unit(benchmark::kMicrosecond);

}  // namespace

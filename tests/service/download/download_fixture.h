/*
 * Runs a firmware download against scripted objects in memory, so that a test can choose replies
 * and afterwards inspect requests, device states, boxes and log files. Start builds a context over
 * the fixture's members and passes it to StartFirmwareDownload. Each request then arrives at
 * ExchangeMessage, which records it, offers it to fault and otherwise lets Answer build the reply
 * from the module's state. Results stay in those members, so a test that calls Start more than
 * once has to reset whatever the previous run changed and the next case depends on.
 */
#pragma once
// A scripted device and a protocol-speaking module for the download tests.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "platform/lns/lns_error.h"
#include "service/download/download_dialog_model.h"
#include "service/download/firmware_download.h"
#include "service/firmware/firmware_file.h"
#include "service/firmware/hex_text.h"
#include "support/hex_file.h"
#include "support/library_texts.h"
#include "support/program_states.h"
#include "support/temp_home.h"
#include "text/zero_pad_hex.h"

namespace tavex::service::test {

class FakeDevice : public download::DownloadDevice {
  public:
    std::string name = "Corridor";
    std::string neuronId = "04A1B2C3D4E5";
    bool commissioned = true;
    std::int32_t state = download::kDeviceConfiguredOnline;
    std::int32_t systemState = download::kSystemOnline;
    std::vector<std::int32_t> statesSet;
    std::optional<std::uint32_t> setStateError;
    int recoveries = 0;

    std::string Name() const override { return name; }
    std::string NeuronId() const override { return neuronId; }
    bool Commissioned() const override { return commissioned; }
    std::int32_t State() const override { return state; }
    // The request is recorded before the refusal is thrown, so statesSet also holds states that
    // were refused, while state keeps its old value. The cast keeps the low 16 bits: 0x00010402 is
    // thrown as 0x0402, which is 1026.
    void SetState(std::int32_t s) override {
        statesSet.push_back(s);
        if (setStateError) lns::ThrowLns(static_cast<std::uint16_t>(*setStateError), "state refused");
        state = s;
    }
    std::int32_t SystemState() const override { return systemState; }
    void RecoverFromBootRequest() override { ++recoveries; }
};

struct Exchange {
    std::int16_t code;
    std::string data;
};

struct Reply {
    bool ok = true;
    std::int16_t code = 0;
    std::string data;
    std::int32_t errorNumber = 0;
};

// Answers the service protocol as a base module does: random A5 on opening, a fresh random for every
// telegram and the end request, the flash written by the telegrams and the new version read from
// F3F0 after the reboot. `fault` may answer any request instead (nullopt: the module answers).
class SimModule : public download::MessageExchange {
  public:
    std::string main = "12", boot = "03";
    int pollsUntilSafe = 1;
    bool bootProgram = false;
    std::vector<Exchange> requests;
    // Runs parallel to requests by index only if dialog is set before the first request, because
    // nothing is added while it is null.
    std::vector<int> progressAtRequest;
    std::function<std::optional<Reply>(const Exchange&, std::size_t index)> fault;
    const download::DownloadDialogModel* dialog = nullptr;
    bool setUpFails = false;

    bool SetUpMessagePoint(std::int32_t& number, std::string& description) override {
        if (!setUpFails) return true;
        number = 4001;
        description = "no message point";
        return false;
    }

    bool ExchangeMessage(std::int16_t code, const std::string& data, std::int16_t& replyCode,
                         std::string& replyData, std::int32_t& errorNumber,
                         std::string& errorDescription) override {
        // Recorded before fault is asked, so Count inside a fault already includes the request
        // being answered, and the index passed on is that of this request.
        requests.push_back({code, data});
        if (dialog) progressAtRequest.push_back(dialog->ProgressValue);
        Reply reply;
        if (fault) {
            if (auto r = fault(requests.back(), requests.size() - 1))
                reply = *r;
            else
                reply = Answer(code, data);
        } else {
            reply = Answer(code, data);
        }
        if (!reply.ok) {
            // A failed exchange fills only the error outputs; replyCode and replyData keep
            // whatever the caller had in them.
            errorNumber = reply.errorNumber;
            errorDescription = "exchange failed";
            return false;
        }
        replyCode = reply.code;
        replyData = reply.data;
        return true;
    }

    int Count(std::int16_t code) const {
        int n = 0;
        for (const auto& r : requests) n += r.code == code;
        return n;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (const auto& r : requests) {
            std::string step = text::ZeroPadHex(r.code, 2);
            // Code 21 covers several steps, so its sub-code is added after the two random digits
            // are skipped: data A501 gives "21 01". The data must hold at least two characters, or
            // substr throws.
            if (r.code == 0x21) step += " " + r.data.substr(2, 2);
            order.push_back(step);
        }
        return order;
    }
    // Main version taken from the F3F0 telegram. It is public because a fault that answers
    // telegrams itself bypasses Answer and has to set it, or the old version would be reported
    // after the reboot.
    std::string flashVersion;

  private:
    std::string NextRandom() {
        // Steps A5, B6, C7, D8 and so on; the mask keeps it to one byte, so F9 is followed by 0A.
        random_ = (random_ + 0x11) & 0xFF;
        return text::ZeroPadHex(random_, 2);
    }
    Reply Answer(std::int16_t code, const std::string& data) {
        // Taken before the switch, so replies built with rnd repeat the current random number,
        // while those for 22 and 23 move on to a new one.
        const std::string rnd = text::ZeroPadHex(random_, 2);
        switch (code) {
            case 0x20:
                return {true, 0x20, rnd + "01"};
            case 0x21: {
                const std::string sub = data.substr(2, 2);
                if (sub == "00") {
                    polls_ = 0;
                    return {true, 0x21, rnd + "00"};
                }
                if (sub == "01") {
                    // With pollsUntilSafe at 3 the queries are answered 00, 00, 01. A new request
                    // with sub-code 00 starts the count again.
                    if (++polls_ >= pollsUntilSafe) {
                        bootProgram = true;
                        return {true, 0x21, rnd + "01"};
                    }
                    return {true, 0x21, rnd + "00"};
                }
                bootProgram = true;
                return {true, 0x21, rnd + "02"};
            }
            case 0x22: {
                // Telegram data is two random digits, four of telegram number, four of address,
                // then the payload from position 10. In A50000F3F013 the address is F3F0 and the
                // version 13.
                if (data.substr(6, 4) == "F3F0") flashVersion = data.substr(10, 2);
                return {true, 0x22, NextRandom() + data.substr(10)};
            }
            case 0x23:
                // The new version becomes visible only here, at the end request; if no F3F0
                // telegram arrived, main stays as it was.
                if (!flashVersion.empty()) main = flashVersion;
                bootProgram = false;
                return {true, 0x23, NextRandom()};
            case 0x24:
                // The length of the reply tells the two programs apart: A503 holds the boot
                // version alone, A51203 holds main 12 and boot 03.
                return {true, 0x24, rnd + (bootProgram ? boot : main + boot)};
            case 0x27:
                return {true, 0x27, data};
        }
        return {true, code, ""};
    }
    std::uint32_t random_ = 0xA5;
    int polls_ = 0;
};

// Takes calendar values and converts them to the offsets of std::tm: 2024 is stored as 124 and
// March as 2. Weekday, day of the year and the daylight flag stay zero.
inline std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A dialog with a checked image of `dataBytes` bytes (16-byte records from 4A00 on), the device, the
// module and a context whose clock and log folder the test controls.
class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseEnglishTexts();
        logFolder = home.Root() / "logs";
        std::filesystem::create_directories(logFolder);
        LoadImage(16);
        module.dialog = &dialog;
        // This state is shared by the whole test program, unlike the member versions, so it is
        // reset here and again in TearDown to keep tests independent.
        tavex::test::Service() = ServiceState();
        versions.MainFirmwareVersion = "12";
        versions.BootFirmwareVersion = "03";
    }

    void TearDown() override { tavex::test::Service() = ServiceState(); }

    // The message texts of the English library, as after a load in English.
    void UseEnglishTexts() {
        tavex::test::UseEnglishLibraryTexts(language);
        language.CurrentLanguage = "EN";
    }
    void UseGermanTexts() {
        tavex::test::UseGermanLibraryTexts(language);
        language.CurrentLanguage = "DE";
    }

    // The default version 13 differs from the 12 the module starts with, so a finished download
    // can be told from an unchanged device. The assertion leaves only this function when it fails;
    // the calling test goes on.
    void LoadImage(int dataBytes, const std::string& version = "13") {
        auto read = firmware::ReadHexRecords(tavex::test::FirmwareText(dataBytes, version));
        dialog.Image = read.image;
        firmware::BuildSendList(dialog.Image);
        ASSERT_TRUE(firmware::CheckSendList(dialog.Image).ok);
        dialog.FileName = "/firmware/tavexQZ.a43";
        dialog.DownloadEnabled = true;
    }

    download::DownloadContext Context() {
        // Hands out the times in order and then repeats the last one, so clock must not be empty.
        // A second run in the same test sees only 10:21:45 unless the test sets clock again.
        auto now = [this] {
            std::tm t = clock.front();
            if (clock.size() > 1) clock.erase(clock.begin());
            return t;
        };
        return download::DownloadContext{
            dialog, device, module, versions, texts, session, {}, now, [this] { return logFolder; }};
    }

    download::DownloadEnd Start() {
        auto context = Context();
        return download::StartFirmwareDownload(context);
    }

    std::vector<std::filesystem::path> Logs() const {
        std::vector<std::filesystem::path> logs;
        for (const auto& entry : std::filesystem::directory_iterator(logFolder)) logs.push_back(entry.path());
        // Directory iteration has no fixed order; sorting makes indexes into the result
        // repeatable.
        std::sort(logs.begin(), logs.end());
        return logs;
    }
    std::string ReadFile(const std::filesystem::path& file) const {
        // Binary mode keeps the CR LF pairs, which the tests compare literally.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> shown;
        for (const auto& box : home.Ui().shown) shown.push_back(box.text);
        return shown;
    }

    tavex::test::TempHome home;
    language::LanguageState language;
    // Built from language, so it has to be declared after it: members are constructed in the order
    // of declaration.
    const language::LanguageTexts texts{language};
    download::DownloadDialogModel dialog;
    FakeDevice device;
    SimModule module;
    ServiceState versions;
    download::DownloadSession session;
    std::vector<std::tm> clock{At(2024, 3, 7, 10, 15, 2), At(2024, 3, 7, 10, 21, 45)};
    std::filesystem::path logFolder;
};

}  // namespace tavex::service::test

/*
 * Checks the firmware download at two levels: single requests through ServiceMessageExchange, and
 * a run from choosing a file to the new version on the simulated device. In the second,
 * OpenFirmwareFile works on the dialog model, and StartFirmwareDownload then uses that model
 * together with the target, port and session gathered in a context.
 */
#include <fstream>
#include <iterator>

#include "service/download/dialog_commands.h"
#include "service/download/firmware_download.h"
#include "service/download/lns_download_device.h"
#include "service/download/service_message_exchange.h"
#include "service/message_fields.h"
#include "support/program_states.h"

#include "service_fixture.h"

namespace tavex::service::test {
namespace {

class DownloadPort : public ServiceTest {};

// The firmware download speaks to the device through the same transaction as the other procedures.
TEST_F(DownloadPort, CarriesTheDownloadsRequestsOverTheSharedTransaction) {
    download::ServiceMessageExchange port(tavex::test::Service(), device);
    // Starts at -1 so that the 0 expected below proves that success sets it.
    std::int32_t number = -1;
    std::string description = "x";
    ASSERT_TRUE(port.SetUpMessagePoint(number, description));
    EXPECT_EQ(number, 0);
    std::int16_t code = 0;
    std::string data;
    ASSERT_TRUE(port.ExchangeMessage(0x20, "00", code, data, number, description));
    EXPECT_EQ(code, 0x20);
    EXPECT_EQ(data, "A501");
    EXPECT_EQ(tavex::test::Service().ReplyMessage->DataText(), "A501");

    Fail(lns::sim::BaseModuleFaultKind::Unreachable);
    EXPECT_FALSE(port.ExchangeMessage(0x21, "A500", code, data, number, description));
    EXPECT_EQ(LowWord(number), kNotReachableByMessage);
    // Code and data still held 0x20 and A501 from the first exchange; a failure must clear them.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data, "");

    // The message point is kept in the service state that both ports share, so a set-up that fails
    // for a null device is expected to leave the first port without one as well.
    download::ServiceMessageExchange none(tavex::test::Service(), nullptr);
    EXPECT_FALSE(none.SetUpMessagePoint(number, description));
    EXPECT_FALSE(port.ExchangeMessage(0x20, "00", code, data, number, description))
        << "no message point is left";
}

// The demo firmware with an empty line after its end record is read as without it and goes to the
// simulated base module; with the empty line before the end record it is refused and says why.
TEST_F(DownloadPort, TheDemoFirmwareWithAnEmptyLineAfterItsEndIsDownloaded) {
    std::string demo;
    {
        std::ifstream in(std::filesystem::path(TAVEX_SOURCE_DIR) / "demo" / "tavexQZ_V13.a43",
                         std::ios::binary);
        demo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t endRecord = demo.rfind(":00000001FF");
    // With npos the second substr below would throw, so a demo file without an end record stops
    // the test here.
    ASSERT_NE(endRecord, std::string::npos);
    struct Case {
        const char* name;
        std::string text;
        bool downloaded;
        std::string firstBox;
    };
    const Case cases[] = {
        {"empty line after the end record", demo + "\r\n", true, "Read: 23 / Errors: 0 / OK: 23"},
        {"empty line before the end record", demo.substr(0, endRecord) + "\r\n" + demo.substr(endRecord),
         false, "Error (int): empty line before the end of the file, line 23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto module = lns::sim::ReadBaseModule(*device);
        // Set back for each case, so that the 13 found at the end can only come from this
        // download.
        module.MainVersion = "12";
        lns::sim::WriteBaseModule(*device, module);
        const auto file = home.Root() / "firmware.a43";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is opened for reading.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;

        download::DownloadDialogModel dialog;
        home.Ui().shown.clear();
        home.Ui().files = {file.string()};
        AnswerOk();
        download::OpenFirmwareFile(dialog, texts);
        ASSERT_FALSE(home.Ui().shown.empty());
        EXPECT_EQ(home.Ui().shown[0].text, c.firstBox);
        EXPECT_EQ(dialog.DownloadEnabled, c.downloaded);
        if (!c.downloaded) continue;

        download::LnsDownloadDevice target(device);
        download::ServiceMessageExchange port(tavex::test::Service(), device);
        download::DownloadSession session;
        const auto logs = home.Root() / "logs";
        std::filesystem::create_directories(logs);
        // The clock returns a fixed, zeroed time and the log directory lies in the temporary home,
        // so the run depends on neither the date nor the user's folders.
        download::DownloadContext context{dialog,
                                          target,
                                          port,
                                          tavex::test::Service(),
                                          texts,
                                          session,
                                          {},
                                          [] { return std::tm{}; },
                                          [logs] { return logs; }};
        EXPECT_EQ(download::StartFirmwareDownload(context), download::DownloadEnd::Completed)
            << dialog.LogText;
        EXPECT_EQ(lns::sim::ReadBaseModule(*device).MainVersion, "13");
    }
}

}  // namespace
}  // namespace tavex::service::test

#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "device_fixture.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/unattended_ui_services.h"
#include "platform/env/file_env.h"
#include "support/log_under_faults.h"
#include "support/window_context.h"

namespace tavex::mainwindow::test {
namespace {

class FrameworkWindowTest : public DeviceWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        RegisterResources();
        auto own = std::make_unique<fMain>(tavex::test::TestWindowContext());
        own->Load();
        host = std::make_unique<FrameworkWindow>(std::move(own));
    }
    std::unique_ptr<FrameworkWindow> host;
};

TEST_F(FrameworkWindowTest, GeometryIsInTwipsAndTheWindowStartsHidden) {
    EXPECT_FALSE(host->Visible());
    host->SetWidth(9000);
    EXPECT_EQ(host->Window().width(), qRound(9000 / host->TwipsPerPixelX()));
    host->SetVisible(true);
    EXPECT_TRUE(host->Visible());
    host->SetVisible(false);
    EXPECT_EQ(host->WindowState(), plugin::window_state::kNormal);
    EXPECT_EQ(host->LcaOS(), host->LcaOS());
}

// On a shown window, with its frame, a let sets what a get reads: Height := Height changes nothing.
TEST_F(FrameworkWindowTest, SizeRoundTripsOnAShownWindow) {
    host->SetVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host->Window()));
    const int height = host->Height(), width = host->Width();
    for (int i = 0; i < 3; ++i) {
        host->SetHeight(host->Height());
        host->SetWidth(host->Width());
    }
    EXPECT_EQ(host->Height(), height);
    EXPECT_EQ(host->Width(), width);
    host->SetHeight(7500);
    host->SetWidth(9000);
    EXPECT_EQ(host->Height(), 7500);
    EXPECT_EQ(host->Width(), 9000);
    EXPECT_EQ(host->Window().frameGeometry().height(), qRound(7500 / host->TwipsPerPixelY()));
    host->SetVisible(false);
}

// A host's size beyond the screen is cut to the screen's free area (or to the window's own size where
// that is larger), so showing the window takes no backing store of gigabytes, and does not end the
// plug-in where none can be had.
TEST_F(FrameworkWindowTest, ASizeBeyondTheScreenIsCutToItsFreeArea) {
    const QSize limit =
        host->Window().screen()->availableGeometry().size().expandedTo(host->Window().frameGeometry().size());
    host->SetWidth(1'000'000 * 15);
    host->SetHeight(100'000 * 15);
    ASSERT_LE(host->Window().width(), limit.width());
    ASSERT_LE(host->Window().height(), limit.height());
    host->SetVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host->Window()));
    EXPECT_LE(host->Window().width(), limit.width());
    EXPECT_LE(host->Window().height(), limit.height());
    EXPECT_GT(host->Window().width(), limit.width() / 2);
    // A size that fits is taken as it is.
    host->SetWidth(9000);
    EXPECT_EQ(host->Width(), 9000);
    host->SetVisible(false);
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A device changed through another client of the open network repaints the active form; with no
// change nothing is painted.
TEST_F(FrameworkWindowTest, AnotherClientsChangeRepaintsTheActiveForm) {
    auto lcaOS = host->LcaOS();
    lcaOS->Open();
    lcaOS->Networks()->Item("Net")->Open();
    host->SetVisible(true);
    host->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
    PaintCounter counter;
    host->Window().installEventFilter(&counter);
    QTest::qWait(100);
    counter.paints = 0;

    QTest::qWait(700);
    EXPECT_EQ(counter.paints, 0);
    auto device = Generate("3000", "Changed elsewhere");  // through the test's own server
    device->SetState(lns::device_state::kSoftOffline);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 3000));
    host->Window().removeEventFilter(&counter);
    host->SetVisible(false);
}

TEST_F(FrameworkWindowTest, APictureIsWrittenOnceTheDeviceIsShown) {
    const QString path = QString::fromStdString((home.Root() / "shown.png").string());
    host->SetScreenshotPath(path);
    host->SetVisible(true);  // no device yet: nothing to show
    QTest::qWait(400);
    EXPECT_FALSE(QFile::exists(path));
    host->ProcessDeviceCommand(Generate("248A", "Shown"), {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 3000));
    EXPECT_FALSE(QImage(path).isNull());
    host->SetVisible(false);
}

// The command log with the k-th call of its file layer failing: the failure is said, the log keeps
// whole lines.
TEST_F(FrameworkWindowTest, ACommandLogThatCannotBeWrittenIsSaidAndHoldsWholeLines) {
    const std::filesystem::path log = home.Root() / "commands.log";
    host->SetEndPlugIn([] {});
    tavex::test::CheckLogUnderFaults(
        log, [&](std::shared_ptr<env::FileEnv> env) { host->SetCommandLog(log.string(), std::move(env)); },
        [&] { host->EndPlugIn(); }, "EndPlugIn\n");
}

}  // namespace
}  // namespace tavex::mainwindow::test

namespace tavex::mainwindow::test {
namespace {

TEST(UnattendedUiServices, BoxesGetTheirDefaultOrFirstButton) {
    using ui::Answer;
    using ui::Buttons;
    struct Case {
        Buttons buttons;
        std::optional<Answer> defaultButton;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::YesNo, Answer::No, Answer::No},
        {Buttons::YesNo, std::nullopt, Answer::Yes},
        {Buttons::Ok, std::nullopt, Answer::Ok},
        {Buttons::AbortRetryIgnore, std::nullopt, Answer::Abort},
        {Buttons::RetryCancel, std::nullopt, Answer::Retry},
    };
    for (const Case& c : cases) {
        ui::MessageBoxRequest box{"text", "title", c.buttons, ui::Icon::None, c.defaultButton};
        EXPECT_EQ(UnattendedAnswer(box), c.expected);
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test

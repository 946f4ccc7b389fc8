/*
 * Builds the about box over the main window and checks its labels, its fallback texts and the
 * button that starts a system information program. The language code, the loaded texts and the
 * program path in the registry must be set before the box is constructed, because the constructor
 * fills the labels and decides on the button. Message boxes go to the scripted UI of the fixture,
 * where the tests count and read them.
 */
#include "mainwindow/about_box.h"
#include "support/program_states.h"

#include <QLabel>
#include <QPushButton>

#include "language_ui_fixture.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow::test {
namespace {

class AboutBoxTest : public LanguageUiTest {
  protected:
    // Stores the path under the application's registry key. A failed assertion in here ends only
    // this helper, not the test that called it.
    void ConfigureSysInfo(const std::string& program) {
        ASSERT_TRUE(
            registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kSysInfoProgramValue, program));
    }
};

TEST_F(AboutBoxTest, ShowsVersionsAndTheLanguageLibraryInUse) {
    tavex::test::Language().CurrentLanguage = "EN";
    frmAbout box(window.Context().Language, &window);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About KRB_TAVEX - LNS-Plug-In"));
    EXPECT_EQ(box.lblTitle->text(), QStringLiteral("KRB_TAVEX - LNS-Plug-In"));
    EXPECT_TRUE(box.lblTitle->font().bold());
    // Captions and values are separate labels. The library is shown by its bare name, without the
    // ".LanguageRes" suffix used to create it.
    const std::pair<QLabel*, const char*> fields[] = {
        {box.lblVersion[0], "Version: "},
        {box.lblVersion[1], "1.1.13"},
        {box.lblVersion[2], "(Build:  "},
        {box.lblVersion[3], "V1.1.1113)"},
        {box.lblLanguageInfo[0], "Language file"},
        {box.lblLanguageInfo[1], "KRB_TAVEXenglishDLL"},
        {box.lblLanguageInfo[2], "Version: "},
        {box.lblLanguageInfo[3], "V1.0.001"},
        {box.lblDescription, "LonWorks plug-in for Halvorn tavex QZ series "},
    };
    for (const auto& [label, text] : fields) EXPECT_EQ(label->text(), QString::fromLatin1(text)) << text;
    EXPECT_FALSE(box.lblDisclaimer->text().isEmpty());
    EXPECT_FALSE(box.imgAboutIcon->pixmap().isNull());
    EXPECT_EQ(box.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.cmdOK->isDefault());
    // The box's object becomes the shared one.
    EXPECT_NE(tavex::test::Language().LanguageResource, nullptr);
}

TEST_F(AboutBoxTest, LibraryThatCannotBeCreatedFallsBackOnTheLoadedTexts) {
    tavex::test::Language().CurrentLanguage = "EN";
    // With the library gone, the box takes its texts from the shared state: text 1300 becomes the
    // start of the title, and text 1 gives the version "V0.9". No message is shown for the missing
    // library.
    tavex::test::Language().UiText[1300] = "Info über ";
    tavex::test::Language().UiText[1] = "0.9";
    libraries.erase("KRB_TAVEXenglishDLL.LanguageRes");
    frmAbout box(window.Context().Language, &window);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info über KRB_TAVEX - LNS-Plug-In"));
    EXPECT_EQ(box.lblLanguageInfo[3]->text(), QStringLiteral("V0.9"));
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(AboutBoxTest, SystemInformationButtonNeedsAConfiguredProgram) {
    tavex::test::Language().UiText[1304] = "System information not installed or temporarily not avaliable.";
    {
        frmAbout box(window.Context().Language, &window);
        // The box is never shown, so isVisible would be false in either case. isVisibleTo tells
        // whether the button would appear together with its box.
        EXPECT_FALSE(box.cmdSysInfo->isVisibleTo(&box));
    }
    ConfigureSysInfo("/bin/true");
    // A second box is needed because the setting made after the first one was built has to be
    // picked up during construction.
    frmAbout box(window.Context().Language, &window);
    EXPECT_TRUE(box.cmdSysInfo->isVisibleTo(&box));
    EXPECT_EQ(box.cmdSysInfo->text(), QStringLiteral("&Systeminfo..."));
    EXPECT_TRUE(box.StartSysInfo());
    EXPECT_TRUE(home.Ui().shown.empty());
}

TEST_F(AboutBoxTest, ProgramThatIsNotAnAbsoluteExecutableIsReported) {
    tavex::test::Language().UiText[1304] = "System information not installed or temporarily not avaliable.";
    // This file exists and has an absolute path but no execute permission, so it fails on that
    // point alone.
    const std::string notExecutable = (home.Root() / "sysinfo.txt").string();
    std::ofstream(notExecutable) << "text";
    // "true" fails because it is not absolute, even though /bin/true is accepted in the test
    // above; the second path names nothing.
    for (const std::string& program : {std::string("true"), std::string("/no/such/sysinfo"), notExecutable}) {
        ConfigureSysInfo(program);
        home.Ui().shown.clear();
        // One answer is queued for the one message each round must show, and the list of shown
        // boxes is emptied so that the count holds for this round only.
        home.Ui().answers.assign({ui::Answer::Ok});
        frmAbout box(window.Context().Language, &window);
        EXPECT_FALSE(box.StartSysInfo()) << program;
        ASSERT_EQ(home.Ui().shown.size(), 1u) << program;
        EXPECT_EQ(home.Ui().shown[0].text, "System information not installed or temporarily not avaliable.");
        EXPECT_EQ(home.Ui().shown[0].title, language::kApplicationTitle);
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test

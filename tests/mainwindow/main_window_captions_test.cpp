/*
 * Checks that SetMainWindowCaptions puts the texts of the current language on panel controls,
 * menus and tooltips. The fixture adds bare controls to the panel pages under the object names
 * that the caption tables use; a test then makes a library current with UseLanguage, sets the
 * captions and reads them back by name. Other tests vary the languages table, repeat and reverse a
 * language switch, and remove numbers from a library. The last one examines the caption tables
 * alone, without a window.
 */
#include "mainwindow/main_window_captions.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <set>

#include "language_ui_fixture.h"
#include "mainwindow/panel_frame.h"
#include "support/control_caption.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow::test {
namespace {

using widgets::ControlName;

using tavex::test::CaptionOf;

// The object names tie these controls to the table entries, whose `control` field is such a name.
// They can be added only after the base SetUp, and each test gets a new window with its own set.
class CaptionTest : public LanguageUiTest {
  protected:
    void SetUp() override {
        LanguageUiTest::SetUp();
        // A few of the controls the editors put on their pages, as they name them.
        Add<QLabel>(PanelId::DVC, 0, ControlName("lbltxtDVC", 3));
        Add<QLabel>(PanelId::DVC, 0, ControlName("lbltxtDVC", 4));
        Add<QGroupBox>(PanelId::DVC, 0, QStringLiteral("fraDVCtest"));
        for (int i : {0, 1, 7, 12}) Add<QLabel>(PanelId::SWI, 0, ControlName("lblSWI", i));
        Add<QGroupBox>(PanelId::DEV, 0, ControlName("fraDEV", 1));
        Add<QPushButton>(PanelId::DEV, 0, QStringLiteral("cmdDEVmodInfo"));
        Add<QCheckBox>(PanelId::SCE, 0, ControlName("chkSCEinToScene", 3));
        Add<QRadioButton>(PanelId::OCC, 0, ControlName("optOCCswiTog", 4));
        Add<QRadioButton>(PanelId::OCC, 0, ControlName("optOCCswiTog", 5));
        Add<QLabel>(PanelId::SBA, 0, ControlName("lblSBC", 19));
        Add<QLabel>(PanelId::LMD, 0, ControlName("lblLMD", 14));
        Add<QLabel>(PanelId::LMD, 1, ControlName("lblLMD", 20));
        // Not in any caption table: must keep its text.
        Add<QLabel>(PanelId::LMD, 1, ControlName("lblLMD", 21))->setText(QStringLiteral("V"));
    }
    // The page becomes the parent and so owns the widget; the returned pointer is only for setting
    // it up further.
    template <typename W>
    W* Add(PanelId panel, int page, const QString& name) {
        auto* w = new W(window.PanelPage(panel, page));
        w->setObjectName(name);
        return w;
    }
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value; the message names the control that was not found.
    QString Caption(const QString& name) {
        QObject* control = window.findChild<QObject*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return CaptionOf(control);
    }
    // A snapshot by object name, so that two states of the window can be compared as a whole.
    // Unnamed widgets are left out because they would all share the empty key, and two menu
    // captions are added by hand under fixed keys.
    std::map<QString, QString> AllCaptions() {
        std::map<QString, QString> all;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) all[w->objectName()] = CaptionOf(w);
        all[QStringLiteral("mnuFile")] = window.mnuFile->title();
        all[QStringLiteral("mnuHilfeHandbuch")] = window.mnuHilfeHandbuch->text();
        return all;
    }
};

// Covers single texts, joined texts and a control without a table entry. "Feedback delay min." is
// 9005 "Feedback delay" and 2209 "min." with a space between them; lblLMD(21) stands in no table
// and must still read "V" afterwards.
TEST_F(CaptionTest, PanelControlsGetTheirTextsInEnglish) {
    UseLanguage("EN", "KRB_TAVEXenglishDLL.LanguageRes");
    SetMainWindowCaptions(window);
    // An expected "en <n>" names the number looked up; a real wording appears only where the
    // fixture's English table has one, such as 2402 for "Drop".
    const struct {
        const char* control;
        const char* caption;
    } cases[] = {
        {"lbltxtDVC(4)", "Feedback delay min."},
        {"lbltxtDVC(3)", "Feedback delay max."},
        {"fraDVCtest", "en 2200"},
        {"lblSWI(0)", "Drop"},  // 2402, while lblSWI(1) shows 2401
        {"lblSWI(1)", "en 2401"},
        {"lblSWI(7)", "en 2403"},  // the second command's labels run in order
        {"lblSWI(12)", "en 2407"},
        {"fraDEV(1)", "en 2003"},
        {"cmdDEVmodInfo", "en 2006"},
        {"chkSCEinToScene(3)", "en 2505"},
        {"optOCCswiTog(4)", "en 2603"},
        {"optOCCswiTog(5)", "en 2604"},
        {"lblSBC(19)", "en 9013"},
        {"lblLMD(14)", "en 9013"},
        {"lblLMD(20)", "en 3301"},
        {"lblLMD(21)", "V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Caption(QString::fromLatin1(c.control)), QString::fromUtf8(c.caption)) << c.control;
}

// Two sources meet here: most texts come from the library, such as 1000 for "&File", while the
// language menu and the manual item take theirs from the entry in Languages.ini.
TEST_F(CaptionTest, MenusAndToolbarTooltipsFollowTheLanguage) {
    UseLanguage("EN", "KRB_TAVEXenglishDLL.LanguageRes");
    SetMainWindowCaptions(window);
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(window.mnuDataCpWrite->text(), QStringLiteral("en 1001"));
    EXPECT_EQ(window.mnuExit->text(), QStringLiteral("en 1003"));
    EXPECT_EQ(window.imgToolbarLNSsave->toolTip(), QStringLiteral("en 1004"));
    EXPECT_EQ(window.imgToolbarLNSload->toolTip(), QStringLiteral("en 1005"));
    EXPECT_EQ(window.mnuSprache->title(), QStringLiteral("&Language"));
    EXPECT_EQ(window.mnuExtrasExplMsg[0]->text(), QStringLiteral("en 1021"));
    EXPECT_EQ(window.mnuHilfe->title(), QStringLiteral("en 1030"));
    EXPECT_EQ(window.mnuHilfeHandbuch->text(), QStringLiteral("Manual (PDF)"));
    EXPECT_EQ(window.mnuHilfeAbout->text(), QStringLiteral("en 1032"));
}

// The same window serves all cases, so each one also has to replace what the case before left: the
// unknown code "FR" must clear the "&Sprache" set by the first table.
TEST_F(CaptionTest, LanguageAndManualMenuCaptionsForOddTables) {
    const struct {
        const char* table;
        const char* code;
        const char* languageMenu;
        const char* manual;
    } cases[] = {
        // No manual caption: the fixed one.
        {"[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=DE\nLangNameMenu=&Sprache\n"
         "LangNameDLL=KRB_TAVEXgermanDLL\n",
         "DE", "&Sprache", "Manual tavex LON QZ-CPU"},
        // A code no entry carries: no language menu caption, the fixed manual caption.
        {"[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=DE\nLangNameMenu=&Sprache\n"
         "LangNameDLL=KRB_TAVEXgermanDLL\nLangMenuMan=Handbuch\n",
         "FR", "", "Manual tavex LON QZ-CPU"},
        // Two entries with the code: the first one counts.
        {"[NumEntries]\nNumberOfLangs=2\n[0]\nLangNameShort=DE\nLangNameMenu=Erste\nLangMenuMan=Erstes\n"
         "[1]\nLangNameShort=DE\nLangNameMenu=Zweite\nLangMenuMan=Zweites\n",
         "DE", "Erste", "Erstes"},
    };
    for (const auto& c : cases) {
        WriteLanguagesIni(c.table);
        // The German library is used with each code, even "FR". The File menu therefore stays
        // "&Datei" while the language and manual captions follow the code, which shows that the
        // two lookups are independent.
        UseLanguage(c.code, "KRB_TAVEXgermanDLL.LanguageRes");
        SetMainWindowCaptions(window);
        EXPECT_EQ(window.mnuSprache->title(), QString::fromLatin1(c.languageMenu)) << c.table;
        EXPECT_EQ(window.mnuHilfeHandbuch->text(), QString::fromLatin1(c.manual)) << c.table;
        EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&Datei"));
    }
}

// The second run with the same language would expose a setter that adds to the existing caption:
// "Feedbackverzögerung min." must not grow another "min.".
TEST_F(CaptionTest, SameLanguageTwiceChangesNothingAndSwitchingBackRestores) {
    UseLanguage("DE", "KRB_TAVEXgermanDLL.LanguageRes");
    SetMainWindowCaptions(window);
    const auto german = AllCaptions();
    EXPECT_EQ(Caption(QStringLiteral("lbltxtDVC(4)")), QString::fromUtf8("Feedbackverzögerung min."));
    SetMainWindowCaptions(window);
    EXPECT_EQ(AllCaptions(), german);

    UseLanguage("EN", "KRB_TAVEXenglishDLL.LanguageRes");
    SetMainWindowCaptions(window);
    // Without this check the final comparison would also pass if the switch to English had done
    // nothing.
    EXPECT_NE(AllCaptions(), german);
    UseLanguage("DE", "KRB_TAVEXgermanDLL.LanguageRes");
    SetMainWindowCaptions(window);
    EXPECT_EQ(AllCaptions(), german);
}

// A number the English library lacks leaves its caption empty rather than German, so no window
// mixes two languages.
TEST_F(CaptionTest, ANumberTheLibraryLacksLeavesOnlyItsCaptionEmpty) {
    // The entries must go before UseLanguage creates the object, which copies the table.
    libraries["KRB_TAVEXenglishDLL.LanguageRes"].erase(2402);
    libraries["KRB_TAVEXenglishDLL.LanguageRes"].erase(1000);
    // German is set first so that there are old captions to clear: lblSWI(0) reads "de 2402" and
    // the File menu "&Datei" before the switch. Both must end up empty, while the neighbour with a
    // known number gets its English text.
    UseLanguage("DE", "KRB_TAVEXgermanDLL.LanguageRes");
    SetMainWindowCaptions(window);
    UseLanguage("EN", "KRB_TAVEXenglishDLL.LanguageRes");
    SetMainWindowCaptions(window);
    EXPECT_EQ(Caption(QStringLiteral("lblSWI(0)")), QString());
    EXPECT_EQ(window.mnuFile->title(), QString());
    EXPECT_EQ(Caption(QStringLiteral("lblSWI(1)")), QStringLiteral("en 2401"));
}

// One set collects the names across all setters, so a control claimed by two different setters
// fails just like one listed twice in the same setter.
TEST(CaptionTable, EverySetterNamesControlsOnceAndUsesLibraryNumbers) {
    std::set<QString> controls;
    for (const PanelCaptionSetter& setter : PanelCaptionSetters()) {
        for (const CaptionAssignment& a : setter.captions) {
            EXPECT_TRUE(controls.insert(a.control).second) << a.control.toStdString();
            // The main text is required in each entry: a zero would fall outside the range and
            // fail. The joined text is optional and is not looked at here.
            EXPECT_TRUE(a.text >= 2000 && a.text <= 9089) << a.control.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test

// Every editor panel at the window's own size, in German and in English: each kind's pages are laid
// out whole. Run with QT_QPA_PLATFORM=xcb on an X display to check the real fonts, and with
// TAVEX_PANEL_PICTURES=<folder> to keep a picture of every page.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "editors/fields/panel_registry.h"
#include "langres/language_res.h"
#include "language/ui_text.h"
#include "mainwindow/main_window_captions.h"
#include "mainwindow/panel_table.h"
#include "mainwindow/tab_strip.h"
#include "model/kind_schema.h"
#include "panel_fixture.h"
#include "support/layout_faults.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"

namespace tavex::editors::test {
namespace {

// Devices whose modules hold every kind between them (module digits are characters 7 to 10).
constexpr const char* kSwitchLampBlindDimmer = "9FFB722345860400";
// Characters 7 to 10 are 869A, one digit for each slot from 0 to 3. The table below takes SRC,
// HEA, DIU and LDA from those slots in that order.
constexpr const char* kRadioHeatingDimmers = "9FFB72869A860400";
// Used for its first module digit, the 7: slot 0 holds the SBD blocks, which neither device above
// has.
constexpr const char* kDriveLampDimmerHeating = "9FFB727356860400";

struct KindRow {
    const char* kind;
    const char* device;
    int slot;  // the module slot of its first block; 0 for the device-level kinds
};
// Drives both tests: the page test opens the rows of its own device, the table test looks for
// registered kinds that have no row. A row naming another device also needs that device in the
// instantiation below, or its pages are never opened.
const KindRow kKindRows[] = {
    {"DVC", kSwitchLampBlindDimmer, 0},  {"NOD", kSwitchLampBlindDimmer, 0},
    {"SWI", kSwitchLampBlindDimmer, 0},  {"SCE", kSwitchLampBlindDimmer, 0},
    {"OCC", kSwitchLampBlindDimmer, 0},  {"LMA", kSwitchLampBlindDimmer, 1},
    {"SBA", kSwitchLampBlindDimmer, 2},  {"SBC", kSwitchLampBlindDimmer, 2},
    {"WET", kSwitchLampBlindDimmer, 2},  {"LMD", kSwitchLampBlindDimmer, 3},
    {"SRC", kRadioHeatingDimmers, 0},    {"HEA", kRadioHeatingDimmers, 1},
    {"DIU", kRadioHeatingDimmers, 2},    {"LDA", kRadioHeatingDimmers, 3},
    {"SBD", kDriveLampDimmerHeating, 0},
};

// The test parameter is a program id, so the base fixture sets up a different device for each run.
class PanelLayoutTest : public PanelTest, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string ProgramId() const override { return GetParam(); }

    void SetUp() override {
        // Copied before the base set-up, so that a language change made there is undone as well.
        saved = tavex::test::Language();
        PanelTest::SetUp();
    }
    void TearDown() override {
        // The language goes back last, after the base tear-down, because the state is shared with
        // the tests that follow.
        PanelTest::TearDown();
        tavex::test::Language() = saved;
    }

    // What the language menu sets: the captions of the window and the texts the lists are filled from.
    void UseLanguage(langres::TextLanguage language) {
        const langres::TextMap& texts = langres::BuiltInTexts(language);
        const bool german = language == langres::TextLanguage::German;
        language::LanguageState& state = tavex::test::Language();
        state.CurrentLanguage = german ? "DE" : "EN";
        state.LanguageResource = std::make_shared<langres::LanguageRes>(
            german ? "KRB_TAVEXgermanDLL" : "KRB_TAVEXenglishDLL", texts);
        // A number the map lacks keeps the text it had before. UiText is not emptied between the
        // German and the English pass.
        for (int number : language::UiTextNumbers())
            if (auto it = texts.find(number); it != texts.end()) state.UiText[number] = it->second;
        // This call is given no language, so the shared state has to be switched first.
        mainwindow::SetMainWindowCaptions(*window);
    }

    // The states a page shows beside its first fill: the push-button page with its warning of a
    // third input, the occupancy rows marked, the lamp page's two time boxes one above the other.
    void CheckStates(const QString& kind, int tab, QWidget& page) {
        if ((kind == QLatin1String("SWI") || kind == QLatin1String("SRC")) && tab == 0) {
            auto* warning = page.findChild<QLabel*>(QStringLiteral("lblSWI(77)"));
            // A failed ASSERT leaves this helper alone. The page loop of the test carries on with
            // the next tab.
            ASSERT_NE(warning, nullptr);
            // Ticks inputs one by one until the warning appears, so the test does not fix how many
            // it takes. Numbers without a check box are passed over, and a warning that already
            // shows needs no tick.
            for (int i = 0; i < 8 && warning->isHidden(); ++i)
                if (auto* input = page.findChild<QCheckBox*>(widgets::ControlName("chkSWImapIn", i)))
                    input->setChecked(true);
            ASSERT_FALSE(warning->isHidden());
            // Showing the label alters the layout. Pending events have to run before the geometry
            // is read, or the old positions would be checked.
            QApplication::processEvents();
            SCOPED_TRACE("warning shown");
            for (const std::string& fault : tavex::test::LayoutFaults(page)) ADD_FAILURE() << fault;
        }
        // No tab is tested here, so every OCC page has to hold at least one widget directly inside
        // a "fraOCCswiTog" frame.
        if (kind == QLatin1String("OCC")) {
            QList<QWidget*> row;
            for (QWidget* w : page.findChildren<QWidget*>())
                if (w->parentWidget() &&
                    w->parentWidget()->objectName().startsWith(QLatin1String("fraOCCswiTog")))
                    row.push_back(w);
            ASSERT_FALSE(row.isEmpty());
            // Taken before the first mark is set: marking may change the look of a row but must
            // not move or resize it.
            std::vector<QRect> before;
            for (QWidget* w : row) before.push_back(w->geometry());
            for (QWidget* w : row) widgets::MarkChanged(w, widgets::kMarked);
            QApplication::processEvents();
            SCOPED_TRACE("rows marked");
            for (int i = 0; i < row.size(); ++i)
                EXPECT_EQ(row[i]->geometry(), before[static_cast<std::size_t>(i)])
                    << row[i]->objectName().toStdString();
            for (const std::string& fault : tavex::test::LayoutFaults(page)) ADD_FAILURE() << fault;
            // The marks come off again, so they do not stay on the page for later checks.
            for (QWidget* w : row) widgets::MarkChanged(w, widgets::kUnmarked);
        }
        if (kind == QLatin1String("LMA") && tab == 1) {
            auto* receive = page.findChild<QLineEdit*>(QStringLiteral("txtLMAtime(3)"));
            auto* feedback = page.findChild<QLineEdit*>(QStringLiteral("txtLMAtime(4)"));
            ASSERT_TRUE(receive && feedback);
            // Both positions are mapped to the page because x() counts from a widget's own parent,
            // and the two boxes may have different ones. Equal x means one stands straight above
            // the other.
            EXPECT_EQ(receive->mapTo(&page, QPoint(0, 0)).x(), feedback->mapTo(&page, QPoint(0, 0)).x());
        }
    }

    language::LanguageState saved;
};

// Runs once for each device. For both languages it clicks the device's kinds, steps through their
// tabs and checks each page twice: as first filled, then in the special states of CheckStates.
TEST_P(PanelLayoutTest, EveryKindsPagesAreLaidOutWholeInBothLanguages) {
    // Has to come first: isVisible() below is false for any page while its window is hidden.
    window->show();
    const QString pictures = qEnvironmentVariable("TAVEX_PANEL_PICTURES");
    // Counts the checked pages. Without it a device that matches no row would pass with nothing
    // tested.
    int views = 0;
    for (const langres::TextLanguage language :
         {langres::TextLanguage::German, langres::TextLanguage::English}) {
        const QString tag =
            language == langres::TextLanguage::German ? QStringLiteral("de") : QStringLiteral("en");
        UseLanguage(language);
        for (const KindRow& row : kKindRows) {
            if (std::string(row.device) != GetParam()) continue;
            const QString kind = QString::fromLatin1(row.kind);
            // The name is built from kind, slot and block, so LMA in slot 1 is clicked as
            // "LMA_1_0".
            Click(QStringLiteral("%1_%2_0").arg(kind).arg(row.slot));
            const mainwindow::PanelId panel = mainwindow::PanelForKind(kind);
            mainwindow::TabStrip* tabs = window->PanelTabs(panel);
            ASSERT_NE(tabs, nullptr);
            for (int tab = 0; tab < tabs->Count(); ++tab) {
                SCOPED_TRACE(row.kind + std::string(" page ") + std::to_string(tab + 1) + " " +
                             tag.toStdString());
                tabs->SelectTab(tab);
                QApplication::processEvents();
                QWidget* page = window->PanelPage(panel, tab);
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(page->isVisible());
                // Saved before CheckStates changes the page, so the picture shows the first fill.
                // The second LMA page in German becomes "panel-lma-2-de.png".
                if (!pictures.isEmpty())
                    window->SaveScreenshot(QDir(pictures).filePath(
                        QStringLiteral("panel-%1-%2-%3.png").arg(kind.toLower()).arg(tab + 1).arg(tag)));
                for (const std::string& fault : tavex::test::LayoutFaults(*page)) ADD_FAILURE() << fault;
                CheckStates(kind, tab, *page);
                ++views;
            }
        }
    }
    EXPECT_GT(views, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, PanelLayoutTest,
                         ::testing::Values(kSwitchLampBlindDimmer, kRadioHeatingDimmers,
                                           kDriveLampDimmerHeating));

// A kind that gets a panel is laid out above: each has its row.
TEST(PanelLayoutTable, EveryRegisteredKindHasARow) {
    // Starts from an empty registry, so that Find answers for what RegisterEditors adds and for
    // nothing left by another test.
    tavex::test::Panels() = editors::PanelRegistry{};
    app::RegisterEditors(tavex::test::Panels());
    std::vector<std::string> kinds = {"DVC", "NOD"};
    for (const model::schema::KindFacts& facts : model::schema::kKinds) kinds.emplace_back(facts.name);
    for (const std::string& kind : kinds) {
        // A kind without a registered panel has no pages to lay out and needs no row.
        if (!tavex::test::Panels().Find(QString::fromStdString(kind))) continue;
        const bool listed = std::any_of(std::begin(kKindRows), std::end(kKindRows),
                                        [&](const KindRow& row) { return kind == row.kind; });
        EXPECT_TRUE(listed) << kind;
    }
    // The registry is shared, so it is left empty for the next test.
    tavex::test::Panels() = editors::PanelRegistry{};
}

}  // namespace
}  // namespace tavex::editors::test

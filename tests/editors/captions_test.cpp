/*
 * Gives the main window a language whose texts are just their numbers, then checks that each
 * control named in the caption tables shows the number assigned to it. The shared check walks the
 * tables and looks controls up by object name, so it must run first in a test. The tests then look
 * at single labels that have to keep a fixed word or unit, or that take their text from another
 * panel's setter.
 */
#include <algorithm>
#include <initializer_list>
#include <string>

#include "editors/lmd/dimmer_panel.h"
#include "editors/sba/sba_panel.h"
#include "editors/sbc/sbc_panel.h"
#include "mainwindow/main_window_captions.h"
#include "panel_fixture.h"
#include "support/control_caption.h"
#include "support/program_states.h"

namespace tavex::editors::test {
namespace {

using tavex::test::CaptionOf;

class CaptionTest : public PanelTest {
  protected:
    // Sets the captions from the numbered language and checks every control the named setters
    // caption; gives how many were checked.
    int ExpectNumberedCaptions(std::initializer_list<std::string> setters) {
        // The language has to be in place before the captions are set, because the setters take
        // their texts from it.
        tavex::test::Language().LanguageResource = std::make_shared<NumberedTexts>();
        mainwindow::SetMainWindowCaptions(*window);
        int checked = 0;
        for (const mainwindow::PanelCaptionSetter& setter : mainwindow::PanelCaptionSetters()) {
            // A name that matches no setter is passed over without a failure, so the callers test
            // the returned count to notice that nothing was checked.
            if (std::find(setters.begin(), setters.end(), std::string(setter.name)) == setters.end())
                continue;
            for (const mainwindow::CaptionAssignment& a : setter.captions) {
                SCOPED_TRACE(a.control.toStdString());
                const QObject* control = window->findChild<QObject*>(a.control);
                EXPECT_NE(control, nullptr);
                if (!control) continue;
                QString expected = QStringLiteral("T%1").arg(a.text);
                // A joined text of 0 means there is none; text 12 joined with 34 would be expected
                // as "T12 T34".
                if (a.joinedText) expected += QStringLiteral(" T%1").arg(a.joinedText);
                EXPECT_EQ(CaptionOf(control), expected);
                ++checked;
            }
        }
        return checked;
    }
};

TEST_F(CaptionTest, TheLanguageCaptionsEveryNamedControlOfBothPanels) {
    EXPECT_GT(ExpectNumberedCaptions({"SetDvcPanelTexts", "SetLmaPanelTexts", "SetLmaAdvancedTexts",
                                      "SetLmdPanelTexts", "SetLmdAdvancedTexts"}),
              0);
    // The occupancy words and the units are fixed.
    EXPECT_EQ(dvcPanel->lblDVC_devOcc[3]->text(), QStringLiteral("OC_OCCUPIED"));
    EXPECT_EQ(lmaPanel->lblLMAtimeUnit[4]->text(), QStringLiteral("s"));
    // The lamp panel's texts caption the dimmer panel's PWM period.
    auto* dimmer = lmd::DimmerPanel::Of(window.get());
    // Ends the test here, since the next lines dereference the pointer.
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->lbltxtHEApwm1->text(), QStringLiteral("T2700"));
    EXPECT_EQ(dimmer->lblLMD[1]->text(), QStringLiteral("%"));
}

TEST_F(CaptionTest, TheLanguageCaptionsTheSunblindPanelsAndLeavesTheUnits) {
    EXPECT_GT(ExpectNumberedCaptions({"SetSbaPanelTexts", "SetSbaAdvancedTexts", "SetSbcPanelTexts"}), 30);
    const sba::SbaPanel* sba = sba::SbaPanel::Of(window.get());
    const sbc::SbcPanel* sbc = sbc::SbcPanel::Of(window.get());
    ASSERT_TRUE(sba && sbc);
    EXPECT_EQ(sba->lblSBA[1]->text(), QStringLiteral("%"));
    EXPECT_EQ(sba->lblSBA[31]->text(), QStringLiteral("m/s"));
    EXPECT_EQ(sbc->lblSBC[1]->text(), QStringLiteral("\u00B0C (Celsius)"));
    EXPECT_EQ(sbc->lblSBC[29]->objectName(), QStringLiteral("lblTxtSBCunit(29)"));
}

}  // namespace
}  // namespace tavex::editors::test

/*
 * Captions the whole main window from a fake language object and checks that the sunblind panels
 * received the right text numbers. The fake goes into the shared language settings before the
 * captions are set and is taken out again at the end. The controls are found by object name, as
 * the setters list them.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "editors/sba/sba_panel.h"
#include "editors/sbc/sbc_panel.h"
#include "mainwindow/main_window_captions.h"
#include "panel_fixture.h"
#include "platform/com/dispatch.h"

namespace tavex::editors::test {
namespace {

// A language object whose text of number n is "Tn".
class NumberedTexts : public com::Dispatch {
  public:
    // The method name and the call kind are ignored; the first argument alone decides the text, so
    // number 12 gives "T12".
    com::Variant Invoke(const std::string&, com::InvokeKind, const std::vector<com::Variant>& args) override {
        return std::string("T") + std::to_string(com::VariantToInt(args.at(0)));
    }
};

// A control of another type yields a text that can never equal "Tn", so it fails the comparison
// instead of slipping through.
QString CaptionOf(const QObject* control) {
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return QStringLiteral("<no caption>");
}

using SunblindCaptionTest = PanelTest;

TEST_F(SunblindCaptionTest, TheLanguageCaptionsTheSunblindPanelsAndLeavesTheUnits) {
    language::Language().LanguageResource = std::make_shared<NumberedTexts>();
    mainwindow::SetMainWindowCaptions(*window);
    int checked = 0;
    for (const mainwindow::PanelCaptionSetter& setter : mainwindow::PanelCaptionSetters()) {
        const std::string name = setter.name;
        if (name != "SetSbaPanelTexts" && name != "SetSbaAdvancedTexts" && name != "SetSbcPanelTexts")
            continue;
        for (const mainwindow::CaptionAssignment& a : setter.captions) {
            SCOPED_TRACE(a.control.toStdString());
            const QObject* control = window->findChild<QObject*>(a.control);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(CaptionOf(control), QStringLiteral("T%1").arg(a.text));
            ++checked;
        }
    }
    // Without this bound the test would pass with nothing compared if the setter names above
    // matched no setter.
    EXPECT_GT(checked, 30);
    const sba::SbaPanel* sba = sba::SbaPanel::Of(window.get());
    const sbc::SbcPanel* sbc = sbc::SbcPanel::Of(window.get());
    ASSERT_TRUE(sba && sbc);
    // Had a setter touched a unit label, it would now read "T" and a number.
    EXPECT_EQ(sba->lblSBA[1]->text(), QStringLiteral("%"));
    EXPECT_EQ(sba->lblSBA[31]->text(), QStringLiteral("m/s"));
    EXPECT_EQ(sbc->lblSBC[1]->text(), QStringLiteral("\u00B0C (Celsius)"));
    EXPECT_EQ(sbc->lblSBC[29]->objectName(), QStringLiteral("lblTxtSBCunit(29)"));
    language::Language().LanguageResource.reset();
}

}  // namespace
}  // namespace tavex::editors::test

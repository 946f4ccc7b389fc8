#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "editors/lmd/dimmer_panel.h"
#include "mainwindow/main_window_captions.h"
#include "panel_fixture.h"
#include "platform/com/dispatch.h"

namespace tavex::editors::test {
namespace {

// A language object whose text of number n is "Tn".
class NumberedTexts : public com::Dispatch {
  public:
    com::Variant Invoke(const std::string&, com::InvokeKind, const std::vector<com::Variant>& args) override {
        return std::string("T") + std::to_string(com::VariantToInt(args.at(0)));
    }
};

QString CaptionOf(const QObject* control) {
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return QStringLiteral("<no caption>");
}

using CaptionTest = PanelTest;

TEST_F(CaptionTest, TheLanguageCaptionsEveryNamedControlOfBothPanels) {
    language::Language().LanguageResource = std::make_shared<NumberedTexts>();
    mainwindow::SetMainWindowCaptions(*window);
    int checked = 0;
    for (const mainwindow::PanelCaptionSetter& setter : mainwindow::PanelCaptionSetters()) {
        const std::string name = setter.name;
        if (name != "SetDvcPanelTexts" && name != "SetLmaPanelTexts" && name != "SetLmaAdvancedTexts" &&
            name != "SetLmdPanelTexts" && name != "SetLmdAdvancedTexts")
            continue;
        for (const mainwindow::CaptionAssignment& a : setter.captions) {
            SCOPED_TRACE(a.control.toStdString());
            const QObject* control = window->findChild<QObject*>(a.control);
            ASSERT_NE(control, nullptr);
            QString expected = QStringLiteral("T%1").arg(a.text);
            if (a.joinedText) expected += QStringLiteral(" T%1").arg(a.joinedText);
            EXPECT_EQ(CaptionOf(control), expected);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // The occupancy words and the units are fixed.
    EXPECT_EQ(dvcPanel->lblDVC_devOcc[3]->text(), QStringLiteral("OC_OCCUPIED"));
    EXPECT_EQ(lmaPanel->lblLMAtimeUnit[4]->text(), QStringLiteral("s"));
    // The lamp panel's texts caption the dimmer panel's PWM period.
    auto* dimmer = lmd::DimmerPanel::Of(window.get());
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->lbltxtHEApwm1->text(), QStringLiteral("T2700"));
    EXPECT_EQ(dimmer->lblLMD[1]->text(), QStringLiteral("%"));
    language::Language().LanguageResource.reset();
}

}  // namespace
}  // namespace tavex::editors::test

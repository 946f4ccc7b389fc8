/*
 * Checks that turning the mouse wheel over the occupancy page cannot change a setting by accident.
 * Over a control without the focus the wheel leaves value, mark and count alone and scrolls the
 * input rows if the control lies in them; a focused combo box takes the wheel itself. Both tests
 * need a shown, active window, since focus depends on it.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "editors/occ/occ_panel.h"
#include "panel_fixture.h"
#include "support/turn_wheel.h"

namespace tavex::editors::test::occ_wheel {
namespace {

using tavex::test::TurnWheelDown;
using widgets::IsMarkedChanged;

// Accepts combo boxes and line edits only: whatever is not a combo is cast to QLineEdit without a
// check.
std::string ValueOf(const QWidget* control) {
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText().toStdString();
    return static_cast<const QLineEdit*>(control)->text().toStdString();
}

// A binary input module in slot 0 ("2456") on the shown window, its occupancy page open: the page's
// eight input rows are more than its height and scroll.
class OccWheelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }
    void SetUp() override {
        PanelTest::SetUp();
        panel = occ::OccPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
        window->show();
        window->activateWindow();
        // Activation arrives asynchronously from the window system, and until then hasFocus()
        // stays false for the window's controls.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Click(QStringLiteral("OCC_0_0"));
        rows = window->findChild<QScrollArea*>(QStringLiteral("scrOCCrows"));
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(rows->isVisible());
        ASSERT_GT(rows->verticalScrollBar()->maximum(), 0) << "the input rows must scroll";
    }
    int RowsScrolled() const { return rows->verticalScrollBar()->value(); }

    occ::OccPanel* panel = nullptr;
    QScrollArea* rows = nullptr;
};

TEST_F(OccWheelTest, TheWheelOverAnUnfocusedControlChangesNothingAndScrollsTheRowsUnderIt) {
    struct Case {
        const char* what;
        QWidget* control;
        bool inRows;
    };
    const Case cases[] = {
        {"first command of input A", panel->cbxOCCpshCmd[0], true},
        {"second command of input B", panel->cbxOCCdrpCmd[1], true},
        {"default behaviour", panel->cbxOCCdfltBhv, false},
        {"heartbeat box", panel->txtOCCtime, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts at the top, because an earlier one may have scrolled the rows, and with
        // the focus on the tree, so that the control under the wheel does not have it.
        rows->verticalScrollBar()->setValue(0);
        window->TreeView1->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(c.control->isVisible());
        const std::string before = ValueOf(c.control);

        TurnWheelDown(c.control);

        EXPECT_EQ(ValueOf(c.control), before);
        EXPECT_FALSE(IsMarkedChanged(c.control));
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_FALSE(c.control->hasFocus());
        // Rows must move for a control inside them and stay at 0 for one outside.
        EXPECT_EQ(RowsScrolled() > 0, c.inRows) << "scrolled by " << RowsScrolled();
    }
}

TEST_F(OccWheelTest, TheWheelStillStepsAFocusedCombo) {
    for (QComboBox* combo : {panel->cbxOCCpshCmd[0], panel->cbxOCCdfltBhv}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        rows->verticalScrollBar()->setValue(0);
        combo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(combo->hasFocus());
        const int before = combo->currentIndex();
        // Without a following item the wheel could not step, and the check below would fail for
        // the wrong reason.
        ASSERT_LT(before + 1, combo->count());
        // Taken per combo, since the first one's change is still counted when the second has its
        // turn.
        const int counted = ChangeCount();

        TurnWheelDown(combo);

        EXPECT_EQ(combo->currentIndex(), before + 1);
        EXPECT_TRUE(IsMarkedChanged(combo));
        EXPECT_EQ(ChangeCount(), counted + 1);
        // The combo uses up the wheel event, so the rows beneath it do not scroll as well.
        EXPECT_EQ(RowsScrolled(), 0);
    }
}

}  // namespace
}  // namespace tavex::editors::test::occ_wheel

/*
 * Checks who receives the wheel after GiveWheelToScrollingPage has been applied to a window. Each
 * test builds a Page, waits for its window to become active so that keyboard focus is real, places
 * the focus, and turns the wheel down over a control. The control's value and the scroll bar's
 * position then show which of them took the turn.
 */
#include "widgets/wheel_to_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "support/turn_wheel.h"

namespace tavex::widgets {
namespace {

using tavex::test::TurnWheelDown;

// A shown page with a box that holds the focus and a combo and a spin box; with `scrolls`, these
// sit among rows taller than the page, in a scroll area.
struct Page {
    explicit Page(bool scrolls) : window(std::make_unique<QWidget>()) {
        auto* layout = new QVBoxLayout(window.get());
        elsewhere = new QLineEdit(window.get());
        layout->addWidget(elsewhere);
        QWidget* holder = window.get();
        QVBoxLayout* rows = layout;
        if (scrolls) {
            area = new QScrollArea(window.get());
            area->setWidgetResizable(true);
            // Created without a parent because setWidget below hands it to the scroll area, which
            // then owns it.
            holder = new QWidget;
            rows = new QVBoxLayout(holder);
            area->setWidget(holder);
            layout->addWidget(area);
        }
        combo = new QComboBox(holder);
        combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
        spin = new QSpinBox(holder);
        rows->addWidget(combo);
        rows->addWidget(spin);
        // Far taller than the window's 160 pixels, so the scroll bar has room to move.
        if (scrolls) rows->addSpacing(1000);
        GiveWheelToScrollingPage(window.get());
        window->resize(200, 160);
        window->show();
        window->activateWindow();
    }
    // Reports 0 on a page without a scroll area, where the pointer stays null.
    int Scrolled() const { return area ? area->verticalScrollBar()->value() : 0; }

    // Owns every widget below through Qt's parent chain; the raw pointers must not outlive it.
    std::unique_ptr<QWidget> window;
    QLineEdit* elsewhere;
    QScrollArea* area = nullptr;
    QComboBox* combo;
    QSpinBox* spin;
};

TEST(WheelToPage, OnAScrollingPageAnUnfocusedControlLeavesTheWheelToThePage) {
    Page page(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.window.get()));
    for (QWidget* control : {static_cast<QWidget*>(page.combo), static_cast<QWidget*>(page.spin)}) {
        SCOPED_TRACE(control->metaObject()->className());
        // Back to the top for each control, or the scrolling caused by the combo would satisfy the
        // check for the spin box.
        page.area->verticalScrollBar()->setValue(0);
        page.elsewhere->setFocus();
        TurnWheelDown(control);
        EXPECT_EQ(page.combo->currentIndex(), 0);
        EXPECT_EQ(page.spin->value(), 0);
        EXPECT_TRUE(page.elsewhere->hasFocus());
        EXPECT_GT(page.Scrolled(), 0);
    }
}

TEST(WheelToPage, AFocusedControlStillTakesTheWheel) {
    Page page(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.window.get()));
    // Starts above the spin box's default minimum of 0, so that one step down can show as 5
    // becoming 4.
    page.spin->setValue(5);
    page.spin->setFocus(Qt::TabFocusReason);
    TurnWheelDown(page.spin);
    EXPECT_EQ(page.spin->value(), 4);
    page.combo->setFocus(Qt::TabFocusReason);
    TurnWheelDown(page.combo);
    EXPECT_EQ(page.combo->currentIndex(), 1);
    EXPECT_EQ(page.Scrolled(), 0);
}

TEST(WheelToPage, APageThatDoesNotScrollKeepsTheUsualWheel) {
    Page page(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.window.get()));
    // The combo is unfocused, as in the first test, yet here it must still move from item 0 to
    // item 1.
    page.elsewhere->setFocus();
    TurnWheelDown(page.combo);
    EXPECT_EQ(page.combo->currentIndex(), 1);
}

}  // namespace
}  // namespace tavex::widgets

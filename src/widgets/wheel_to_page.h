#pragma once

class QWidget;

namespace tavex::widgets {

// On a page whose content scrolls, a combo box or spin box takes the wheel only while it has the
// focus (a click or Tab gives it, the wheel no longer does); over an unfocused one the wheel goes on
// to the widgets below it, so the page scrolls and no value changes under the pointer. A page
// without a scroll area keeps the usual wheel. Run once, after the page's controls are created.
void GiveWheelToScrollingPage(QWidget* page);

}  // namespace tavex::widgets

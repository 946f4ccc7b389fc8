/*
 * Holds text, range and value on its own side, so a range or value set before the first status
 * text takes effect when that text opens the window.
 */
#include "mainwindow/progress_window.h"

#include "platform/ui/ui_services.h"

namespace tavex::mainwindow {

namespace {
constexpr const char* kTitle = "KRB_TAVEX";
}

void ProgressWindow::Open() {
    if (open_) return;
    open_ = true;
    ui::Ui().ShowProgress(kTitle, maximum_);
}

void ProgressWindow::Status(const std::string& text) {
    Open();
    text_ = text;
    ui::Ui().SetProgress(value_, text_);
    ui::Ui().PumpEvents();
}

void ProgressWindow::Range(int minimum, int maximum) {
    minimum_ = minimum;
    // A reversed range collapses onto its minimum: Range(5, 2) becomes 5 to 5.
    maximum_ = maximum < minimum ? minimum : maximum;
    if (open_) ui::Ui().ShowProgress(kTitle, maximum_);
}

void ProgressWindow::Value(int value) {
    value_ = value < minimum_ ? minimum_ : value > maximum_ ? maximum_ : value;
    if (open_) ui::Ui().SetProgress(value_, text_);
}

void ProgressWindow::Close() {
    // The destructor closes too, so a second close must do nothing.
    if (!open_) return;
    open_ = false;
    ui::Ui().CloseProgress();
    ui::Ui().PumpEvents();
}

}  // namespace tavex::mainwindow

/*
 * Shows a running save and the number of unsaved changes on the main window. Through the
 * save::SaveView interface it offers a wait window with a wait cursor, a write indicator, the
 * change count with its marker, and a new click on the selected tree node to refill the panel. The
 * window is held by a QPointer, so a view that outlives it skips the indicator, the count and the
 * refill, but can still open and close the wait window.
 */
#include "mainwindow/window_save_view.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "mainwindow/fmain.h"

namespace tavex::mainwindow {
namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// Sizes of the wait window in twips, as it was designed.
constexpr int kWaitWidthTwips = 5000;
constexpr int kWaitHeightTwips = 3000;
constexpr int kTipLeftTwips = 195;
constexpr int kTipTopTwips = 630;
constexpr int kTipWidthTwips = 4575;
constexpr int kTipHeightTwips = 1410;

// Read from the application palette on each call, so a palette changed at run time is followed.
QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// A shape's fill is its Window colour, its border the WindowText colour.
void SetShapeColours(QFrame* shape, const QColor& fill, const QColor* border) {
    if (!shape) return;
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fill);
    if (border) palette.setColor(QPalette::WindowText, *border);
    shape->setPalette(palette);
    // Without this Qt would not paint the Window colour set above.
    shape->setAutoFillBackground(true);
}

}  // namespace

void ShowChangeCount(fMain& window, std::int32_t count) {
    window.lblChangeCount[1]->setText(QString::number(count));
    if (count > 0) {
        SetShapeColours(window.shpUnsavedChanges[1], kRed, nullptr);
    } else {
        const QColor face = ButtonFace();
        SetShapeColours(window.shpUnsavedChanges[1], face, &face);
    }
}

WindowSaveView::WindowSaveView(fMain& window) : window_(&window) {}

WindowSaveView::~WindowSaveView() {
    CloseWaitWindow();
}

// At most one wait window is shown per view: an open one is closed first, together with its
// cursor.
void WindowSaveView::OpenWaitWindow(const std::string& caption, const std::string& tip) {
    CloseWaitWindow();
    auto* dialog = new QDialog(window_, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("dlgReloadWait"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(QString::fromStdString(caption));
    dialog->setWindowIcon(window_ ? window_->windowIcon()
                                  : dialog->style()->standardIcon(QStyle::SP_ComputerIcon));
    const double tx = window_ ? window_->TwipsPerPixelX() : 15.0;
    const double ty = window_ ? window_->TwipsPerPixelY() : 15.0;
    // Cuts to whole pixels: at 15 twips per pixel, 5000 by 3000 twips give 333 by 200 pixels.
    auto px = [](int twips, double factor) { return static_cast<int>(twips / factor); };
    dialog->setFixedSize(px(kWaitWidthTwips, tx), px(kWaitHeightTwips, ty));
    auto* label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("lblReloadWaitTip"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(QString::fromStdString(tip));
    label->setGeometry(px(kTipLeftTwips, tx), px(kTipTopTwips, ty), px(kTipWidthTwips, tx),
                       px(kTipHeightTwips, ty));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                     area.top() + (area.height() - dialog->height()) / 2);
    }
    dialog->show();
    waitWindow_ = dialog;
    // Qt stacks override cursors, so the flag pairs each set with one restore.
    if (!waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    }
}

// Window and cursor are checked separately, since Qt may have deleted the dialog already
// (WA_DeleteOnClose) while the cursor is still set. With nothing open the call does nothing, which
// the destructor relies on.
void WindowSaveView::CloseWaitWindow() {
    if (waitWindow_) {
        waitWindow_->hide();
        waitWindow_->deleteLater();
        waitWindow_ = nullptr;
    }
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

void WindowSaveView::ShowWriteIndicator(bool visible, save::IndicatorColour fill) {
    if (!window_) return;
    QFrame* indicator = window_->shpUnsavedChanges[0];
    if (visible) {
        SetShapeColours(indicator, fill == save::IndicatorColour::Red ? kRed : kYellow, nullptr);
        indicator->setVisible(true);
    } else {
        indicator->setVisible(false);
        // Hiding the indicator also hides lblChangeCount(0); showing it leaves that label as it
        // is.
        window_->lblChangeCount[0]->setVisible(false);
    }
}

void WindowSaveView::ShowChangeCount(std::int32_t count) {
    if (window_) mainwindow::ShowChangeCount(*window_, count);
}

void WindowSaveView::RefillShownPanel() {
    if (window_) window_->ClickSelectedNode();
}

}  // namespace tavex::mainwindow

/*
 * Carries out the UI requests of the program's procedures with Qt widgets. Each message box or
 * file dialog gets the active modal dialog or the main window as its owner, runs its own event
 * loop and is held by a guarded pointer, because the owner may be destroyed meanwhile. One
 * progress dialog is created on demand and reused until it is closed. Busy requests are counted:
 * the first installs the input filter and the wait cursor, the last removes both, and boxes shown
 * in between put the arrow pointer on top.
 */
#include "mainwindow/qt_ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include "language/language_state.h"
#include "mainwindow/busy_input_filter.h"
#include "widgets/labels.h"

namespace tavex::mainwindow {

namespace {

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using widgets::Q;

QMessageBox::StandardButtons ToQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumeration; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Ignore:
            return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// What closing the box without a button means: the box's way out.
Answer EscapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        // The remaining sets, OkCancel, YesNoCancel and RetryCancel, all contain a Cancel button.
        default:
            return Answer::Cancel;
    }
}

// The 0 that RunOwnedDialog returns for a vanished dialog matches no button and takes the default
// case, so a YesNo box that went with its owner answers No.
Answer FromQt(int button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        default:
            return EscapeAnswer(buttons);
    }
}

// Dialogs of a busy window take input and show the normal pointer.
class NormalPointer {
  public:
    // The busy state is remembered here, so the destructor pops a cursor only if this constructor
    // pushed one, even if the window's busy state changes while the dialog is open.
    explicit NormalPointer(bool busy) : active_(busy) {
        if (active_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (active_) QApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

  private:
    bool active_;
};

// A box or file dialog belongs to the dialog that waits for it, so that it never opens behind a
// dialog kept on top; without one, to the main window.
QWidget* DialogOwner(QWidget* mainWindow) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return mainWindow;
}

// Has to run before the dialog is shown, because Qt hides a visible widget when its window flags
// change.
void KeepAboveOwner(QWidget& dialog, const QWidget* owner) {
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Runs a dialog that its owner may take along when it goes; 0 then, as for a cancel.
int RunOwnedDialog(QPointer<QDialog>& dialog) {
    const int result = dialog->exec();
    // The event loop inside exec may have destroyed the owner and this child with it; the guarded
    // pointer is then null and the dialog must not be touched.
    if (!dialog) return 0;
    return result;
}

std::string AskFile(QWidget* mainWindow, const ui::FileDialogRequest& request, bool save) {
    QWidget* owner = DialogOwner(mainWindow);
    auto* files = new QFileDialog(owner, Q(request.title), Q(request.folder), Q(request.filter));
    KeepAboveOwner(*files, owner);
    if (save) {
        files->setAcceptMode(QFileDialog::AcceptSave);
        files->setOption(QFileDialog::DontConfirmOverwrite);  // the caller asks, once it knows the name
    } else {
        files->setFileMode(QFileDialog::ExistingFile);
    }
    QPointer<QDialog> guard(files);
    const bool chosen = RunOwnedDialog(guard) == QDialog::Accepted;
    // From here on the raw pointer is used again, which is valid only while the guard still holds
    // the dialog.
    if (!guard) return {};
    // Copied out before the dialog is deleted. A cancelled dialog may still report a selection, so
    // the result also depends on it having been accepted.
    const QStringList selected = files->selectedFiles();
    delete files;
    return chosen && !selected.isEmpty() ? selected.front().toStdString() : std::string();
}

}  // namespace

QtUiServices::QtUiServices(QWidget* mainWindow)
    : mainWindow_(mainWindow), busyFilter_(std::make_unique<BusyInputFilter>(mainWindow)) {}

QtUiServices::~QtUiServices() {
    // One removal and one restore are enough at any depth, since SetBusy installs the filter and
    // cursor only on the step from 0 to 1.
    if (busyDepth_ > 0) {
        qApp->removeEventFilter(busyFilter_.get());
        QApplication::restoreOverrideCursor();
    }
    // The main window is the dialog's parent and may have deleted it already; the guarded pointer
    // is null then.
    if (progress_) delete progress_.data();
}

void QtUiServices::SetMainWindow(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    busyFilter_->SetWindow(mainWindow);
}

ui::Answer QtUiServices::ShowMessage(const ui::MessageBoxRequest& request) {
    NormalPointer pointer(IsBusy());
    QWidget* owner = DialogOwner(mainWindow_);
    auto* box = new QMessageBox(owner);
    KeepAboveOwner(*box, owner);
    box->setWindowTitle(request.title.empty() ? QString::fromLatin1(language::kApplicationTitle)
                                              : Q(request.title));
    box->setTextFormat(Qt::PlainText);  // texts carry device and LNS names
    box->setText(Q(request.text));
    box->setIcon(ToQt(request.icon));
    box->setStandardButtons(ToQt(request.buttons));
    // Comes after the standard buttons are set, because Qt looks the default up among the buttons
    // the box already has.
    if (request.defaultButton) box->setDefaultButton(ToQt(*request.defaultButton));
    QPointer<QDialog> guard(box);
    const int pressed = RunOwnedDialog(guard);
    // Null when the owner took the box along, and deleting null does nothing.
    delete guard.data();
    return FromQt(pressed, request.buttons);
}

std::string QtUiServices::AskOpenFile(const ui::FileDialogRequest& request) {
    NormalPointer pointer(IsBusy());
    return AskFile(mainWindow_, request, false);
}

std::string QtUiServices::AskSaveFile(const ui::FileDialogRequest& request) {
    NormalPointer pointer(IsBusy());
    return AskFile(mainWindow_, request, true);
}

void QtUiServices::ShowProgress(const std::string& title, int maximum) {
    // A repeated call keeps the same dialog and only resets title, range, value and text; this is
    // how a changed range reaches an open window.
    if (!progress_) {
        progress_ = new QProgressDialog(mainWindow_);
        progress_->setCancelButton(nullptr);  // the procedures cannot be cancelled halfway
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        progress_->setWindowModality(Qt::NonModal);
    }
    progress_->setWindowTitle(Q(title));
    // A maximum of zero or less gives the range 0 to 0, which Qt draws as a busy indicator without
    // a percentage.
    progress_->setRange(0, maximum > 0 ? maximum : 0);
    progress_->setValue(0);
    progress_->setLabelText(QString());
    progress_->show();
    // Lets the dialog paint before the calling procedure goes on with work that may block the
    // event loop.
    QCoreApplication::processEvents();
}

void QtUiServices::SetProgress(int value, const std::string& text) {
    if (!progress_) return;
    // Values outside the range are clamped: with a maximum of 100, 120 shows as 100 and -5 as 0.
    progress_->setValue(qBound(progress_->minimum(), value, progress_->maximum()));
    progress_->setLabelText(Q(text));
}

void QtUiServices::CloseProgress() {
    if (!progress_) return;
    // Hidden at once but deleted later by the event loop. Clearing the pointer makes the next
    // ShowProgress build a new dialog even if the old one still awaits its deletion.
    progress_->hide();
    progress_->deleteLater();
    progress_.clear();
}

void QtUiServices::PumpEvents() {
    // Handlers of other events run inside this call, so a caller must expect state to have changed
    // when it returns.
    QCoreApplication::processEvents();
}

void QtUiServices::Wait(int milliseconds) {
    // No wait is asked for, but pending events still get their turn once.
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A local loop, so the windows keep painting while the procedure waits.
    QEventLoop loop;
    // The timer is tied to the loop it ends. Other events are handled in the meantime, so the wait
    // can last longer than asked if a handler is slow.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtUiServices::SetBusy(bool busy) {
    if (busy) {
        // Calls nest: after two starts, the first end only lowers the depth from 2 to 1 and the
        // window stays busy until the second.
        if (busyDepth_++ == 0) {
            qApp->installEventFilter(busyFilter_.get());
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    }
    if (busyDepth_ == 0) return;  // an unbalanced end changes nothing
    if (--busyDepth_ == 0) {
        qApp->removeEventFilter(busyFilter_.get());
        QApplication::restoreOverrideCursor();
    }
}

bool QtUiServices::OpenDocument(const std::string& path) {
    const QFileInfo file(Q(path));
    // False for a missing path and for a directory, so neither is handed to the desktop.
    if (!file.isFile()) return false;
    // The path is made absolute because a file URL cannot depend on the current directory. The
    // result tells whether the desktop accepted the request, not whether the document was
    // displayed.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace tavex::mainwindow

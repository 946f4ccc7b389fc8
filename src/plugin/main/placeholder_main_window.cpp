/*
 * Shows a plain Qt window in the main window's role and keeps it in step with the recording base
 * class. Each setter lets the base class take the value first and then passes it to the widget.
 * Ending goes two ways: closing the window ends the plug-in when no objects are counted, and
 * otherwise only hides it, leaving the end to the release of the last object. Both ways arrive at
 * EndPlugIn.
 */
#include "plugin/main/placeholder_main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <iostream>

#include "language/language_code.h"
#include "language/language_state.h"
#include "language/ui_text.h"
#include "platform/registry/installation_root.h"
#include "plugin/network_state.h"

namespace tavex::plugin {

namespace {

// Closing the window while the host holds objects only hides it; otherwise it ends the plug-in.
class PlaceholderWidget : public QWidget {
  public:
    explicit PlaceholderWidget(RecordingMainWindow& owner) : owner_(owner) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        // With objects alive the close is refused and the window hidden, so their calls still find
        // a window.
        if (Network().DirectorCount > 0) {
            event->ignore();
            hide();
            return;
        }
        event->accept();
        owner_.EndPlugIn();
    }

  private:
    RecordingMainWindow& owner_;
};

}  // namespace

// The order matters at the end: the widget must exist and the twips ratio must be set before
// ApplyGeometry uses both. A failure to load the texts is reported on stderr and does not stop the
// window from being made.
PlaceholderMainWindow::PlaceholderMainWindow() {
    // The window's load: the user's language and the message texts, without which the English
    // wording stands in.
    try {
        language::ReadUiLanguageCode();
        language::LoadUiTexts();
    } catch (const std::exception& e) {
        std::cerr << "KRB_TAVEX: message texts not loaded: " << e.what() << '\n';
    }
    window_ = std::make_unique<PlaceholderWidget>(*this);
    window_->setWindowTitle(language::kApplicationTitle);
    auto* layout = new QVBoxLayout(window_.get());
    list_ = new QLabel(window_.get());
    list_->setTextFormat(Qt::PlainText);
    list_->setText("No device opened.");
    layout->addWidget(list_);
    if (QScreen* screen = window_->screen()) {
        // An inch has 1440 twips, so 96 dots per inch give 1440 / 96 = 15 twips per pixel. Without
        // a screen or with a resolution of 0 the base class's ratio stays, which also avoids
        // dividing by zero.
        const double dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
        if (dpiX > 0 && dpiY > 0) SetTwipsPerPixel(1440.0 / dpiX, 1440.0 / dpiY);
    }
    SetReceivedLog((platform::InstallationRoot() / "KRB_TAVEX-commands.log").string());
    SetEndProcess([] {
        // The queued call runs quit from the event loop once the current handler has returned, not
        // in the middle of a close event or a host call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    ApplyGeometry();
}

// Defined here because the header only forward-declares QWidget, and unique_ptr needs the complete
// type to delete it.
PlaceholderMainWindow::~PlaceholderMainWindow() = default;

bool PlaceholderMainWindow::Visible() const {
    // Asks the widget itself, since a close by the user hides it without going through SetVisible.
    return window_->isVisible();
}

void PlaceholderMainWindow::SetVisible(bool visible) {
    RecordingMainWindow::SetVisible(visible);
    window_->setVisible(visible);
}

void PlaceholderMainWindow::SetWindowState(int state) {
    RecordingMainWindow::SetWindowState(state);
    window_->setWindowState(state == window_state::kMinimized   ? Qt::WindowMinimized
                            : state == window_state::kMaximized ? Qt::WindowMaximized
                                                                : Qt::WindowNoState);
}

void PlaceholderMainWindow::SetHeight(int twips) {
    RecordingMainWindow::SetHeight(twips);
    ApplyGeometry();
}

void PlaceholderMainWindow::SetWidth(int twips) {
    RecordingMainWindow::SetWidth(twips);
    ApplyGeometry();
}

void PlaceholderMainWindow::SetLeft(int twips) {
    RecordingMainWindow::SetLeft(twips);
    ApplyGeometry();
}

void PlaceholderMainWindow::SetTop(int twips) {
    RecordingMainWindow::SetTop(twips);
    ApplyGeometry();
}

void PlaceholderMainWindow::ApplyGeometry() {
    // Applies all four values at once, cutting fractions toward zero: 1510 twips at 15 per pixel
    // are 100.67 and become 100 pixels.
    window_->setGeometry(static_cast<int>(left_ / twipsPerPixelX_), static_cast<int>(top_ / twipsPerPixelY_),
                         static_cast<int>(width_ / twipsPerPixelX_),
                         static_cast<int>(height_ / twipsPerPixelY_));
}

void PlaceholderMainWindow::ProcessDeviceCommand(const std::shared_ptr<lns::AppDevice>& device,
                                                 const CommandRecord& command) {
    // The base class has to record the command first, because the next line takes the last record
    // as this one. The device is dereferenced for the title and must not be null.
    RecordingMainWindow::ProcessDeviceCommand(device, command);
    const std::string line = DescribeReceived(ReceivedCommands().back());
    std::cerr << "KRB_TAVEX: " << line << '\n';
    window_->setWindowTitle(QString::fromStdString("KRB_TAVEX  (" + device->Name() + ")"));
    list_->setText(QString::fromStdString(line));
}

void PlaceholderMainWindow::EndPlugIn() {
    window_->hide();
    RecordingMainWindow::EndPlugIn();
}

}  // namespace tavex::plugin

/*
 * Connects the service functions to the main window. InstallServiceFunctions gives the service
 * state a view that writes to the window's labels and button, and fills the window's state with
 * steps for the password, modal dialogs and the service menu. The gesture on the base module's
 * picture and the menu command look these steps up when they run, and both ask for the password
 * before they open anything new. Widgets are found by object name, so renaming one in the window
 * disconnects it here.
 */
#include "mainwindow/service_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QVariant>

#include "language/message_texts.h"
#include "language/ui_text.h"
#include "mainwindow/device_panel.h"
#include "mainwindow/download_dialog_opener.h"
#include "mainwindow/fmain.h"
#include "mainwindow/module_pictures.h"
#include "mainwindow/window_commands.h"
#include "mainwindow/window_lifecycle.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "service/device_panel_view.h"
#include "service/dialogs/frm_download_password.h"
#include "service/dialogs/frm_special_functions.h"
#include "service/module_detection.h"
#include "service/service_menu.h"
#include "service/service_state.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"

namespace tavex::mainwindow {

namespace {

using service::LabelColour;
using widgets::ControlName;

constexpr const char* kTagProperty = "Tag";

// The service state shares ownership of this view, which may therefore outlive the window. Find
// then yields null, as it does for a missing widget, and the setters that test for null do
// nothing.
class WindowDevicePanel : public service::DevicePanelView {
  public:
    explicit WindowDevicePanel(fMain& window) : window_(&window) {}

    void ShowDetectedModules() override {
        if (QWidget* frame = Find<QWidget>(ControlName("fraDEV", 2))) frame->setVisible(true);
    }
    void SetDetectedEnabled(int index, bool enabled) override {
        if (QLabel* label = Label(index)) label->setEnabled(enabled);
    }
    void SetDetectedCaption(int index, const std::string& caption) override {
        if (QLabel* label = Label(index)) {
            label->setText(QString::fromStdString(caption));
            FitModuleLabel(label);
        }
    }
    void SetDetectedColour(int index, LabelColour colour) override {
        QLabel* label = Label(index);
        if (!label) return;
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, DetectedLabelColour(static_cast<int>(colour)));
        label->setPalette(palette);
        // Without this a plain label does not paint its Window colour, and the palette change
        // would stay invisible.
        label->setAutoFillBackground(true);
    }
    void MarkBaseModule(bool changed) override {
        QLabel* label = Find<QLabel>(ControlName("lblDEV", 20));
        widgets::MarkChanged(label, changed ? widgets::kMarked : widgets::kUnmarked);
        FitModuleLabel(label);  // bold needs more room
    }
    void SetModuleInfoButton(const std::string& caption, const std::string& tag) override {
        auto* button = Find<QAbstractButton>(QStringLiteral("cmdDEVmodInfo"));
        if (!button) return;
        button->setText(QString::fromStdString(caption));
        // Kept as a dynamic property on the button itself, where ModuleInfoTag reads it back;
        // without the button the tag is dropped and reads as empty.
        button->setProperty(kTagProperty, QString::fromStdString(tag));
    }
    std::string ModuleInfoTag() const override {
        auto* button = Find<QAbstractButton>(QStringLiteral("cmdDEVmodInfo"));
        return button ? button->property(kTagProperty).toString().toStdString() : std::string();
    }

  private:
    template <class T>
    T* Find(const QString& name) const {
        return window_ ? window_->findChild<T*>(name) : nullptr;
    }
    QLabel* Label(int index) const { return Find<QLabel>(ControlName("lblDEV", index)); }

    QPointer<fMain> window_;
};

// The hidden gesture on the base module's picture: right button with Ctrl alone opens the password
// prompt while module detection is possible, then the download; an open download dialog only comes
// forward.
class ServiceGesture : public QObject {
  public:
    ServiceGesture(fMain& window, QObject* parent) : QObject(parent), window_(&window) {}

  protected:
    // Returning false passes the event on to the picture; returning true consumes it. A press that
    // is not the gesture is thus handled as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers keys = mouse->modifiers();
        if (!service::IsServiceGesture(mouse->button() == Qt::RightButton, keys & Qt::ControlModifier,
                                       keys & Qt::ShiftModifier, keys & Qt::AltModifier))
            return false;
        auto* modInfo = window_ ? window_->findChild<QWidget*>(QStringLiteral("cmdDEVmodInfo")) : nullptr;
        // The button's enabled state stands for possible module detection. Forgetting a device
        // disables it, which also turns the gesture off.
        if (!modInfo || !modInfo->isEnabled()) return false;
        // Reached through the window, so after the prompt it may be used only once the window
        // pointer has been tested again.
        ServiceWindowSteps& steps = window_->State().ServiceSteps;
        // Tried before the busy check and the password, so a download dialog that is already open
        // comes forward even while commands are refused.
        if (steps.RaiseOpenDownload && steps.RaiseOpenDownload()) return true;
        // The gesture was recognised, so the press is consumed even though nothing opens.
        if (CommandsRefused(*window_) || !steps.AskPassword) return true;
        bool unlocked = false;
        {
            // The prompt is a dialog of the window: the host waits for it as for a question.
            WindowProcedure procedure(*window_);
            // The procedure guard covers only the prompt: it ends with this block, before the
            // download is opened.
            unlocked = steps.AskPassword(window_);
        }
        // The host may have ended the plug-in once the prompt was closed.
        if (unlocked && window_ && !window_->State().Lifecycle.Ending && steps.OpenDownload)
            steps.OpenDownload(window_);
        return true;
    }

  private:
    QPointer<fMain> window_;
};

// The module detection of the service functions on the window's device.
class ServiceModuleInfo : public ModuleInfoReader {
  public:
    explicit ServiceModuleInfo(const WindowContext& context) : context_(context) {}
    void ReadModuleInfo() override {
        service::ReadModuleInfo(context_.Service, context_.Model, language::LanguageTexts{context_.Language});
    }

  private:
    WindowContext context_;
};

// Empty when no device is open.
std::string DeviceName(const model::ModelState& m) {
    const auto& device = m.CurrentAppDevice;
    return device ? device->Name() : std::string();
}

}  // namespace

// Takes the number of a LabelColour. Everything but red and amber, unknown numbers included, gets
// the button colour of the application's current palette.
QColor DetectedLabelColour(int colour) {
    switch (static_cast<LabelColour>(colour)) {
        case LabelColour::Red:
            return QColor(255, 0, 0);
        case LabelColour::Amber:
            return QColor(255, 201, 56);
        case LabelColour::ButtonFace:
            break;
    }
    return QApplication::palette().color(QPalette::Button);
}

void InstallServiceFunctions(fMain& window) {
    const WindowContext& c = window.Context();
    WindowState& own = window.State();
    c.Service.Panel = std::make_shared<WindowDevicePanel>(window);
    // Binds the service and language states by reference, so both must exist for as long as this
    // step can be called.
    own.ServiceSteps.AskPassword = [&service = c.Service, &language = c.Language](QWidget* parent) {
        return service::dialogs::AskServicePassword(service, language, parent, false);
    };
    // Blocks until the dialog is closed. The service menu relies on that, because it is a local
    // object of the command that shows it.
    own.ServiceSteps.ShowModal = [](QDialog& dialog) { dialog.exec(); };
    InstallDownloadDialog(window);
    // The window's state owns the reader and the window receives a bare pointer, so replacing the
    // reader requires setting the pointer again.
    own.ModuleInfo = std::make_unique<ServiceModuleInfo>(c);
    window.SetModuleInfoReader(own.ModuleInfo.get());
    own.CommandSteps.ShowServiceDialog = [](fMain& w) {
        ServiceWindowSteps& steps = w.State().ServiceSteps;
        // The service functions change the device: the menu opens only behind the service password.
        if (!steps.AskPassword || !steps.AskPassword(&w)) return;
        const WindowContext& c = w.Context();
        service::dialogs::ServiceMenuContext context;
        // A function rather than a value, so the menu can ask for the present state code, while
        // the device name is a copy taken when the menu opens.
        context.DeviceStateCode = [&w] { return w.State().Globals.DeviceStateCode; };
        context.DeviceName = DeviceName(c.Model);
        context.ModulePicture = [](int role) { return ModulePicture(role); };
        context.OpenDownload = steps.OpenDownload;
        context.RaiseOpenDownload = steps.RaiseOpenDownload;
        // Goes through the stored step at each call, whereas the two download steps above are
        // copied when the menu opens.
        context.ShowModal = [&steps](QDialog& dialog) { steps.ShowModal(dialog); };
        service::dialogs::frmSpecialFunctions menu(c.Service, c.Model, c.Language, context, &w);
        steps.ShowModal(menu);
    };
    // The filter is a child of the picture and is destroyed with it. A window without this picture
    // simply has no gesture.
    if (QWidget* picture = window.findChild<QWidget*>(QStringLiteral("imgBcLon")))
        picture->installEventFilter(new ServiceGesture(window, picture));
}

}  // namespace tavex::mainwindow

#include "mainwindow/service_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QVariant>

#include "editing/control_names.h"
#include "editing/marking.h"
#include "language/ui_text.h"
#include "mainwindow/fmain.h"
#include "mainwindow/window_commands.h"
#include "mainwindow/window_globals.h"
#include "service/device_panel_view.h"
#include "service/module_detection.h"
#include "service/service_state.h"

namespace tavex::mainwindow {

namespace {

using editing::ControlName;
using service::LabelColour;

constexpr const char* kTagProperty = "Tag";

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
        if (QLabel* label = Label(index)) label->setText(QString::fromStdString(caption));
    }
    void SetDetectedColour(int index, LabelColour colour) override {
        QLabel* label = Label(index);
        if (!label) return;
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, DetectedLabelColour(static_cast<int>(colour)));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    void ShowFirmwareVersions(const std::string& main, const std::string& boot) override {
        auto* label = Find<QLabel>(QStringLiteral("lblDEVfirmware"));
        if (!label) return;
        label->setTextFormat(Qt::PlainText);
        label->setText(main.empty() && boot.empty()
                           ? QString()
                           : QString::fromStdString(
                                 language::UiText(3631) + main.substr(main.empty() ? 0 : 1) + "     " +
                                 language::UiText(3632) + boot.substr(boot.empty() ? 0 : 1)));
    }
    void MarkBaseModule(bool changed) override {
        editing::MarkChanged(Find<QWidget>(ControlName("lblDEV", 20)),
                             changed ? editing::kMarked : editing::kUnmarked);
    }
    void SetModuleInfoButton(const std::string& caption, const std::string& tag) override {
        auto* button = Find<QAbstractButton>(QStringLiteral("cmdDEVmodInfo"));
        if (!button) return;
        button->setText(QString::fromStdString(caption));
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

}  // namespace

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
    service::Service().Panel = std::make_shared<WindowDevicePanel>(window);
    Globals().ReadModuleInfo = [] { service::ReadModuleInfo(); };
}

bool ModuleDetectionDue() {
    return Globals().DeviceStateCode == 4 && !service::ModuleInfoDone();
}

}  // namespace tavex::mainwindow

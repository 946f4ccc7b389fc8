#include "model/reload_progress.h"

#include "language/ui_text.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

using language::UiText;

std::string ProgressText(const ReloadProgressState& progress) {
    return UiText(1221) + "\n" + UiText(1222) + progress.ReloadName[0] + "\n" + UiText(1223) +
           progress.ReloadName[1];
}

void ShowState() {
    ModelState& m = Model();
    if (!m.ReloadProgress.Open) return;
    const int value = m.ReloadProgressCount > 0 ? m.ReloadProgressCount - 1 : 0;
    ui::Ui().SetProgress(value, ProgressText(m.ReloadProgress));
}

}  // namespace

void OpenReloadProgress(int maximum) {
    ModelState& m = Model();
    m.ReloadProgressCount = 0;
    m.ReloadProgress.ReloadName = {};
    m.ReloadProgress.Maximum = maximum;
    ui::Ui().ShowProgress("KRB_TAVEX" + UiText(1220), maximum);
    m.ReloadProgress.Open = true;
    ShowState();
}

void CloseReloadProgress() {
    ModelState& m = Model();
    if (!m.ReloadProgress.Open) return;
    m.ReloadProgress.Open = false;
    m.ReloadProgress.ReloadName = {};
    ui::Ui().CloseProgress();
}

void SetReloadObjectName(const std::string& name) {
    Model().ReloadProgress.ReloadName[0] = name;
    ShowState();
}

void SetReloadPropertyName(const std::string& name) {
    Model().ReloadProgress.ReloadName[1] = name;
    ShowState();
}

void SetReloadPropertyName(const std::string& name, int elementFromOne) {
    SetReloadPropertyName(name + " (" + std::to_string(elementFromOne - 1) + ")");
}

void StepReloadProgress() {
    ++Model().ReloadProgressCount;
    ShowState();
}

}  // namespace tavex::model

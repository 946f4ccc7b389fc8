#include "model/reload_progress.h"

#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

std::string ProgressText(const ReloadProgressState& progress) {
    return progress.Labels[0] + "\n" + progress.Labels[1] + progress.ReloadName[0] + "\n" +
           progress.Labels[2] + progress.ReloadName[1];
}

void ShowState() {
    ModelState& m = Model();
    if (!m.ReloadProgress.Open) return;
    const int value = m.ReloadProgressCount > 0 ? m.ReloadProgressCount - 1 : 0;
    ui::Ui().SetProgress(value, ProgressText(m.ReloadProgress));
}

}  // namespace

void OpenReloadProgress(int maximum, const MessageTexts& texts) {
    ModelState& m = Model();
    m.ReloadProgressCount = 0;
    m.ReloadProgress.ReloadName = {};
    m.ReloadProgress.Labels = {texts.Text(1221), texts.Text(1222), texts.Text(1223)};
    m.ReloadProgress.Maximum = maximum;
    ui::Ui().ShowProgress("KRB_TAVEX" + texts.Text(1220), maximum);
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

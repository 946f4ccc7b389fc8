/*
 * Keeps the progress window of a load in step with the counter and names held in ModelState.
 * Opening stores the labels and resets the counter; each later change of a name or of the counter
 * redraws the whole text and bar through ShowState. Without an open window the changes are still
 * stored, but nothing is drawn.
 */
#include "model/reload_progress.h"

#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

std::string ProgressText(const ReloadProgressState& progress) {
    return progress.Labels[0] + "\n" + progress.Labels[1] + progress.ReloadName[0] + "\n" +
           progress.Labels[2] + progress.ReloadName[1];
}

void ShowState(const ModelState& m) {
    if (!m.ReloadProgress.Open) return;
    // A count of 5 shows 4; a count of 0 shows 0 instead of -1.
    const int value = m.ReloadProgressCount > 0 ? m.ReloadProgressCount - 1 : 0;
    ui::Ui().SetProgress(value, ProgressText(m.ReloadProgress));
}

}  // namespace

void OpenReloadProgress(ModelState& m, int maximum, const MessageTexts& texts) {
    m.ReloadProgressCount = 0;
    m.ReloadProgress.ReloadName = {};
    m.ReloadProgress.Labels = {texts.Text(1221), texts.Text(1222), texts.Text(1223)};
    m.ReloadProgress.Maximum = maximum;
    ui::Ui().ShowProgress("KRB_TAVEX" + texts.Text(1220), maximum);
    // Must be set before ShowState, which draws nothing while Open is false.
    m.ReloadProgress.Open = true;
    ShowState(m);
}

void CloseReloadProgress(ModelState& m) {
    // Makes a second close do nothing.
    if (!m.ReloadProgress.Open) return;
    m.ReloadProgress.Open = false;
    m.ReloadProgress.ReloadName = {};
    ui::Ui().CloseProgress();
}

void SetReloadObjectName(ModelState& m, const std::string& name) {
    m.ReloadProgress.ReloadName[0] = name;
    ShowState(m);
}

void SetReloadPropertyName(ModelState& m, const std::string& name) {
    m.ReloadProgress.ReloadName[1] = name;
    ShowState(m);
}

void SetReloadPropertyName(ModelState& m, const std::string& name, int elementFromOne) {
    // Element 1 of a property is shown as "name (0)".
    SetReloadPropertyName(m, name + " (" + std::to_string(elementFromOne - 1) + ")");
}

void StepReloadProgress(ModelState& m) {
    ++m.ReloadProgressCount;
    ShowState(m);
}

}  // namespace tavex::model

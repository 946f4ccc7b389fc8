#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editing/clamp_up_down_text.h"
#include "editing/field_writers.h"
#include "editing/marking.h"
#include "editing/text/number_text.h"
#include "editing/text/setting_text.h"
#include "editing/up_down_control.h"
#include "editors/codecs/switch_setting.h"
#include "editors/fields/change_tracking.h"
#include "editors/lma/lma_block.h"
#include "editors/lma/lma_panel.h"
#include "language/language_state.h"
#include "model/model_state.h"

namespace tavex::editors::lma {

namespace {

constexpr int kPowerChoices = 3;     // Off, On, No action
constexpr int kOverrideChoices = 4;  // ..., Actual value
constexpr int kLogicChoices = 7;     // Prioritization .. NXOR

// The look-up-table texts the logic entries write, by code.
constexpr const char* kLogicTexts[kLogicChoices] = {
    "1 1 1 1 1 0", "0 0 0 1 1 0", "0 1 1 1 1 0", "0 1 1 0 1 0", "1 1 1 0 1 0", "1 0 0 0 1 0", "1 0 0 1 1 0"};

char DecimalSeparator() {
    const std::string& separator = language::Language().DecimalSeparator;
    return separator.empty() ? ',' : separator.front();
}

std::string PowerText(int code) {
    return codecs::SwitchChoiceSetting(code, DecimalSeparator()).value_or(std::string());
}
std::string OverrideText(int code) {
    return codecs::SwitchOverrideChoiceSetting(code, DecimalSeparator()).value_or(std::string());
}
std::string LogicText(int code) {
    return kLogicTexts[code];
}

// The steps every selection operation shares. A pick of a standard entry drops a listed "user
// defined" entry and writes the entry's text and code; "user defined" keeps the device's text. The
// value counts as changed while its code differs from the device's.
void SelectChoice(QComboBox* box, int standardCount, std::string (*standardText)(int), model::CpEntry& entry,
                  std::int32_t& current, std::int32_t device) {
    const int index = box->currentIndex();
    if (index < 0) return;
    if (index < standardCount) {
        if (box->count() > standardCount) box->removeItem(standardCount);
        entry.Value = standardText(index);
        current = index;
    } else {
        entry.Value = entry.DeviceValue;
        current = standardCount;
    }
    editing::MarkChanged(box, TrackDifference(entry, current != device));
}

// Two texts read as numbers and rounded; texts that are no numbers are compared as texts.
bool WholeNumbersDiffer(const std::string& a, const std::string& b) {
    const std::optional<std::int32_t> x = editing::ReadWholeNumber(a);
    const std::optional<std::int32_t> y = editing::ReadWholeNumber(b);
    return x && y ? *x != *y : a != b;
}

}  // namespace

void LmaPanel::LmaPowerStateSelected(int index) {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown || index < 0 || index >= kPowerCombos) return;
    auto& pair = model::Model().Pairs.LmaPwrUpState;
    SelectChoice(cbxLMApower[index], kPowerChoices, PowerText, shown->Entry(lma_entry::kPowerUp + index),
                 pair.Current(shown->slot, shown->block, index),
                 pair.Device(shown->slot, shown->block, index));
}

void LmaPanel::LmaDevSceneSelected(int index) {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown || index < 0 || index >= kScenes) return;
    auto& pair = model::Model().Pairs.LmaDevScene;
    SelectChoice(cbxLMAdevSce[index], kPowerChoices, PowerText, shown->Entry(lma_entry::kDevScene + index),
                 pair.Current(shown->slot, shown->block, index),
                 pair.Device(shown->slot, shown->block, index));
}

void LmaPanel::LmaOverrideSelected() {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown) return;
    auto& pair = model::Model().Pairs.LmaOvrStpState;
    SelectChoice(cbxLMAoverride, kOverrideChoices, OverrideText, shown->Entry(lma_entry::kOvrStpState),
                 pair.Current(shown->slot, shown->block), pair.Device(shown->slot, shown->block));
}

void LmaPanel::LmaLogicSelected() {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown) return;
    auto& pair = model::Model().Pairs.LmaLookUpTab;
    SelectChoice(cbxLMAlogic, kLogicChoices, LogicText, shown->Entry(lma_entry::kLookUpTab),
                 pair.Current(shown->slot, shown->block), pair.Device(shown->slot, shown->block));
}

// The check box counts as changed while its state differs from the device's, so two clicks, or a
// click on a value a save could not write, never leave the flag out of step with the value. A state
// equal to the device's keeps the device's own text.
void LmaPanel::InvertClicked(bool checked) {
    if (!chkLMAinvertChannel->isEnabled()) return;
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown) return;
    model::CpEntry& entry = shown->Entry(lma_entry::kInvert);
    const bool deviceChecked = editing::SwitchStateToCheck(entry.DeviceValue) == 1;
    const bool differs = checked != deviceChecked;
    entry.Value = differs ? std::string(editing::CheckToSwitchState(checked)) : entry.DeviceValue;
    editing::MarkChanged(chkLMAinvertChannel, TrackDifference(entry, differs));
}

void LmaPanel::LmaTimeChanged(int index) {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown || index < 0 || index >= kTimeBoxes) return;
    QLineEdit* box = txtLMAtime[index];
    const std::string text = box->text().toStdString();
    if (index < 3) {
        editing::StoreAndMark(shown->Entry(lma_entry::kOnDelay + index), text, editing::CompareAs::Text,
                              {box});
    } else if (index == 3) {
        editing::StoreAndMark(shown->Entry(lma_entry::kReceiveTimeout),
                              editing::WorkingText(text, editing::StoreAs::OneDecimal),
                              editing::CompareAs::Number, {box});
    } else {
        model::CpEntry& entry = shown->Entry(lma_entry::kFeedbackDelay);
        entry.Value = text;
        editing::MarkChanged(box, TrackDifference(entry, WholeNumbersDiffer(entry.Value, entry.DeviceValue)));
    }
}

void LmaPanel::TimeChanged(int index) {
    QLineEdit* box = txtLMAtime[index];
    if (!box->isEnabled()) return;
    // An emptied box waits for the next key instead of turning into "1" under the user's hands.
    if (unfinished_.Hold(box)) return;
    editing::ClampUpDownText(box->text(), box, updnLMAtime[index], editing::kWholeNumberMode);
    LmaTimeChanged(index);
    TakeFocus(box);
}

// A step starts from the box's value rounded to a whole number.
void LmaPanel::TimeStepped(int index, int direction) {
    QLineEdit* box = txtLMAtime[index];
    editing::UpDownControl* upDown = updnLMAtime[index];
    unfinished_.Release(box);
    const double start = editing::RoundHalfEven(editing::ParseNumberText(box->text().toStdString()));
    const double next = start + (direction >= 0 ? upDown->Increment() : -upDown->Increment());
    editing::ClampUpDownText(QString::number(next, 'f', 0), box, upDown, editing::kWholeNumberMode);
    LmaTimeChanged(index);
    TakeFocus(box);
}

// Leaving an emptied box gives it "1", as typing it would have.
void LmaPanel::TimeLeft(int index) {
    QLineEdit* box = txtLMAtime[index];
    if (!unfinished_.Holds(box)) return;
    unfinished_.Release(box);
    editing::ClampUpDownText(box->text(), box, updnLMAtime[index], editing::kWholeNumberMode);
    LmaTimeChanged(index);
}

}  // namespace tavex::editors::lma

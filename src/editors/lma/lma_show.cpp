/*
 * Fills the LMA tab from the entries of the block shown. ShowLmaTab works through the controls
 * group by group: a combo's entry text is decoded to a code, which selects the item and is
 * compared with the device's code for the mark, while text boxes and the invert check take their
 * mark from the entry's Changed flag. The power, scene and logic codes also go into the current
 * side of the value tables, so a show rewrites shared state. Without a shown block nothing is
 * touched.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "editing/combo_fillers.h"
#include "editing/marking.h"
#include "editing/text/look_up_tab.h"
#include "editing/text/number_text.h"
#include "editing/text/setting_text.h"
#include "editors/codecs/switch_setting.h"
#include "editors/lma/lma_block.h"
#include "editors/lma/lma_panel.h"
#include "model/model_state.h"

namespace tavex::editors::lma {

namespace {

constexpr int kLogicUserDefined = 7;
constexpr int kUserDefinedText = 9028;

// Changed is a flag that holds -1 for true; any other value leaves the control unmarked.
std::int16_t MarkOf(const model::CpEntry& entry) {
    return entry.Changed == -1 ? editing::kMarked : editing::kUnmarked;
}

// Refills a combo with its list, adds "user defined" for a device text that no entry writes,
// selects the code and marks the combo when the code is not the device's; all while disabled.
void ShowChoice(QComboBox* box, void (*fill)(QComboBox*), int code, int userDefined, int deviceCode) {
    box->setEnabled(false);
    fill(box);
    // The extra item has to land at index userDefined, because the code is used as the index right
    // after. For the logic combo that is 7, so the filler must have supplied items 0 to 6 first.
    if (code == userDefined) box->addItem(editing::CurrentUiText(kUserDefinedText));
    box->setCurrentIndex(code);
    editing::MarkChanged(box, code != deviceCode ? editing::kMarked : editing::kUnmarked);
    box->setEnabled(true);
}

void ShowText(QLineEdit* box, const QString& text, const model::CpEntry& entry) {
    box->setEnabled(false);
    box->setText(text);
    box->setEnabled(true);
    editing::MarkChanged(box, MarkOf(entry));
}

// The receive timeout and the feedback delay are shown in whole seconds; a text that is no number
// is shown as it is.
QString WholeSecondsText(const std::string& value) {
    if (const std::optional<std::int32_t> whole = editing::ReadWholeNumber(value))
        return QString::number(*whole);
    return QString::fromStdString(value);
}

}  // namespace

void LmaPanel::ShowLmaTab() {
    const std::optional<ShownBlock> shown = ShownLmaBlock();
    if (!shown) return;
    model::ValueTables& pairs = model::Model().Pairs;
    const int s = shown->slot;
    const int b = shown->block;
    unfinished_.ReleaseAll();

    for (QLineEdit* spare : txtLMApower) spare->setVisible(false);
    // The power entries lie one after another from kPowerUp, so i picks the combo, its entry and
    // its table cell alike; the scenes below work the same way from kDevScene.
    for (int i = 0; i < kPowerCombos; ++i) {
        const int code = codecs::SwitchSettingToIndex(shown->Entry(lma_entry::kPowerUp + i).Value);
        ShowChoice(cbxLMApower[i], editing::FillLmaPowerCombo, code, codecs::kSwitchUserDefined,
                   pairs.LmaPwrUpState.Device(s, b, i));
        pairs.LmaPwrUpState.Current(s, b, i) = code;
    }

    for (int i = 0; i < kScenes; ++i) {
        const int code = codecs::SwitchSettingToIndex(shown->Entry(lma_entry::kDevScene + i).Value);
        pairs.LmaDevScene.Current(s, b, i) = code;
        ShowChoice(cbxLMAdevSce[i], editing::FillLmaDevSceneCombo, code, codecs::kSwitchUserDefined,
                   pairs.LmaDevScene.Device(s, b, i));
    }

    for (int i = 0; i < 3; ++i) {
        const model::CpEntry& entry = shown->Entry(lma_entry::kOnDelay + i);
        ShowText(txtLMAtime[i], QString::fromStdString(entry.Value), entry);
    }

    const model::CpEntry& invert = shown->Entry(lma_entry::kInvert);
    chkLMAinvertChannel->setEnabled(false);
    chkLMAinvertChannel->setChecked(editing::SwitchStateToCheck(invert.Value) == 1);
    chkLMAinvertChannel->setEnabled(true);
    editing::MarkChanged(chkLMAinvertChannel, MarkOf(invert));

    // The override pair's current side changes only with a pick.
    txtLMAoverride0->setVisible(false);
    const int overrideCode = codecs::SwitchSettingNulToIndex(shown->Entry(lma_entry::kOvrStpState).Value);
    // The override setting has its own decoder and its own user defined code; those of the power
    // and scene combos do not fit this list.
    ShowChoice(cbxLMAoverride, editing::FillLmaOverrideCombo, overrideCode,
               codecs::kSwitchOverrideUserDefined, pairs.LmaOvrStpState.Device(s, b));

    txtLMAlogic->setVisible(false);
    const int logicCode = editing::LookUpTabToLogicIndex(shown->Entry(lma_entry::kLookUpTab).Value);
    ShowChoice(cbxLMAlogic, editing::FillLmaLogicCombo, logicCode, kLogicUserDefined,
               pairs.LmaLookUpTab.Device(s, b));
    pairs.LmaLookUpTab.Current(s, b) = logicCode;

    // Boxes 0 to 2 were filled from consecutive entries; these two have entries of their own. Only
    // the shown text is converted to whole seconds, the entry keeps its value.
    for (int i : {3, 4}) {
        const model::CpEntry& entry =
            shown->Entry(i == 3 ? lma_entry::kReceiveTimeout : lma_entry::kFeedbackDelay);
        ShowText(txtLMAtime[i], WholeSecondsText(entry.Value), entry);
    }
}

}  // namespace tavex::editors::lma

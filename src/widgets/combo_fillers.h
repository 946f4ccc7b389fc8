#pragma once
#include <QString>
#include <functional>
#include <span>

class QComboBox;

namespace tavex::language {
struct LanguageState;
}

namespace tavex::widgets {

// The choice lists of the panels. An entry's position is the code the editors store, so the order
// of the text numbers is part of the data model.
enum class ComboList {
    SwitchStates,
    SwitchStatesWithActual,
    LogicFunctions,
    DimmerStatesPower,
    DimmerStatesScenes,
    DimmerStatesWithActual,
    InputKinds,
    OccupancyCommands,
    Positions,
    InputFunctions,
    Commands,
};

// The UiText numbers of a list's entries, in code order.
std::span<const int> ComboTextNumbers(ComboList list);

using TextLookup = std::function<QString(int number)>;

// Clears box and adds the list's entries in code order; afterwards no entry is selected.
void FillCombo(QComboBox* box, ComboList list, const TextLookup& text);
// The same with the texts of `language`.
void FillCombo(QComboBox* box, ComboList list, const language::LanguageState& language);

// A filler of a panel's combo box, in the panel's language.
using ComboFiller = std::function<void(QComboBox*, const language::LanguageState&)>;

// The fillers the panels' show routines call, each on the combo box it fills (nullptr: nothing), in
// the panel's language.
// Switch states; with the actual value for the override.
void FillLmaPowerCombo(QComboBox* cbxLMApower, const language::LanguageState& language);
void FillLmaDevSceneCombo(QComboBox* cbxLMAdevSce, const language::LanguageState& language);
void FillLmaOverrideCombo(QComboBox* cbxLMAoverride, const language::LanguageState& language);
// Logic functions.
void FillLmaLogicCombo(QComboBox* cbxLMAlogic, const language::LanguageState& language);
// Dimmer states (power, scenes, with the actual value).
void FillLmdPowerCombo(QComboBox* cbxLMDpower, const language::LanguageState& language);
void FillLmdDevSceneCombo(QComboBox* cbxLMDdevSce, const language::LanguageState& language);
void FillLmdOverrideCombo(QComboBox* cbxLMDoverride, const language::LanguageState& language);
// Logic functions and input kinds.
void FillLmdLogicCombo(QComboBox* cbxLMDLogic0, const language::LanguageState& language);
void FillLmdInputKindCombo(QComboBox* cbxLMDLogic1, const language::LanguageState& language);
// Occupancy commands.
void FillOccupancyCombo(QComboBox* box, const language::LanguageState& language);
// Positions.
void FillSbaPowerCombo(QComboBox* cbxSBApower, const language::LanguageState& language);
void FillSbcSafetyCombo(QComboBox* cbxSBCsafety, const language::LanguageState& language);
void FillSbcDevSceneCombo(QComboBox* cbxSBCdevSce, const language::LanguageState& language);
// Input functions and commands.
void FillInputFunctionCombo(QComboBox* box, const language::LanguageState& language);
void FillCommandCombo(QComboBox* box, const language::LanguageState& language);

}  // namespace tavex::widgets

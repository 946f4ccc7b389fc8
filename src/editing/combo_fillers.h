#pragma once
#include <QString>
#include <functional>
#include <span>

class QComboBox;

namespace tavex::editing {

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

// The current language's text of a number (language::UiText).
QString CurrentUiText(int number);

// Clears box and adds the list's entries in code order; afterwards no entry is selected.
void FillCombo(QComboBox* box, ComboList list, const TextLookup& text = CurrentUiText);

// The fillers the panels' show routines call, each on the combo box it fills (nullptr: nothing).
void FillLmaPowerCombo(QComboBox* cbxLMApower);        // switch states
void FillLmaDevSceneCombo(QComboBox* cbxLMAdevSce);    // switch states
void FillLmaOverrideCombo(QComboBox* cbxLMAoverride);  // switch states with actual value
void FillLmaLogicCombo(QComboBox* cbxLMAlogic);        // logic functions
void FillLmdPowerCombo(QComboBox* cbxLMDpower);        // dimmer states (power)
void FillLmdDevSceneCombo(QComboBox* cbxLMDdevSce);    // dimmer states (scenes)
void FillLmdOverrideCombo(QComboBox* cbxLMDoverride);  // dimmer states with actual value
void FillLmdLogicCombo(QComboBox* cbxLMDLogic0);       // logic functions
void FillLmdInputKindCombo(QComboBox* cbxLMDLogic1);   // input kinds
void FillOccupancyCombo(QComboBox* box);               // occupancy commands
void FillSbaPowerCombo(QComboBox* cbxSBApower);        // positions
void FillSbcSafetyCombo(QComboBox* cbxSBCsafety);      // positions
void FillSbcDevSceneCombo(QComboBox* cbxSBCdevSce);    // positions
void FillInputFunctionCombo(QComboBox* box);           // input functions
void FillCommandCombo(QComboBox* box);                 // commands

}  // namespace tavex::editing

/*
 * Fills combo boxes from fixed tables of text numbers. A panel's filler picks a ComboList,
 * ComboTextNumbers finds its table, and the lookup turns each number into a text in the panel's
 * language. The tables hold numbers rather than texts, so the same codes serve every language.
 * Since an entry's position is its code, a new entry belongs at the end of a table; one put in the
 * middle would shift the codes after it.
 */
#include "widgets/combo_fillers.h"

#include <QComboBox>

#include "widgets/ui_language.h"

namespace tavex::widgets {

namespace {

// clang-format off
constexpr int kSwitchStates[]           = {9038, 9039, 9037};              // Off, On, No action
// Repeats the three entries of kSwitchStates and appends one, so codes 0 to 2 mean the same in
// both lists.
constexpr int kSwitchStatesWithActual[] = {9038, 9039, 9037, 9053};        // ..., Actual value
// The numbers run without a gap, so the code is the number minus 9055: 9061 is code 6.
constexpr int kLogicFunctions[]         = {9055, 9056, 9057, 9058, 9059, 9060, 9061};  // Prioritization .. NXOR
constexpr int kDimmerStatesPower[]      = {9038, 9039, 9037, 9044};        // ..., Value
constexpr int kDimmerStatesScenes[]     = {9038, 9039, 9037, 9054};        // ..., Value (the scenes' own text)
// Actual value (9053) is code 4 here but code 3 in kSwitchStatesWithActual, because Value comes
// before it. A code means something only together with its list.
constexpr int kDimmerStatesWithActual[] = {9038, 9039, 9037, 9044, 9053};  // ..., Value, Actual value
constexpr int kInputKinds[]             = {9062, 9063};                    // standard input, logic input
constexpr int kOccupancyCommands[]      = {9047, 9048, 9049, 9050, 9051, 9052};  // OC_NUL .. OC_NO_FUNC
constexpr int kPositions[]              = {9064, 9065, 9066, 9067, 9068};  // Up, Down, Stop, No action, Position
// No action (9037) comes first here and in kCommands, so it is code 0, while the switch and dimmer
// lists have it as code 2.
constexpr int kInputFunctions[]         = {9037, 9029, 9030, 9031, 9032, 9033, 9034, 9035, 9036};
// Off and On are codes 1 and 2 here, one higher than in the switch lists.
constexpr int kCommands[]               = {9037, 9038, 9039, 9040, 9041, 9042, 9043, 9044, 9045, 9046};
// clang-format on

}  // namespace

// The span points into the constant tables above, which last as long as the program, so callers
// may keep it.
std::span<const int> ComboTextNumbers(ComboList list) {
    switch (list) {
        case ComboList::SwitchStates:
            return kSwitchStates;
        case ComboList::SwitchStatesWithActual:
            return kSwitchStatesWithActual;
        case ComboList::LogicFunctions:
            return kLogicFunctions;
        case ComboList::DimmerStatesPower:
            return kDimmerStatesPower;
        case ComboList::DimmerStatesScenes:
            return kDimmerStatesScenes;
        case ComboList::DimmerStatesWithActual:
            return kDimmerStatesWithActual;
        case ComboList::InputKinds:
            return kInputKinds;
        case ComboList::OccupancyCommands:
            return kOccupancyCommands;
        case ComboList::Positions:
            return kPositions;
        case ComboList::InputFunctions:
            return kInputFunctions;
        case ComboList::Commands:
            return kCommands;
    }
    // A value that is no enumerator ends here, and the empty span leaves the box without entries.
    return {};
}

// text is called once for each entry and must not be empty, since calling an empty std::function
// throws.
void FillCombo(QComboBox* box, ComboList list, const TextLookup& text) {
    if (!box) return;
    // Clearing first lets a box be filled again, for instance in another language, without
    // doubling its entries. Handlers connected to the box's index changes can run during the fill
    // unless its signals are blocked.
    box->clear();
    for (int number : ComboTextNumbers(list)) box->addItem(text(number));
    // Qt selects the first item added to an empty box, so the selection has to be removed after
    // the loop.
    box->setCurrentIndex(-1);
}

void FillCombo(QComboBox* box, ComboList list, const language::LanguageState& language) {
    // Capturing by reference is enough, as the lookup is used only until this call returns.
    FillCombo(box, list, [&language](int number) { return UiTextOf(language, number); });
}

void FillLmaPowerCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::SwitchStates, language);
}
void FillLmaDevSceneCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::SwitchStates, language);
}
void FillLmaOverrideCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::SwitchStatesWithActual, language);
}
void FillLmaLogicCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::LogicFunctions, language);
}
void FillLmdPowerCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::DimmerStatesPower, language);
}
// Differs from the power list only in the text of code 3: 9054 instead of 9044.
void FillLmdDevSceneCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::DimmerStatesScenes, language);
}
void FillLmdOverrideCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::DimmerStatesWithActual, language);
}
void FillLmdLogicCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::LogicFunctions, language);
}
void FillLmdInputKindCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::InputKinds, language);
}
void FillOccupancyCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::OccupancyCommands, language);
}
void FillSbaPowerCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::Positions, language);
}
void FillSbcSafetyCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::Positions, language);
}
void FillSbcDevSceneCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::Positions, language);
}
void FillInputFunctionCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::InputFunctions, language);
}
void FillCommandCombo(QComboBox* box, const language::LanguageState& language) {
    FillCombo(box, ComboList::Commands, language);
}

}  // namespace tavex::widgets

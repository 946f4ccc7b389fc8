// The push-button panel's field bindings; the output type, the input map and the input function
// have their own fields in this folder.
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "editors/fields/check_field.h"
#include "editors/fields/command_field.h"
#include "editors/fields/number_field.h"
#include "editors/swi/input_function_field.h"
#include "editors/swi/input_map_field.h"
#include "editors/swi/output_type_field.h"
#include "editors/swi/src_command.h"
#include "editors/swi/swi_panel.h"
#include "model/model_state.h"
#include "values/number_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::swi {

namespace {

namespace k = swi_entry;
using VT = model::ValueTables;
using model::BlockListKind;
using model::CompareAs;
using values::StoreAs;

// The cell of the SWI pair for an SWI block, of the SRC pair for an SRC block; nothing for any
// other kind, so that no other block's tables are ever written.
CodeRef KindCell(model::CodePair9 VT::*swi, model::CodePair9 VT::*src) {
    return [swi, src](const ShownBlock& shown) -> std::optional<CodeCell> {
        if (shown.kind == BlockListKind::SWI) return PairCell(swi)(shown);
        if (shown.kind == BlockListKind::SRC) return PairCell(src)(shown);
        return std::nullopt;
    };
}

// The command-code pairs of both commands, event by event.
constexpr model::CodePair9 VT::*kSwiCommands[2][SwiPanel::kEvents] = {
    {&VT::SwiStPshCmd, &VT::SwiStDrpCmd, &VT::SwiStHldCmd, &VT::SwiStLngHldCmd, &VT::SwiStLngDrpCmd},
    {&VT::SwiNdPshCmd, &VT::SwiNdDrpCmd, &VT::SwiNdHldCmd, &VT::SwiNdLngHldCmd, &VT::SwiNdLngDrpCmd}};
constexpr model::CodePair9 VT::*kSrcCommands[2][SwiPanel::kEvents] = {
    {&VT::SrcStPshCmd, &VT::SrcStDrpCmd, &VT::SrcStHldCmd, &VT::SrcStLngHldCmd, &VT::SrcStLngDrpCmd},
    {&VT::SrcNdPshCmd, &VT::SrcNdDrpCmd, &VT::SrcNdHldCmd, &VT::SrcNdLngHldCmd, &VT::SrcNdLngDrpCmd}};

// A limit is kept with one decimal on the 0.5 grid, at least 0.5: the largest multiple of 0.5 not
// above the typed value. A text that is no number (an emptied box) stands for 1.
std::string OnHalfGrid(const std::string& working, char separator) {
    const double number = values::ReadNumber(working).value_or(1.0);
    const float clamped = values::ClampSingle(static_cast<float>(number), 0.5F, 100.0F);
    const std::string oneDecimal = values::FormatFixed(clamped, 1, separator);
    const double tenths = values::RoundHalfEven(values::ReadNumber(oneDecimal).value_or(0.5) * 10.0);
    const auto n = static_cast<long long>(tenths);
    return values::FormatFixed(static_cast<double>(n - n % 5) / 10.0, 1, separator);
}

// A whole number without leading zeros; a text that is no number stays as it is.
QString PlainWholeNumber(const QString& text) {
    const std::optional<std::int32_t> whole = values::ReadWholeNumber(text.toStdString());
    return whole ? QString::number(*whole) : text;
}

}  // namespace

void SwiPanel::BindFields() {
    for (int set = 0; set < 2; ++set)
        for (int e = 0; e < kEvents; ++e) {
            const int first = 10 * set + 2 * e;
            Bind<CommandField>(
                (set == 0 ? cbxSWIstCmd : cbxSWIndCmd)[e],
                CommandSpec{.entry = BlockEntry((set == 0 ? k::kFirstPress : k::kSecondPress) + e),
                            .code = KindCell(kSwiCommands[set][e], kSrcCommands[set][e]),
                            .fill = widgets::FillCommandCombo,
                            .pair = {txtSWIval[first], txtSWIval[first + 1]},
                            .upDown = {updnSWIval[first], updnSWIval[first + 1]},
                            .units = {lblSWIval[first], lblSWIval[first + 1]},
                            .encode = CommandEncoderFor(set, e)});
        }
    Bind<CommandField>(cbxSWIdfltBhv, CommandSpec{.entry = BlockEntry(k::kDefault),
                                                  .code = KindCell(&VT::SwiDefltBhvSet, &VT::SrcDefltBhvSet),
                                                  .fill = widgets::FillCommandCombo,
                                                  .pair = {txtSWIval[20], txtSWIval[21]},
                                                  .upDown = {updnSWIval[20], updnSWIval[21]},
                                                  .units = {lblSWIval[20], lblSWIval[21]},
                                                  .encode = CommandEncoderFor(2, 0)});

    // The invert box counts as changed while its state differs from the device's.
    Bind<CheckField>(chkSWIinvert, BlockEntry(k::kInvert));
    Bind<OutputTypeField>(optSWInvType, txtSWInvType);

    // The map before the input function: the function is recognised from the flags the map parsed.
    InputMapControls map{
        .warning = lblSWI[77], .display = txtSWImapInputString, .selectors = cbxSWIfuncOnOff};
    for (int i = 0; i < kInputs; ++i) {
        map.boxes[i] = chkSWImapIn[i];
        map.letters[i] = lblSWI[80 + i];
        const auto lines = InputLineIndices(i);
        map.lines[i] = {lineSWI[lines[0]], lineSWI[lines[1]]};
    }
    InputFunctionControls function{
        .selector = cbxSWIfunct, .shortPush = txtSWIval[50], .map = Bind<InputMapField>(map)};
    for (int e = 0; e < kEvents; ++e) {
        function.commands[e] = cbxSWIstCmd[e];
        function.commands[kEvents + e] = cbxSWIndCmd[e];
    }
    Bind<InputFunctionField>(function);

    // A limit keeps what was typed, an emptied box and one out of range too; only the stored value is
    // brought onto the grid.
    const NumberSpec limit{
        .store = StoreAs::OneDecimal,
        .compare = CompareAs::Number,
        .mode = values::kOneDecimalMode,
        .adjust = [this](const std::string& working) { return OnHalfGrid(working, DecimalSeparator()); },
        .clampTyped = false};
    for (auto [box, entry] : {std::pair{40, k::kMaxOut}, {41, k::kMinOut}, {42, k::kStepValue}}) {
        NumberSpec spec = limit;
        spec.entry = BlockEntry(entry);
        Bind<NumberField>(txtSWIval[box], updnSWIval[box], spec);
    }
    const NumberSpec tenths{
        .store = StoreAs::OneDecimal, .compare = CompareAs::Number, .mode = values::kOneDecimalMode};
    for (auto [box, entry] : {std::pair{50, k::kShortPush}, {60, k::kMinSendTime}}) {
        NumberSpec spec = tenths;
        spec.entry = BlockEntry(entry);
        // An emptied short push time shows 1; the step delay shows it with its decimal.
        if (box == 50) spec.emptied = QStringLiteral("1");
        Bind<NumberField>(txtSWIval[box], updnSWIval[box], spec);
    }
    // The long push time is kept as a plain whole number ("007" is 7) and compared as text.
    Bind<NumberField>(
        txtSWIval[51], updnSWIval[51],
        NumberSpec{
            .entry = BlockEntry(k::kLongPush), .store = StoreAs::WholeNumber, .normalize = PlainWholeNumber});
    // The send interval steps in whole seconds but is kept with one decimal.
    Bind<NumberField>(txtSWIval[61], updnSWIval[61],
                      NumberSpec{.entry = BlockEntry(k::kMaxSendTime),
                                 .store = StoreAs::OneDecimal,
                                 .compare = CompareAs::Number,
                                 .showWhole = true});
}

void SwiPanel::ShowExtras() {
    for (QLineEdit* placeholder : txtSWI) placeholder->setVisible(false);
}

}  // namespace tavex::editors::swi

// The push-button panel's field bindings and its own quirks: the output type, the input function
// and the input map, which depend on several entries and pairs at once.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <string>

#include "editing/combo_fillers.h"
#include "editing/marking.h"
#include "editing/up_down_control.h"
#include "editors/fields/check_field.h"
#include "editors/fields/command_field.h"
#include "editors/fields/number_field.h"
#include "editors/swi/src_command.h"
#include "editors/swi/swi_panel.h"
#include "language/language_state.h"
#include "model/model_state.h"
#include "values/input_function.h"
#include "values/map_input.h"
#include "values/number_text.h"

namespace tavex::editors::swi {

namespace {

namespace k = swi_entry;
using VT = model::ValueTables;
using editing::StoreAs;
using model::BlockListKind;
using model::CompareAs;

constexpr int kUserDefinedText = 9028;

char DecimalSeparator() {
    const std::string& separator = language::Language().DecimalSeparator;
    return separator.empty() ? ',' : separator.front();
}

bool IsSrc(const ShownBlock& shown) {
    return shown.kind == BlockListKind::SRC;
}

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
// above the typed value. A text that is no number is kept as it is.
std::string OnHalfGrid(const std::string& working) {
    const char separator = DecimalSeparator();
    const std::optional<double> number = editing::ReadNumber(working);
    if (!number) return working;
    const float clamped = editing::ClampSingle(static_cast<float>(*number), 0.5F, 100.0F);
    const std::string oneDecimal = editing::FormatFixed(clamped, 1, separator);
    const double tenths = editing::RoundHalfEven(editing::ReadNumber(oneDecimal).value_or(0.5) * 10.0);
    const auto n = static_cast<long long>(tenths);
    return editing::FormatFixed(static_cast<double>(n - n % 5) / 10.0, 1, separator);
}

// A whole number without leading zeros; a text that is no number stays as it is.
QString PlainWholeNumber(const QString& text) {
    const std::optional<std::int32_t> whole = editing::ReadWholeNumber(text.toStdString());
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
                            .fill = editing::FillCommandCombo,
                            .pair = {txtSWIval[first], txtSWIval[first + 1]},
                            .upDown = {updnSWIval[first], updnSWIval[first + 1]},
                            .units = {lblSWIval[first], lblSWIval[first + 1]},
                            .encode = CommandEncoderFor(set, e)});
        }
    Bind<CommandField>(cbxSWIdfltBhv, CommandSpec{.entry = BlockEntry(k::kDefault),
                                                  .code = KindCell(&VT::SwiDefltBhvSet, &VT::SrcDefltBhvSet),
                                                  .fill = editing::FillCommandCombo,
                                                  .pair = {txtSWIval[20], txtSWIval[21]},
                                                  .upDown = {updnSWIval[20], updnSWIval[21]},
                                                  .units = {lblSWIval[20], lblSWIval[21]},
                                                  .encode = CommandEncoderFor(2, 0)});

    Bind<CheckField>(chkSWIinvert, BlockEntry(k::kInvert));

    const NumberSpec limit{.store = StoreAs::OneDecimal,
                           .compare = CompareAs::Number,
                           .mode = editing::kOneDecimalMode,
                           .adjust = OnHalfGrid};
    for (auto [box, entry] : {std::pair{40, k::kMaxOut}, {41, k::kMinOut}, {42, k::kStepValue}}) {
        NumberSpec spec = limit;
        spec.entry = BlockEntry(entry);
        Bind<NumberField>(txtSWIval[box], updnSWIval[box], spec);
    }
    const NumberSpec tenths{
        .store = StoreAs::OneDecimal, .compare = CompareAs::Number, .mode = editing::kOneDecimalMode};
    for (auto [box, entry] : {std::pair{50, k::kShortPush}, {60, k::kMinSendTime}}) {
        NumberSpec spec = tenths;
        spec.entry = BlockEntry(entry);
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
    if (!Shown().Record()) return;
    ShowOutputType();
    ShowInputMap();
    ShowInputFunction();
}

// The option of the working type, the type caption and, while the variable has bindings, both
// options disabled.
void SwiPanel::ShowOutputType() {
    const ShownBlock& shown = Shown();
    model::BlockRecord* record = shown.Record();
    const model::NvTypePair9& pair =
        IsSrc(shown) ? model::Model().Pairs.SrcNvType : model::Model().Pairs.SwiNvType;
    if (!model::NvTypePair9::InRange(shown.slot, shown.block)) return;
    const int type = pair.Current(shown.slot, shown.block);
    QString typeText;
    if (type == 95 || type == 117) {
        QRadioButton* option = optSWInvType[type == 95 ? 0 : 1];
        const QSignalBlocker muted(option);
        option->setChecked(true);
        typeText = QString::number(type);
    }
    for (QRadioButton* option : optSWInvType) option->setEnabled(record->NvHubCount < 1);
    txtSWInvType->setText(QStringLiteral("(NV-Type: ") + typeText + QStringLiteral(")"));
    const bool changed = shown.Entry(k::kNvType)->Changed != 0;
    const int marked = type == 95 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        editing::MarkChanged(optSWInvType[i], changed && i == marked ? editing::kMarked : editing::kUnmarked);
}

// The map text parsed into the working flags, the boxes, lines, letters, the warning and the two
// input selectors. The boxes and the selectors take their marks from this block, so no mark of a
// block shown earlier stays.
void SwiPanel::ShowInputMap() {
    const ShownBlock& shown = Shown();
    const model::CpEntry* map = shown.Entry(k::kMapInput);
    VT& pairs = model::Model().Pairs;
    model::InputFlagPair9& first = IsSrc(shown) ? pairs.SrcMapFirst : pairs.SwiMapFirst;
    model::InputFlagPair9& second = IsSrc(shown) ? pairs.SrcMapSecond : pairs.SwiMapSecond;
    if (!model::InputFlagPair9::InRange(shown.slot, shown.block)) return;

    txtSWImapInputString->setText(QString::fromStdString(codecs::MapInputDisplayText(map->Value)));
    const codecs::MapInputFlags flags = codecs::ParseMapInputText(map->Value);
    const QColor assigned = QApplication::palette().color(QPalette::WindowText);
    const QColor unassigned = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int i = 0; i < kInputs; ++i) {
        first.Current(shown.slot, shown.block, i) = flags.First[i];
        second.Current(shown.slot, shown.block, i) = flags.Second[i];
        const bool on = flags.First[i] || flags.Second[i];
        {
            const QSignalBlocker muted(chkSWImapIn[i]);
            chkSWImapIn[i]->setChecked(on);
        }
        for (int index : InputLineIndices(i)) {
            QPalette palette = lineSWI[index]->palette();
            palette.setColor(QPalette::WindowText, on ? assigned : unassigned);
            lineSWI[index]->setPalette(palette);
            lineSWI[index]->setProperty("assigned", on);
        }
        const bool differs = flags.First[i] != first.Device(shown.slot, shown.block, i) ||
                             flags.Second[i] != second.Device(shown.slot, shown.block, i);
        const std::int16_t state = differs ? editing::kMarked : editing::kUnmarked;
        editing::MarkChanged(lblSWI[80 + i], state);
        editing::MarkChanged(chkSWImapIn[i], state);
    }
    lblSWI[77]->setVisible(
        codecs::CountMappedInputs(map->Value, false) + codecs::CountMappedInputs(map->Value, true) > 2);

    const std::optional<std::array<codecs::InputSelectorFill, 2>> fills = codecs::InputSelectorFills(flags);
    const bool mapDiffers = map->Value != map->DeviceValue;
    for (int c = 0; c < 2; ++c) {
        QComboBox* selector = cbxSWIfuncOnOff[c];
        const QSignalBlocker muted(selector);
        selector->clear();
        if (fills) {
            for (const std::string& entry : (*fills)[c].Entries)
                selector->addItem(QString::fromStdString(entry));
            selector->setCurrentIndex((*fills)[c].Selected);
        }
        selector->setEnabled(true);
        editing::MarkChanged(selector, mapDiffers ? editing::kMarked : editing::kUnmarked);
    }
}

// The preset the working commands and map amount to; it becomes the pair's working side.
void SwiPanel::ShowInputFunction() {
    const ShownBlock& shown = Shown();
    const bool src = IsSrc(shown);
    VT& pairs = model::Model().Pairs;
    model::CodePair9& function = src ? pairs.SrcInputFunction : pairs.SwiInputFunction;
    if (!model::CodePair9::InRange(shown.slot, shown.block)) return;
    codecs::BlockCommandCodes codes{};
    for (int set = 0; set < 2; ++set)
        for (int e = 0; e < kEvents; ++e)
            codes[static_cast<std::size_t>(5 * set + e)] =
                (pairs.*(src ? kSrcCommands : kSwiCommands)[set][e]).Current(shown.slot, shown.block);
    codecs::MapInputFlags flags;
    const model::InputFlagPair9& first = src ? pairs.SrcMapFirst : pairs.SwiMapFirst;
    const model::InputFlagPair9& second = src ? pairs.SrcMapSecond : pairs.SwiMapSecond;
    for (int i = 0; i < kInputs; ++i) {
        flags.First[i] = first.Current(shown.slot, shown.block, i);
        flags.Second[i] = second.Current(shown.slot, shown.block, i);
    }
    const codecs::InputFunction f = codecs::ClassifyInputFunction(
        src ? codecs::kBlockKindSrc : codecs::kBlockKindSwi, codes, shown.Entry(k::kMapInput)->Value, flags);
    function.Current(shown.slot, shown.block) = f;
    {
        const QSignalBlocker muted(cbxSWIfunct);
        editing::FillInputFunctionCombo(cbxSWIfunct);
        if (cbxSWIfunct->count() < 10 && f == codecs::kInputUserDefined)
            cbxSWIfunct->addItem(editing::CurrentUiText(kUserDefinedText));
        cbxSWIfunct->setCurrentIndex(f);
    }
    editing::MarkChanged(
        cbxSWIfunct, f != function.Device(shown.slot, shown.block) ? editing::kMarked : editing::kUnmarked);
}

}  // namespace tavex::editors::swi

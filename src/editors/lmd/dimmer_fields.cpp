// The dimmer panel's field bindings, its kind set-up, its own quirks and its text writers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cfloat>
#include <cmath>

#include "editors/fields/check_field.h"
#include "editors/fields/number_box.h"
#include "editors/fields/number_field.h"
#include "editors/fields/setting_choice_field.h"
#include "editors/lmd/dimmer_panel.h"
#include "editors/lmd/look_up_tab_field.h"
#include "editors/lmd/nv_type_options.h"
#include "language/language_state.h"
#include "language/ui_text.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "values/dim_setting.h"
#include "values/look_up_tab.h"
#include "values/number_text.h"
#include "values/setting_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/control_names.h"
#include "widgets/marking.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::lmd {

namespace {

using VT = model::ValueTables;
using L = BlockListKind;

// The entry `member` (+ offset) of the kind shown; nullptr where the kind has none.
EntryRef KindEntry(int DimmerEntries::*member, int offset = 0) {
    // The kind is looked up when the reference is called, not when it is bound, so one binding
    // serves all dimmer kinds. The sign is tested before the offset is added: a missing entry at
    // -1 with offset 1 would otherwise pass as entry 0.
    return [member, offset](const ShownBlock& shown) -> model::CpEntry* {
        if (!shown.kind || !IsDimmerKind(*shown.kind)) return nullptr;
        const int k = EntriesOf(*shown.kind).*member;
        return k < 0 ? nullptr : shown.Entry(k + offset);
    };
}

EntryRef BoxEntryRef(int index) {
    // Works like KindEntry, but starts from a box number. BoxEntry itself answers -1 for a kind
    // that is no dimmer, so the kind needs no second test here.
    return [index](const ShownBlock& shown) -> model::CpEntry* {
        if (!shown.kind) return nullptr;
        const int k = BoxEntry(*shown.kind, index);
        return k < 0 ? nullptr : shown.Entry(k);
    };
}

// The cell of the pair of the kind shown.
CodeRef ByKind(CodeRef lmd, CodeRef hea, CodeRef diu, CodeRef lda) {
    // Captures the four references by value, since the result is called after the parameters are
    // gone. A kind outside the four has no cell, and the caller gets nullopt.
    return [=](const ShownBlock& shown) -> std::optional<CodeCell> {
        if (!shown.kind) return std::nullopt;
        switch (*shown.kind) {
            case L::LMD:
                return lmd(shown);
            case L::HEA:
                return hea(shown);
            case L::DIU:
                return diu(shown);
            case L::LDA:
                return lda(shown);
            default:
                return std::nullopt;
        }
    };
}

QString BoxValue(const std::string& setting) {
    return QString::number(values::GetSettingValue(setting));
}

}  // namespace

void DimmerPanel::BindFields() {
    BindStateRows();
    BindNumberBoxes();
    // The logic combo works with two cells, one for the function and one for the input kind. Both
    // lists must keep the order LMD, HEA, DIU, LDA: the parameters share one type, so a swapped
    // pair would compile and use another kind's table.
    Bind<LookUpTabField>(
        cbxLMDLogic, lblLMD[35],
        LookUpTabSpec{.entry = KindEntry(&DimmerEntries::lookUp),
                      .function = ByKind(PairCell(&VT::LmdLookUpTab), PairCell(&VT::HeaLookUpTab),
                                         PairCell(&VT::DiuLookUpTab), PairCell(&VT::LdaLookUpTab)),
                      .inputKind = ByKind(PairCell(&VT::LmdLookUpKind), PairCell(&VT::HeaLookUpKind),
                                          PairCell(&VT::DiuLookUpKind), PairCell(&VT::LdaLookUpKind))});
    Bind<CheckField>(chkHEAinvert, KindEntry(&DimmerEntries::invert));
    BindTypeOptions();
}

namespace {

template <class Pair>
std::function<std::optional<TypeCell>(const ShownBlock&)> TypeCellOf(Pair model::ValueTables::*pair) {
    // The range test comes first because slot and block index the table directly. The cell carries
    // a pointer to the current side, so a type written through it lands in the value table itself
    // and must not be used after the context is gone.
    return [pair](const ShownBlock& shown) -> std::optional<TypeCell> {
        if (!shown.context || !Pair::InRange(shown.slot, shown.block)) return std::nullopt;
        Pair& p = shown.context->Pairs.*pair;
        return TypeCell{&p.Current(shown.slot, shown.block), p.Device(shown.slot, shown.block)};
    };
}

}  // namespace

void DimmerPanel::BindTypeOptions() {
    // Both option fields are bound once for the panel, and BlockEntryFor ties each to a single
    // kind, HEA here and LDA below. Only HEA passes the two text callbacks; the LDA field leaves
    // them at their defaults.
    Bind<NvTypeOptionsField>(
        optHEAnvType,
        NvTypeOptionsSpec{.entry = BlockEntryFor({{L::HEA, EntriesOf(L::HEA).nvType}}),
                          .types = {95, 81},
                          .cell = TypeCellOf(&VT::HeaNvType),
                          .shownType =
                              [this](const ShownBlock&, int type) {
                                  txtHEAnvType0->setText(QStringLiteral("(NV-Type ") + QString::number(type));
                              },
                          .pickedType =
                              [this](const ShownBlock& shown, int type) {
                                  // After a pick the text names the block as well as the type:
                                  // block 3 with type 81 gives "Chanl. 3", then UI text 5349, a
                                  // blank and "81".
                                  txtHEAnvType0->setText(QStringLiteral("Chanl. ") +
                                                         QString::number(shown.block) + UiTextOf(5349) +
                                                         u' ' + QString::number(type));
                              }});
    Bind<NvTypeOptionsField>(optLDAnvType,
                             NvTypeOptionsSpec{.entry = BlockEntryFor({{L::LDA, EntriesOf(L::LDA).nvType}}),
                                               .types = {95, 83},
                                               .cell = TypeCellOf(&VT::LdaNvType)});
}

void DimmerPanel::BindStateRows() {
    // In a state row the number box and the combo edit the same entry. The box writes it through
    // ComposeState, the combo through its encode function, and AlsoMark lets the combo carry the
    // box's mark too. The combo's field is given the box together with BoxValue, hence
    // shownByOwner here.
    auto stateBox = [this](QLineEdit* box, widgets::UpDownControl* upDown, EntryRef entry, QComboBox* combo) {
        auto* field = Bind<NumberField>(
            box, upDown,
            NumberSpec{.entry = entry,
                       .compare = model::CompareAs::Setting,
                       .step = StepFrom::Rounded,
                       .compose = [this, box](const QString& text) { return ComposeState(box, text); },
                       .shownByOwner = true});
        field->AlsoMark({combo});
    };
    // Encodes a combo pick together with the number in the box. A box that reads as no number
    // counts as 1, the fallback ComposeState uses too; a code that yields no setting gives an
    // empty text.
    auto stateText = [this](int code, const QString& boxText) {
        const double value = values::ReadNumber(boxText.toStdString()).value_or(1.0);
        return values::StateChoiceSetting(code, value, DecimalSeparator()).value_or(std::string());
    };
    // Row 0 is the power-up state and row 1 the communication-down state. Both use the same
    // PwrUpState pair, in cells 0 and 1, and their labels are lblLMD[1] and lblLMD[3].
    for (int i = 0; i < 2; ++i) {
        const EntryRef entry = KindEntry(i == 0 ? &DimmerEntries::powerUp : &DimmerEntries::comDown);
        stateBox(txtLMD[i], updnLMD[i], entry, cbxLMDpower[i]);
        Bind<SettingChoiceField>(
            cbxLMDpower[i], txtLMD[i], std::vector<QWidget*>{txtLMD[i], updnLMD[i], lblLMD[2 * i + 1]},
            SettingChoiceSpec{
                .entry = entry,
                .code = ByKind(PairCell(&VT::LmdPwrUpState, i), PairCell(&VT::HeaPwrUpState, i),
                               PairCell(&VT::DiuPwrUpState, i), PairCell(&VT::LdaPwrUpState, i)),
                .fill = widgets::FillLmdPowerCombo,
                .userDefined = values::kStateUserDefined,
                .valueCode = values::kStateValue,
                .decode = [](const std::string& v) { return values::DimSettingToIndex(v); },
                .encode = stateText,
                .boxValue = BoxValue});
    }
    // Scene entries follow each other from scene1, so i serves as the offset. The labels advance
    // by two: scene index 0 goes with lblLMD[11], index 1 with lblLMD[13].
    for (int i = 0; i < kScenes; ++i) {
        const EntryRef entry = KindEntry(&DimmerEntries::scene1, i);
        stateBox(txtLMDsce[i], updnLMDsce[i], entry, cbxLMDdevSce[i]);
        Bind<SettingChoiceField>(
            cbxLMDdevSce[i], txtLMDsce[i],
            std::vector<QWidget*>{txtLMDsce[i], updnLMDsce[i], lblLMD[2 * i + 11]},
            SettingChoiceSpec{.entry = entry,
                              .code = ByKind(PairCell(&VT::LmdDevScene, i), PairCell(&VT::HeaDevScene, i),
                                             PairCell(&VT::DiuDevScene, i), PairCell(&VT::LdaDevScene, i)),
                              .fill = widgets::FillLmdDevSceneCombo,
                              .userDefined = values::kStateUserDefined,
                              .valueCode = values::kStateValue,
                              .decode = [](const std::string& v) { return values::DimSettingToIndex(v); },
                              .encode = stateText,
                              .boxValue = BoxValue});
    }
    const EntryRef override_ = KindEntry(&DimmerEntries::override_);
    stateBox(txtLMD[50], updnLMD[50], override_, cbxLMDoverride);
    // The override differs from the other state rows in its list, its decoder and its codes for a
    // value and for user defined. The two constants must match the decoder's result, so they
    // cannot be shared with the rows above.
    Bind<SettingChoiceField>(
        cbxLMDoverride, txtLMD[50], std::vector<QWidget*>{txtLMD[50], updnLMD[50], lblLMD[33]},
        SettingChoiceSpec{.entry = override_,
                          .code = ByKind(PairCell(&VT::LmdOvrStpState), PairCell(&VT::HeaOvrStpState),
                                         PairCell(&VT::DiuOvrStpState), PairCell(&VT::LdaOvrStpState)),
                          .fill = widgets::FillLmdOverrideCombo,
                          .userDefined = values::kOverrideUserDefined,
                          .valueCode = values::kOverrideValue,
                          .decode = [](const std::string& v) { return values::DimSettingNulToIndex(v); },
                          .encode =
                              [this](int code, const QString& boxText) {
                                  // An unreadable box counts as 1 here as well, so picking the
                                  // value item with an empty box still has a number to write.
                                  const double value =
                                      values::ReadNumber(boxText.toStdString()).value_or(1.0);
                                  return values::OverrideChoiceSetting(code, value, DecimalSeparator())
                                      .value_or(std::string());
                              },
                          .boxValue = BoxValue,
                          // The heating actuator's value starts anew after any other state.
                          .emptiesBox = [this] { return ShownKind() == L::HEA; }});
}

void DimmerPanel::BindNumberBoxes() {
    // Builds the display function for one box. The format is chosen at each call from the kind
    // shown then, because the same box can need another format after the user moves to a block of
    // another kind. Without a kind the text is shown as stored.
    auto display = [this](int index) {
        return [this, index](const std::string& value) {
            const std::optional<BlockListKind> kind = ShownKind();
            return DisplayText(value, kind ? BoxDisplay(*kind, index) : Display::AsStored,
                               DecimalSeparator());
        };
    };
    // Whole seconds; the receive timeout as well, whatever the kind shows it as.
    for (int index : {10, 11, 12, 60})
        Bind<NumberField>(txtLMD[index], updnLMD[index],
                          NumberSpec{.entry = BoxEntryRef(index),
                                     .compare = model::CompareAs::Number,
                                     .step = StepFrom::Rounded,
                                     .display = display(index),
                                     .compose = [this, index](const QString& text) {
                                         return ComposeTime(index, text, false);
                                     }});
    // Tenths of seconds.
    for (int index : {40, 41, 42, 43, 61})
        Bind<NumberField>(txtLMD[index], updnLMD[index],
                          NumberSpec{.entry = BoxEntryRef(index),
                                     .compare = model::CompareAs::Number,
                                     .mode = values::kOneDecimalMode,
                                     .step = StepFrom::Tenths,
                                     .display = display(index),
                                     .compose = [this, index](const QString& text) {
                                         return ComposeTime(index, text, true);
                                     }});
    // The send interval is typed in whole seconds and kept with one decimal.
    Bind<NumberField>(
        txtLMD[80], updnLMD[80],
        NumberSpec{.entry = BoxEntryRef(80),
                   .compare = model::CompareAs::Number,
                   .step = StepFrom::Rounded,
                   .display = display(80),
                   .compose = [this](const QString& text) { return ComposeTime(80, text, true); }});
    // The limits keep what was typed; the writer brings the stored value into range.
    for (int index : {30, 31})
        Bind<NumberField>(
            txtLMD[index], updnLMD[index],
            NumberSpec{.entry = BoxEntryRef(index),
                       .compare = model::CompareAs::Number,
                       .mode = values::kOneDecimalMode,
                       .step = StepFrom::Tenths,
                       .clampTyped = false,
                       .display = display(index),
                       .compose = [this, index](const QString& text) { return ComposeLimit(index, text); },
                       .stored = [this] { CheckLimits(true); }});
    // BoxEntry has no number for the PWM period, so the entry is taken by its member. There is no
    // compose function either; the field converts the text itself, as a whole number.
    Bind<NumberField>(txtHEApwm, updnHEApwm,
                      NumberSpec{.entry = KindEntry(&DimmerEntries::pwmPeriod),
                                 .store = values::StoreAs::WholeNumber,
                                 .compare = model::CompareAs::Text,
                                 .step = StepFrom::Rounded});
}

// --- the kind set-up

void DimmerPanel::PrepareKind(const QString& kind) {
    // An unknown kind returns at once and leaves the panel as the last kind set it up.
    const KindSetup* setup = SetupOf(kind);
    if (!setup) return;
    // Vis::Keep leaves the visibility as it is, which differs from Hide: the control stays as an
    // earlier kind left it.
    auto show = [](QWidget* w, Vis v) {
        if (w && v != Vis::Keep) w->setVisible(v == Vis::Show);
    };
    show(fraLMD[4], setup->limitsFrame);
    show(fraLMD[5], setup->dimTimeFrame);
    show(fraLMD[10], setup->daliFrame);
    show(fraHEAinvert1, setup->heaInvert);
    show(fraHEApwmPeriod, setup->heaPwmPeriod);
    // A caption number of 0 or a null unit means that the label keeps its present text, as for the
    // HEA row of the table, whose limits frame is not in use.
    if (setup->upperCaption) lblLMD[20]->setText(UiTextOf(setup->upperCaption));
    if (setup->upperUnit) lblLMD[21]->setText(QString::fromLatin1(setup->upperUnit));
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(txtLMD[31]), static_cast<QWidget*>(updnLMD[31]),
                       static_cast<QWidget*>(lblLMD[22]), static_cast<QWidget*>(lblLMD[23])})
        show(w, setup->lowerRow);
    if (setup->lowerCaption) lblLMD[22]->setText(UiTextOf(setup->lowerCaption));
    if (setup->lowerUnit) lblLMD[23]->setText(QString::fromLatin1(setup->lowerUnit));
    const std::pair<int, const std::optional<LimitRange>*> ranges[] = {{30, &setup->upper},
                                                                       {31, &setup->lower}};
    for (const auto& [index, range] : ranges) {
        // A kind without a range, such as HEA, leaves the control's former range in place. Where
        // there is one it matters beyond the arrows: ComposeLimit and ComposeTime read Min and Max
        // back when they correct a typed value.
        if (!*range) continue;
        updnLMD[index]->SetRange((*range)->min, (*range)->max, (*range)->increment);
        updnLMD[index]->SetTag(QStringLiteral("10"));
    }
}

// --- the show's own parts

void DimmerPanel::ShowExtras() {
    const std::optional<BlockListKind> kind = ShownKind();
    if (!kind || !IsDimmerKind(*kind)) return;
    // DIU has no minimum.
    const bool lower = *kind != L::DIU;
    // CheckLimits returns early for DIU and so would not remove a yellow mark left by an LMD or
    // LDA block. The box is therefore emptied and both of its marks are cleared here.
    if (!lower) {
        WriteBoxText(txtLMD[31], QString());
        widgets::MarkChanged(txtLMD[31], widgets::kUnmarked);
        widgets::MarkInvalid(txtLMD[31], widgets::kUnmarked);
    }
    // Set in both directions, so that the minimum becomes editable again when an LMD or LDA block
    // follows a DIU block.
    txtLMD[31]->setEnabled(lower);
    updnLMD[31]->setEnabled(lower);
    // Showing a block only paints the mark. With false the lock is neither set nor lifted, as
    // nothing has been edited.
    CheckLimits(false);
}

// --- the writers

void DimmerPanel::ReportInputError(bool overflow) const {
    const std::optional<BlockListKind> kind = ShownKind();
    const auto& device = DeviceContext().CurrentAppDevice;
    ui::MessageBoxRequest request;
    // The overflow wording depends on the kind; if no kind is shown, an overflow is reported with
    // the general text too.
    request.text = overflow && kind ? OverflowMessage(*kind) : std::string("Input error");
    request.title =
        language::UiText(LanguageOf(), 2001) + " '" + (device ? device->Name() : std::string()) + "'";
    request.buttons = ui::Buttons::Ok;
    request.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(request);
}

// Tests the device's text, not the current value, because that is what an edited number is
// compared with. Infinity and NaN count as no number.
bool DimmerPanel::DeviceIsNumber(const model::CpEntry& entry) const {
    const std::optional<double> device = values::ReadNumber(entry.DeviceValue);
    return device && std::isfinite(*device);
}

// A time box: a text too large for a whole number gives the box its maximum after the one message;
// a device text that is no number cannot be compared, so after the one message nothing is stored.
std::optional<std::string> DimmerPanel::ComposeTime(int index, const QString& boxText, bool oneDecimal) {
    const model::CpEntry* entry = BoxEntryRef(index)(Shown());
    if (!entry) return std::nullopt;
    // This check comes before the box is read, so when the device text is unusable the box stays
    // exactly as typed.
    if (!DeviceIsNumber(*entry)) {
        ReportInputError(false);
        return std::nullopt;
    }
    std::optional<double> value = values::ReadNumber(boxText.toStdString());
    // An empty or unreadable box counts as 0 and raises no message.
    if (!value) value = 0.0;
    // Whole-number boxes must also fit the integer type: 3000000000 exceeds 32 bits, so it is
    // reported and replaced by the control's maximum. A one-decimal box is reported only if the
    // number is not finite.
    if (!std::isfinite(*value) || (!oneDecimal && !values::ToWholeNumber(*value))) {
        ReportInputError(true);
        WriteBoxText(txtLMD[index], QString::number(updnLMD[index]->Max()));
        // Selecting the text lets the next keystroke replace the maximum just written.
        txtLMD[index]->selectAll();
        value = updnLMD[index]->Max();
    }
    if (oneDecimal) return values::FormatFixed(*value, 1, DecimalSeparator());
    // The conversion has a result here: a typed value has passed the test above, and a rejected
    // one was replaced by the control's maximum.
    return std::to_string(*values::ToWholeNumber(*value));
}

// A limit: the stored value is brought into the up/down control's range while the box keeps what was
// typed. An empty box takes the other limit (the maximum of LMD and LDA) or the range's minimum.
std::optional<std::string> DimmerPanel::ComposeLimit(int index, const QString& boxText) {
    const std::optional<BlockListKind> kind = ShownKind();
    const model::CpEntry* entry = BoxEntryRef(index)(Shown());
    if (!kind || !entry) return std::nullopt;
    if (!DeviceIsNumber(*entry)) {
        ReportInputError(false);
        return std::nullopt;
    }
    const char separator = DecimalSeparator();
    widgets::UpDownControl* upDown = updnLMD[index];
    std::optional<double> value = values::ReadNumber(boxText.toStdString());
    if (!value) {
        // An emptied maximum falls to the stored minimum, the lowest value that keeps the pair in
        // order. With an LDA minimum of 20 the maximum becomes 20.0. If that minimum is missing or
        // no number, the input is reported and nothing is stored.
        if (index == 30 && *kind != L::DIU) {
            const model::CpEntry* lower = BoxEntryRef(31)(Shown());
            const std::optional<double> min = lower ? values::ReadNumber(lower->Value) : std::nullopt;
            if (!min || !std::isfinite(*min)) {
                ReportInputError(false);
                return std::nullopt;
            }
            return values::FormatFixed(static_cast<float>(*min), 1, separator);
        }
        // Reached by an empty minimum box and by an empty DIU maximum, which has no lower limit to
        // follow. An empty LDA minimum thus becomes 10.0.
        return values::FormatFixed(static_cast<double>(upDown->Min()), 1, separator);
    }
    // The bound is FLT_MAX because the value is narrowed to float below, and converting a larger
    // double is undefined. Only in this branch is the box rewritten.
    if (!std::isfinite(*value) || std::fabs(*value) > FLT_MAX) {
        ReportInputError(true);
        WriteBoxText(txtLMD[index], QString::number(upDown->Max()));
        txtLMD[index]->selectAll();
        value = upDown->Max();
    }
    const float number = static_cast<float>(*value);
    // With the LDA range of 10 to 100, a typed 5 is stored as 10.0, 120 as 100.0 and 55.5
    // unchanged. The box still shows the typed text, so the stored value and the visible one may
    // differ.
    if (static_cast<float>(upDown->Min()) > number)
        return values::FormatFixed(static_cast<double>(upDown->Min()), 1, separator);
    if (static_cast<float>(upDown->Max()) < number)
        return values::FormatFixed(static_cast<double>(upDown->Max()), 1, separator);
    return values::FormatFixed(number, 1, separator);
}

// A state value: "SET_STATE", the box's number with one decimal, rotation zero. A box without a
// number gets "1".
std::optional<std::string> DimmerPanel::ComposeState(QLineEdit* box, const QString& boxText) {
    std::optional<double> value = values::ReadNumber(boxText.toStdString());
    // Infinity and NaN are treated like an unreadable text. Unlike the time and limit boxes, this
    // one shows no message and does not ask whether the device value is a number.
    if (!value || !std::isfinite(*value)) {
        WriteBoxText(box, QStringLiteral("1"));
        value = 1.0;
    }
    return values::BuildSettingText("SET_STATE", *value, 0, DecimalSeparator());
}

// A minimum above the maximum (LMD and LDA) paints the minimum's box yellow; after an edit it also
// locks the tree and the save commands until the two are in order again, a lock of its own that no
// other value's release lifts. Equal values are valid.
void DimmerPanel::CheckLimits(bool lock) {
    const std::optional<BlockListKind> kind = ShownKind();
    if (!kind || (*kind != L::LMD && *kind != L::LDA)) return;
    const model::CpEntry* upper = BoxEntryRef(30)(Shown());
    const model::CpEntry* lower = BoxEntryRef(31)(Shown());
    if (!upper || !lower) return;
    // Reads the stored values, which ComposeLimit has already brought into range. For LDA with a
    // maximum of 10, typing a minimum of 5 compares 10 with 10 and is valid.
    const std::optional<double> max = values::ReadNumber(upper->Value);
    const std::optional<double> min = values::ReadNumber(lower->Value);
    // Both texts must be numbers for the pair to count as invalid; one that cannot be read clears
    // the mark. A minimum of 60 with a maximum of 50 is invalid, 50 with 50 is not.
    const bool invalid = max && min && static_cast<float>(*min) > static_cast<float>(*max);
    widgets::MarkInvalid(txtLMD[31], invalid ? widgets::kMarked : widgets::kUnmarked);
    // 0 sets the lock and -1 lifts it. The call is also made for a valid pair, since that is how
    // correcting either limit frees the tree and the save commands again.
    if (lock) widgets::SetInvalidLock(Host().InvalidInputLock(), invalid ? 0 : -1, 0, this);
}

}  // namespace tavex::editors::lmd

/*
 * Runs a command selector and its optional pair of number boxes over the first four raw bytes of
 * an entry. Show loads the controls from the entry; a pick, typing, a step or the end of an edit
 * encodes the command and both box texts into bytes, then compares these with the device's bytes
 * to set the flag and the marks. shown_ holds the code a refused pick returns to, and edited_ the
 * pair boxes changed since the last show.
 */
#include "editors/fields/command_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "editors/fields/input_error.h"
#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "model/editing_protocol.h"
#include "values/command_value.h"
#include "values/number_text.h"
#include "widgets/clamp_up_down_text.h"
#include "widgets/combo_fillers.h"
#include "widgets/marking.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::inline fields {

namespace {

constexpr int kUserDefinedText = 9028;

// The first four bytes, nullopt for fewer.
std::optional<values::CommandValue> FourBytes(const std::vector<std::uint8_t>& raw) {
    if (raw.size() < 4) return std::nullopt;
    return values::CommandValue{raw[0], raw[1], raw[2], raw[3]};
}

bool ReadsAsNumber(const QString& text, char decimalSeparator) {
    return values::ReadNumber(text.toStdString(), decimalSeparator).has_value();
}

}  // namespace

CommandField::CommandField(PanelBase& panel, QComboBox* box, CommandSpec spec)
    : Field(panel, box), box_(box), spec_(std::move(spec)) {
    connect(box_, &QComboBox::currentIndexChanged, this, [this] { Picked(); });
    for (int i = 0; i < 2; ++i) {
        // A selector may lack either box; its handlers are then not connected, so the pair
        // handlers can rely on their box being there.
        QLineEdit* pairBox = spec_.pair[static_cast<std::size_t>(i)];
        if (!pairBox) continue;
        // Only the second box, the rotation, takes a minus sign.
        InstallDigitFilter(pairBox, /*allowSign=*/i == 1);
        connect(pairBox, &QLineEdit::textChanged, this, [this, i] { PairChanged(i); });
        WatchEditEnd(pairBox, [this, i] { PairEditEnded(i); });
        if (widgets::UpDownControl* upDown = spec_.upDown[static_cast<std::size_t>(i)]) {
            connect(upDown, &widgets::UpDownControl::UpClick, this, [this, i] { PairStepped(i, +1); });
            connect(upDown, &widgets::UpDownControl::DownClick, this, [this, i] { PairStepped(i, -1); });
        }
    }
}

void CommandField::ShowPair(bool visible) {
    for (std::size_t i = 0; i < 2; ++i)
        for (QWidget* w :
             {static_cast<QWidget*>(spec_.pair[i]), static_cast<QWidget*>(spec_.upDown[i]), spec_.units[i]})
            if (w) w->setVisible(visible);
}

// Without withPair the boxes keep the marks they had; callers pass false when the pair is hidden.
void CommandField::MarkAll(bool differs, bool withPair) const {
    Mark(differs);
    if (!withPair) return;
    for (QLineEdit* box : spec_.pair)
        if (box) widgets::MarkChanged(box, differs ? widgets::kMarked : widgets::kUnmarked);
}

void CommandField::Show() {
    // Edits belong to the entry shown before; kept, they would let PairEditEnded store into the
    // new one.
    edited_ = {};
    const model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell) return;
    int code = *cell->current;
    // Any code outside 0 to kCommandUserDefined is shown as "user defined"; the stored code itself
    // is not changed here.
    if (code < 0 || code > values::kCommandUserDefined) code = values::kCommandUserDefined;
    {
        const QSignalBlocker muted(box_);
        if (spec_.fill) spec_.fill(box_, LanguageOf());
        // A code the list cannot hold is shown as "user defined", for every selector alike.
        while (box_->count() < values::kCommandUserDefined) box_->addItem(QString());
        // The blank entries above bring a short list up to kCommandUserDefined entries, so that
        // this one lands on the index equal to its code. Position and code must agree, since
        // Picked takes the index as the code.
        if (code == values::kCommandUserDefined) box_->addItem(UiTextOf(kUserDefinedText));
        box_->setCurrentIndex(code);
    }
    shown_ = code;
    const bool value = code == values::kCommandValue;
    ShowPair(value);
    if (value) {
        // Each number is read on its own; one that the bytes do not yield leaves its box with the
        // text it had.
        const std::optional<std::int32_t> setting = values::GetCommandSetting(entry->RawValue);
        const std::optional<std::int32_t> rotation = values::GetCommandRotation(entry->RawValue);
        if (setting && spec_.pair[0]) WriteBoxText(spec_.pair[0], QString::number(*setting));
        if (rotation && spec_.pair[1]) WriteBoxText(spec_.pair[1], QString::number(*rotation));
    }
    // The marks follow the stored flag here; the bytes are compared only after an edit.
    MarkAll(entry->Changed == -1, value);
}

// Both the working and the device value need at least four bytes, otherwise the result is NoEntry.
// Refused means the encoder gave no bytes for these texts. In both cases the entry is untouched;
// on success only its first four bytes are replaced, so a value of six bytes keeps the last two.
EncodeResult EncodeCommandEntry(model::CpEntry* entry, values::CommandCode code, std::string_view setting,
                                std::string_view rotation, char decimalSeparator) {
    if (!entry || entry->RawValue.size() < 4) return EncodeResult::NoEntry;
    const std::optional<values::CommandValue> device = FourBytes(entry->DeviceRawValue);
    if (!device) return EncodeResult::NoEntry;
    const std::optional<values::CommandValue> bytes =
        values::EncodeCommand(code, setting, rotation, decimalSeparator, *device);
    if (!bytes) return EncodeResult::Refused;
    std::copy(bytes->begin(), bytes->end(), entry->RawValue.begin());
    return EncodeResult::Stored;
}

// An encoder in the spec takes the place of the standard one and receives what is shown instead of
// the entry. TrackBytes reads the entry's RawValue afterwards, so such an encoder must have its
// bytes there before it answers Stored.
EncodeResult CommandField::Encode(model::CpEntry* entry, values::CommandCode code, const std::string& setting,
                                  const std::string& rotation) const {
    if (spec_.encode) return spec_.encode(Shown(), code, setting, rotation, DecimalSeparator());
    return EncodeCommandEntry(entry, code, setting, rotation, DecimalSeparator());
}

// Compares four bytes only: 01 02 03 04 09 against a device value of 01 02 03 04 08 counts as
// unchanged. A value with fewer than four bytes on either side counts as changed.
bool CommandField::TrackBytes(model::CpEntry& entry) const {
    const std::optional<values::CommandValue> working = FourBytes(entry.RawValue);
    const std::optional<values::CommandValue> device = FourBytes(entry.DeviceRawValue);
    return model::TrackDifference(DeviceContext(), entry, !working || !device || *working != *device,
                                  Shown().slot);
}

void CommandField::Picked() {
    if (!box_->isEnabled()) return;
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    const int code = box_->currentIndex();
    if (!entry || !cell || code < 0) return;
    // For the value command, a box whose text does not read as a number is set to 0 before
    // encoding, so that a pick does not fail on a text left over in the pair.
    const bool value = code == values::kCommandValue;
    if (value)
        for (QLineEdit* pairBox : spec_.pair)
            if (pairBox && !ReadsAsNumber(pairBox->text(), DecimalSeparator()))
                WriteBoxText(pairBox, QStringLiteral("0"));
    // A missing box is encoded as 0.
    const EncodeResult result = Encode(entry, code, spec_.pair[0] ? spec_.pair[0]->text().toStdString() : "0",
                                       spec_.pair[1] ? spec_.pair[1]->text().toStdString() : "0");
    if (result != EncodeResult::Stored) {
        // The code is stored only with its bytes: the entry, its flag, the count and the marks stay,
        // and the selector goes back to what it showed. An entry without its bytes is no input error.
        {
            const QSignalBlocker muted(box_);
            box_->setCurrentIndex(shown_);
        }
        if (result == EncodeResult::Refused) ReportInputError(DeviceContext(), box_);
        return;
    }
    // Reached only once the bytes are stored, so the code, the visible pair and shown_ move
    // together with them.
    ShowPair(value);
    *cell->current = code;
    shown_ = code;
    // The flag follows the bytes, not the code: a pick that yields the device's bytes again clears
    // it.
    MarkAll(TrackBytes(*entry), value);
}

// The common end of typing, stepping and leaving a box. It stores both numbers under the value
// command, whichever box changed, and therefore needs both boxes. False means nothing was stored
// and the marks are as before; only a refusal is reported, at the selector.
bool CommandField::StorePair() {
    model::CpEntry* entry = spec_.entry(Shown());
    const std::optional<CodeCell> cell = spec_.code(Shown());
    if (!entry || !cell || !spec_.pair[0] || !spec_.pair[1]) return false;
    // Both boxes are read for the bytes: one the user is still typing (empty, a lone "-") stands for
    // 0 and keeps its text; a number beyond its control's range (a device byte the box cannot hold,
    // 05 FF 00 00 shows 128 %) is brought into the range in the box, as a typed one would be.
    for (std::size_t i = 0; i < 2; ++i) {
        QLineEdit* box = spec_.pair[i];
        widgets::UpDownControl* upDown = spec_.upDown[i];
        const std::optional<std::int32_t> whole = values::ReadWholeNumber(box->text().toStdString());
        // Only a whole number outside the range is corrected here; a text that does not read as
        // one passes on to the encoding below.
        if (upDown && whole && (*whole < upDown->Min() || *whole > upDown->Max()))
            widgets::ClampUpDownText(box->text(), box, upDown, values::kWholeNumberMode,
                                     QChar::fromLatin1(DecimalSeparator()));
    }
    // Read after the correction above, so the bytes are made from the numbers the boxes now show.
    auto text = [](QLineEdit* box) {
        const std::string t = box->text().toStdString();
        return IsUnfinishedNumber(box->text()) ? std::string("0") : t;
    };
    const EncodeResult result =
        Encode(entry, values::kCommandValue, text(spec_.pair[0]), text(spec_.pair[1]));
    if (result == EncodeResult::Refused) ReportInputError(DeviceContext(), box_);
    if (result != EncodeResult::Stored) return false;
    MarkAll(TrackBytes(*entry), true);
    return true;
}

void CommandField::PairChanged(int box) {
    QLineEdit* pairBox = spec_.pair[static_cast<std::size_t>(box)];
    if (!pairBox->isEnabled()) return;
    // Set before the check for an unfinished number, because PairEditEnded acts only on a box that
    // has this flag.
    edited_[static_cast<std::size_t>(box)] = true;
    // An emptied box or a lone "-" is a number still being typed; the end of the edit gives it the
    // rule.
    if (IsUnfinishedNumber(pairBox->text())) return;
    // The box must be in range before StorePair reads it for the bytes.
    BringPairIntoRange(box);
    StorePair();
    Panel().TakeFocus(pairBox);
}

void CommandField::BringPairIntoRange(int box) {
    QLineEdit* pairBox = spec_.pair[static_cast<std::size_t>(box)];
    // An emptied box stands for 0; a lone "-" is no number and becomes 1 in the range check.
    const QString text = pairBox->text().isEmpty() ? QStringLiteral("0") : pairBox->text();
    widgets::ClampUpDownText(text, pairBox, spec_.upDown[static_cast<std::size_t>(box)],
                             values::kWholeNumberMode, QChar::fromLatin1(DecimalSeparator()));
}

// Finishes only what PairChanged left open; a complete number was stored while it was typed. A
// lone "-" in the rotation box, for example, sets edited_[1] and stores nothing; when the edit
// ends, the range check replaces it and the result is stored. A second call then finds a finished
// number and does nothing. An empty box that was not edited since the show stays empty.
void CommandField::PairEditEnded(int box) {
    QLineEdit* pairBox = spec_.pair[static_cast<std::size_t>(box)];
    if (!edited_[static_cast<std::size_t>(box)] || !IsUnfinishedNumber(pairBox->text())) return;
    BringPairIntoRange(box);
    StorePair();
}

void CommandField::PairStepped(int box, int direction) {
    QLineEdit* pairBox = spec_.pair[static_cast<std::size_t>(box)];
    widgets::UpDownControl* upDown = spec_.upDown[static_cast<std::size_t>(box)];
    if (!upDown || !pairBox->isEnabled()) return;
    // The click ends the edit of the pair's other box, as the focus that comes back here does.
    PairEditEnded(1 - box);
    edited_[static_cast<std::size_t>(box)] = true;
    // The step writes the new number into the box first, since StorePair takes its numbers from
    // the box texts.
    widgets::StepUpDownBox(pairBox, upDown, direction, values::kWholeNumberMode,
                           QChar::fromLatin1(DecimalSeparator()));
    StorePair();
    Panel().TakeFocus(pairBox);
}

}  // namespace tavex::editors::inline fields

#include "editors/fields/number_field.h"

#include <QLineEdit>
#include <cmath>
#include <optional>

#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "model/editing_protocol.h"
#include "values/number_text.h"
#include "widgets/clamp_up_down_text.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::inline fields {

namespace {

// A value shown in whole units; a text that is no number is shown as it is.
QString WholeText(const std::string& value) {
    if (const std::optional<std::int32_t> whole = values::ReadWholeNumber(value))
        return QString::number(*whole);
    return QString::fromStdString(value);
}

// A value shown as stored, a number with the language's decimal mark.
QString AsStoredText(const std::string& value, char decimalSeparator) {
    if (!values::ReadNumber(value)) return QString::fromStdString(value);
    std::string shown = value;
    for (char& c : shown)
        if (c == '.' || c == ',') c = decimalSeparator;
    return QString::fromStdString(shown);
}

}  // namespace

QString WholeRoundedText(const std::string& value) {
    const std::optional<double> number = values::ReadNumber(value);
    if (!number || !std::isfinite(*number)) return QString::fromStdString(value);
    return QString::fromStdString(values::FormatFixed(*number, 0, '.'));
}

NumberField::NumberField(PanelBase& panel, QLineEdit* box, widgets::UpDownControl* upDown, NumberSpec spec)
    : Field(panel, box), box_(box), upDown_(upDown), spec_(std::move(spec)) {
    std::function<char()> decimalMark;
    if (spec_.mode == values::kOneDecimalMode) decimalMark = [this] { return DecimalSeparator(); };
    InstallDigitFilter(box_, spec_.allowSign, std::move(decimalMark));
    connect(box_, &QLineEdit::textChanged, this, [this] { Changed(); });
    if (upDown_) {
        connect(upDown_, &widgets::UpDownControl::UpClick, this, [this] { Stepped(+1); });
        connect(upDown_, &widgets::UpDownControl::DownClick, this, [this] { Stepped(-1); });
    }
    WatchEditEnd(box_, [this] { EditEnded(); });
}

void NumberField::Show() {
    edited_ = false;
    if (spec_.shownByOwner) return;
    const model::CpEntry* entry = spec_.entry(Shown());
    if (!entry) return;
    const QString text = spec_.display     ? spec_.display(entry->Value)
                         : spec_.showWhole ? WholeText(entry->Value)
                                           : AsStoredText(entry->Value, DecimalSeparator());
    WriteBoxText(box_, text);
    Mark(entry->Changed == -1);
}

void NumberField::Store() {
    if (!spec_.entry(Shown())) return;
    if (spec_.compose) {
        std::optional<std::string> value = spec_.compose(box_->text());
        if (value) StoreValue(std::move(*value));
        return;
    }
    std::string value = values::WorkingText(box_->text().toStdString(), spec_.store, DecimalSeparator());
    if (spec_.adjust) value = spec_.adjust(value);
    StoreValue(std::move(value));
}

bool NumberField::StoreValue(std::string value) {
    return StoreValue(std::move(value), spec_.compare);
}

bool NumberField::StoreValue(std::string value, model::CompareAs compare) {
    model::CpEntry* entry = ShownEntry();
    if (!entry) return false;
    const bool differs =
        model::StoreWorkingValue(DeviceContext(), *entry, std::move(value), compare, Shown().slot);
    Mark(differs);
    if (spec_.stored) spec_.stored();
    return differs;
}

model::CpEntry* NumberField::ShownEntry() const {
    return spec_.entry(Shown());
}

void NumberField::BringIntoRange() {
    if (!spec_.clampTyped) return;
    if (!spec_.emptied.isEmpty() && IsUnfinishedNumber(box_->text())) WriteBoxText(box_, spec_.emptied);
    if (upDown_) {
        QString text = box_->text();
        if (!spec_.replacement.isEmpty() && !values::ReadNumber(text.toStdString())) text = spec_.replacement;
        widgets::ClampUpDownText(text, box_, upDown_, spec_.mode, QChar::fromLatin1(DecimalSeparator()));
        if (spec_.normalize) {
            const QString normalized = spec_.normalize(box_->text());
            if (normalized != box_->text()) WriteBoxText(box_, normalized);
        }
    } else if (spec_.normalize) {
        // A text that stays as typed is not written again, so the cursor stays where the user is.
        const QString normalized = spec_.normalize(box_->text());
        if (normalized != box_->text()) WriteBoxText(box_, normalized);
    }
}

void NumberField::Changed() {
    if (!box_->isEnabled()) return;
    edited_ = true;
    // An emptied box, a lone "-" or a lone decimal mark is a number still being typed: the box keeps
    // it, so the next keys build the number meant ("-45", not "145"); the end of the edit gives what
    // is left the box's rule.
    if (IsUnfinishedNumber(box_->text())) return;
    BringIntoRange();
    Store();
    Panel().TakeFocus(box_);
}

void NumberField::Stepped(int direction) {
    if (!upDown_) return;
    edited_ = true;
    if (spec_.step == StepFrom::Tenths) {
        // Steps of tenths in single precision, as the box's one decimal holds them.
        const float start = values::ParseNumberText(box_->text().toStdString());
        const float inc = static_cast<float>(upDown_->Increment());
        const float next = (start * 10.0f + (direction >= 0 ? inc : -inc)) / 10.0f;
        widgets::ClampUpDownText(QString::number(static_cast<double>(next), 'f', 6), box_, upDown_,
                                 spec_.mode, QChar::fromLatin1(DecimalSeparator()));
    } else if (spec_.step == StepFrom::TenthsCutDown) {
        const double start = values::ParseNumberText(box_->text().toStdString());
        const double inc = upDown_->Increment();
        // The cut keeps its tenths whole: 0.3 is not read as 0.29999.
        const double tenths =
            direction >= 0 ? start * 10.0 + inc : std::trunc(start * 10.0 + (start < 0 ? -1e-7 : 1e-7)) - inc;
        widgets::ClampUpDownText(QString::number(tenths / 10.0, 'f', 6), box_, upDown_, spec_.mode,
                                 QChar::fromLatin1(DecimalSeparator()));
    } else if (spec_.step == StepFrom::Rounded) {
        const double start = values::RoundHalfEven(values::ParseNumberText(box_->text().toStdString()));
        const double next = start + (direction >= 0 ? upDown_->Increment() : -upDown_->Increment());
        widgets::ClampUpDownText(QString::number(next, 'f', 0), box_, upDown_, spec_.mode,
                                 QChar::fromLatin1(DecimalSeparator()));
    } else {
        widgets::StepUpDownBox(box_, upDown_, direction, spec_.mode, QChar::fromLatin1(DecimalSeparator()));
    }
    if (spec_.adjust)
        WriteBoxText(box_, QString::fromStdString(spec_.adjust(values::WorkingText(
                               box_->text().toStdString(), spec_.store, DecimalSeparator()))));
    Store();
    Panel().TakeFocus(box_);
}

// A number left unfinished takes the box's rule. Only an edit is stored, so a visit never rewrites a
// value the box shows rounded, and an edit that has ended is not stored again (after a reload the
// box's old text would overwrite the device's value).
void NumberField::EditEnded() {
    if (!edited_) return;
    edited_ = false;
    if (IsUnfinishedNumber(box_->text())) BringIntoRange();
    Store();
}

}  // namespace tavex::editors::inline fields

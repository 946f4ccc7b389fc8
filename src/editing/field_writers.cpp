#include "editing/field_writers.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "editing/control_names.h"
#include "editing/marking.h"
#include "model/model_state.h"
#include "values/number_text.h"

namespace tavex::editing {
std::string WorkingText(std::string_view boxText, StoreAs store, char decimalSeparator) {
    switch (store) {
        case StoreAs::WholeNumber:
            if (const auto whole = values::ReadWholeNumber(boxText)) return std::to_string(*whole);
            break;
        case StoreAs::OneDecimal:
            if (const auto value = values::ReadNumber(boxText))
                return values::FormatFixed(*value, 1, decimalSeparator);
            break;
        case StoreAs::AsTyped:
            return values::WithDecimalMark(boxText, decimalSeparator);
    }
    return std::string(boxText);
}

std::string PositionSettingText(std::string_view valueText, std::string_view rotationText,
                                char decimalSeparator) {
    const double value = values::ReadNumber(valueText).value_or(0.0);
    const double rotation = values::ReadNumber(rotationText).value_or(0.0);
    return "SET_STATE " + values::FormatFixed(value, 1, decimalSeparator) + " " +
           values::FormatFixed(rotation, 2, decimalSeparator);
}

std::int16_t StoreWorkingValue(model::ModelState& m, model::CpEntry& entry, std::string value,
                               CompareAs compare) {
    return model::StoreWorkingValue(m, entry, std::move(value), compare, m.CurrentModule) ? kMarked
                                                                                          : kUnmarked;
}

std::int16_t StoreAndMark(model::ModelState& m, model::CpEntry& entry, std::string value, CompareAs compare,
                          std::initializer_list<QWidget*> marked) {
    const std::int16_t mark = StoreWorkingValue(m, entry, std::move(value), compare);
    for (QWidget* control : marked) MarkChanged(control, mark);
    return mark;
}

std::int16_t WriteBoxField(model::ModelState& m, model::CpEntry& entry, const QLineEdit* box, StoreAs store,
                           CompareAs compare, char decimalSeparator) {
    if (!box) return kUnmarked;
    const std::string text = box->text().toStdString();
    return StoreAndMark(m, entry, WorkingText(text, store, decimalSeparator), compare,
                        {const_cast<QLineEdit*>(box)});
}

const FieldRow* FindFieldRow(std::span<const FieldRow> rows, int index) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [index](const FieldRow& row) { return row.Index == index; });
    return it == rows.end() ? nullptr : &*it;
}

bool WriteTableField(model::ModelState& m, QWidget* panel, const char* boxBase, model::BlockRecord& block,
                     std::span<const FieldRow> rows, int index, char decimalSeparator) {
    const FieldRow* row = FindFieldRow(rows, index);
    if (!row || !panel || row->Entry < 0 || static_cast<std::size_t>(row->Entry) >= block.Entries.size())
        return false;
    auto* box = panel->findChild<QLineEdit*>(ControlName(boxBase, index));
    if (!box) return false;
    WriteBoxField(m, block.Entries[static_cast<std::size_t>(row->Entry)], box, row->Store, row->Compare,
                  decimalSeparator);
    return true;
}

}  // namespace tavex::editing

/*
 * Wires a combo and two number boxes to one shared setting text. The boxes are bound before the
 * combo, so a show fills them first and the combo then settles their enabling and marks. An edit
 * in either box composes the text from both, and so does a pick of freeCode. The lambdas copy the
 * controls and spec parts because they run after this call has returned.
 */
#include "editors/fields/position_row.h"

#include <QComboBox>
#include <QLineEdit>

#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "values/number_text.h"
#include "values/setting_text.h"
#include "values/working_text.h"
#include "widgets/marking.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::inline fields {

void PanelBase::BindPositionRow(const PositionRowControls& c, PositionRowSpec spec) {
    const int freeCode = spec.freeCode;
    const auto decode = spec.decode;
    auto positionText = [this, c] {
        return values::PositionSettingText(c.boxes[0]->text().toStdString(), c.boxes[1]->text().toStdString(),
                                           DecimalSeparator());
    };
    for (int i = 0; i < 2; ++i) {
        // Both boxes read the same stored text, box 0 its value and box 1 its rotation. With
        // freeCode 4, a text that decodes to 2 leaves both empty.
        auto shownPart = [decode, freeCode, i](const std::string& value) {
            if (decode(value) != freeCode) return QString();
            return QString::number(i == 0 ? values::GetSettingValue(value)
                                          : values::GetSettingRotation(value));
        };
        // compose ignores the text it is handed and reads both boxes, since the entry holds both
        // numbers in one text.
        NumberField* box = Bind<NumberField>(
            c.boxes[i], c.upDowns[i],
            NumberSpec{.entry = spec.entry,
                       .compare = model::CompareAs::Setting,
                       .step = spec.step,
                       .allowSign = i == 1,
                       .display = shownPart,
                       .compose = [positionText](const QString&) { return positionText(); }});
        box->AlsoMark({c.combo, c.boxes[1 - i]});
    }
    auto encode = [c, freeCode, fixed = spec.encode, positionText](int code) {
        if (code != freeCode) return fixed(code);
        // The filling must come before positionText reads the boxes, or an empty part would go
        // into the stored text.
        for (QLineEdit* box : c.boxes)
            if (box->text().isEmpty()) WriteBoxText(box, QStringLiteral("0"));
        return positionText();
    };
    using Marks = PositionRowSpec::ShownBoxMarks;
    auto applied = [this, c, freeCode, entryOf = spec.entry, shownMarks = spec.shownBoxMarks,
                    keepMarks = spec.keepBoxMarksOffPosition](int code, bool differs, bool picked) {
        const bool inUse = code == freeCode;
        // A pick marks the boxes only at freeCode. On a show, Row marks them for code 2 against
        // the device's 4 although they are disabled, while Text compares just the stored texts.
        bool marked = differs && inUse;
        if (!picked && shownMarks == Marks::Row) marked = differs;
        if (!picked && shownMarks == Marks::Text) {
            const model::CpEntry* entry = entryOf(Shown());
            marked = entry && !values::SameValueText(entry->Value, entry->DeviceValue);
        }
        // A pick of 2 with the device at 4 makes marked false; keep then skips the unmarking.
        const bool keep = picked && keepMarks && differs && !inUse;
        for (int i = 0; i < 2; ++i) {
            c.boxes[i]->setEnabled(inUse);
            if (c.upDowns[i]) c.upDowns[i]->setEnabled(inUse);
            if (c.units[i]) c.units[i]->setEnabled(inUse);
            if (!keep) widgets::MarkChanged(c.boxes[i], marked ? widgets::kMarked : widgets::kUnmarked);
        }
    };
    Bind<ChoiceField>(c.combo, ChoiceSpec{.entry = spec.entry,
                                          .code = spec.code,
                                          .fill = spec.fill,
                                          .extraTexts = spec.extraTexts,
                                          .userDefined = spec.userDefined,
                                          .decode = spec.decode,
                                          .encode = encode,
                                          .codes = spec.codes,
                                          .textCounts = true,
                                          .textMarksShow = !spec.showMarksCodeOnly,
                                          .applied = applied});
}

}  // namespace tavex::editors::inline fields

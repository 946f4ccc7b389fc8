#include "editors/fields/position_row.h"

#include <QComboBox>
#include <QLineEdit>

#include "editing/field_writers.h"
#include "editing/marking.h"
#include "editing/up_down_control.h"
#include "editors/fields/number_box.h"
#include "editors/fields/panel_base.h"
#include "values/setting_text.h"

namespace tavex::editors {

void PanelBase::BindPositionRow(const PositionRowControls& c, PositionRowSpec spec) {
    const int freeCode = spec.freeCode;
    const auto decode = spec.decode;
    auto positionText = [c] {
        return editing::PositionSettingText(c.boxes[0]->text().toStdString(),
                                            c.boxes[1]->text().toStdString());
    };
    for (int i = 0; i < 2; ++i) {
        auto shownPart = [decode, freeCode, i](const std::string& value) {
            if (decode(value) != freeCode) return QString();
            return QString::number(i == 0 ? editing::GetSettingValue(value)
                                          : editing::GetSettingRotation(value));
        };
        NumberField* box = Bind<NumberField>(
            c.boxes[i], c.upDowns[i],
            NumberSpec{.entry = spec.entry,
                       .step = spec.step,
                       .allowSign = i == 1,
                       .display = shownPart,
                       .compose = [positionText](const QString&) { return positionText(); }});
        box->AlsoMark({c.combo, c.boxes[1 - i]});
    }
    auto encode = [c, freeCode, fixed = spec.encode, positionText](int code) {
        if (code != freeCode) return fixed(code);
        for (QLineEdit* box : c.boxes)
            if (box->text().isEmpty()) WriteBoxText(box, QStringLiteral("0"));
        return positionText();
    };
    auto applied = [c, freeCode](int code, bool differs) {
        const bool inUse = code == freeCode;
        for (int i = 0; i < 2; ++i) {
            c.boxes[i]->setEnabled(inUse);
            if (c.upDowns[i]) c.upDowns[i]->setEnabled(inUse);
            if (c.units[i]) c.units[i]->setEnabled(inUse);
            editing::MarkChanged(c.boxes[i], differs && inUse ? editing::kMarked : editing::kUnmarked);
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
                                          .applied = applied});
}

}  // namespace tavex::editors

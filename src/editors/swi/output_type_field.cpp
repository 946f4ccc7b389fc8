/*
 * Records the output variable's type for the shown block and shows it on two radio buttons with a
 * caption. A type lives in three places that must agree: the pair's working side, the entry's text
 * and the record's NvSnvtId; SetNvType writes them together. A click reaches it through Chosen, an
 * input-function preset through SetShownNvType, which leaves the buttons alone until Show reads
 * the pair again.
 */
#include "editors/swi/output_type_field.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <string>

#include "editors/swi/swi_panel.h"
#include "model/editing_protocol.h"
#include "model/model_state.h"
#include "values/nv_type_spec.h"
#include "widgets/combo_fillers.h"
#include "widgets/marking.h"

namespace tavex::editors::swi {

namespace {

using model::BlockListKind;
// The position is the option's index: Chosen(0) records 95, Chosen(1) records 117. SetNvType
// refuses a type that is not in this table.
constexpr int kTypeOf[2] = {95, 117};
constexpr int kModifiedToText = 5349;

bool SetNvType(const ShownBlock& shown, BlockListKind kind, model::NvTypePair9& pair, std::int16_t type) {
    // A push-button or radio output is a switch or a setting, never another type.
    const std::optional<std::string_view> text =
        type == kTypeOf[0] || type == kTypeOf[1] ? values::NvTypeSpecText(type) : std::nullopt;
    // Everything that can fail is looked up and tested before the first write, so a false result
    // means that nothing was changed.
    model::BlockRecord* record = shown.Record();
    model::CpEntry* entry = shown.Entry(swi_entry::kNvType);
    if (!text || shown.kind != kind || !record || !entry ||
        !model::NvTypePair9::InRange(shown.slot, shown.block))
        return false;
    pair.Current(shown.slot, shown.block) = type;
    entry->Value = std::string(*text);
    record->NvSnvtId = type;
    // Compared by type number, not by text: with 95 on the device, 117 is passed as a difference
    // and a return to 95 as none.
    model::TrackDifference(*shown.context, *entry, type != pair.Device(shown.slot, shown.block), shown.slot);
    return true;
}

}  // namespace

// The context is tested first because the pair is taken out of it for the call.
bool SetSwiNvType(const ShownBlock& shown, std::int16_t type) {
    return shown.context && SetNvType(shown, BlockListKind::SWI, shown.context->Pairs.SwiNvType, type);
}

bool SetSrcNvType(const ShownBlock& shown, std::int16_t type) {
    return shown.context && SetNvType(shown, BlockListKind::SRC, shown.context->Pairs.SrcNvType, type);
}

bool SetShownNvType(const ShownBlock& shown, std::int16_t type) {
    // A kind that is neither SRC nor SWI also goes to SetSwiNvType, whose kind check then returns
    // false.
    return shown.kind == BlockListKind::SRC ? SetSrcNvType(shown, type) : SetSwiNvType(shown, type);
}

OutputTypeField::OutputTypeField(PanelBase& panel, std::array<QRadioButton*, 2> options, QLineEdit* caption)
    : Field(panel, options[0]), options_(options), caption_(caption) {
    // A click on the option already chosen records its type as well: after a preset set the type,
    // the options show the old one until the next fill.
    for (int i = 0; i < 2; ++i) connect(options_[i], &QRadioButton::clicked, this, [this, i] { Chosen(i); });
}

// The option of the working type and its caption; the options are usable only while the variable
// has no bindings. A type other than 95 and 117 leaves the options as they are.
void OutputTypeField::Show() {
    const ShownBlock& shown = Shown();
    const model::BlockRecord* record = shown.Record();
    const model::CpEntry* entry = shown.Entry(swi_entry::kNvType);
    if (!record || !entry || !model::NvTypePair9::InRange(shown.slot, shown.block)) return;
    const bool src = shown.kind == BlockListKind::SRC;
    const model::ValueTables& pairs = DeviceContext().Pairs;
    const model::NvTypePair9& pair = src ? pairs.SrcNvType : pairs.SwiNvType;
    const int type = pair.Current(shown.slot, shown.block);
    // This caption stays for a type other than 95 and 117: empty brackets for SWI, nothing for
    // SRC.
    QString caption = src ? QString() : QStringLiteral("(NV-Type: )");
    if (type == 95 || type == 117) {
        QRadioButton* option = options_[type == 95 ? 0 : 1];
        const QSignalBlocker muted(option);
        option->setChecked(true);
        caption = QStringLiteral("(NV-Type: %1)").arg(type);
    }
    // A count of 0 enables both options, 1 or more disables both; Chosen then ignores them as
    // well.
    for (QRadioButton* option : options_) option->setEnabled(record->NvHubCount < 1);
    caption_->setText(caption);
    const bool changed = entry->Changed != 0;
    const int marked = type == 95 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        widgets::MarkChanged(options_[i], changed && i == marked ? widgets::kMarked : widgets::kUnmarked);
}

void OutputTypeField::Chosen(int index) {
    QRadioButton* option = options_[index];
    // Qt checks a radio button before it sends clicked, so a user's click passes this test.
    if (!option->isEnabled() || !option->isChecked()) return;
    const ShownBlock& shown = Shown();
    const int type = kTypeOf[index];
    // On a refusal the caption and the marks keep their state.
    if (!SetShownNvType(shown, static_cast<std::int16_t>(type))) return;
    // For block 2 and the second option this gives "Chanl. 2 ", the language's text and " 117";
    // the next Show replaces it with "(NV-Type: 117)".
    caption_->setText(QStringLiteral("Chanl. %1 ").arg(shown.block) + UiTextOf(kModifiedToText) +
                      QStringLiteral(" %1").arg(type));
    // Read after the type was set, so the mark follows the change state SetNvType has just
    // tracked.
    const model::CpEntry* entry = shown.Entry(swi_entry::kNvType);
    const bool changed = entry && entry->Changed == -1;
    for (int i = 0; i < 2; ++i)
        widgets::MarkChanged(options_[i],
                             changed && options_[i]->isChecked() ? widgets::kMarked : widgets::kUnmarked);
}

}  // namespace tavex::editors::swi

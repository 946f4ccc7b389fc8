/*
 * Adapts one shared dimmer panel to the block kind about to be edited. The differences between the
 * kinds stand in the table kKinds, and SetUpDimmerPanel picks the row of the given kind and
 * applies it through small helpers that find each control by name. A row can also leave a control
 * alone, so the result may depend on the kind shown before.
 */
#include "mainwindow/dimmer_panel_setup.h"

#include <QLabel>
#include <optional>

#include "editing/control_names.h"
#include "editing/up_down_control.h"

namespace tavex::mainwindow {

namespace {

// Keep leaves the visibility as it is, which differs from Hide when the panel was last used for
// another kind.
enum class Vis { Keep, Show, Hide };

struct LimitRange {
    int min, max, increment;
};

// One row of the table. Visibility, captions, units and ranges each have their own value for
// "unchanged": Keep, 0, nullptr and nullopt.
struct DimmerKindSetup {
    const char* kind;
    Vis limitsFrame;                  // fraLMD(4)
    Vis dimTimeFrame;                 // fraLMD(5)
    Vis daliFrame;                    // fraLMD(10)
    Vis heaInvert;                    // fraHEAinvert(1)
    Vis heaPwmPeriod;                 // fraHEApwmPeriod
    int upperCaption;                 // lblLMD(20), text number; 0 keeps it
    const char* upperUnit;            // lblLMD(21); nullptr keeps it
    // Since DIU hides this row, LMD and LDA must show it explicitly; with Keep it would stay
    // hidden after a DIU block.
    Vis lowerRow;                     // txtLMD(31), updnLMD(31), lblLMD(22), lblLMD(23)
    int lowerCaption;                 // lblLMD(22)
    const char* lowerUnit;            // lblLMD(23)
    std::optional<LimitRange> upper;  // updnLMD(30)
    std::optional<LimitRange> lower;  // updnLMD(31)
};

// clang-format off
const DimmerKindSetup kKinds[] = {
    {"LMD", Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, Vis::Hide, 3301, "V", Vis::Show, 3302, "V",
     LimitRange{0, 10, 1}, LimitRange{0, 10, 1}},
    {"HEA", Vis::Hide, Vis::Hide, Vis::Hide, Vis::Show, Vis::Show, 0, nullptr, Vis::Keep, 0, nullptr,
     std::nullopt, std::nullopt},
    {"LDA", Vis::Show, Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, 9026, "%", Vis::Show, 9027, "%",
     LimitRange{10, 100, 5}, LimitRange{10, 100, 5}},
    {"DIU", Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, Vis::Hide, 9026, "%", Vis::Hide, 0, nullptr,
     LimitRange{0, 100, 1}, LimitRange{10, 100, 1}},
};
// clang-format on

void SetVisible(QWidget* root, const QString& name, Vis v) {
    if (v == Vis::Keep) return;
    // A control that is not found under root is skipped without a message, so a misspelled name
    // shows up only as a part that does not change.
    if (auto* w = root->findChild<QWidget*>(name)) w->setVisible(v == Vis::Show);
}

void SetCaption(QWidget* root, const QString& name, const QString& caption) {
    if (auto* label = root->findChild<QLabel*>(name)) label->setText(caption);
}

void SetLimit(QWidget* root, int index, const std::optional<LimitRange>& range) {
    // A kind without a range leaves both the range and the tag of the control untouched.
    if (!range) return;
    if (auto* updn = root->findChild<editing::UpDownControl*>(editing::ControlName("updnLMD", index))) {
        updn->SetRange(range->min, range->max, range->increment);
        updn->SetTag(QStringLiteral("10"));
    }
}

}  // namespace

void SetUpDimmerPanel(QWidget* root, const QString& kind, const editing::TextLookup& text) {
    using editing::ControlName;
    if (!root) return;
    for (const DimmerKindSetup& k : kKinds) {
        // An unknown kind matches no row, so the loop ends with the panel unchanged.
        if (kind != QLatin1String(k.kind)) continue;
        SetVisible(root, ControlName("fraLMD", 4), k.limitsFrame);
        SetVisible(root, ControlName("fraLMD", 5), k.dimTimeFrame);
        SetVisible(root, ControlName("fraLMD", 10), k.daliFrame);
        SetVisible(root, ControlName("fraHEAinvert", 1), k.heaInvert);
        SetVisible(root, QStringLiteral("fraHEApwmPeriod"), k.heaPwmPeriod);
        // The lookup is called only for a text number other than 0. After LMD, a HEA block
        // therefore keeps the old caption and the unit "V", but inside a limits frame that is now
        // hidden.
        if (k.upperCaption) SetCaption(root, ControlName("lblLMD", 20), text(k.upperCaption));
        if (k.upperUnit) SetCaption(root, ControlName("lblLMD", 21), QString::fromLatin1(k.upperUnit));
        for (const QString& name : {ControlName("txtLMD", 31), ControlName("updnLMD", 31),
                                    ControlName("lblLMD", 22), ControlName("lblLMD", 23)})
            SetVisible(root, name, k.lowerRow);
        if (k.lowerCaption) SetCaption(root, ControlName("lblLMD", 22), text(k.lowerCaption));
        if (k.lowerUnit) SetCaption(root, ControlName("lblLMD", 23), QString::fromLatin1(k.lowerUnit));
        SetLimit(root, 30, k.upper);
        // Set even where the row is hidden: DIU gives the lower control 10 to 100 in steps of 1.
        SetLimit(root, 31, k.lower);
        return;
    }
}

}  // namespace tavex::mainwindow

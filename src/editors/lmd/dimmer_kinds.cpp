/*
 * Answers what differs between the four dimmer kinds, so that the panel code can stay common to
 * them. A box number leads through BoxEntry to the entry it edits and through BoxDisplay to a
 * format, which DisplayText then applies to the stored text. SetupOf supplies the row of a
 * constant table from which the panel is arranged for a kind. No state is kept: the results depend
 * on the arguments and that table alone.
 */
#include "editors/lmd/dimmer_kinds.h"

#include <cmath>

#include "values/number_text.h"

namespace tavex::editors::lmd {

int BoxEntry(BlockListKind kind, int index) {
    // A negative result means no entry, and the callers test for that before indexing. Scenes and
    // the PWM period have no box number because their fields name the entry member directly; any
    // other new box needs a case here, or its field finds no entry.
    if (!IsDimmerKind(kind)) return -1;
    const DimmerEntries e = EntriesOf(kind);
    switch (index) {
        case 0:
            return e.powerUp;
        case 1:
            return e.comDown;
        case 10:
            return e.onDelay;
        case 11:
            return e.offDelay;
        case 12:
            return e.autoOff;
        case 30:
            return e.upper;
        case 31:
            return e.lower;
        case 40:
            return e.dimTime;
        case 41:
            return e.changeDim;
        case 42:
            return e.upDim;
        case 43:
            return e.downDim;
        case 50:
            return e.override_;
        case 60:
            return e.receiveTimeout;
        case 61:
            return e.feedbackDelay;
        case 80:
            return e.sendInterval;
        default:
            return -1;
    }
}

Display BoxDisplay(BlockListKind kind, int index) {
    // LMD and DIU share their formats for the two timeouts, boxes 60 and 61, but not for the
    // limits, where LMD alone shows the text as stored.
    const bool lmdOrDiu = kind == BlockListKind::LMD || kind == BlockListKind::DIU;
    switch (index) {
        case 30:
        case 31:
            return kind == BlockListKind::LMD ? Display::AsStored : Display::OneDecimal;
        case 60:
            return lmdOrDiu ? Display::WholeEven : Display::WholeRounded;
        case 61:
            return lmdOrDiu ? Display::AsStored : Display::OneDecimal;
        case 80:
            return Display::WholeRounded;
        default:
            return Display::AsStored;
    }
}

QString DisplayText(const std::string& value, Display display, char decimalSeparator) {
    const QString asStored = QString::fromStdString(value);
    const std::optional<double> number = values::ReadNumber(value);
    // Text that is no finite number is shown unchanged, so an odd device value stays visible.
    if (!number || !std::isfinite(*number)) return asStored;
    // Keeps every digit and swaps only the mark: with a decimal comma "2.50" shows as "2,50",
    // whereas OneDecimal would give "2,5".
    if (display == Display::AsStored) {
        // A number as stored, with the language's decimal mark.
        std::string shown = value;
        for (char& c : shown)
            if (c == '.' || c == ',') c = decimalSeparator;
        return QString::fromStdString(shown);
    }
    switch (display) {
        case Display::OneDecimal:
            return QString::fromStdString(values::FormatFixed(*number, 1, decimalSeparator));
        case Display::WholeRounded:
            return QString::fromStdString(values::FormatFixed(*number, 0, decimalSeparator));
        case Display::WholeEven:
            // A number outside the 32-bit range has no whole form here and falls back to the
            // stored text.
            if (const std::optional<std::int32_t> whole = values::ToWholeNumber(*number))
                return QString::number(*whole);
            return asStored;
        case Display::AsStored:
            break;
    }
    return asStored;
}

std::string OverflowMessage(BlockListKind kind) {
    switch (kind) {
        case BlockListKind::LDA:
            return "Input error: numeric overflow";
        case BlockListKind::DIU:
            return "Input error: numeric overflow.";
        default:
            return "Input error: Numeric overflow";
    }
}

namespace {

// clang-format off
const KindSetup kSetups[] = {
    {"LMD", Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, Vis::Hide, 3301, "V", Vis::Show, 3302, "V",
     LimitRange{0, 10, 1}, LimitRange{0, 10, 1}},
    {"HEA", Vis::Hide, Vis::Hide, Vis::Hide, Vis::Show, Vis::Show, 0, nullptr, Vis::Keep, 0, nullptr,
     std::nullopt, std::nullopt},
    // The up/down clicks step the DIU maximum by half a percent, whatever the set-up gave it.
    {"DIU", Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, Vis::Hide, 9026, "%", Vis::Hide, 0, nullptr,
     LimitRange{0, 100, 5}, LimitRange{10, 100, 1}},
    {"LDA", Vis::Show, Vis::Show, Vis::Show, Vis::Hide, Vis::Hide, 9026, "%", Vis::Show, 9027, "%",
     LimitRange{10, 100, 5}, LimitRange{10, 100, 5}},
};
// clang-format on

}  // namespace

// The pointer leads into a static table, so it stays valid and must not be deleted. The comparison
// is case-sensitive: "lmd" finds no row and gives nullptr.
const KindSetup* SetupOf(const QString& kind) {
    for (const KindSetup& setup : kSetups)
        if (kind == QLatin1String(setup.kind)) return &setup;
    return nullptr;
}

}  // namespace tavex::editors::lmd

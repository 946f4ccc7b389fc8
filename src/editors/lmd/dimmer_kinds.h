#pragma once
// What differs between the four kinds that share the dimmer panel: which entry each control shows,
// how a box shows its value, the frames, captions and limit ranges of the kind.
#include <QString>
#include <optional>
#include <string>

#include "model/block_kinds.h"
#include "model/kind_schema.h"

namespace tavex::editors::lmd {

using model::BlockListKind;

// The entry positions of one kind, by control; -1 where the kind has no such entry.
struct DimmerEntries {
    int powerUp = -1, comDown = -1, scene1 = -1, override_ = -1, lookUp = -1;
    int onDelay = -1, offDelay = -1, autoOff = -1;
    int upper = -1, lower = -1;  // txtLMD(30), txtLMD(31)
    int dimTime = -1, changeDim = -1, upDim = -1, downDim = -1;
    int receiveTimeout = -1, feedbackDelay = -1, sendInterval = -1;
    int pwmPeriod = -1, invert = -1, nvType = -1;
};

constexpr DimmerEntries EntriesOf(BlockListKind kind) {
    using model::schema::K;
    using model::schema::KFirstOf;
    DimmerEntries e;
    e.powerUp = K(kind, "UCPTpwrUpState");
    e.comDown = K(kind, "UCPTcomDnState");
    e.scene1 = K(kind, "UCPTdevScene", 1);
    e.override_ = K(kind, "UCPTovrStpState");
    e.lookUp = K(kind, "UCPTlookUpTab");
    e.onDelay = K(kind, "UCPTonDelay");
    e.offDelay = K(kind, "UCPToffDelay");
    e.autoOff = K(kind, "UCPTautoOffTime");
    if (kind != BlockListKind::HEA) {
        e.dimTime = K(kind, "UCPTdimTime");
        e.changeDim = K(kind, "UCPTchangeDim");
        e.upDim = K(kind, "UCPTupDim");
        e.downDim = K(kind, "UCPTdownDim");
    }
    switch (kind) {
        case BlockListKind::LMD:
            e.upper = K(kind, "UCPTupperVoLmt");
            e.lower = K(kind, "UCPTlowerVoLmt");
            e.receiveTimeout = KFirstOf(kind, 1);
            e.feedbackDelay = KFirstOf(kind, 2);
            break;
        case BlockListKind::DIU:
            e.upper = K(kind, "SCPTmaxOut");
            e.receiveTimeout = KFirstOf(kind, 1);
            e.feedbackDelay = KFirstOf(kind, 2);
            break;
        case BlockListKind::HEA:
            e.receiveTimeout = K(kind, "SCPTmaxRcvTime");
            e.feedbackDelay = K(kind, "UCPTfbDelay");
            e.pwmPeriod = K(kind, "UCPTpwmPeriod");
            e.invert = K(kind, "SCPTinvrtOut");
            e.nvType = K(kind, "SCPTnvType");
            break;
        case BlockListKind::LDA:
            e.upper = K(kind, "SCPTmaxOut");
            e.lower = K(kind, "UCPTminOut");
            e.receiveTimeout = K(kind, "SCPTmaxRcvTime");
            e.feedbackDelay = K(kind, "UCPTfbDelay");
            e.sendInterval = K(kind, "SCPTmaxSendTime");
            e.nvType = K(kind, "SCPTnvType");
            break;
        default:
            break;
    }
    return e;
}

// Whether a kind is one of the four the panel serves.
constexpr bool IsDimmerKind(BlockListKind kind) {
    return kind == BlockListKind::LMD || kind == BlockListKind::HEA || kind == BlockListKind::DIU ||
           kind == BlockListKind::LDA;
}

// The entry a txtLMD box shows for a kind; -1 when the kind leaves the box alone.
int BoxEntry(BlockListKind kind, int index);

// How the show writes a box's entry for a kind.
enum class Display {
    AsStored,
    OneDecimal,    // halves away from zero
    WholeRounded,  // halves away from zero
    WholeEven,     // halves to the even neighbour, 32 bits
};
Display BoxDisplay(BlockListKind kind, int index);
// A text that is no number, or too large for the format, is shown as it is.
QString DisplayText(const std::string& value, Display display, char decimalSeparator);

// The text of the error box of a kind's text writers.
std::string OverflowMessage(BlockListKind kind);

// The frames, captions and limit ranges of a kind ("LMD", "HEA", "DIU", "LDA").
struct LimitRange {
    int min, max, increment;
};
enum class Vis { Keep, Show, Hide };
struct KindSetup {
    const char* kind;
    Vis limitsFrame;                  // fraLMD(4)
    Vis dimTimeFrame;                 // fraLMD(5)
    Vis daliFrame;                    // fraLMD(10)
    Vis heaInvert;                    // fraHEAinvert(1)
    Vis heaPwmPeriod;                 // fraHEApwmPeriod
    int upperCaption;                 // lblLMD(20), text number; 0 keeps it
    const char* upperUnit;            // lblLMD(21); nullptr keeps it
    Vis lowerRow;                     // txtLMD(31), updnLMD(31), lblLMD(22), lblLMD(23)
    int lowerCaption;                 // lblLMD(22)
    const char* lowerUnit;            // lblLMD(23)
    std::optional<LimitRange> upper;  // updnLMD(30)
    std::optional<LimitRange> lower;  // updnLMD(31)
};
const KindSetup* SetupOf(const QString& kind);

}  // namespace tavex::editors::lmd

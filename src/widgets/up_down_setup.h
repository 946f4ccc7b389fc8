#pragma once
#include <span>

class QWidget;

namespace tavex::widgets {

// One row of the up/down set-up: the controls base(first), base(first + stride), ... base(last), or
// the single control base when first is kNoIndex. tag nullptr: the row does not set Tag.
struct UpDownRange {
    static constexpr int kNoIndex = -1;
    const char* control;
    int first;
    int last;
    int stride;
    int min;
    int max;
    int increment;
    const char* tag;
};

// The ranges that InitUpDownControls gives at the window's load, in the order it applies them. The
// editors' up/down handlers and every range check through ClampUpDownText rely on them.
std::span<const UpDownRange> UpDownSetupTable();

// The ranges of the up/down controls that InitUpDownControls leaves alone: the values these controls
// are created with. Their handlers step whole units.
std::span<const UpDownRange> UpDownCreationTable();

// Applies UpDownSetupTable to every up/down control below root that carries one of its names;
// updnWET first gets txtWET as its buddy. Controls that do not exist are skipped. Returns how many
// controls were set.
int InitUpDownControls(QWidget* root);

// Applies UpDownCreationTable in the same way; editors call it after creating their controls.
int ApplyUpDownCreationRanges(QWidget* root);

}  // namespace tavex::widgets

#include "widgets/up_down_setup.h"

#include <QLineEdit>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::widgets {

namespace {

constexpr int kNone = UpDownRange::kNoIndex;

// clang-format off
constexpr UpDownRange kSetup[] = {
    // control        first last stride  min    max  inc  tag
    {"updnDVC",           0,   1,  1,      0,   120,  1, "1"},   // random delay, minimum feedback delay (s)
    {"updnDVC",           2,   2,  1,      0,  6553,  1, "1"},   // maximum feedback delay (s)
    {"updnHEApwm",    kNone, kNone, 1,     0,  6553,  1, "1"},   // PWM period (s)
    {"updnLMAtime",       0,   4,  1,      0,  6553,  1, "1"},   // delays, staircase, timeout, feedback (s)
    {"updnLMD",          10,  12,  1,      0,  6553,  1, "1"},   // switch-on/off delay, staircase time (s)
    {"updnLMD",          30,  31,  1,      1,    10,  1, "10"},  // limits, set again per dimmer kind
    {"updnLMD",          40,  43,  1,      0,    60,  1, "10"},  // dim times (s)
    {"updnLMD",          50,  50,  1,      0,   100,  1, "1"},   // value after prioritised control (%)
    {"updnLMD",          60,  60,  1,      0,  6553,  1, "10"},  // receive timeout (s)
    {"updnLMD",          61,  61,  1,      0,  6553,  1, "1"},   // feedback delay (s)
    {"updnLMD",          80,  80,  1,      0,  6553,  1, "1"},   // cyclic send interval (s)
    {"updnOCCtime",   kNone, kNone, 1,     0,  6553,  1, "1"},   // heartbeat (s)
    {"updnSBA",           0,   2,  2,      0,   100,  1, "1"},   // safety position, power-up position (%)
    {"updnSBA",           1,   3,  2,   -180,   180,  1, "1"},   // their slat rotations (deg)
    {"updnSBA",          10,  12,  1,      0,  6553,  1, "1"},   // drive times (s)
    {"updnSBA",          20,  20,  1,      0,  6553,  1, "10"},  // slat turn time (s)
    {"updnSBA",          30,  30,  1,      0,  6553,  1, "10"},  // maximum wind speed (m/s)
    {"updnSBA",          31,  31,  1,      0,  6553,  1, "1"},   // delay on wind alarm (s)
    {"updnSBA",          32,  33,  1,      0,  1023,  1, "1"},   // release after alarms (min)
    {"updnSBA",          40,  41,  1,      0,  6553,  1, "1"},   // receive timeout, feedback delay (s)
    {"updnSBA",          42,  42,  1,      0,    10,  1, "10"},  // pause on reversal (s)
    {"updnSBC",           0,   1,  1,      0,  6553,  1, "1"},   // automatic / normal position after (s)
    {"updnSBC",           2,   2,  1,      0,  1023,  1, "1"},   // no automatic after manual (min)
    {"updnSBC",           3,   3,  1,    -40,   100,  1, "10"},  // automatic above temperature (degC)
    {"updnSBC",           4,   4,  1,      0, 65534,  1, "1"},   // automatic above brightness (lux)
    {"updnSCE",           8,   8,  1,      0,    10,  1, "10"},  // press time that saves a scene (s)
    {"updnSWIval",        0,  20,  2,      0,   100,  1, "1"},   // command settings, default value (%)
    {"updnSWIval",        1,  21,  2,   -180,   180,  1, "1"},   // their rotations (deg)
    {"updnSWIval",       40,  42,  1,      0,   100,  5, "10"},  // maximum, minimum, step value (%)
    {"updnSWIval",       50,  50,  1,      0,    10,  1, "10"},  // short push time (s)
    {"updnSWIval",       51,  51,  1,      0,   120,  1, "1"},   // long push time (s)
    {"updnSWIval",       60,  60,  1,      0,  6553,  1, "10"},  // dim step delay (s)
    {"updnSWIval",       61,  61,  1,      0,  6553,  1, "1"},   // cyclic send interval (s)
    {"updnWET",       kNone, kNone, 1,     0,  6553,  1, "1"},   // receive timeout (s)
};

constexpr UpDownRange kCreation[] = {
    {"updnLMD",           0,   1,  1,      0,   100,  1, nullptr},  // value after power-up, on timeout (%)
    {"updnLMDsce",        0,   4,  1,      0,   100,  1, nullptr},  // device scenes 1 to 5 (%)
    {"updnSBA",          21,  23,  1,   -180,   180,  1, nullptr},  // slat angles (deg)
    {"updnSBC",          10,  14,  2,      0,   100,  1, nullptr},  // visor, heat, group positions (%)
    {"updnSBC",          11,  15,  2,   -180,   180,  1, nullptr},  // their rotations (deg)
    {"updnSBC",          20,  28,  2,      0,   100,  1, nullptr},  // device scenes 1 to 5 (%)
    {"updnSBC",          21,  29,  2,   -180,   180,  1, nullptr},  // their rotations (deg)
};
// clang-format on

template <typename Fn>
void ForEachControl(const UpDownRange& row, Fn&& fn) {
    if (row.first == kNone) {
        fn(QString::fromLatin1(row.control));
        return;
    }
    for (int i = row.first; i <= row.last; i += row.stride) fn(ControlName(row.control, i));
}

int Apply(QWidget* root, std::span<const UpDownRange> table) {
    if (!root) return 0;
    int applied = 0;
    for (const UpDownRange& row : table) {
        ForEachControl(row, [&](const QString& name) {
            auto* control = root->findChild<UpDownControl*>(name);
            if (!control) return;
            // The weather field's control keeps its value in step with its box.
            if (name == QLatin1String("updnWET"))
                control->SetBuddyControl(root->findChild<QLineEdit*>(QStringLiteral("txtWET")));
            control->SetRange(row.min, row.max, row.increment);
            if (row.tag) control->SetTag(QString::fromLatin1(row.tag));
            ++applied;
        });
    }
    return applied;
}

}  // namespace

std::span<const UpDownRange> UpDownSetupTable() {
    return kSetup;
}
std::span<const UpDownRange> UpDownCreationTable() {
    return kCreation;
}

int InitUpDownControls(QWidget* root) {
    return Apply(root, kSetup);
}
int ApplyUpDownCreationRanges(QWidget* root) {
    return Apply(root, kCreation);
}

}  // namespace tavex::widgets

#pragma once
#include <cstdint>
#include <set>

class QWidget;

namespace tavex::widgets {

// The state that every editor passes to MarkChanged and MarkInvalid: -1 marks, anything else clears.
inline constexpr std::int16_t kMarked = -1;
inline constexpr std::int16_t kUnmarked = 0;

// A control whose value differs from the device: state -1 draws its text red (255, 0, 0) and bold;
// any other state draws it in the button-text colour with a normal font. Works on text boxes,
// labels, combo boxes, check boxes and option buttons. A null control is ignored.
void MarkChanged(QWidget* control, std::int16_t state);
// Whether MarkChanged(control, -1) is in force (red and bold).
bool IsMarkedChanged(const QWidget* control);

// A control that holds an invalid value: state -1 gives it a yellow (255, 255, 0) background; any
// other state the window background again. A null control is ignored.
void MarkInvalid(QWidget* control, std::int16_t state);
bool IsMarkedInvalid(const QWidget* control);

// What the lock holds still while a value is invalid: the tree and both save commands (menu item
// and toolbar image) together. Implemented by the main window.
class LockedControls {
  public:
    virtual ~LockedControls() = default;
    virtual void EnableLockedControls(bool enabled) = 0;
};

// What holds the invalid-input lock: each invalid value is its own reason (a panel's minimum
// above its maximum), so that one value made valid never releases another's hold.
using InvalidLockReason = const void*;
// The reason of a caller that names none.
inline constexpr InvalidLockReason kAnyInvalidValue = nullptr;

// The invalid-input lock. While a value is invalid the tree and both save commands (menu item and
// toolbar image) are disabled, so the user stays on the panel until the value is corrected.
struct InvalidLockState {
    // 0 or 1: a flag, not a count; 1 while any reason holds.
    std::int32_t InvalidValueLock = 0;
    // Installed by the main window; not owned. Unset: only the flag moves.
    LockedControls* Controls = nullptr;
    std::set<InvalidLockReason> Reasons;
};

// mode 99 clears the lock whatever valid says, all reasons with it. Otherwise valid -1 reports the
// value of `reason` valid again (the flag drops to 0 and the controls are enabled once no other
// reason holds) and any other valid reports it invalid (the flag is 1 and the controls are
// disabled). Reporting one reason twice counts once.
inline constexpr std::int32_t kResetInvalidLock = 99;
void SetInvalidLock(InvalidLockState& lock, std::int16_t valid, std::int32_t mode,
                    InvalidLockReason reason = kAnyInvalidValue);

}  // namespace tavex::widgets

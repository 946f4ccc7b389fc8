#pragma once
#include <functional>

class QLineEdit;
class QWidget;

namespace tavex::widgets {

// Runs end() whenever the user's edit of the box ends while it is enabled: the box loses the focus
// to another control, Enter is pressed in it, or a command that reads or saves the values ends the
// edit of the focused box (EndFocusedEdit). A box that the program disables while it writes it loses
// the focus as well; that is no end, nor is a switch to another window or a popup.
void OnEditEnd(QLineEdit* box, std::function<void()> end);

// Ends the edit of the control that holds the focus of `window` as leaving it would, so that a
// command that reads or saves the values finds the last typed key stored and no number half typed.
// Nothing happens when no edit end is watched on that control.
void EndFocusedEdit(QWidget* window);

// Runs `rewrite`, which may write the text of the box that holds the focus of `window` for the user
// (the end of its edit, the panel filled again after a save, a reload or a host's command). Where the
// text changed, the box keeps the focus with its whole new text selected, so the user's next keys
// replace it instead of being refused or appended; a write made while the box is disabled passes the
// focus on, and it comes back. A text left as it was keeps the user's cursor and selection, and a
// focus the user already sent elsewhere (Tab, a click) stays there.
void KeepFocusedBoxSelected(QWidget* window, const std::function<void()>& rewrite);

}  // namespace tavex::widgets

/*
 * Puts panel controls into a fixed start state taken from two constant tables. Each public
 * function hands its table to ApplyAll, which finds the controls by object name below root and
 * passes them one by one to Apply. Nothing is remembered between calls, so a later run simply sets
 * the same states again.
 */
#include "mainwindow/start_state.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "mainwindow/device_panel.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow {

namespace {

enum class Action { Hide, Show, Disable, SetText };

// One table row covers the indices first to last, both included: {"txtNOD", 0, 10} reaches eleven
// controls, {"lblSWI", 14, 14} just one.
struct StartState {
    const char* control;
    int first;  // -1: a single control without index
    int last;
    Action action;
    // Read for SetText rows only, as UTF-8.
    const char* text = nullptr;
};

// clang-format off
constexpr StartState kDebugControls[] = {
    {"cmdDEVmodInfo",    -1,  -1, Action::Disable},  // enabled for an online device
    {"cmdNODdetailInfo", -1,  -1, Action::Hide},
    {"lblTreeView",      -1,  -1, Action::Hide},
    {"shpFormWidth",     -1,  -1, Action::Hide},
    {"shpFormHeight",    -1,  -1, Action::Hide},
    {"txtDEV",            0,   0, Action::Hide},
    {"txtNOD",            0,  10, Action::Hide},
    {"lblNOD",           13,  14, Action::Hide},
    {"lblNOD",           16,  17, Action::Hide},
    {"txtLMD",           75,  78, Action::Hide},
    {"txtSBA",          100, 101, Action::Hide},
    {"cmdSWINVtype",      0,   1, Action::Hide},
    {"lblSWI",           14,  14, Action::Show},     // the bindings notice
    {"lblDEV",           13,  13, Action::SetText, "tavex LON QZ-CPU"},
};

constexpr StartState kModuleInfoControls[] = {
    {"fraDEV",  2,  2, Action::Hide},
    {"txtDEV",  1,  8, Action::Hide},
    {"txtDEV", 20, 21, Action::Hide},
};
// clang-format on

void Apply(QWidget* w, const StartState& s) {
    switch (s.action) {
        case Action::Hide:
            w->setVisible(false);
            break;
        case Action::Show:
            w->setVisible(true);
            break;
        case Action::Disable:
            w->setEnabled(false);
            break;
        case Action::SetText:
            // A control that is neither a label nor a button keeps its text.
            if (auto* label = qobject_cast<QLabel*>(w)) {
                label->setText(QString::fromUtf8(s.text));
                FitModuleLabel(label);  // the only text set here is a module label's
            } else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(QString::fromUtf8(s.text));
            break;
    }
}

template <size_t N>
void ApplyAll(QWidget* root, const StartState (&table)[N]) {
    if (!root) return;
    for (const StartState& s : table) {
        // A negative first means the name is looked up as it stands, and last is not read.
        if (s.first < 0) {
            if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(s.control))) Apply(w, s);
            continue;
        }
        // Each index is looked up on its own, so a gap in the numbering does not stop the rest of
        // the range.
        for (int i = s.first; i <= s.last; ++i)
            if (auto* w = root->findChild<QWidget*>(widgets::ControlName(s.control, i))) Apply(w, s);
    }
}

}  // namespace

void HideDebugControls(QWidget* root) {
    ApplyAll(root, kDebugControls);
}
void HideModuleInfoControls(QWidget* root) {
    ApplyAll(root, kModuleInfoControls);
}

}  // namespace tavex::mainwindow

#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "editors/fields/shown_block.h"

class QLineEdit;
class QWidget;

namespace tavex::language {
struct LanguageState;
}

namespace tavex::editors::inline fields {

class PanelBase;

// One binding of a control to an entry of the block its panel showed. A field holds the editing
// protocol: its show writes the control muted (QSignalBlocker) and marks it by the entry, counting
// nothing; its handlers ignore the control while it is disabled, store, compare with the device,
// flip Changed, count and mark.
class Field : public QObject {
    Q_OBJECT
  public:
    Field(PanelBase& panel, QWidget* control);

    // Fills the control from the shown block; no handler runs and nothing is counted.
    virtual void Show() = 0;

    // Further controls that carry the field's change mark (captions of a row).
    void AlsoMark(std::initializer_list<QWidget*> controls);

  protected:
    const ShownBlock& Shown() const;
    PanelBase& Panel() const { return panel_; }
    // The device context the field edits: its panel's.
    model::ModelState& DeviceContext() const;
    // The panel's language, its decimal mark and its text of a number.
    const language::LanguageState& LanguageOf() const;
    char DecimalSeparator() const;
    QString UiTextOf(int number) const;
    // The field's controls drawn red and bold when `differs`, normal otherwise.
    void Mark(bool differs) const;
    // Runs `end` whenever the user's edit of `box` ends (widgets::OnEditEnd). Where the end rewrites
    // the text of the box that holds the focus (Enter, a command that saves or reads the values), the
    // box keeps the focus with its whole new text selected (widgets::KeepFocusedBoxSelected).
    void WatchEditEnd(QLineEdit* box, std::function<void()> end);

  private:
    PanelBase& panel_;
    std::vector<QWidget*> marked_;
};

}  // namespace tavex::editors::inline fields

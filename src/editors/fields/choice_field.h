#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editors/fields/field.h"
#include "widgets/combo_fillers.h"

class QComboBox;

namespace tavex::editors::inline fields {

// A combo box over a code of a value-table pair. Its entries are the list a filler writes, then the
// fixed extra entries (such as "Automatic"); their positions are the codes 0 .. userDefined - 1, and
// each writes the text `encode` gives. A device text that no entry writes decodes to userDefined: the
// show adds the entry "user defined" for it, which keeps the device's text and disappears with the
// first pick of another entry. The value counts as changed while its code differs from the device's.
struct ChoiceSpec {
    EntryRef entry;
    CodeRef code;
    widgets::ComboFiller fill;
    std::vector<int> extraTexts;  // UiText numbers of the fixed entries after the filled ones
    int userDefined = 0;          // the code of "user defined": the number of entries
    std::function<int(const std::string& value)> decode;
    std::function<std::string(int code)> encode;
    // Whether the show sets the pair's current side to the shown code; otherwise only a pick does.
    bool showSetsCurrent = true;
    // Where set, the codes of the fixed entries by list position (a code list with gaps, such as a
    // last entry with code 7); "user defined" then follows them. Empty: the position is the code.
    std::vector<int> codes;
    // Whether a Value that differs from the device's text counts as changed as well as a code that
    // differs (an entry whose text is built from further controls); the numbers in the texts are
    // compared as numbers, whatever decimal mark each side uses.
    bool textCounts = false;
    // With textCounts: whether the show marks the combo by the text as well (or by the code alone).
    bool textMarksShow = true;
    // Runs after every show and pick with the code shown, whether the value differs from the
    // device's and whether a pick (not the show) set it: controls that depend on the choice (a
    // position row's boxes) follow it here.
    std::function<void(int code, bool differs, bool picked)> applied;
};

class ChoiceField : public Field {
    Q_OBJECT
  public:
    ChoiceField(PanelBase& panel, QComboBox* box, ChoiceSpec spec);

    void Show() override;
    // The handler of a pick.
    void Picked();

  private:
    int FixedCount() const;
    int PositionOf(int code) const;
    int CodeAt(int position) const;
    bool TextDiffers(const model::CpEntry& entry) const;
    bool Differs(const model::CpEntry& entry, const CodeCell& cell) const;

    QComboBox* box_;
    ChoiceSpec spec_;
};

}  // namespace tavex::editors::inline fields

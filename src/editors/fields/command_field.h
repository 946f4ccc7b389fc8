#pragma once
#include <QString>
#include <array>
#include <functional>

#include "editors/fields/field.h"

class QComboBox;
class QLineEdit;

namespace tavex::editing {
class UpDownControl;
}

namespace tavex::editors {

// A command selector over the four raw bytes of a command entry, with the value pair (whole
// percent, whole degrees) that the code "Value" takes. The selector's position is the command code
// of the value-table pair; the fixed bytes of a code come from the command codec, "Value" from the
// pair and "user defined" (the extra last entry, shown for a code the list cannot hold) from the
// device's own bytes. The entry counts as changed while its working bytes differ from the device's.
struct CommandSpec {
    EntryRef entry;
    CodeRef code;
    std::function<void(QComboBox*)> fill;  // the codes 0 .. 9
    std::array<QLineEdit*, 2> pair{};      // percent box, degrees box
    std::array<editing::UpDownControl*, 2> upDown{};
    std::array<QWidget*, 2> units{};
};

class CommandField : public Field {
    Q_OBJECT
  public:
    CommandField(PanelBase& panel, QComboBox* box, CommandSpec spec);

    void Show() override;
    // The handler of a pick.
    void Picked();

  private:
    void ShowPair(bool visible);
    void MarkAll(bool differs, bool withPair) const;
    void PairChanged(int box);
    void PairStepped(int box, int direction);
    void PairLeft(int box);
    // Encodes "Value" from the two boxes and stores it; false when the codec refused.
    bool StorePair();
    // Writes the bytes, compares them with the device's and tracks the difference.
    bool StoreBytes(model::CpEntry& entry, const std::array<std::uint8_t, 4>& bytes);

    QComboBox* box_;
    CommandSpec spec_;
    int shown_ = -1;  // the selector's position as last shown or stored
    std::array<bool, 2> edited_{};
};

}  // namespace tavex::editors

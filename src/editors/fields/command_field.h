#pragma once
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "editors/fields/field.h"
#include "values/command_value.h"
#include "widgets/combo_fillers.h"

class QComboBox;
class QLineEdit;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::inline fields {

// What writing a command code into an entry came to.
enum class EncodeResult {
    Stored,   // the working bytes hold the code
    Refused,  // the codec refused the texts (no number, out of range); nothing was written
    NoEntry,  // no entry with four bytes on both sides; nothing was written
};

// Writes the bytes of `code` (for "Value" from the setting and rotation texts) into the working raw
// value of the shown block's command entry.
using CommandEncoder =
    std::function<EncodeResult(const ShownBlock& shown, values::CommandCode code, std::string_view setting,
                               std::string_view rotation, char decimalSeparator)>;

// The command codec's bytes for `code` written into `entry`, when both its raw sides hold four bytes
// and the codec takes the texts.
EncodeResult EncodeCommandEntry(model::CpEntry* entry, values::CommandCode code, std::string_view setting,
                                std::string_view rotation, char decimalSeparator);

// A command selector over the four raw bytes of a command entry, with the value pair (whole
// percent, whole degrees) that the code "Value" takes. The selector's position is the command code
// of the value-table pair; the fixed bytes of a code come from the command codec, "Value" from the
// pair and "user defined" (the extra last entry, shown for a code the list cannot hold) from the
// device's own bytes. The entry counts as changed while its working bytes differ from the device's.
struct CommandSpec {
    EntryRef entry;
    CodeRef code;
    widgets::ComboFiller fill;         // the codes 0 .. 9
    std::array<QLineEdit*, 2> pair{};  // percent box, degrees box
    std::array<widgets::UpDownControl*, 2> upDown{};
    std::array<QWidget*, 2> units{};
    // How a code reaches the entry; empty: EncodeCommandEntry on `entry`.
    CommandEncoder encode;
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
    void BringPairIntoRange(int box);
    // The end of the user's edit of a pair box: a number left unfinished takes the rule.
    void PairEditEnded(int box);
    void PairStepped(int box, int direction);
    // Encodes "Value" from the two boxes and stores it; false when nothing was stored.
    bool StorePair();
    EncodeResult Encode(model::CpEntry* entry, values::CommandCode code, const std::string& setting,
                        const std::string& rotation) const;
    // Compares the working bytes with the device's and tracks the difference.
    bool TrackBytes(model::CpEntry& entry) const;

    QComboBox* box_;
    CommandSpec spec_;
    int shown_ = -1;  // the selector's position as last shown or stored
    std::array<bool, 2> edited_{};
};

}  // namespace tavex::editors::inline fields

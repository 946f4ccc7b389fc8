#pragma once
#include <array>
#include <map>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::swi {

// Positions of the push-button block's entries, from its schema (radio inputs share the layout).
namespace swi_entry {
using model::schema::K;
inline constexpr auto SWI = model::BlockListKind::SWI;
inline constexpr int kMapInput = K(SWI, "UCPTmapInput"), kFirstPress = K(SWI, "UCPTstPshCmd"),
                     kSecondPress = K(SWI, "UCPTndPshCmd"), kShortPush = K(SWI, "UCPTshrtPshTm"),
                     kLongPush = K(SWI, "UCPTlongPshTm"), kMaxOut = K(SWI, "SCPTmaxOut"),
                     kMinOut = K(SWI, "UCPTminOut"), kStepValue = K(SWI, "SCPTstepValue"),
                     kMinSendTime = K(SWI, "SCPTminSendTime"), kMaxSendTime = K(SWI, "SCPTmaxSendTime"),
                     kInvert = K(SWI, "UCPTinvrtIn"), kDefault = K(SWI, "UCPTdefltBhvSet"),
                     kNvType = K(SWI, "SCPTnvType");
}  // namespace swi_entry

// The push-button panel fraSWI: one SWI or SRC block on two pages. Page 0 holds the input function,
// the input mapping, the output type and the default value after reset; page 1 the ten commands,
// the times and the limits. The value boxes are txtSWIval(i) with updnSWIval(i) and lblSWIval(i) of
// the same index.
class SwiPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kEvents = 5;
    static constexpr int kInputs = 8;
    static constexpr int kValueBoxes = 62;  // indices 0 to 21, 40 to 42, 50, 51, 60, 61

    SwiPanel(PanelHost& host, QWidget* page0, QWidget* page1);
    static SwiPanel* Create(PanelHost& host);
    static SwiPanel* Of(const QWidget* window) { return FindPanel<SwiPanel>(window); }

    // Shows ("ON") or hides ("OFF") the value pair of a command: set 0 first command, 1 second
    // command (each with event 0 to 4), 2 default after reset. Any other set or state does nothing.
    void ShowCommandValueFields(int set, int event, const char* state);

    // Page 0
    QGroupBox* fraSWIset[4]{};
    QComboBox* cbxSWIfunct = nullptr;
    std::array<QComboBox*, 2> cbxSWIfuncOnOff{};
    std::array<QLabel*, 3> lblSWIselectOnOff{};
    std::array<QCheckBox*, kInputs> chkSWImapIn{};
    QLineEdit* txtSWImapInputString = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QFrame*, 34> lineSWI{};  // the two lines of each input; other indices are empty
    QCheckBox* chkSWIinvert = nullptr;
    QLineEdit* txtSWInvType = nullptr;
    QLabel* lblSWInvType = nullptr;
    std::array<QRadioButton*, 2> optSWInvType{};
    QComboBox* cbxSWIdfltBhv = nullptr;
    std::array<QLineEdit*, 2> txtSWI{};  // design placeholders, kept hidden
    // Page 1
    QGroupBox* fraSWIcmd[11]{};
    QGroupBox* fraSWIcommands[3]{};
    std::array<QComboBox*, kEvents> cbxSWIstCmd{};
    std::array<QComboBox*, kEvents> cbxSWIndCmd{};
    // Value boxes of both pages, by index; missing indices are nullptr.
    std::array<QLineEdit*, kValueBoxes> txtSWIval{};
    std::array<widgets::UpDownControl*, kValueBoxes> updnSWIval{};
    std::array<QLabel*, kValueBoxes> lblSWIval{};  // unit labels of the command values 0 to 21
    std::map<int, QLabel*> lblSWI;                 // captions, units, letters (80 to 87), warning (77)

  private:
    void BuildFirstPage(QWidget* page);
    void BuildSecondPage(QWidget* page);
    QWidget* BuildValueField(QWidget* parent, int index);
    QLabel* Caption(QWidget* parent, int index, const QString& text);
    void BindFields();

    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;
};

// Line numbers of input i (0 to 7): 0/1, 2/3, 10/11, 12/13, 20/21, 22/23, 30/31, 32/33.
constexpr std::array<int, 2> InputLineIndices(int input) {
    const int first = 10 * (input / 2) + 2 * (input % 2);
    return {first, first + 1};
}

}  // namespace tavex::editors::swi

#pragma once
#include <QObject>
#include <array>

#include "editors/fields/number_box.h"
#include "model/kind_schema.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class fMain;

namespace tavex::editing {
class UpDownControl;
}

namespace tavex::editors::lma {

// Positions of the LMA block's entries, from its schema.
namespace lma_entry {
using model::schema::K;
using model::schema::KFirstOf;
inline constexpr auto LMA = model::BlockListKind::LMA;
inline constexpr int kPowerUp = K(LMA, "UCPTpwrUpState"), kComDown = K(LMA, "UCPTcomDnState"),
                     kOnDelay = K(LMA, "UCPTonDelay"), kOffDelay = K(LMA, "UCPToffDelay"),
                     kAutoOff = K(LMA, "UCPTautoOffTime"), kLookUpTab = K(LMA, "UCPTlookUpTab"),
                     kOvrStpState = K(LMA, "UCPTovrStpState"), kDevScene = K(LMA, "UCPTdevScene", 1),
                     kInvert = K(LMA, "SCPTinvrtOut"), kReceiveTimeout = KFirstOf(LMA, 1),
                     kFeedbackDelay = KFirstOf(LMA, 2);
}  // namespace lma_entry

// The lamp actuator panel: one LMA block (CurrentModule, CurrentBlock) on two tab pages. Combos hold
// the codes of the LMA value-table pairs, the time boxes the block's texts. Showing never counts as
// an edit; every handler follows the editing protocol.
class LmaPanel : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPowerCombos = 2;
    static constexpr int kScenes = 5;
    static constexpr int kTimeBoxes = 5;

    // Creates every control on the two pages, which own them; the panel object lives on `page0`.
    LmaPanel(QWidget* page0, QWidget* page1);

    // The panel built on a window, nullptr before its builder ran.
    static LmaPanel* Of(const QWidget* window);

    void SetLmaTabOrder(fMain& window);
    // Fills every control from the shown block; nothing when the selection names no LMA block.
    void ShowLmaTab();

    // Store a box or a pick into the shown block (and the current side of its pair), compare, count
    // and mark. An index out of range does nothing.
    void LmaTimeChanged(int index);
    void LmaPowerStateSelected(int index);
    void LmaDevSceneSelected(int index);
    void LmaOverrideSelected();
    void LmaLogicSelected();

    // Tab 1
    std::array<QComboBox*, kPowerCombos> cbxLMApower{};  // 0 on tab 1, 1 on tab 2
    std::array<QLineEdit*, kPowerCombos> txtLMApower{};  // spare, hidden
    std::array<QLabel*, kPowerCombos> lbltxtLMApower{};
    std::array<QLineEdit*, kTimeBoxes> txtLMAtime{};  // 0 to 2 on tab 1, 3 and 4 on tab 2
    std::array<editing::UpDownControl*, kTimeBoxes> updnLMAtime{};
    std::array<QLabel*, kTimeBoxes> lbltxtLMAtime{};  // form indexes 0, 1, 2, 3 and 6
    std::array<QLabel*, kTimeBoxes> lblLMAtimeUnit{};
    std::array<QComboBox*, kScenes> cbxLMAdevSce{};
    std::array<QLabel*, kScenes> lblDevSce{};
    std::array<QGroupBox*, 2> fraLMAzeiten{};
    QGroupBox* fraLMAdevCtrl = nullptr;
    QLabel* lbltxtHEApwm1 = nullptr;  // "lbltxtHEApwm(1)": no PWM on this panel, kept hidden
    // Tab 2
    QComboBox* cbxLMAoverride = nullptr;
    QLineEdit* txtLMAoverride0 = nullptr;  // "txtLMAoverride(0)", spare, hidden
    QLabel* lbltxtLMAoverride = nullptr;
    QComboBox* cbxLMAlogic = nullptr;
    QLineEdit* txtLMAlogic = nullptr;  // spare, hidden
    QLabel* lblLMAprioLogic = nullptr;
    QFrame* fraLMAinvert0 = nullptr;  // "fraLMAinvert(0)"
    QCheckBox* chkLMAinvertChannel = nullptr;

  private:
    void BuildFirstPage(QWidget* page);
    void BuildSecondPage(QWidget* page);
    QWidget* BuildTimeField(QWidget* parent, int index);
    void Connect();

    void InvertClicked(bool checked);
    void TimeChanged(int index);
    void TimeStepped(int index, int direction);
    void TimeLeft(int index);
    void TakeFocus(QLineEdit* box);

    UnfinishedBoxes unfinished_;
};

}  // namespace tavex::editors::lma

#pragma once
#include <array>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::sba {

// Positions of the entries the sunblind actuator panel edits, for both kinds it serves; the AC
// actuator (SBA) has the drive time detection, the DC actuator (SBD) does not.
namespace sba_entry {
using model::schema::K;
using model::schema::KFirstOf;
inline constexpr auto SBA = model::BlockListKind::SBA;
inline constexpr auto SBD = model::BlockListKind::SBD;
// Both kinds hold these at the same place.
inline constexpr int kSafePos = K(SBA, "UCPTsafePos"), kMaxWindSpd = K(SBA, "UCPTmaxWindSpd"),
                     kWndAlarmSTm = K(SBA, "UCPTwndAlarmSTm"), kWndAlarmRTm = K(SBA, "UCPTwndAlarmRTm"),
                     kFrstAlarmRTm = K(SBA, "UCPTfrstAlarmRTm"), kSafeRstPos = K(SBA, "UCPTsafeRstPos"),
                     kInvert = K(SBA, "SCPTinvrtOut"), kPwrUpState = K(SBA, "UCPTpwrUpState"),
                     kMinTrnRndTm = K(SBA, "UCPTminTrnRndTm");
static_assert(kSafePos == K(SBD, "UCPTsafePos") && kMinTrnRndTm == K(SBD, "UCPTminTrnRndTm") &&
              kPwrUpState == K(SBD, "UCPTpwrUpState") && kInvert == K(SBD, "SCPTinvrtOut"));
inline constexpr int kAutoDrvTime = K(SBA, "UCPTautoDrvTime");
// The drive and lamella times from their first entry on, per kind.
inline constexpr int kUpDrvTimeSba = K(SBA, "UCPTupDrvTime"), kUpDrvTimeSbd = K(SBD, "UCPTupDrvTime");
inline constexpr int kReceiveSba = K(SBA, "SCPTmaxRcvTime"), kReceiveSbd = KFirstOf(SBD, 1);
inline constexpr int kFeedbackSba = K(SBA, "UCPTfbDelay"), kFeedbackSbd = KFirstOf(SBD, 2);
}  // namespace sba_entry

// The sunblind actuator panel: one SBA or SBD block on two tab pages. Three position combos, the
// drive and lamella times, the alarm settings and the inversion.
class SbaPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 102;  // box indexes as the form numbers them
    static constexpr int kLabels = 44;

    SbaPanel(PanelHost& host, QWidget* page0, QWidget* page1);
    static SbaPanel* Create(PanelHost& host);
    static SbaPanel* Of(const QWidget* window) { return FindPanel<SbaPanel>(window); }

    std::array<QComboBox*, 3> cbxSBApower{};  // safe, power-up, after end of alarm
    QComboBox* cbxSBAautoDrv = nullptr;
    QCheckBox* chkSBAinvert = nullptr;
    std::array<QLineEdit*, kBoxes> txtSBA{};  // 0-3, 10-12, 20-23, 30-33, 40-42; 93-95, 100, 101 spare
    std::array<widgets::UpDownControl*, kBoxes> updnSBA{};
    std::array<QLabel*, kLabels> lblSBA{};
    std::array<QGroupBox*, 6> fraSBAset{};

  private:
    void BuildFirstPage(QWidget* page);
    void BuildSecondPage(QWidget* page);
    QWidget* BuildBox(QWidget* parent, int index, int width = 64);
    void AddRow(QGridLayout* grid, int row, QWidget* parent, int box, int caption, const QString& unit);
    void BindFields();

    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;
};

}  // namespace tavex::editors::sba

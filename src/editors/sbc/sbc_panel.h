#pragma once
#include <array>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::sbc {

// Positions of the SBC block's entries, from its schema.
namespace sbc_entry {
using model::schema::K;
inline constexpr auto SBC = model::BlockListKind::SBC;
inline constexpr int kVisorPos = K(SBC, "UCPTvisorPos"), kHeatPos = K(SBC, "UCPTheatPos"),
                     kVisorLux = K(SBC, "UCPTvisorLux"), kHeatTemp = K(SBC, "UCPTheatTemp"),
                     kAutoSetTm = K(SBC, "UCPTautoSetTm"), kAutoRstTm = K(SBC, "UCPTautoRstTm"),
                     kAutoActTm = K(SBC, "UCPTautoActTm"), kOvrStpState = K(SBC, "UCPTovrStpState"),
                     kDevScene = K(SBC, "UCPTdevScene", 1);
}  // namespace sbc_entry

// The sunblind controller panel: the automatic's limits and times, its three positions (the last one
// with "Automatic") and the five device scenes, on one tab page.
class SbcPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kRows = 3;
    static constexpr int kScenes = 5;
    static constexpr int kBoxes = 101;  // box indexes as the form numbers them
    static constexpr int kLabels = 34;

    SbcPanel(PanelHost& host, QWidget* page0);
    static SbcPanel* Create(PanelHost& host);
    static SbcPanel* Of(const QWidget* window) { return FindPanel<SbcPanel>(window); }

    std::array<QComboBox*, kRows> cbxSBCsafety{};  // visor, heat, after end of group control
    std::array<QComboBox*, kScenes> cbxSBCdevSce{};
    std::array<QLineEdit*, kBoxes> txtSBC{};  // 0-4, 10-15, 20-29; 5-7 and 100 spare
    std::array<widgets::UpDownControl*, kBoxes> updnSBC{};
    std::array<QLabel*, kLabels> lblSBC{};  // (29) is lblTxtSBCunit(29)
    QGroupBox* fraSBCalarmSetting = nullptr;
    QGroupBox* fraSBCtimeAuto = nullptr;
    QGroupBox* fraSBCsafety = nullptr;
    QGroupBox* fraSBCscene = nullptr;

  private:
    QWidget* BuildBox(QWidget* parent, int index, int width = 64);
    void AddLimitRow(QGridLayout* grid, int row, int box, int caption, const QString& unit);
    void AddTimeRow(QGridLayout* grid, int row, QWidget* parent, int box, int caption, const QString& unit);
    void AddPositionRow(QGridLayout* grid, int row, QWidget* parent, QComboBox*& combo,
                        const QString& comboName, int firstBox, int caption, bool twoLines);
    void BindFields();

    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;
};

}  // namespace tavex::editors::sbc

#pragma once
#include <array>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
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

// The lamp actuator panel: one LMA block on two tab pages. Combos hold the codes of the LMA
// value-table pairs, the time boxes the block's texts.
class LmaPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kPowerCombos = 2;
    static constexpr int kScenes = 5;
    static constexpr int kTimeBoxes = 5;

    // Creates every control on the two pages, which own them; the panel object lives on `page0`.
    LmaPanel(PanelHost& host, QWidget* page0, QWidget* page1);
    // The panel on the window's two LMA pages; nullptr when the window has no such pages.
    static LmaPanel* Create(PanelHost& host);
    // The panel built on a window, nullptr before its builder ran.
    static LmaPanel* Of(const QWidget* window) { return FindPanel<LmaPanel>(window); }

    // Tab 1
    std::array<QComboBox*, kPowerCombos> cbxLMApower{};  // 0 on tab 1, 1 on tab 2
    std::array<QLineEdit*, kPowerCombos> txtLMApower{};  // spare, hidden
    std::array<QLabel*, kPowerCombos> lbltxtLMApower{};
    std::array<QLineEdit*, kTimeBoxes> txtLMAtime{};  // 0 to 2 on tab 1, 3 and 4 on tab 2
    std::array<widgets::UpDownControl*, kTimeBoxes> updnLMAtime{};
    std::array<QLabel*, kTimeBoxes> lbltxtLMAtime{};  // form indexes 0, 1, 2, 3 and 6
    std::array<QLabel*, kTimeBoxes> lblLMAtimeUnit{};
    std::array<QComboBox*, kScenes> cbxLMAdevSce{};
    std::array<QLabel*, kScenes> lblDevSce{};
    std::array<QGroupBox*, 2> fraLMAzeiten{};
    QGroupBox* fraLMAdevCtrl = nullptr;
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
    void BindFields();

    void SetTabOrder(PanelHost& host) override;
    // The language's captions are in place: the second page's boxes line up in one column.
    void PrepareKind(const QString& kind) override;
    void ShowExtras() override;

    QGridLayout* monitoringGrid_ = nullptr;  // in the monitoring frame
    QGridLayout* restGrid_ = nullptr;        // below it, on the page
};

}  // namespace tavex::editors::lma

#pragma once
#include <array>
#include <optional>
#include <string>

#include "editors/fields/panel_base.h"
#include "editors/lmd/dimmer_kinds.h"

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

namespace tavex::editors::lmd {

// The panel that the 1-10 V dimmer (LMD), the heating actuator (HEA), the universal dimmer (DIU) and
// the DALI output (LDA) share, on two tab pages. Each control is bound once; the entry it edits
// follows the kind of the block shown, and a control the kind has no entry for keeps what it held
// (the kind's set-up hides it).
class DimmerPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 82;  // txtLMD form indexes 0 .. 81
    static constexpr int kScenes = 5;
    // The txtLMD boxes the panel has, by form index.
    static constexpr std::array kBoxIndexes{0, 1, 10, 11, 12, 30, 31, 40, 41, 42, 43, 50, 60, 61, 80};

    DimmerPanel(PanelHost& host, QWidget* page0, QWidget* page1);
    static DimmerPanel* Create(PanelHost& host);
    static DimmerPanel* Of(const QWidget* window) { return FindPanel<DimmerPanel>(window); }

    // Text boxes and up/down controls by form index (nullptr where the form has none).
    std::array<QLineEdit*, kBoxes> txtLMD{};
    std::array<widgets::UpDownControl*, kBoxes> updnLMD{};
    std::array<QLabel*, kBoxes> lblLMD{};
    std::array<QGroupBox*, 13> fraLMD{};  // 1 .. 12; fraLMD(0) is the window's frame
    std::array<QComboBox*, 2> cbxLMDpower{};
    std::array<QComboBox*, kScenes> cbxLMDdevSce{};
    std::array<QLineEdit*, kScenes> txtLMDsce{};
    std::array<widgets::UpDownControl*, kScenes> updnLMDsce{};
    QComboBox* cbxLMDoverride = nullptr;
    std::array<QComboBox*, 2> cbxLMDLogic{};
    // Heating actuator
    QGroupBox* fraHEApwmPeriod = nullptr;
    QLabel* lbltxtHEApwm1 = nullptr;  // "lbltxtHEApwm(1)"
    QLineEdit* txtHEApwm = nullptr;
    widgets::UpDownControl* updnHEApwm = nullptr;
    QGroupBox* fraHEAinvert1 = nullptr;  // "fraHEAinvert(1)"
    QCheckBox* chkHEAinvert = nullptr;
    std::array<QLabel*, 2> lblHEA{};
    QGroupBox* fraHEAnvType0 = nullptr;           // "fraHEAnvType(0)"
    std::array<QRadioButton*, 2> optHEAnvType{};  // 0 "Switch (95)", 1 "LevPercent (81)"
    QLineEdit* txtHEAnvType0 = nullptr;           // "txtHEAnvType(0)"
    // DALI output
    std::array<QRadioButton*, 2> optLDAnvType{};  // 0 "Switch (95)", 1 "State (83)"

    // The kind of the block shown; nullopt before the first show.
    std::optional<BlockListKind> ShownKind() const;

  private:
    void BuildFirstPage(QWidget* page);
    void BuildSecondPage(QWidget* page);
    QWidget* BuildBox(QWidget* parent, int index);
    void BindFields();
    void BindStateRows();
    void BindNumberBoxes();
    void BindTypeOptions();

    void SetTabOrder(PanelHost& host) override;
    void PrepareKind(const QString& kind) override;
    void ShowExtras() override;
    void CheckLimits(bool lock);

    // The stored text of a number box, or nullopt after the one error message.
    std::optional<std::string> ComposeTime(int index, const QString& boxText, bool oneDecimal);
    std::optional<std::string> ComposeLimit(int index, const QString& boxText);
    std::optional<std::string> ComposeState(QLineEdit* box, const QString& boxText);
    bool DeviceIsNumber(const model::CpEntry& entry) const;
    void ReportInputError(bool overflow) const;
};

}  // namespace tavex::editors::lmd

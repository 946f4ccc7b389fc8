#pragma once
#include <array>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::occ {

namespace occ_entry {
using model::schema::K;
inline constexpr auto OCC = model::BlockListKind::OCC;
inline constexpr int kMapInput = K(OCC, "UCPTmapInput"), kFirstCommand = K(OCC, "UCPTstOccCmd", 1),
                     kSecondCommand = K(OCC, "UCPTndOccCmd", 1), kSwiTog = K(OCC, "UCPTswiTog"),
                     kHeartbeat = K(OCC, "SCPTmaxSendTime"), kDefault = K(OCC, "UCPTdefltBhvOcc");
}  // namespace occ_entry

// The occupancy panel: for each of the eight inputs whether it is active, push button or switch, and
// its two occupancy commands; for the block its default behaviour and heartbeat time.
class OccPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kInputs = 8;

    OccPanel(PanelHost& host, QWidget* page);
    static OccPanel* Create(PanelHost& host);
    static OccPanel* Of(const QWidget* window) { return FindPanel<OccPanel>(window); }

    QGroupBox* fraOCC1 = nullptr;         // "fraOCC(1)", the settings
    std::array<QLabel*, 4> lblOCChead{};  // "lblOCC(1)" to "lblOCC(4)", column heads
    std::array<QFrame*, kInputs> fraOCCswiTog{};
    std::array<QCheckBox*, kInputs> chkOCCmapInput{};
    std::array<QComboBox*, kInputs> cbxOCCpshCmd{};
    std::array<QComboBox*, kInputs> cbxOCCdrpCmd{};
    std::array<QRadioButton*, 2 * kInputs> optOCCswiTog{};  // 2i push button, 2i + 1 switch
    QLabel* lblOCC10 = nullptr;
    QComboBox* cbxOCCdfltBhv = nullptr;
    QLabel* lblOCC11 = nullptr;
    QLineEdit* txtOCCtime = nullptr;
    widgets::UpDownControl* updnOCCtime = nullptr;
    QLabel* lblOCC12 = nullptr;
    // The working texts of the map and the switch flags, kept hidden.
    std::array<QLineEdit*, 2> txtOCC{};  // "txtOCC(1)", "txtOCC(2)"
    std::array<QLabel*, 2> lblOCCmapInput{};

  private:
    QScrollArea* rowsArea_ = nullptr;  // the eight input rows
    void BuildSettings(QWidget* page);
    void BuildBlockRows(QWidget* page);
    void BindFields();
    void SetTabOrder(PanelHost& host) override;
    // The language's captions are in place: the headings and the row controls share column widths.
    void PrepareKind(const QString& kind) override;
    // After the lists are filled: the selectors as wide as their longest entry.
    void FitCommandColumn();
    void ShowExtras() override;
    void ShowWorkingTexts();
};

}  // namespace tavex::editors::occ

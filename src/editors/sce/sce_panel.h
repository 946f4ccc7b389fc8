#pragma once
#include <array>

#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::sce {

namespace sce_entry {
inline constexpr auto SCE = model::BlockListKind::SCE;
inline constexpr int kInputScene = model::schema::K(SCE, "UCPTinToScn", 1);  // inputs A to H from here
inline constexpr int kSaveTime = model::schema::K(SCE, "UCPTlrnDly");
}  // namespace sce_entry

// The scene input panel: for each of the module's eight inputs whether it sends a scene and which
// one (1 to 255), and the time after which a scene is saved (0 to 10 s in tenths).
class ScePanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kInputs = 8;
    static constexpr int kSaveBox = 8;  // txtSCE(8)

    ScePanel(PanelHost& host, QWidget* page);
    static ScePanel* Create(PanelHost& host);
    static ScePanel* Of(const QWidget* window) { return FindPanel<ScePanel>(window); }

    std::array<QFrame*, kInputs> fraSCErow{};  // "fraSCE(1)" to "fraSCE(8)"
    std::array<QCheckBox*, kInputs> chkSCEinToScene{};
    std::array<QLineEdit*, kInputs + 1> txtSCE{};  // 0 to 7 the inputs, 8 the save time
    widgets::UpDownControl* updnSCE8 = nullptr;    // "updnSCE(8)"
    QLabel* lblSCE10 = nullptr;                    // column heads "lblSCE(10)", "lblSCE(11)"
    QLabel* lblSCE11 = nullptr;
    QGroupBox* fraSCE9 = nullptr;  // the save time's frame
    QLabel* lblSCE8 = nullptr;     // its caption
    QLabel* lblSCE9 = nullptr;     // its unit

  private:
    void BuildInputRows(QWidget* page);
    void BuildSaveTime(QWidget* page);
    void BindFields();
    void SetTabOrder(PanelHost& host) override;
};

}  // namespace tavex::editors::sce

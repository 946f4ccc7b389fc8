#pragma once
#include <array>

#include "editors/fields/panel_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::inline fields {
class NumberField;
}

namespace tavex::editors::dvc {

// The device control panel: the scene mapping of the device block (five rows) and its three
// times, all entries of Device. It lives on the single tab page of the DVC panel container.
class DvcPanel : public PanelBase {
    Q_OBJECT
  public:
    static constexpr int kSceneRows = 5;
    static constexpr int kTimeBoxes = 3;

    // Creates every control of the panel on `page`, which owns them and the panel object.
    DvcPanel(PanelHost& host, QWidget* page);
    // The panel on the window's DVC page; nullptr when the window has no such page.
    static DvcPanel* Create(PanelHost& host);
    // The panel built on a window, nullptr before its builder ran.
    static DvcPanel* Of(const QWidget* window) { return FindPanel<DvcPanel>(window); }

    // The controls, by their names on the page ("txtDVCsce(0)", ...).
    std::array<QLineEdit*, kSceneRows> txtDVCsce{};
    std::array<QCheckBox*, kSceneRows> chkDVCsceActive{};
    std::array<QLabel*, 3 * kSceneRows> lblDVC_devOcc{};  // per row: state word, "or scene no.", scene
    std::array<QLineEdit*, kTimeBoxes> txtDVCtime{};
    std::array<widgets::UpDownControl*, kTimeBoxes> updnDVC{};
    std::array<QLabel*, 3> lbltxtDVC{};    // index 3 to 5 of the form, here 0 to 2
    std::array<QLabel*, 3> lblTimeUnit{};  // index 3 to 5 of the form, here 0 to 2
    QGroupBox* fraDVCtest = nullptr;
    QGroupBox* fraDVCtimes = nullptr;
    QLabel* lblScene1 = nullptr;  // "lblScene(1)", the column head of the check boxes

  private:
    void BuildSceneRows(QWidget* page);
    void BuildTimes(QWidget* page);
    void BindFields();

    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;

    // A row's check box switches the row between a scene number (from 1) and 0, not active.
    void SceneActiveClicked(int row, bool checked);
    void SetRowLabelsEnabled(int row, bool enabled);

    std::array<NumberField*, kSceneRows> sceneFields_{};
};

}  // namespace tavex::editors::dvc

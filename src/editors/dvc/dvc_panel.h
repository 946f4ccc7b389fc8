#pragma once
#include <QObject>
#include <array>

#include "editors/fields/number_box.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class fMain;

namespace tavex::editing {
class UpDownControl;
}

namespace tavex::editors::dvc {

// The device control panel: the scene mapping of the device block (five rows) and its three
// times, all entries of Device. It lives on the single tab page of the DVC panel container and
// changes the model only through its handlers; showing never counts as an edit.
class DvcPanel : public QObject {
    Q_OBJECT
  public:
    static constexpr int kSceneRows = 5;
    static constexpr int kTimeBoxes = 3;

    // Creates every control of the panel on `page`, which owns them and the panel object.
    explicit DvcPanel(QWidget* page);

    // The panel built on a window, nullptr before its builder ran.
    static DvcPanel* Of(const QWidget* window);

    // Tab order: the tab strip, the three time boxes, then the device tree.
    void SetDvcTabOrder(fMain& window);
    // Fills every control from Device, each written while disabled.
    void ShowDvcTab();

    // Stores time box `index` into its entry of Device, compares, counts and marks the box. Any
    // other index does nothing.
    void UpDnProcessDVC(int index);

    // The controls, by their names on the page ("txtDVCsce(0)", ...).
    std::array<QLineEdit*, kSceneRows> txtDVCsce{};
    std::array<QCheckBox*, kSceneRows> chkDVCsceActive{};
    std::array<QLabel*, 3 * kSceneRows> lblDVC_devOcc{};  // per row: state word, "or scene no.", scene
    std::array<QLineEdit*, kTimeBoxes> txtDVCtime{};
    std::array<editing::UpDownControl*, kTimeBoxes> updnDVC{};
    std::array<QLabel*, 3> lbltxtDVC{};    // index 3 to 5 of the form, here 0 to 2
    std::array<QLabel*, 3> lblTimeUnit{};  // index 3 to 5 of the form, here 0 to 2
    QGroupBox* fraDVCtest = nullptr;
    QGroupBox* fraDVCtimes = nullptr;
    QLabel* lblScene1 = nullptr;  // "lblScene(1)", the column head of the check boxes

  private:
    void BuildSceneRows(QWidget* page);
    void BuildTimes(QWidget* page);
    void Connect();

    void SceneActiveClicked(int row, bool checked);
    void SceneChanged(int row);
    void SceneLeft(int row);
    void TimeChanged(int index);
    void TimeStepped(int index, int direction);
    void TimeLeft(int index);

    // Compares MapToScene(row) with its device text and marks the row's box and first two labels.
    void TrackScene(int row);
    void SetRowLabelsEnabled(int row, bool enabled);
    void TakeFocus(QLineEdit* box);

    UnfinishedBoxes unfinished_;
    // Whether a time box was typed into or stepped since the panel was shown: only then does leaving
    // it store its text again, so a shown value such as 2.5 (shown as 2) is never rewritten.
    std::array<bool, kTimeBoxes> timeEdited_{};
};

}  // namespace tavex::editors::dvc

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editors/fields/panel_base.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavex::lns {
class AppDevice;
}

namespace tavex::editors::nod {

// The node panel: what LNS knows about the opened device as a node, read anew on every fill and
// never written back. Nothing here counts as a change.
class NodPanel : public PanelBase {
    Q_OBJECT
  public:
    NodPanel(PanelHost& host, QWidget* page);
    static NodPanel* Create(PanelHost& host);
    static NodPanel* Of(const QWidget* window) { return FindPanel<NodPanel>(window); }

    // Fills every label from CurrentAppDevice; a failing read is reported and the fill goes on.
    void ShowNodTab();

    // Caption labels 0 to 10, 12, 14, 17 and value labels 11, 13, 15, 16, 20 to 30; the others
    // stay nullptr.
    std::array<QLabel*, 31> lblNOD{};
    QLabel* lblNODcommissioned = nullptr;
    QCheckBox* chkNODcommissioned = nullptr;
    QFrame* fraNODlocHexAscii = nullptr;
    std::array<QRadioButton*, 2> optNODhexAscii{};
    QPushButton* cmdNODdetailInfo = nullptr;
    QLabel* lblNODobject = nullptr;
    std::array<QLineEdit*, 11> txtNOD{};

  private:
    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;
    void OnHexAsciiClicked(int index);
    // The location in the view of the selected option; "(no information)" when there is none.
    void ShowLocation();

    // Runs one step of the fill; a failure shows its message box and gives false.
    bool Step(const std::function<void()>& step);
    // The opened device, asked for anew by every read: a step may find it gone behind the panel.
    lns::AppDevice& Device() const;
    // The reachability line and whether the device is reachable (outcome 6).
    bool ShowReachability();

    std::string deviceName_;   // read once at the start of a fill, for the messages
    std::string locationHex_;  // as LNS gave it
};

}  // namespace tavex::editors::nod

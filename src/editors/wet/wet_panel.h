#pragma once
#include "editors/fields/panel_base.h"
#include "model/kind_schema.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tavex::widgets {
class UpDownControl;
}

namespace tavex::editors::wet {

namespace wet_entry {
inline constexpr int kReceiveTimeout = model::schema::KOwnFirst(model::BlockListKind::WET);
}  // namespace wet_entry

// The weather panel: the receive timeout of the device's one weather block, which serves every
// sunblind output, in whole seconds.
class WetPanel : public PanelBase {
    Q_OBJECT
  public:
    WetPanel(PanelHost& host, QWidget* page);
    static WetPanel* Create(PanelHost& host);
    static WetPanel* Of(const QWidget* window) { return FindPanel<WetPanel>(window); }

    QLabel* lblWET = nullptr;  // panel heading
    QLabel* lblWETcp = nullptr;
    QLineEdit* txtWET = nullptr;
    widgets::UpDownControl* updnWET = nullptr;
    QLabel* lblWETtime = nullptr;
    QLabel* lblWETinfoText = nullptr;

  private:
    void SetTabOrder(PanelHost& host) override;
    void ShowExtras() override;
};

}  // namespace tavex::editors::wet

#pragma once
#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "model/model_state.h"
#include "service/module_exchange_grid.h"
#include "service/service_state.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavex::service::dialogs {

// The module exchange dialog: the configured types per slot, the detected types per position and
// the grid in which slots are assigned to positions. Save writes the chosen order to the device
// (SendModuleChange) and closes the dialog, whatever the outcome; Cancel sends nothing.
class dlgModulTausch : public QDialog {
    Q_OBJECT
  public:
    // pictures gives the picture of a module role (100 the base module, 100 + type), or a null one.
    // `s` holds the detected modules and the orders; `m` is the device context of the opened device;
    // `language` gives the captions and messages. All three outlive the dialog.
    dlgModulTausch(ServiceState& s, model::ModelState& m, language::LanguageState& language,
                   std::function<QPixmap(int role)> pictures = {}, QWidget* parent = nullptr);

    std::array<QCheckBox*, ModuleExchangeGrid::kBoxes> chkSlot{};
    std::array<QLabel*, 4> lblModulGesteckt{};
    std::array<QLabel*, 4> lblModultypXIF{};
    std::array<QLabel*, 4> imgModul{};
    QLineEdit* txtChangeString = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    const ModuleExchangeGrid& Grid() const { return grid_; }

    void chkSlot_Click(int box);
    void cmdClearAll_Click();
    void cmdOK_Click();

  private:
    void ShowGrid();
    void MarkPluggedModules();

    ServiceState& s_;
    model::ModelState& m_;
    language::LanguageState& language_;
    const language::LanguageTexts texts_;
    ModuleExchangeGrid grid_;
};

}  // namespace tavex::service::dialogs

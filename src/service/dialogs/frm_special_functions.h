#pragma once
#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <string>

#include "language/language_state.h"
#include "model/model_state.h"
#include "service/service_state.h"

class QPushButton;

namespace tavex::service::dialogs {

// What the service menu needs of the main window.
struct ServiceMenuContext {
    // The state of the opened device as read when it was opened (4: configured online).
    std::function<int()> DeviceStateCode;
    std::string DeviceName;
    // Module pictures for the exchange dialog (role 100 + type).
    std::function<QPixmap(int role)> ModulePicture;
    // Opens the firmware download dialog modally; unset while there is none, and the button stays
    // disabled.
    std::function<void(QWidget* parent)> OpenDownload;
    // Brings an open download dialog forward; false when none is open.
    std::function<bool()> RaiseOpenDownload;
    // Shows a dialog modally; tests replace it.
    std::function<void(QDialog& dialog)> ShowModal = [](QDialog& dialog) { dialog.exec(); };
};

// The service menu: firmware information, module exchange, firmware download and close. The menu
// stands behind the password prompt, so its download button asks again only when the service is
// locked. The exchange and download buttons act only for a configured online device and while no
// service procedure runs; with a download dialog open, the download button brings that one forward
// and the menu gives way to it.
class frmSpecialFunctions : public QDialog {
    Q_OBJECT
  public:
    // `s` and `m` are what the service functions read and change: the service state and the device
    // context of the opened device; `language` gives the texts. All three outlive the menu.
    frmSpecialFunctions(ServiceState& s, model::ModelState& m, language::LanguageState& language,
                        ServiceMenuContext context, QWidget* parent = nullptr);

    // 0 firmware information, 1 module exchange, 2 firmware download, 3 close.
    std::array<QPushButton*, 4> cmdSpecialFunctions{};
    void cmdSpecialFunctions_Click(int index);

  private:
    ServiceState& s_;
    model::ModelState& m_;
    language::LanguageState& language_;
    ServiceMenuContext context_;
};

}  // namespace tavex::service::dialogs

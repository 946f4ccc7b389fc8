#pragma once
#include <QDialog>

class QLineEdit;

#include "language/language_state.h"
#include "service/service_state.h"

namespace tavex::service::dialogs {

// The password prompt before the firmware download. ServiceUnlocked is false from its load until
// the service password has been entered; the text is checked exactly as typed and never shown,
// logged or kept.
class frmDownloadPassword : public QDialog {
    Q_OBJECT
  public:
    // `s` holds ServiceUnlocked; `language` gives the captions. Both outlive the prompt.
    frmDownloadPassword(ServiceState& s, language::LanguageState& language, QWidget* parent = nullptr);

    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtUserName = nullptr;

    // OK: unlocks with the right password; otherwise the refusal box, and the entry is selected for
    // a new try.
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    void reject() override;

  private:
    ServiceState& s_;
    language::LanguageState& language_;
};

// Shows the prompt modally; true when the password was entered. On top of other windows when
// topmost.
bool AskServicePassword(ServiceState& s, language::LanguageState& language, QWidget* parent, bool topmost);

}  // namespace tavex::service::dialogs

#pragma once
#include <QDialog>
#include <string>

#include "plugin/registration/registration_context.h"
#include "plugin/registration/select_apps.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavex::plugin::registration::ui {

// The application selection window of the register command: offered, chosen and registered
// applications, the module summary of the entry clicked last, Apply, and Cancel (Esc, the close
// box), which leaves without changing anything.
class frmSelectApps : public QDialog {
  public:
    // Loads the lists (errors of the load pass to the caller).
    explicit frmSelectApps(const RegistrationContext& states, QWidget* parent = nullptr);

    SelectApps& Selection() { return model_; }
    // Applies a scripted answer: the named entries are chosen, then Apply is pressed; "cancel"
    // cancels. Names not offered are reported on stderr and skipped.
    void Answer(const std::string& script);

    QListWidget* lstAvailable = nullptr;
    QListWidget* lstSelected = nullptr;
    QListWidget* lstInserted = nullptr;
    QPushButton* cmdAddOne = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QPushButton* cmdRemoveOne = nullptr;
    QPushButton* cmdRemoveAll = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblModuleInfo = nullptr;
    QLabel* lblApplications[3] = {};

  private:
    void Refresh();
    void SetTexts();
    // Widens what the texts of the language need, and the window with it.
    void FitTexts();

    const language::LanguageState& language_;
    SelectApps model_;
    QGroupBox* frame_ = nullptr;
};

// Command 50's window: loads it, shows it modally above every window and returns true when the
// user applied (the command table then holds the registered and chosen applications), false when
// the user cancelled. On the offscreen platform nobody can click: the answer comes from
// TAVEX_SELECT_APPS (template names separated by "," or ";", or "cancel"); unset cancels.
bool RunSelectApps(const RegistrationContext& states);

}  // namespace tavex::plugin::registration::ui

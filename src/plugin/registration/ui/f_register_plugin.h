#pragma once
#include <QDialog>
#include <string>

#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/registration_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tavex::plugin::registration::ui {

// The texts of the stored language for the registration window, before any box can appear: the
// language table, the stored choice and its library, or, after the German fallback's boxes, the
// German library. False when the user would not go on in German.
bool LoadRegisterFormLanguage(language::LanguageState& language);

// The registration window of a stand-alone start: register the plug-in, or deregister it in the
// mode chosen (minimal, complete, exhaustive), or leave. Its texts are those UiText holds, loaded by
// LoadRegisterFormLanguage.
class fRegisterPlugIn : public QDialog {
  public:
    explicit fRegisterPlugIn(const RegistrationContext& states, QWidget* parent = nullptr);

    void cmdRegister_Click();
    void cmdDeregister_Click();
    void cmdExit_Click();

    // What the window did: nothing (Exit), or the outcome of its registration or deregistration.
    bool Acted() const { return acted_; }
    RegistrationOutcome Outcome() const { return outcome_; }

    QPushButton* cmdRegister = nullptr;
    QPushButton* cmdDeregister = nullptr;
    QPushButton* cmdExit = nullptr;
    QComboBox* cmbDeregMode = nullptr;
    QGroupBox* frmDeregister = nullptr;
    QLabel* lblKontakt = nullptr;

  private:
    void SetRegisterFormTexts();
    void FitTexts();
    void EnableButtons(bool enabled);
    template <class Action>
    void Run(Action&& action);

    RegistrationContext states_;
    bool acted_ = false;
    RegistrationOutcome outcome_ = RegistrationOutcome::UpToDate;
};

// Shows the registration window until it closes and returns the exit code of the program. On the
// offscreen platform the button comes from TAVEX_REGISTER_WINDOW: "register", "deregister" (the
// mode shown), "deregister:N" (list entry N: exactly 0 minimal, 1 complete or 2 exhaustive) or
// "exit"; unset is "exit". Any other answer that begins with "deregister" changes nothing and ends
// with 2.
int RunRegistrationWindow(const RegistrationContext& states);

}  // namespace tavex::plugin::registration::ui

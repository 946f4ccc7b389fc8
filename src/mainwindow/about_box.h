#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "language/language_state.h"

class QLabel;
class QPushButton;
class QWidget;

namespace tavex::mainwindow {

// Where the system-information program is configured: an absolute path in this value under the
// application key. No value, no button.
inline constexpr const char* kSysInfoProgramValue = "SysInfoProgram";
std::string SysInfoProgram();

// The About box: the program's version and build, the language library in use and its version, a
// description and the maker's notice. Its texts come from a new language object of the current
// language, which becomes the shared one.
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    // `language` outlives the box; its language object is replaced.
    explicit frmAbout(language::LanguageState& language, QWidget* parent = nullptr);

    // Starts the configured system-information program by its path, with no arguments and no shell.
    // A program that is not configured, not an absolute path to an executable file, or does not start
    // is reported with text 1304; false then.
    bool StartSysInfo();

    QWidget* pbfrmAboutIcon;
    QLabel* imgAboutIcon;
    QLabel* lblTitle;
    std::array<QLabel*, 4> lblVersion;
    std::array<QLabel*, 4> lblLanguageInfo;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

  private:
    language::LanguageState& language_;

    void BuildControls();
    void ApplyAboutTexts();
    void CentreOnScreen();
};

// Shows the About box modally over the window.
void ShowAboutBox(language::LanguageState& language, QWidget* parent);

}  // namespace tavex::mainwindow

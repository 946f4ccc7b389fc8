/*
 * Runs the window in which the user registers the plug-in, deregisters it or leaves, and turns the
 * result into the program's exit code. RunRegistrationWindow loads the language first, because the
 * window's constructor reads its captions from it and fits the controls to them. Both actions go
 * through Run, which locks the buttons, stores the outcome and closes the window. On the offscreen
 * platform the same click handlers are called directly, picked by an environment variable, so both
 * ways end in the same acted and outcome state.
 */
#include "plugin/registration/ui/f_register_plugin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "language/init_language.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "language/ui_text.h"
#include "platform/com/automation_error.h"
#include "platform/lns/lns_error.h"
#include "platform/ui/ui_services.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/ui/twips_form.h"

namespace tavex::plugin::registration::ui {

namespace {

// The pointer casts give null on a mismatch, so each type is tried in turn and what() serves any
// other exception.
std::string Describe(const std::exception& e) {
    if (auto* a = dynamic_cast<const com::AutomationError*>(&e)) return a->Description();
    if (auto* l = dynamic_cast<const lns::LnsError*>(&e)) return l->Description();
    return e.what();
}

}  // namespace

bool LoadRegisterFormLanguage(language::LanguageState& language) {
    try {
        language::ReadLanguagesIni(language);
    } catch (const std::exception& e) {
        // Without a table the stored choice names no library; the German fallback still serves.
        std::cerr << "KRB_TAVEX: the language table cannot be read: " << e.what() << '\n';
    }
    // The stored code must be read before InitLanguage, which works on the same language state.
    // The calls from here on stand outside the try block, so an exception from them reaches the
    // caller.
    language::ReadUiLanguageCode(language);
    // On a refusal the function ends before any texts are loaded, so no window should be built
    // after false.
    if (!language::InitLanguage(language)) return false;
    language::LoadUiTextsOrReport(language);
    return true;
}

// The captions and list entries are set before FitTexts, which measures them. Controls get this
// dialog or the group box as parent, so Qt deletes them with the window, and those in the box are
// placed relative to its corner.
fRegisterPlugIn::fRegisterPlugIn(const RegistrationContext& states, QWidget* parent)
    : QDialog(parent), states_(states) {
    SetUpFixedDialog(*this, "fRegisterPlugIn", 6330, 3825);
    setStyleSheet("QDialog, QGroupBox, QLabel { background: white; }");

    auto* logoHalvorn = new QLabel(QStringLiteral("Halvornwerk"), this);
    logoHalvorn->setObjectName("imgLogoHalvorn");
    logoHalvorn->setGeometry(Twips(240, 240, 3495, 540));
    logoHalvorn->setStyleSheet("font-size: 20pt; font-weight: bold; color: #404040;");
    auto* logoTavex = new QLabel(QStringLiteral("tavex QZ"), this);
    logoTavex->setObjectName("imgLogoTavex");
    logoTavex->setGeometry(Twips(1080, 960, 1815, 975));
    logoTavex->setStyleSheet("font-size: 16pt; font-style: italic; color: #8CD000;");

    cmdRegister = Placed<QPushButton>(this, 4305, 360, 1692, 492);
    frmDeregister = Placed<QGroupBox>(this, 4080, 960, 2175, 1455);
    cmdDeregister = Placed<QPushButton>(frmDeregister, 210, 240, 1692, 492);
    cmbDeregMode = new QComboBox(frmDeregister);
    // Wider than designed, so that "Exhaustive Mode" is not cut.
    cmbDeregMode->setGeometry(Twips(120, 960, 1935, 315));
    cmdExit = Placed<QPushButton>(this, 4320, 2640, 1692, 492);
    lblKontakt = new QLabel(this);
    lblKontakt->setTextFormat(Qt::PlainText);
    lblKontakt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblKontakt->setGeometry(Twips(120, 2040, 3960, 1695));
    lblKontakt->setText(
        QStringLiteral("Halvornwerk\nmailto: support@halvornwerk.example\nfon: +49 000 0000-100\n"
                       "mailto: info@halvornwerk.example\nfon: +49 000 0000-0"));

    setWindowTitle(Q(std::string("Halvornwerk ") + kPlugInName + "  (V " + kPlugInVersion + ")"));
    SetRegisterFormTexts();
    // The order of the entries matters, since cmdDeregister_Click derives the mode from the index:
    // 1120 gives -1, 1121 gives 0 and 1122 gives 1. The preselected index 1 therefore means mode
    // 0.
    for (int text : {1120, 1121, 1122}) cmbDeregMode->addItem(Q(RegistrationText(states_.Language, text)));
    cmbDeregMode->setCurrentIndex(1);
    FitTexts();

    connect(cmdRegister, &QPushButton::clicked, this, [this] { cmdRegister_Click(); });
    connect(cmdDeregister, &QPushButton::clicked, this, [this] { cmdDeregister_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void fRegisterPlugIn::SetRegisterFormTexts() {
    cmdRegister->setText(Q(RegistrationText(states_.Language, 1100)));
    cmdDeregister->setText(Q(RegistrationText(states_.Language, 1101)));
    cmdExit->setText(Q(RegistrationText(states_.Language, 1102)));
}

// Measures the four controls first and then widens them all by the largest shortage, so the column
// stays even. Shortages of 0, 12, 0 and 5 widen each control, the group box and the window by 12.
void fRegisterPlugIn::FitTexts() {
    // The buttons' column grows to the widest caption (the German ones are longer than the design's
    // English), and the window with it, so that the logos and contact lines keep their places.
    int extra = 0;
    for (QWidget* control : {static_cast<QWidget*>(cmdRegister), static_cast<QWidget*>(cmdDeregister),
                             static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(cmbDeregMode)}) {
        FitHeight(*control);
        extra = std::max(extra, MissingWidth(*control));
    }
    if (extra == 0) return;
    for (QWidget* control : {static_cast<QWidget*>(cmdRegister), static_cast<QWidget*>(cmdDeregister),
                             static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(cmbDeregMode),
                             static_cast<QWidget*>(frmDeregister)})
        Widen(*control, extra);
    // The dialog has a fixed size, so it must be given a new one for the wider column to fit.
    setFixedSize(width() + extra, height());
}

void fRegisterPlugIn::EnableButtons(bool enabled) {
    cmdRegister->setEnabled(enabled);
    cmdDeregister->setEnabled(enabled);
    cmdExit->setEnabled(enabled);
    cmbDeregMode->setEnabled(enabled);
}

// Carries out one action from the locked buttons to the closed window. The window is also accepted
// after a failure, so callers must look at Outcome and not at the dialog's result.
template <class Action>
void fRegisterPlugIn::Run(Action&& action) {
    // Locking comes before PumpEvents, so that a click still waiting in the queue cannot start a
    // second action.
    EnableButtons(false);
    // Paints the locked buttons at once, because the action blocks the event loop until it
    // returns.
    repaint();
    tavex::ui::Ui().PumpEvents();
    // Set before the action, so that one ending in an exception still counts as acted and its
    // Failed outcome reaches the exit code.
    acted_ = true;
    try {
        outcome_ = action();
    } catch (const std::exception& e) {
        // Shown here, so that the window still ends normally.
        outcome_ = RegistrationOutcome::Failed;
        tavex::ui::Ui().ShowMessage(
            {Describe(e), language::kApplicationTitle, tavex::ui::Buttons::Ok, tavex::ui::Icon::Critical});
    }
    EnableButtons(true);
    accept();
}

void fRegisterPlugIn::cmdRegister_Click() {
    Run([this] { return RegisterPlugIn(states_.Language, true); });
}

void fRegisterPlugIn::cmdDeregister_Click() {
    // The modes start at -1 while list indexes start at 0, hence the shift. The value is taken
    // before Run and captured by copy.
    const int mode = cmbDeregMode->currentIndex() - 1;
    Run([this, mode] { return DeregisterPlugIn(states_, mode, true); });
}

// Leaves acted_ false, which RunRegistrationWindow turns into exit code 0.
void fRegisterPlugIn::cmdExit_Click() {
    hide();
    reject();
}

namespace {

// The list entry a "deregister" answer names: -1 (the entry shown) for "deregister" alone, N for
// "deregister:N" where N is exactly the number of an entry; nothing for any other text.
std::optional<int> DeregisterEntry(const std::string& answer, int entries) {
    // For "deregister:1" the size is 10 + 2, the character at 10 is the colon and the result is 1.
    // "deregister:12" fails on its length, and "deregister:3" fails with three entries. The length
    // is tested first, so the index for the colon is always inside the text.
    constexpr std::string_view kAnswer = "deregister";
    if (answer == kAnswer) return -1;
    if (answer.size() != kAnswer.size() + 2 || answer[kAnswer.size()] != ':') return std::nullopt;
    const char digit = answer.back();
    if (digit < '0' || digit > '9' || digit - '0' >= entries) return std::nullopt;
    return digit - '0';
}

}  // namespace

// Returns 1 when the language step is refused, 2 for a malformed deregister answer, 0 when the
// window closed without an action, and otherwise the code that belongs to the outcome.
int RunRegistrationWindow(const RegistrationContext& states) {
    if (!LoadRegisterFormLanguage(states.Language)) {
        std::cerr << "KRB_TAVEX: ended without registering: the program was not to go on in German\n";
        return 1;
    }
    fRegisterPlugIn window(states);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const std::string answer = qEnvironmentVariable("TAVEX_REGISTER_WINDOW").toStdString();
        std::cerr << "KRB_TAVEX: registration window answered with \"" << (answer.empty() ? "exit" : answer)
                  << "\"\n";
        if (answer == "register") {
            window.cmdRegister_Click();
        } else if (answer.rfind("deregister", 0) == 0) {
            // The branch takes every answer with this prefix, so a misspelt one such as
            // "deregister2" ends here with 2 instead of passing as an exit.
            const std::optional<int> entry = DeregisterEntry(answer, window.cmbDeregMode->count());
            if (!entry) {
                std::cerr << "KRB_TAVEX: the registration window's answer \"" << answer
                          << "\" is not understood: \"deregister\" takes the mode shown, \"deregister:N\" "
                             "the list entry N (0 minimal, 1 complete, 2 exhaustive); nothing was changed\n";
                return 2;
            }
            // For -1 the list stays at the constructor's choice, index 1, so a plain "deregister"
            // runs with mode 0.
            if (*entry >= 0) window.cmbDeregMode->setCurrentIndex(*entry);
            window.cmdDeregister_Click();
        } else {
            // Reached for an empty answer and for any text the branches above do not take.
            window.cmdExit_Click();
        }
    } else {
        window.exec();
    }
    if (!window.Acted()) return 0;
    std::cerr << "KRB_TAVEX: " << DescribeOutcome(window.Outcome()) << '\n';
    return ExitCodeFor(window.Outcome());
}

}  // namespace tavex::plugin::registration::ui

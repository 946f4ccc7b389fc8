/*
 * Runs the service menu's four buttons through one handler, which reaches the main window only by
 * the functions in context_. The device state is asked for anew on each click, and
 * ServiceButtonsAct guards the exchange and the download but not the information box or closing.
 */
#include "service/dialogs/frm_special_functions.h"

#include <QPushButton>

#include "language/message_texts.h"
#include "language/ui_text.h"
#include "service/dialogs/dlg_modul_tausch.h"
#include "service/dialogs/frm_download_password.h"
#include "service/service_menu.h"
#include "service/service_state.h"

namespace tavex::service::dialogs {

namespace {

QString Text(const language::LanguageState& language, int number) {
    return QString::fromStdString(language::UiText(language, number));
}

}  // namespace

frmSpecialFunctions::frmSpecialFunctions(ServiceState& s, model::ModelState& m,
                                         language::LanguageState& language, ServiceMenuContext context,
                                         QWidget* parent)
    : QDialog(parent), s_(s), m_(m), language_(language), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmSpecialFunctions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(178, 244);
    setWindowTitle(Text(language_, 3600));
    constexpr int kTops[] = {14, 56, 96, 196};
    constexpr int kTexts[] = {1050, 1051, 1052, 1054};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(Text(language_, kTexts[i]), this);
        button->setObjectName(QStringLiteral("cmdSpecialFunctions_%1").arg(i));
        button->setGeometry(16, kTops[i], 146, 33);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSpecialFunctions_Click(i); });
        cmdSpecialFunctions[i] = button;
    }
    // The download dialog is not there yet.
    cmdSpecialFunctions[2]->setEnabled(static_cast<bool>(context_.OpenDownload));
}

void frmSpecialFunctions::cmdSpecialFunctions_Click(int index) {
    // Without a state function the state counts as 0, which is not the configured online state 4.
    const int state = context_.DeviceStateCode ? context_.DeviceStateCode() : 0;
    switch (index) {
        case 0:
            ui::Ui().ShowMessage(
                FirmwareInfoBox(s_, language::LanguageTexts(language_), context_.DeviceName));
            break;
        case 1: {
            if (!ServiceButtonsAct(s_, state)) return;
            dlgModulTausch dialog(s_, m_, language_, context_.ModulePicture, this);
            dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            // The dialog lives on the stack of this case, so ShowModal must not return before it
            // has closed.
            context_.ShowModal(dialog);
            break;
        }
        case 2:
            // OpenDownload is tested again although its button is disabled without it, since this
            // public handler can be called directly.
            if (!ServiceButtonsAct(s_, state) || !context_.OpenDownload) return;
            // Comes before the password question, so bringing an open dialog forward asks for
            // nothing.
            if (context_.RaiseOpenDownload && context_.RaiseOpenDownload()) {
                accept();  // a modal menu would keep the user from the dialog it brought forward
                return;
            }
            // The order of the two conditions matters: building the prompt clears ServiceUnlocked,
            // so it must not be made while the service is unlocked.
            if (s_.ServiceUnlocked || AskServicePassword(s_, language_, this, true))
                context_.OpenDownload(this);
            break;
        case 3:
            accept();
            break;
        default:
            break;
    }
}

}  // namespace tavex::service::dialogs

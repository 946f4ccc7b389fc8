/*
 * Asks for the service password and leaves the answer in s_.ServiceUnlocked, which
 * AskServicePassword returns to its caller. The constructor clears the flag, cmdOK_Click sets it
 * once the entry is accepted, and reject clears it again. Dismissing the prompt therefore ends
 * locked, even if the service was unlocked before.
 */
#include "service/dialogs/frm_download_password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "language/ui_text.h"
#include "platform/secret/service_password.h"
#include "service/dialogs/dialog_texts.h"
#include "service/service_menu.h"
#include "service/service_state.h"

namespace tavex::service::dialogs {

frmDownloadPassword::frmDownloadPassword(ServiceState& s, language::LanguageState& language, QWidget* parent)
    : QDialog(parent), s_(s), language_(language) {
    s_.ServiceUnlocked = false;
    setObjectName(QStringLiteral("frmDownloadPassword"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(268, 142);
    RenewLanguageResource(language_);
    setWindowTitle(DialogText(language_, 1065, "Bitte Passwort eingeben"));

    auto* user = new QLabel(DialogText(language_, 1063, "Benutzername"), this);
    user->setObjectName(QStringLiteral("lblLabels_0"));
    auto* password = new QLabel(DialogText(language_, 1064, "Passwort"), this);
    password->setObjectName(QStringLiteral("lblLabels_1"));
    // The labels take the width their texts need in this language and font; the boxes the rest.
    const int labelWidth = std::max({84, user->sizeHint().width(), password->sizeHint().width()});
    // Needs the fixed size set above, since width() is part of the sum. With the least label width
    // of 84 the boxes start at 94 and are 268 - 14 - 94 = 160 wide; longer captions take their
    // room from the boxes.
    const int boxLeft = 7 + labelWidth + 3;
    const int boxWidth = width() - 14 - boxLeft;
    user->setGeometry(7, 11, labelWidth, 18);
    password->setGeometry(7, 58, labelWidth, 18);

    txtUserName = new QLineEdit(QString::fromLatin1(kServiceUserName), this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setGeometry(boxLeft, 9, boxWidth, 23);
    // The user name is only displayed; cmdOK_Click does not read it.
    txtUserName->setEnabled(false);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(boxLeft, 56, boxWidth, 23);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Every character shown as "*", whatever the platform's own mask.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(40, 96, 76, 26);
    // Lets Enter in the password box act as OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(147, 96, 76, 26);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtPassword->setFocus();
}

void frmDownloadPassword::cmdOK_Click() {
    if (secret::IsServicePassword(txtPassword->text().toStdString())) {
        s_.ServiceUnlocked = true;
        // The typed text is removed before the dialog closes, so it does not stay in the control.
        txtPassword->clear();
        accept();
        return;
    }
    // The flag is still false from the constructor, so a refusal has nothing to reset.
    ui::MessageBoxRequest box;
    box.text = language::UiText(language_, 3620);
    box.title = language::UiText(language_, 3621);
    ui::Ui().ShowMessage(box);
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmDownloadPassword::cmdCancel_Click() {
    reject();
}

// Qt calls this for Escape and the window's close button as well as for cmdCancel_Click, so the
// locking and clearing are done here and not in the button's handler.
void frmDownloadPassword::reject() {
    s_.ServiceUnlocked = false;
    txtPassword->clear();
    QDialog::reject();
}

bool AskServicePassword(ServiceState& s, language::LanguageState& language, QWidget* parent, bool topmost) {
    frmDownloadPassword prompt(s, language, parent);
    // Set before exec, because changing window flags hides a widget that is already shown.
    if (topmost) prompt.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    prompt.exec();
    return s.ServiceUnlocked;
}

}  // namespace tavex::service::dialogs

#include "service/dialogs/frm_download_password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "language/ui_text.h"
#include "platform/secret/service_password.h"
#include "service/dialogs/dialog_texts.h"
#include "service/service_menu.h"
#include "service/service_state.h"

namespace tavex::service {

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
    user->setGeometry(7, 11, 84, 18);
    txtUserName = new QLineEdit(QString::fromLatin1(kServiceUserName), this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setGeometry(94, 9, 160, 23);
    txtUserName->setEnabled(false);

    auto* password = new QLabel(DialogText(language_, 1064, "Passwort"), this);
    password->setObjectName(QStringLiteral("lblLabels_1"));
    password->setGeometry(7, 58, 84, 18);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(94, 56, 160, 23);
    txtPassword->setEchoMode(QLineEdit::Password);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(40, 96, 76, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(147, 96, 76, 26);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtPassword->setFocus();
}

void frmDownloadPassword::cmdOK_Click() {
    if (platform::IsServicePassword(txtPassword->text().toStdString())) {
        s_.ServiceUnlocked = true;
        txtPassword->clear();
        accept();
        return;
    }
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

void frmDownloadPassword::reject() {
    s_.ServiceUnlocked = false;
    txtPassword->clear();
    QDialog::reject();
}

bool AskServicePassword(ServiceState& s, language::LanguageState& language, QWidget* parent, bool topmost) {
    frmDownloadPassword prompt(s, language, parent);
    if (topmost) prompt.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    prompt.exec();
    return s.ServiceUnlocked;
}

}  // namespace tavex::service

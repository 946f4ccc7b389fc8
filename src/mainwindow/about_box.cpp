/*
 * Builds and shows the modal About dialog. The constructor creates the controls first, then fills
 * them, since ApplyAboutTexts and the picture need the labels to exist. The texts come from a
 * language object created for the box, with the shared UiText table as the fallback; on success
 * that object also replaces the one in LanguageState. The system-information button depends on a
 * registry path that is read once to decide its visibility and again when it is clicked.
 */
#include "mainwindow/about_box.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <memory>

#include "language/language_object.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "language/ui_text.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"
#include "plugin/plugin_identity.h"
#include "text/app_registry_key.h"
#include "widgets/control_names.h"
#include "widgets/labels.h"

namespace tavex::mainwindow {

namespace {

using widgets::ControlName;
using widgets::MakeLabel;
using widgets::Q;

// Twips, 1440 to the inch; the picture size below is in pixels and does not scale with the
// resolution.
constexpr int kWidthTwips = 6210;
constexpr int kHeightTwips = 4095;
constexpr int kPictureWidth = 145;
constexpr int kPictureHeight = 96;
constexpr const char* kBuild = "V1.1.1113";
constexpr const char* kDisclaimer = "© Halvornwerk. All rights reserved. Alle Rechte vorbehalten.";

QPixmap AboutPicture() {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(QColor(0, 84, 147));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("tavex QZ"));
    return picture;
}

// Texts of the box's own language object; a number it lacks, or no object, falls back on UiText.
class AboutTexts {
  public:
    // An empty object is allowed and sends every lookup to UiText.
    AboutTexts(const language::LanguageState& language, std::shared_ptr<com::Dispatch> object)
        : language_(language), object_(std::move(object)) {}
    QString operator()(int number) const {
        if (object_) {
            try {
                // An exception for this one number is dropped and the lookup falls through to
                // UiText, so a box can mix texts of both sources.
                return Q(language::LoadText(*object_, number));
            } catch (const std::exception&) {
            }
        }
        return Q(language::UiText(language_, number));
    }

  private:
    const language::LanguageState& language_;
    std::shared_ptr<com::Dispatch> object_;
};

}  // namespace

std::string SysInfoProgram() {
    return registry::CRegistry().MachineSetting(text::kAppRegistryKey, kSysInfoProgramValue);
}

frmAbout::frmAbout(language::LanguageState& language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      language_(language) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    BuildControls();
    ApplyAboutTexts();
    // Uses the dialog's width and height, so it must follow the fixed size set in BuildControls.
    CentreOnScreen();
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    imgAboutIcon->setPixmap(AboutPicture());
}

void frmAbout::BuildControls() {
    // Twips per pixel: at 96 dpi this is 15, which makes the box 414 by 273 pixels. The same 15 is
    // used when no resolution is reported.
    const double tx = logicalDpiX() > 0 ? 1440.0 / logicalDpiX() : 15.0;
    const double ty = logicalDpiY() > 0 ? 1440.0 / logicalDpiY() : 15.0;
    const int width = static_cast<int>(std::lround(kWidthTwips / tx));
    const int height = static_cast<int>(std::lround(kHeightTwips / ty));
    setFixedSize(width, height);

    pbfrmAboutIcon = new QWidget(this);
    pbfrmAboutIcon->setObjectName(QStringLiteral("pbfrmAboutIcon"));
    pbfrmAboutIcon->setGeometry(8, 8, kPictureWidth, kPictureHeight);
    imgAboutIcon =
        MakeLabel(pbfrmAboutIcon, QStringLiteral("imgAboutIcon"), QRect(0, 0, kPictureWidth, kPictureHeight));

    const int left = kPictureWidth + 16;
    // At 96 dpi the column starts at 161 and is 414 - 161 - 8 = 245 pixels wide.
    const int textWidth = width - left - 8;
    lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QRect(left, 8, textWidth, 20));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    const int labelWidth = 90;
    for (int row = 0; row < 2; ++row) {
        const int top = 34 + row * 20;
        // Even indexes are captions, odd ones the values beside them: row 1 fills 2 and 3.
        lblVersion[2 * row] =
            MakeLabel(this, ControlName("lblVersion", 2 * row), QRect(left, top, labelWidth, 18));
        lblVersion[2 * row + 1] = MakeLabel(this, ControlName("lblVersion", 2 * row + 1),
                                            QRect(left + labelWidth, top, textWidth - labelWidth, 18));
    }
    for (int row = 0; row < 2; ++row) {
        const int top = 80 + row * 20;
        lblLanguageInfo[2 * row] =
            MakeLabel(this, ControlName("lblLanguageInfo", 2 * row), QRect(left, top, labelWidth, 18));
        lblLanguageInfo[2 * row + 1] = MakeLabel(this, ControlName("lblLanguageInfo", 2 * row + 1),
                                                 QRect(left + labelWidth, top, textWidth - labelWidth, 18));
    }
    lblDescription = MakeLabel(this, QStringLiteral("lblDescription"), QRect(8, 124, width - 16, 36));
    lblDescription->setWordWrap(true);
    lblDisclaimer = MakeLabel(this, QStringLiteral("lblDisclaimer"), QRect(8, 166, width - 16, 36));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(width - 118, height - 70, 110, 26);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = new QPushButton(QStringLiteral("&Systeminfo..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(width - 118, height - 38, 110, 26);
    // Keeps Enter on OK: a push button in a dialog would otherwise become the default once it has
    // the focus.
    cmdSysInfo->setAutoDefault(false);
    // Decided once here; a path configured while the box is open brings up the button only in the
    // next box.
    cmdSysInfo->setVisible(!SysInfoProgram().empty());
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::ApplyAboutTexts() {
    language::LanguageState& state = language_;
    const language::LanguageEntry* entry = language::FindLanguage(state, state.CurrentLanguage);
    // With no entry for the code the name is empty and the ProgID below becomes .LanguageRes
    // alone, which ends in the fallback to UiText.
    const std::string library = entry ? entry->LangNameDLL : std::string();
    // The box keeps showing when the library cannot be created: its texts then come from UiText and
    // the shared object stays as it was.
    std::shared_ptr<com::Dispatch> object;
    try {
        object = language::NewLanguageObject(state, library + ".LanguageRes");
        // The state and the box share ownership, so the object outlives the dialog.
        state.LanguageResource = object;
    } catch (const std::exception&) {
    }
    const AboutTexts text(state, object);
    const QString title = QString::fromLatin1(language::kApplicationTitle);

    setWindowTitle(text(1300) + title);
    lblTitle->setText(title);
    lblVersion[0]->setText(text(1301));
    lblVersion[1]->setText(QString::fromLatin1(plugin::kPlugInVersion));
    lblVersion[2]->setText(text(1302));
    lblVersion[3]->setText(QString::fromLatin1(kBuild) + u')');
    lblLanguageInfo[0]->setText(text(1305));
    lblLanguageInfo[1]->setText(Q(library));
    lblLanguageInfo[2]->setText(text(1301));
    lblLanguageInfo[3]->setText(u'V' + text(1));
    lblDescription->setText(text(1303));
    // fromUtf8 because the notice contains ©, which is outside ASCII; the other constants here are
    // plain ASCII.
    lblDisclaimer->setText(QString::fromUtf8(kDisclaimer));
}

void frmAbout::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The screen's own origin is added because it need not be 0. On a 1920 by 1080 screen at the
    // origin a 414 by 273 box lands at 753, 403.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

bool frmAbout::StartSysInfo() {
    const QFileInfo program(Q(SysInfoProgram()));
    // The checks run left to right and stop at the first failure, so the process is started only
    // for an absolute path to an existing executable file. An empty setting or a relative path
    // leads to the message instead.
    const bool started = !program.filePath().isEmpty() && program.isAbsolute() && program.isFile() &&
                         program.isExecutable() &&
                         QProcess::startDetached(program.absoluteFilePath(), QStringList());
    if (started) return true;
    ui::MessageBoxRequest box;
    box.text = language::UiText(language_, 1304);
    box.title = language::kApplicationTitle;
    ui::Ui().ShowMessage(box);
    return false;
}

void ShowAboutBox(language::LanguageState& language, QWidget* parent) {
    frmAbout box(language, parent);
    box.exec();
}

}  // namespace tavex::mainwindow

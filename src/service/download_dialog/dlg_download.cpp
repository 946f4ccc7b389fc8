/*
 * Builds the fixed-size firmware download window and ties its widgets to a DownloadDialogModel.
 * The constructor creates the widgets, hooks Refresh to the model's change callback, loads the
 * captions and then fills the model; the order matters because the later steps write to widgets
 * the first one makes. After that, clicks and menu actions go to free functions that work on the
 * model, and Refresh copies the model back into the widgets. State flows one way, so a value
 * written straight into a widget that Refresh sets lasts only until the next change.
 */
#include "service/download_dialog/dlg_download.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <exception>

#include "language/ui_text.h"
#include "service/download/dialog_commands.h"
#include "widgets/control_names.h"
#include "widgets/labels.h"
#include "widgets/marking.h"

namespace tavex::service::download_dialog {
namespace {

using widgets::ControlName;
using widgets::Q;
using widgets::Twips;

// The bordered labels are the value fields that Refresh fills; captions and the plain status lines
// get no frame.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect place, bool bordered) {
    QLabel* label = widgets::MakeLabel(parent, name, place);
    if (bordered) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

}  // namespace

dlgDownload::dlgDownload(download::DownloadDevice& device, download::MessageExchange& exchange,
                         ServiceState& service, const language::LanguageState& language,
                         download::DownloadSession& session, QWidget* parent)
    : QDialog(parent),
      device_(device),
      exchange_(exchange),
      service_(service),
      language_(language),
      texts_(language),
      session_(session) {
    Build();
    // Hooked up after Build, because Refresh writes through widget pointers that have no value
    // before it, and ahead of LoadDownloadDialog, so that the changes it reports reach the
    // widgets.
    model_.Changed = [this] { Refresh(); };
    std::string name, neuronId;
    // Both reads share one try: when Name() succeeds and NeuronId() throws, the name is kept and
    // only the id stays empty. Neither failure keeps the dialog from opening.
    try {
        name = device_.Name();
        neuronId = device_.NeuronId();
    } catch (const std::exception&) {
        // The labels stay empty; the download's checks report the device.
    }
    LoadTexts();
    // The name and the text are joined without a separator, so a space between them has to come
    // from the text itself.
    setWindowTitle(Q(name + language::UiText(language_, 3513)));
    download::LoadDownloadDialog(model_, texts_, name, neuronId, service_.MainFirmwareVersion,
                                 service_.BootFirmwareVersion);
}

// Creates and places the widgets, leaving the captions to LoadTexts, apart from the fixed "Info".
// The widgets have Qt parents below this dialog and are deleted with it; the raw pointers in the
// class own nothing.
void dlgDownload::Build() {
    setObjectName(QStringLiteral("dlgDownload"));
    // CustomizeWindowHint switches off the default title bar buttons and only the title is asked
    // for again, so the user leaves through Close or File > Close, which both run cmdExit_Click.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The menu bar takes its space from the fixed client area, so its height is added to the
    // design height: 7050 / 15 = 470 wide and 6255 / 15 + 22 = 439 high.
    const int menuHeight = 22;
    setFixedSize(7050 / 15, 6255 / 15 + menuHeight);

    menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, width(), menuHeight);
    mnuFile = menuBar->addMenu(QString());
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuHexFileOpen = mnuFile->addAction(QString());
    mnuHexFileOpen->setObjectName(QStringLiteral("mnuHexFileOpen"));
    mnuHexFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileClose = mnuFile->addAction(QString());
    mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));

    auto* body = new QWidget(this);
    // Everything below the menu sits in this widget, so positions count from the menu's lower edge
    // and stay valid if menuHeight changes.
    body->setGeometry(0, menuHeight, width(), height() - menuHeight);

    fraDevice = new QGroupBox(body);
    fraDevice->setObjectName(QStringLiteral("fraDevice"));
    fraDevice->setGeometry(Twips(0, 105, 7000, 1800));
    lblDevice[0] = MakeLabel(fraDevice, ControlName("lblDevice", 0), Twips(105, 315, 1560, 300), false);
    lblDevice[1] = MakeLabel(fraDevice, ControlName("lblDevice", 1), Twips(1680, 315, 3375, 300), true);
    lblNeuronID[0] = MakeLabel(fraDevice, ControlName("lblNeuronID", 0), Twips(105, 735, 1560, 300), false);
    lblNeuronID[1] = MakeLabel(fraDevice, ControlName("lblNeuronID", 1), Twips(1680, 735, 1800, 300), true);
    // Indices 0 and 2 are captions, 1 and 3 the values beside them; LoadTexts and Refresh both
    // depend on this layout.
    lblTiVersionDevice[0] =
        MakeLabel(fraDevice, ControlName("lblTiVersionDevice", 0), Twips(105, 1155, 1560, 420), false);
    lblTiVersionDevice[1] =
        MakeLabel(fraDevice, ControlName("lblTiVersionDevice", 1), Twips(1680, 1200, 1200, 300), true);
    lblTiVersionDevice[2] =
        MakeLabel(fraDevice, ControlName("lblTiVersionDevice", 2), Twips(4095, 1155, 1560, 420), false);
    lblTiVersionDevice[3] =
        MakeLabel(fraDevice, ControlName("lblTiVersionDevice", 3), Twips(5670, 1200, 1200, 300), true);
    for (int i : {0, 2}) lblTiVersionDevice[i]->setWordWrap(true);

    fraFileInfo = new QGroupBox(body);
    fraFileInfo->setObjectName(QStringLiteral("fraFileInfo"));
    fraFileInfo->setGeometry(Twips(0, 1995, 7000, 1380));
    lblDateiname[0] =
        MakeLabel(fraFileInfo, ControlName("lblDateiname", 0), Twips(105, 195, 1545, 300), false);
    lblDateiname[1] =
        MakeLabel(fraFileInfo, ControlName("lblDateiname", 1), Twips(1665, 195, 4845, 640), true);
    lblDateiname[1]->setWordWrap(true);
    lblTiVersionFile[0] =
        MakeLabel(fraFileInfo, ControlName("lblTiVersionFile", 0), Twips(105, 855, 1560, 420), false);
    lblTiVersionFile[0]->setWordWrap(true);
    lblTiVersionFile[1] =
        MakeLabel(fraFileInfo, ControlName("lblTiVersionFile", 1), Twips(1680, 900, 1695, 300), true);

    cmdDownload = new QPushButton(body);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdDownload->setGeometry(Twips(0, 3360, 1800, 420));
    cmdExit = new QPushButton(body);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(Twips(5775, 3360, 1215, 420));
    lblRunDownData = MakeLabel(body, QStringLiteral("lblRunDownData"), Twips(2205, 3570, 2325, 255), false);
    pbDownloadProgress = new QProgressBar(body);
    pbDownloadProgress->setObjectName(QStringLiteral("pbDownloadProgress"));
    pbDownloadProgress->setGeometry(Twips(0, 3885, 7050, 345));
    pbDownloadProgress->setTextVisible(false);
    pbDownloadProgress->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: rgb(140, 208, 0); border: 1px solid gray; }"
                       "QProgressBar::chunk { background-color: rgb(255, 184, 0); }"));
    lblDownloadInfo = MakeLabel(body, QStringLiteral("lblDownloadInfo"), Twips(105, 4305, 2010, 255), false);
    lblDownloadInfo->setText(QStringLiteral("Info"));
    lblStepInfo = MakeLabel(body, QStringLiteral("lblStepInfo"), Twips(2310, 4305, 2900, 255), false);
    lblStepInfo->setWordWrap(true);
    lblStepInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cmdSaveLog = new QPushButton(body);
    cmdSaveLog->setObjectName(QStringLiteral("cmdSaveLog"));
    // Its place by design; LoadTexts widens it to its caption when that needs more.
    cmdSaveLog->setGeometry(Twips(5250, 4230, 1740, 480));
    txtDownloadInfo = new QPlainTextEdit(body);
    txtDownloadInfo->setObjectName(QStringLiteral("txtDownloadInfo"));
    // In pixels: top 315 and height 99, so the box ends at 414 within the body's 417.
    txtDownloadInfo->setGeometry(0, 4725 / 15, width(), 1485 / 15);
    txtDownloadInfo->setReadOnly(true);
    txtDownloadInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The hold needs a name: an unnamed temporary would be released at the end of its own
    // statement, before the file is opened.
    connect(mnuHexFileOpen, &QAction::triggered, this, [this] {
        const std::shared_ptr<void> held = HoldDuringCommand();
        download::OpenFirmwareFile(model_, texts_);
    });
    connect(mnuFileClose, &QAction::triggered, this, [this] { cmdExit_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSaveLog, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<void> held = HoldDuringCommand();
        download::SaveLogFile(model_, texts_);
    });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
}

// Sets the captions by text number and leaves the value fields to Refresh. FitInfoRow comes last
// because it measures the save button's new caption.
void dlgDownload::LoadTexts() {
    mnuFile->setTitle(Q(language::UiText(language_, 3524)));
    mnuHexFileOpen->setText(Q(language::UiText(language_, 1061)));
    mnuFileClose->setText(Q(language::UiText(language_, 1062)));
    fraDevice->setTitle(Q(language::UiText(language_, 3500)));
    lblDevice[0]->setText(Q(language::UiText(language_, 3501)));
    lblNeuronID[0]->setText(Q(language::UiText(language_, 9002)));
    lblTiVersionDevice[0]->setText(Q(language::UiText(language_, 3502)));
    lblTiVersionDevice[2]->setText(Q(language::UiText(language_, 3503)));
    fraFileInfo->setTitle(Q(language::UiText(language_, 3504)));
    lblDateiname[0]->setText(Q(language::UiText(language_, 3505)));
    lblTiVersionFile[0]->setText(Q(language::UiText(language_, 3507)));
    cmdDownload->setText(Q(language::UiText(language_, 3510)));
    cmdExit->setText(Q(language::UiText(language_, 3511)));
    cmdSaveLog->setText(Q(language::UiText(language_, 3512)));
    FitInfoRow();
}

void dlgDownload::FitInfoRow() {
    // The save button is as wide as its caption needs in this language and font, its right edge
    // under Close's. The step caption takes the whole row between "Info" and that button, and the
    // height between the bar and the log box, so that the longer captions wrap instead of running
    // under the button.
    const QRect exit = cmdExit->geometry();
    // This is the button's current geometry, so a repeated call starts from the width already
    // reached and can widen the button but not narrow it.
    const QRect design = cmdSaveLog->geometry();
    const int width = std::max(design.width(), cmdSaveLog->sizeHint().width());
    // QRect::right() is the last pixel inside, hence the + 1. If Close spans x 385 to 465 and the
    // caption needs 130 pixels, the left edge is 466 - 130 = 336 and the button ends at 465 too.
    cmdSaveLog->setGeometry(exit.right() + 1 - width, design.top(), width, design.height());
    const int top = pbDownloadProgress->geometry().bottom() + 1;
    const int bottom = txtDownloadInfo->geometry().top() - 1;
    // A QRect made from two points includes both corners, which is why top and bottom lie one
    // pixel clear of the bar and the log box.
    const QRect info(QPoint(lblDownloadInfo->x(), top),
                     QPoint(lblDownloadInfo->x() + lblDownloadInfo->sizeHint().width(), bottom));
    lblDownloadInfo->setGeometry(info);
    lblDownloadInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The offsets leave 7 free pixels after "Info" and 5 before the button.
    lblStepInfo->setGeometry(
        QRect(QPoint(info.right() + 8, top), QPoint(cmdSaveLog->geometry().left() - 6, bottom)));
}

// Redraws from the whole model whatever has changed, so it can run after any change and needs no
// record of the previous state.
void dlgDownload::Refresh() {
    lblDevice[1]->setText(Q(model_.DeviceName));
    lblNeuronID[1]->setText(Q(model_.NeuronId));
    for (int i = 0; i < 2; ++i) {
        // Maps version 0 to label 1 and version 1 to label 3, skipping the captions in between.
        QLabel* label = lblTiVersionDevice[1 + 2 * i];
        label->setText(Q(model_.DeviceVersionText[i]));
        widgets::MarkChanged(label, model_.DeviceVersionMarked[i] ? widgets::kMarked : widgets::kUnmarked);
    }
    lblDateiname[1]->setText(Q(model_.FileName));
    lblTiVersionFile[1]->setText(Q(model_.FileVersion));
    lblStepInfo->setText(Q(model_.StepInfo));
    lblRunDownData->setText(Q(model_.RunDownData));
    pbDownloadProgress->setRange(model_.ProgressMin, std::max(model_.ProgressMin, model_.ProgressMax));
    pbDownloadProgress->setValue(std::clamp(model_.ProgressValue, model_.ProgressMin, model_.ProgressMax));
    pbDownloadProgress->setVisible(model_.ProgressVisible);
    cmdDownload->setEnabled(model_.DownloadEnabled);
    cmdExit->setEnabled(model_.ExitEnabled);
    cmdSaveLog->setEnabled(model_.SaveLogEnabled);
    cmdSaveLog->setVisible(model_.SaveLogVisible);
    // Opening another file or closing through the menu is blocked while a download runs; the
    // buttons follow flags of their own in the model.
    mnuHexFileOpen->setEnabled(!model_.Running);
    mnuFileClose->setEnabled(!model_.Running);
    // toPlainText() returns lines separated by LF alone. With CR LF left in, the comparison below
    // would differ on each call and the log would be rewritten each time.
    QString log = Q(model_.LogText);
    log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Setting the text resets the cursor and scroll position, so an unchanged log is left alone
    // and the user can scroll back through it while other fields update.
    if (txtDownloadInfo->toPlainText() != log) {
        txtDownloadInfo->setPlainText(log);
        // New text moves the view to the end, where the latest entries are.
        txtDownloadInfo->verticalScrollBar()->setValue(txtDownloadInfo->verticalScrollBar()->maximum());
    }
}

void dlgDownload::cmdDownload_Click() {
    // Running stops a second start if a click is delivered during a download; the button's state
    // reflects DownloadEnabled as of the last Refresh.
    if (model_.Running || !cmdDownload->isEnabled()) return;
    // An unset clock falls back to LocalNow. logFolder is passed on as it is, even when empty.
    const std::function<std::tm()> now = clock ? clock : std::function<std::tm()>(download::LocalNow);
    download::DownloadContext context{model_,   device_, exchange_, service_, texts_,
                                      session_, {},      now,       logFolder};
    // Taken before the start and released when this method ends, also when an exception leaves it.
    const std::shared_ptr<void> held = HoldDuringCommand();
    download::StartFirmwareDownload(context);
}

// Without a callback the result is a null pointer, and holding that has no effect, so callers need
// no check.
std::shared_ptr<void> dlgDownload::HoldDuringCommand() const {
    return holdDuringCommand ? holdDuringCommand() : nullptr;
}

void dlgDownload::cmdExit_Click() {
    // A refusal leaves the dialog open and onClosed uncalled.
    if (!download::CloseDownloadDialog(model_)) return;
    hide();
    // Runs when the window is already hidden but before done() sets the result and emits finished.
    // The callback must leave this object alive, since done() is still to be called on it.
    if (onClosed) onClosed();
    done(QDialog::Accepted);
}

// QDialog routes Escape and a window close request through reject(), so the empty body keeps the
// dialog open for both. done() does not pass through here, so cmdExit_Click still closes it.
void dlgDownload::reject() {}

}  // namespace tavex::service::download_dialog

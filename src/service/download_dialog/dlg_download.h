#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "language/language_state.h"
#include "language/message_texts.h"
#include "service/download/download_dialog_model.h"
#include "service/download/firmware_download.h"

class QLabel;
class QGroupBox;
class QMenuBar;
class QMenu;
class QAction;
class QPushButton;
class QProgressBar;
class QPlainTextEdit;

namespace tavex::service::download_dialog {

// The firmware download dialog: shows DownloadDialogModel and runs its commands. The download
// writes the model; the dialog redraws after every change.
class dlgDownload : public QDialog {
    Q_OBJECT
  public:
    // The device, the transaction, the service state, the language (captions and messages) and the
    // session must outlive the dialog.
    dlgDownload(download::DownloadDevice& device, download::MessageExchange& exchange, ServiceState& service,
                const language::LanguageState& language, download::DownloadSession& session,
                QWidget* parent = nullptr);

    // Closes the dialog (Close, File > Close, and the main window's shutdown); nothing while a
    // download runs.
    void cmdExit_Click();
    // Called after the dialog has closed (the main window enables its service-functions item).
    std::function<void()> onClosed;
    // Called when a command of the dialog begins (opening a file, saving the log, a download's run);
    // what it returns is held until the command has ended, its boxes and file dialogs answered. The
    // main window makes the command one of its own with it, so that nothing else takes over the
    // device or closes the dialog meanwhile.
    std::function<std::shared_ptr<void>()> holdDuringCommand;

    download::DownloadDialogModel& Model() { return model_; }
    const download::DownloadDialogModel& Model() const { return model_; }
    // The download's clock and log folder, for tests; by default local time and DownloadLogFolder().
    std::function<std::tm()> clock;
    std::function<std::filesystem::path()> logFolder;
    // Objects the dialog keeps alive for as long as it exists (the device and transaction it uses).
    std::shared_ptr<void> keepAlive;

    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuHexFileOpen;
    QAction* mnuFileClose;
    QGroupBox* fraDevice;
    QGroupBox* fraFileInfo;
    std::array<QLabel*, 2> lblDevice;
    std::array<QLabel*, 2> lblNeuronID;
    std::array<QLabel*, 4> lblTiVersionDevice;
    std::array<QLabel*, 2> lblDateiname;
    std::array<QLabel*, 2> lblTiVersionFile;
    QPushButton* cmdDownload;
    QPushButton* cmdExit;
    QPushButton* cmdSaveLog;
    QLabel* lblRunDownData;
    QProgressBar* pbDownloadProgress;
    QLabel* lblDownloadInfo;
    QLabel* lblStepInfo;
    QPlainTextEdit* txtDownloadInfo;

  protected:
    void reject() override;  // no close box: Escape does not close it either

  private:
    void Build();
    void LoadTexts();
    void FitInfoRow();
    void Refresh();
    void cmdDownload_Click();
    std::shared_ptr<void> HoldDuringCommand() const;

    download::DownloadDevice& device_;
    download::MessageExchange& exchange_;
    ServiceState& service_;
    const language::LanguageState& language_;
    const language::LanguageTexts texts_;
    download::DownloadSession& session_;
    download::DownloadDialogModel model_;
};

}  // namespace tavex::service::download_dialog

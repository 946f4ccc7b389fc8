/*
 * Carries out a firmware download as a chain of requests and replies with the device, from opening
 * the channel to comparing the version reported after the reboot. StartFirmwareDownload takes the
 * procedure guard, locks the dialog and calls RunFirmwareDownload, whose DownloadRun prepares once
 * and then repeats FromOpen until a step returns Done. Each step tells the loop through its Flow
 * whether to go on, start over or end. Every exchange passes through Send, which leaves request,
 * reply and error in members; Trace, the log and the checks read them there, so they must do so
 * before the next Send. The versions and the trace live in the service state, which outlasts the
 * run.
 */
#include "service/download/firmware_download.h"

#include <algorithm>
#include <exception>

#include "language/language_state.h"
#include "platform/lns/lns_error.h"
#include "platform/ui/ui_services.h"
#include "service/download/download_log.h"
#include "service/download/download_preconditions.h"
#include "service/download/telegram_trace.h"
#include "service/firmware/hex_text.h"
#include "service/message_fields.h"
#include "service/panel_access.h"
#include "service/procedure_guard.h"
#include "text/ascii_case.h"
#include "text/zero_pad_hex.h"

namespace tavex::service::download {
namespace {

constexpr const char* kCrLf = "\r\n";

constexpr int kStepWaitMs = 1500;
constexpr int kStateSwitchWaitMs = 200;
// These bounds count repeats after the first attempt: with kTelegramResends at 3 a telegram is
// sent up to four times, with kEndRequestRetries at 4 the end request up to five times.
constexpr int kOpenCloseRetries = 4;
constexpr int kVersionUnreachableRetries = 4;
constexpr int kVersionWrongReplyRetries = 3;
constexpr int kTelegramResends = 3;
constexpr int kEndRequestRetries = 4;
constexpr int kReopenRetries = 4;
constexpr std::size_t kTracedTelegrams = 20;

// A reply's first byte as the log and the caption show it: in decimal, or as written when it is no
// hex text.
std::string ShownFirstByte(const std::string& data) {
    const auto value = ByteValue(FirstByteText(data));
    return value ? std::to_string(*value) : "\"" + FirstByteText(data) + "\"";
}

// "" and "00" say that the device holds no main firmware.
bool ReportsAVersion(const std::string& version) {
    return !version.empty() && version != "00";
}

// One object serves one run. Its counters, its random number and the last exchange survive the
// restarts inside the run, and Run does not reset them, so a second download needs a new object.
class DownloadRun {
  public:
    explicit DownloadRun(DownloadContext& context)
        : c_(context), dialog_(context.dialog), texts_(context.texts) {}

    // Prepare stands outside the loop, so a restart repeats the device steps but not the
    // precondition tests, the start time or the saved previous version.
    DownloadEnd Run() {
        if (!Prepare()) return DownloadEnd::Preconditions;
        for (;;) {
            const Flow flow = FromOpen();
            if (flow == Flow::Done) break;
            // Restarts that the run decides on itself are counted; those the user asked for are
            // not. With a limit of 5, the sixth automatic restart brings up the Retry/Cancel box:
            // Cancel ends the run, Retry lets the loop go round again.
            if (flow == Flow::Restart && ++restarts_ > c_.limits.automaticRestarts) {
                if (NotReachable(false) == Flow::Done) break;
            }
        }
        // ShowDeviceVersion sets the marks anew from the version texts, so the marks that depend
        // on how the run ended must follow it; in the other order they would be overwritten.
        ShowWhatTheDeviceHolds();
        if (end_ == DownloadEnd::Completed) dialog_.DeviceVersionMarked = {false, false};
        if (end_ == DownloadEnd::WrongVersion) dialog_.DeviceVersionMarked[0] = true;
        dialog_.Notify();
        return end_;
    }

  private:
    // Continue leads to the next step. Restart and RestartByUser both go back to opening the
    // channel, but the first counts against the limit. Done ends the run and requires that end_
    // has been set.
    enum class Flow { Continue, Restart, RestartByUser, Done };

    // The dialog and the device panel show the versions as the device now holds them: after the
    // erase no main firmware until a reply named one.
    void ShowWhatTheDeviceHolds() {
        const std::string& main = c_.service.MainFirmwareVersion;
        dialog_.ShowDeviceVersion(0, main);
        dialog_.ShowDeviceVersion(1, c_.service.BootFirmwareVersion);
        try {
            Panel(c_.service).MarkBaseModule(main == "00");
        } catch (const std::exception&) {
            // The panel is the window's; the versions are kept for the next detection.
        }
    }

    // --- exchanges, trace and log ---------------------------------------------------------------

    bool Send(std::int16_t code, const std::string& data) {
        // The old reply and error are wiped before the call, so nothing of the previous exchange
        // can be taken for an answer to this one.
        requestCode_ = code;
        requestData_ = data;
        replyCode_ = 0;
        replyData_.clear();
        errorNumber_ = 0;
        errorDescription_.clear();
        bool ok = false;
        try {
            ok = c_.exchange.ExchangeMessage(code, data, replyCode_, replyData_, errorNumber_,
                                             errorDescription_);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary failed exchange, so the steps need to handle just
            // the false result.
            errorNumber_ = -1;
            errorDescription_ = e.what();
        }
        if (!ok) {
            // After a failure the reply is 0 and empty even if the exchange had partly filled it,
            // and the error number is never 0. The checks that compare replyCode_ with an expected
            // code rely on this.
            replyCode_ = 0;
            replyData_.clear();
            if (errorNumber_ == 0) errorNumber_ = -1;
        }
        return ok;
    }
    // The low word alone is compared, so the upper half of the error number has no influence on
    // the choice between asking the user and repeating.
    bool NotReachableError() const { return LowWord(errorNumber_) == kNotReachableByMessage; }

    // Writes the exchange held in the members. Called after another Send it would describe that
    // one, so steps that send twice trace the first exchange before they start the second.
    void Trace(bool endLine = true) {
        AppendTrace(c_.service.TelegramTrace, std::to_string(requestCode_), requestData_,
                    std::to_string(replyCode_), replyData_, endLine);
    }
    void Log(const std::string& text) { dialog_.TxtDownloadInfoAdd(text); }
    std::string ErrorText() const { return std::to_string(errorNumber_) + " / " + errorDescription_; }
    void LogError() { Log("Fehlernr. (int): " + ErrorText()); }
    // A request without an answer: its line in the trace and its error in the log.
    void TraceFailure() {
        Trace();
        LogError();
    }
    std::string Codes() const {
        return "(tx: " + std::to_string(requestCode_) + " / rx: " + std::to_string(replyCode_) + ")";
    }

    ui::Answer Box(const std::string& text, const std::string& title = language::kApplicationTitle,
                   ui::Icon icon = ui::Icon::None, ui::Buttons buttons = ui::Buttons::Ok) {
        return ui::Ui().ShowMessage({text, title, buttons, icon});
    }
    void Events() { ui::Ui().PumpEvents(); }
    // A host command or the shutdown asked the procedure to end at its next step boundary.
    bool Stopping() const { return ProcedureGuard::StopRequested(c_.service); }
    void Wait(int ms) { ui::Ui().Wait(ms); }
    std::string Name() const { return name_; }

    // The reply's first byte becomes the random number of the next request. False for a byte that
    // is no hex text: such a reply fails like one with a wrong code, and the number stays.
    bool TakeRandom(const std::string& data) {
        // A reply of "1200" gives random_ 18 and randomText_ "12". The text form goes into the
        // next request and the number into the log, so the two must change together; a byte that
        // cannot be read changes neither.
        const auto random = ByteValue(FirstByteText(data));
        if (!random) return false;
        random_ = *random;
        randomText_ = text::ZeroPadHex(random_, 2);
        return true;
    }

    void WriteLog() {
        try {
            // A folder function in the context takes precedence over DownloadLogFolder.
            const auto folder = c_.logFolder ? c_.logFolder() : DownloadLogFolder();
            const auto name = DownloadLogName(neuronId_, c_.now(), dialog_.Image.FileFirmwareVersion);
            const auto result =
                WriteDownloadLog(folder, name, DownloadLogContent(dialog_.LogText, c_.service.TelegramTrace));
            // This line is added after the file is written, so the log box names the file but the
            // file does not contain its own path. A failed write also ends up as a log line and
            // does not change how the run ends.
            if (result.written)
                Log(std::string(kCrLf) + "Logdatei: " + result.written->string() + kCrLf);
            else
                Log(std::string(kCrLf) + "Die Logdatei konnte nicht geschrieben werden: " + result.error +
                    kCrLf);
        } catch (const std::exception& e) {
            Log(std::string(kCrLf) + "Die Logdatei konnte nicht geschrieben werden: " + e.what() + kCrLf);
        }
    }

    Flow Finish(DownloadEnd end) {
        // Records the end and returns Done, so a step can leave with "return Finish(...)". In the
        // cases below the abort text is logged before WriteLog, since lines added later would be
        // absent from the file.
        end_ = end;
        switch (end) {
            case DownloadEnd::UserCancel:
                Box("Firmware downloads cancelled by user. \r\n\r\n" + texts_.Text(3740),
                    texts_.Text(2001) + " '" + Name() + "' - Cancelled by user", ui::Icon::Critical);
                WriteLog();
                break;
            case DownloadEnd::OpenFailure:
                Box(texts_.Text(3731) + ". End!");
                Log(" => Fehler beim Öffnen des Kanals. Abbruch der Download-Funktion!");
                WriteLog();
                break;
            case DownloadEnd::SafePositionRequest:
                Box("(modDnl) Wrong answer when processing 'Request SafePos' " + Codes());
                Log(" => Fehler bei Download-Anforderung. Abbruch der Download-Funktion!");
                WriteLog();
                break;
            case DownloadEnd::SafePositionQuery:
                Box("(dnl) Falsche Antwort bei Abfrage nach SafePos " + Codes() + ". Ende!");
                WriteLog();
                break;
            case DownloadEnd::CommunicationError:
                // No log file is written for this end; the text stays in the log box, where Save
                // log can pick it up.
                Box("Bitte den Download erneut starten", Name() + " - Download durchführen");
                dialog_.ExitEnabled = true;
                dialog_.SaveLogEnabled = true;
                break;
            case DownloadEnd::WrongCommand:
                Box("Received wrong command " + Codes());
                Log(" => (modDnl) Fehler 'Falsche Kommando-Antwort' bei Download-Anforderung. Abbruch der "
                    "Download-Funktion!\r\n");
                WriteLog();
                // StartFirmwareDownload enables Exit and Save log after a run but leaves
                // DownloadEnabled as it finds it, so this assignment lets the user start again
                // without opening a file anew.
                dialog_.DownloadEnabled = true;
                break;
            case DownloadEnd::WrongEcho:
                Box("Wrong answer on telegramm " + std::to_string(telegram_) + ". Download aborting!");
                // The trace line must come before WriteLog: past the first 20 telegrams a reply is
                // normally not traced, and the file would lack the very exchange that failed.
                Trace();
                WriteLog();
                dialog_.ExitEnabled = true;
                break;
            case DownloadEnd::EndRequest:
                Box("Error on 'Download End Request'", language::kApplicationTitle, ui::Icon::Critical);
                WriteLog();
                dialog_.ExitEnabled = true;
                break;
            case DownloadEnd::RebootReply:
                Box("Wrong answer when rebooting after download " + Codes());
                WriteLog();
                dialog_.ExitEnabled = true;
                break;
            case DownloadEnd::NewVersions:
                WriteLog();
                break;
            case DownloadEnd::Stopped:
                Log(std::string(kCrLf) + "Download abgebrochen: das Programm wird beendet." + kCrLf);
                WriteLog();
                break;
            default:
                // CloseReply and BootProgramOnly arrive here. Their steps have already shown or
                // logged the reason, so just the end is recorded.
                break;
        }
        dialog_.Notify();
        return Flow::Done;
    }

    // The box of a device that does not answer the open request (also when a bound is reached).
    Flow NotReachable(bool traceLast) {
        // Serves two cases: an open request without an answer, which still needs its trace line
        // (traceLast true), and a used-up limit, where the last exchange has been traced already
        // (traceLast false).
        const auto answer = Box("(modDownload)" + texts_.Text(3741) + "\r\n\r\n" + texts_.Text(3725),
                                texts_.Text(2001) + " '" + Name() + texts_.Text(3726), ui::Icon::Critical,
                                ui::Buttons::RetryCancel);
        if (traceLast) Trace();
        if (answer == ui::Answer::Retry) {
            Log("\r\nFehlernr. (415): Kommunikationsfehler\r\n");
            // Both counters start again, so a Retry gives the new round its full number of
            // automatic restarts and close attempts. Without this the next restart would bring the
            // box straight back.
            restarts_ = 0;
            closeRestarts_ = 0;
            return Flow::RestartByUser;
        }
        Log("\r\n  ==> Abbruch des Downloads durch den Benutzer\r\n");
        return Finish(DownloadEnd::UserCancel);
    }

    // --- the steps ----------------------------------------------------------------------------

    bool Prepare() {
        dialog_.DownloadEnabled = dialog_.ExitEnabled = dialog_.SaveLogEnabled = false;
        dialog_.StepInfo.clear();
        dialog_.RunDownData.clear();
        dialog_.ProgressMin = 0;
        // A list of 100 telegrams gives a maximum of 102. The stages around the telegrams can add
        // up to more than these two, and UpdateProgressBar drops whatever would pass the end.
        dialog_.ProgressMax = static_cast<int>(dialog_.Image.SendList.size()) + 2;
        dialog_.Notify();

        // Saved before the erase sets the service's main version to "00"; the closing line "von
        // Version ... auf Version" needs the old value.
        c_.session.PreviousMainVersion = c_.service.MainFirmwareVersion;
        Log(texts_.Text(3631) + firmware::DottedVersion(c_.service.MainFirmwareVersion) + " (" +
            texts_.Text(3632) + firmware::DottedVersion(c_.service.BootFirmwareVersion) + ")" + kCrLf);
        if (!CheckDownloadPreconditions(dialog_, c_.device, texts_)) {
            end_ = DownloadEnd::Preconditions;
            Box("Der Firmware-Download kann derzeit nicht durchgeführt werden. Bitte beachten Sie die "
                "Fehlerhinweise und versuchen Sie es erneut.",
                "Device '" + SafeName() + "' - Firmware-Download derzeit nicht möglich", ui::Icon::Critical);
            return false;
        }
        // Later boxes and log lines use this copy, so naming the device there needs no further
        // device call that could throw.
        name_ = SafeName();
        try {
            // A failing read leaves the ID empty. It serves the log's heading and the log file's
            // name, so the download can go on without it.
            neuronId_ = c_.device.NeuronId();
        } catch (const std::exception&) {
        }
        Log(texts_.Text(9002) + " " + texts_.Text(2001) + " '" + name_ + "':  " + neuronId_ + kCrLf);
        Log("Request MessagePiont... ");
        std::int32_t number = 0;
        std::string description;
        bool setUp = false;
        try {
            setUp = c_.exchange.SetUpMessagePoint(number, description);
        } catch (const std::exception& e) {
            description = e.what();
        }
        // A failed set-up is logged and does not end the run here: the exchanges that follow then
        // fail as well, and the steps deal with that.
        if (!setUp) Log("Datapoint - Fehlernr. (int): " + std::to_string(number) + " / " + description);
        dialog_.ProgressStep = 0;
        dialog_.ProgressVisible = true;
        dialog_.UpdateProgressBar(1);
        Log(std::string(" -> OK.") + kCrLf);
        Log("Öffne Kanal ...");
        dialog_.SetStepInfo("20h - Kanal Öffnen (rq rnd)...");
        // Taken once, so the times line at the end covers the whole run including restarts and the
        // time spent in boxes.
        start_ = c_.now();
        return true;
    }

    std::string SafeName() const {
        // Used where name_ is not set yet. A device that cannot be asked gives an empty name, so
        // the box about failed preconditions still appears.
        try {
            return c_.device.Name();
        } catch (const std::exception&) {
            return {};
        }
    }

    // One pass over all device steps. A device that reports its boot version alone is already in
    // the download program, so the safe position, the reset and the second version request are
    // skipped and the erase follows directly.
    Flow FromOpen() {
        dialog_.ProgressStep = 1;
        // Step 0 puts the bar and ProgressStep at 1, and the following step moves both to 2, so
        // every restart begins at the same place.
        dialog_.UpdateProgressBar(0);
        dialog_.UpdateProgressBar(1);
        bool bootOnly = false;
        if (Stopping()) return Finish(DownloadEnd::Stopped);
        if (Flow f = OpenChannel(); f != Flow::Continue) return f;
        if (Flow f = ReadVersions(bootOnly); f != Flow::Continue) return f;
        if (!bootOnly) {
            if (Flow f = SafePosition(); f != Flow::Continue) return f;
            if (Flow f = VersionsAfterReset(); f != Flow::Continue) return f;
        }
        // The last stop test before the erase. A stop up to here leaves the main firmware in
        // place; one during the telegrams leaves MainFirmwareVersion at "00".
        if (Stopping()) return Finish(DownloadEnd::Stopped);
        if (Flow f = Erase(); f != Flow::Continue) return f;
        if (Flow f = Telegrams(); f != Flow::Continue) return f;
        if (Flow f = EndAndReboot(); f != Flow::Continue) return f;
        return Reopen();
    }

    // Opens the download channel; a boot request or another open channel restarts the run.
    Flow OpenChannel() {
        if (!Send(message_code::kOpenChannel, "00")) {
            // A device that cannot be reached brings up the Retry/Cancel box. After another error
            // the run goes on to the version request, with randomText_ as it was.
            if (NotReachableError()) return NotReachable(true);
            TraceFailure();
            return Flow::Continue;
        }
        Trace();
        if (replyCode_ == message_code::kBootRequest) {
            try {
                // A failing recovery is ignored, because the restart sends the open request again
                // and its reply shows whether the device is ready. A device that keeps answering
                // 80h uses up the automatic restarts and ends at the box.
                c_.device.RecoverFromBootRequest();
            } catch (const std::exception&) {
            }
            dialog_.UpdateProgressBar(0);
            return Flow::Restart;
        }
        const bool randomRead = TakeRandom(replyData_);
        std::string shownRandom = std::to_string(random_);
        // Both parts are copied now, because the close request below replaces replyData_ and has
        // to carry the byte from the open reply. "1200" splits into the first byte "12" and the
        // status "00".
        const std::string openFirst = FirstByteText(replyData_);
        std::string status = RestAfterFirstByte(replyData_);
        if (replyCode_ == message_code::kStaleChannel) {
            // An answer to this close request is enough for a restart, whatever it says. Without
            // one replyCode_ is 0, and after the boxes the check at the end gives OpenFailure.
            if (Send(message_code::kCloseChannel, openFirst)) {
                Trace();
                return Flow::Restart;
            }
            Trace();
            Box("(dnl) " + texts_.Text(3727) + ErrorText());
            status.clear();
            Trace();
            Box("(dnl) " + texts_.Text(3730));
        } else if (status == "00") {
            if (Send(message_code::kCloseChannel, openFirst)) {
                Trace();
                // The close code together with the same byte confirms that the channel is closed,
                // and the run opens it anew. If just the byte differs, the run goes on:
                // requestCode_ is now the close code, so the check below passes, and random_ keeps
                // the value from the open reply.
                if (replyCode_ == message_code::kCloseChannel && replyData_ == openFirst)
                    return Flow::Restart;
                shownRandom = ShownFirstByte(replyData_);
            } else {
                Trace();
                // Four unanswered close requests lead to a restart each; the fifth falls through
                // with replyCode_ 0 and ends as OpenFailure. Each of these restarts also counts in
                // restarts_, so a lower automatic limit takes effect first.
                if (closeRestarts_ < kOpenCloseRetries) {
                    ++closeRestarts_;
                    return Flow::Restart;
                }
            }
        } else if (status.empty()) {
            Trace();
            Box("(dnl) " + texts_.Text(3730));
        }
        // requestCode_ belongs to the last request sent, which may be the open or the close
        // request. An unanswered one has left replyCode_ at 0 and fails here.
        if (replyCode_ != requestCode_ || !randomRead) return Finish(DownloadEnd::OpenFailure);
        Log(" (rndm: " + shownRandom + ") -> OK. " + kCrLf);
        return Flow::Continue;
    }

    // The version text of a firmware-info reply, before and after the reset alike.
    std::string VersionText() const { return RestAfterFirstByte(replyData_); }

    // Reads the firmware versions the device holds before anything is changed.
    Flow ReadVersions(bool& bootOnly) {
        // A missing or empty answer is shown but does not end the run: bootOnly stays false and
        // the device takes the full way over safe position and reset.
        if (!Send(message_code::kReadFirmwareInfo, randomText_)) {
            Trace();
            Box("(dnl)" + texts_.Text(3737) + ErrorText());
            return Flow::Continue;
        }
        Trace();
        // This call both sorts the reply and stores the versions in the service state, so the
        // run's later log lines use what was read here.
        switch (TakeFirmwareVersions(VersionText(), c_.service)) {
            case FirmwareReply::Empty:
                Box("(dnl)" + texts_.Text(3738));
                break;
            case FirmwareReply::BootOnly:
                Log(std::string(kCrLf) + texts_.Text(2001) + " '" + Name() + "'" + "in download program." +
                    kCrLf + kCrLf + texts_.Text(3633) + kCrLf);
                bootOnly = true;
                break;
            case FirmwareReply::Versions:
                break;
        }
        return Flow::Continue;
    }

    // A step starts: the bar moves on, the dialog names the step and the log begins its line.
    void BeginStep(const std::string& info, const std::string& logLine) {
        dialog_.UpdateProgressBar(1);
        dialog_.SetStepInfo(info);
        Log(logLine);
    }
    // A step went well: the device gets its time, then the log says so.
    Flow StepDone(const std::string& logLine) {
        Events();
        Wait(kStepWaitMs);
        Log(logLine + kCrLf);
        return Flow::Continue;
    }

    // Drives every actuator to its safe position and resets the device.
    Flow SafePosition() {
        BeginStep("21h 00 - Aktoren: SafePos einnehmen (req)...", "SafePos Request ... ");
        // The data is the random number followed by a two-digit sub-command: with "12" it is
        // "1200" here, "1201" for the query below and "1202" for the erase.
        if (Send(message_code::kPrepareDownload, randomText_ + "00")) {
            Trace();
            if (replyCode_ != message_code::kPrepareDownload) return Finish(DownloadEnd::SafePositionRequest);
        } else {
            // A request without an answer is logged, not treated as the end; the polls below find
            // out whether the actuators moved.
            TraceFailure();
        }
        Events();
        Wait(kStepWaitMs);
        dialog_.UpdateProgressBar(1);
        dialog_.SetStepInfo("21h 01 - Ist SafePos erreicht?");
        for (int poll = 0;; ++poll) {
            // Polls without an answer count like those that say "not yet", so a silent device ends
            // here too. A limit of 3 sends three queries and then shows the box; Retry begins
            // again at the open request.
            if (poll >= c_.limits.safePositionPolls) return NotReachable(false);
            const bool ok = Send(message_code::kPrepareDownload, randomText_ + "01");
            Trace();
            if (ok && replyCode_ != message_code::kPrepareDownload)
                return Finish(DownloadEnd::SafePositionQuery);
            if (!ok) LogError();
            Wait(kStepWaitMs);
            if (Stopping()) return Finish(DownloadEnd::Stopped);
            // In "1201" the characters from position 2 are the state "01". The length test keeps
            // substr within the text, and a shorter reply counts as not reached. The wait and the
            // stop test above also apply to the successful poll.
            if (ok && replyData_.size() >= 4 && replyData_.substr(2, 2) == "01") break;
        }
        Log(std::string("alle Aktoren haben SafePos erreicht -> OK.") + kCrLf);
        return StepDone("Reset ausgeführt. -> OK.");
    }

    // Reads the versions again after the reset: the boot program must answer now.
    Flow VersionsAfterReset() {
        const std::string wrongReply =
            "(dnl) Wrong answer when processing 'Request firmware info' after first reset. \r\n\r\n";
        // Unreachable errors and wrong replies share this one counter but have different limits.
        // After two unreachable errors tries is 2, so one wrong reply is still repeated and the
        // next one restarts the run.
        for (int tries = 0;;) {
            if (!Send(message_code::kReadFirmwareInfo, randomText_)) {
                Trace();
                if (NotReachableError()) {
                    // The request is sent up to five times without a pause. After that the run
                    // goes on to the erase, whose own exchange shows whether the device answers.
                    if (tries < kVersionUnreachableRetries) {
                        ++tries;
                        continue;
                    }
                    Trace();
                    return Flow::Continue;
                }
                Box("(dnl) " + texts_.Text(3742) + ErrorText());
                Trace();
                return Flow::Continue;
            }
            Trace();
            if (replyCode_ != message_code::kReadFirmwareInfo) {
                Box(wrongReply + "Retry number " + std::to_string(tries + 1));
                if (tries < kVersionWrongReplyRetries) {
                    ++tries;
                    continue;
                }
                Box(wrongReply + "Restart from begin.");
                return Flow::Restart;
            }
            const std::string versions = VersionText();
            if (versions.empty()) {
                Box("(dnl) " + texts_.Text(3738));
            } else if (versions.size() == 4) {
                // Four digits mean that the main firmware still answers: "0102" is main "01" and
                // boot "02". The reset has not led into the boot program, so the run starts over
                // instead of erasing.
                c_.service.MainFirmwareVersion = versions.substr(0, 2);
                c_.service.BootFirmwareVersion = versions.substr(2);
                return Flow::Restart;
            } else if (versions.size() == 2) {
                // Two digits come from the boot program alone, the state in which the erase can
                // follow.
                c_.service.BootFirmwareVersion = versions;
                dialog_.SetStepInfo("TI im Bootloader.");
                Log(std::string("TI im Bootloader-Programm. -> OK.") + kCrLf);
            }
            return Flow::Continue;
        }
    }

    // Erases the main firmware; from here on the device holds none until a reply says otherwise.
    Flow Erase() {
        BeginStep("21h 02 - Lösche Flash...", "Lösche Flash...");
        // The result is kept so that the version can be set to "00" and shown before the reply is
        // judged; the message boxes below then stand in front of a dialog that already shows the
        // new state.
        const bool answered = Send(message_code::kPrepareDownload, randomText_ + "02");
        // Whatever the reply, the main firmware may be gone from here on; the boxes that may follow
        // already stand before that.
        c_.service.MainFirmwareVersion = "00";
        ShowWhatTheDeviceHolds();
        if (!answered) {
            // An unanswered erase is logged, and the run goes on after the usual wait. The first
            // telegram then shows whether the device responds.
            TraceFailure();
        } else {
            Trace();
            if (replyCode_ != message_code::kPrepareDownload) {
                Box("(dnl) Error EraseMemory!", "Erase Memory");
                Log(std::string("Fehler bei EraseMemory. Neustart des Downloadvorganges.") + kCrLf);
                return Flow::Restart;
            }
            // The reply must repeat the sub-command after the random number, as in "1202".
            // Anything shorter or different restarts the run, which asks for the versions again
            // before it erases a second time.
            if (replyData_.size() < 4 || replyData_.substr(2, 2) != "02") {
                Box("(dnl) Fehler beim Löschen des Flash-Speichers (Antwort <> 33rnd02)!",
                    "Neustart Download");
                return Flow::Restart;
            }
        }
        return StepDone(" gelöscht. -> OK.");
    }

    // Sends the file's telegrams one by one, each echoed by the device.
    Flow Telegrams() {
        const auto& list = dialog_.Image.SendList;
        // The loop runs to this count, while the bar's maximum comes from the size of the list.
        // list[n] is not checked, so the count must not exceed that size.
        const std::size_t count = firmware::TelegramsToSend(dialog_.Image);
        dialog_.SetStepInfo("22h xx - Download...");
        Log("Start Download (Pakete: " + std::to_string(count) + "): ");
        for (std::size_t n = 0; n < count; ++n) {
            telegram_ = static_cast<std::int32_t>(n);
            dialog_.UpdateProgressBar(1);
            dialog_.UpdateTextBox(telegram_, c_.session);
            // Built anew for each telegram because each reply hands out the next random number:
            // "12" and telegram 7 give "120007" and then the telegram's text. A resend repeats the
            // same data, since no reply has brought a newer number.
            const std::string data = randomText_ + firmware::ZeroPadNumber(telegram_, 4) + list[n].Text();
            for (int tries = 0;;) {
                if (Send(message_code::kDownloadData, data)) break;
                Trace();
                // An unreachable device is not tried again here; the user decides at once. Retry
                // starts the whole run from the open request, not from this telegram.
                if (NotReachableError()) {
                    const auto answer =
                        Box("Device '" + Name() +
                                "': Während des Firmware-Downloads konnte ein Telegramm nicht an das Device "
                                "übermittelt werden.\r\n\r\nSoll der Download jetzt wiederholt werden oder "
                                "möchten Sie "
                                "abbrechen?",
                            "Device '" + Name() + "' - Kommunikationsfehler", ui::Icon::Critical,
                            ui::Buttons::RetryCancel);
                    return RetryOrCommunicationError(answer);
                }
                // Other errors allow three resends, so the user is asked after the fourth failed
                // attempt.
                if (tries < kTelegramResends) {
                    ++tries;
                    continue;
                }
                const auto answer = Box("(modDnl) Daten wurden nicht korrekt in das Device geschrieben.",
                                        "Vergleichsfehler", ui::Icon::Critical, ui::Buttons::RetryCancel);
                Log("\r\n(modDnl) Fehlernr. (int): " + ErrorText() + kCrLf);
                Log(" (modDnl) Zeile " + std::to_string(n) + ": Vergleichsfehler");
                return RetryOrCommunicationError(answer);
            }
            // Telegrams 0 to 19 and the version record are traced. Others get a trace line when
            // they stay unanswered or come back with a wrong echo.
            const bool traced = n < kTracedTelegrams || telegram_ == dialog_.Image.VersionRecordIndex;
            if (traced) Trace();
            // The number is taken before the reply is judged, as the next telegram must carry it.
            // A reply whose first byte is no hex text ends the run like a wrong code.
            const bool randomRead = TakeRandom(replyData_);
            if (replyCode_ != message_code::kDownloadData || !randomRead)
                return Finish(DownloadEnd::WrongCommand);
            // The random number and the telegram number take 6 characters, so position 10 also
            // passes over the first four of the telegram's own text. What follows must equal the
            // reply after its first byte, upper and lower case alike. For data of 10 characters or
            // fewer the reply must hold nothing more.
            const std::string sent = data.size() > 10 ? data.substr(10) : std::string();
            if (!text::EqualNoCase(sent, RestAfterFirstByte(replyData_)))
                return Finish(DownloadEnd::WrongEcho);
            Events();
            // The stop takes effect between two telegrams, after the echo has been checked, and
            // never in the middle of an exchange.
            if (Stopping()) return Finish(DownloadEnd::Stopped);
        }
        Log(std::string("  OK.") + kCrLf);
        return Flow::Continue;
    }

    Flow RetryOrCommunicationError(ui::Answer answer) {
        // The user's Retry is not counted as an automatic restart, but unlike in NotReachable the
        // counters keep their values.
        if (answer == ui::Answer::Retry) {
            dialog_.UpdateProgressBar(0);
            return Flow::RestartByUser;
        }
        return Finish(DownloadEnd::CommunicationError);
    }

    // Ends the transfer and reboots into the new firmware.
    Flow EndAndReboot() {
        // An unanswered end request is repeated up to four times. A reply with a wrong code or an
        // unreadable number ends the run at once.
        for (int tries = 0;;) {
            dialog_.UpdateProgressBar(1);
            Log("Download End (Reboot)... ");
            dialog_.SetStepInfo("23h - Neustart wird ausgeführt...");
            if (Send(message_code::kDownloadEnd, randomText_)) break;
            TraceFailure();
            if (tries < kEndRequestRetries) {
                ++tries;
                continue;
            }
            return Finish(DownloadEnd::EndRequest);
        }
        Trace();
        const bool randomRead = TakeRandom(replyData_);
        if (replyCode_ != message_code::kDownloadEnd || !randomRead) return Finish(DownloadEnd::RebootReply);
        dialog_.SetStepInfo("Download beendet.");
        // This pause gives the device time for its reboot before Reopen sends the next open
        // request.
        Wait(kStepWaitMs);
        Log(std::string(" OK.") + kCrLf);
        c_.service.TelegramTrace += DownloadTimesLine(start_, c_.now()) + kCrLf;
        return Flow::Continue;
    }

    // Opens the channel again after the reboot and checks the version the device now reports.
    Flow Reopen() {
        // tries is shared with ReopenChannel by reference: unanswered close requests there and
        // unanswered version requests here use up the same four repeats. Each repeat opens the
        // channel again first.
        for (int tries = 0;;) {
            if (Flow f = ReopenChannel(tries); f != Flow::Continue) return f;
            // The version the rebooted device reports.
            if (!Send(message_code::kReadFirmwareInfo, randomText_)) {
                Trace();
                Box("(dnl) " + texts_.Text(3742) + ErrorText());
                if (tries < kReopenRetries) {
                    ++tries;
                    continue;
                }
                Log("Fehlernr. (int): " + ErrorText() + kCrLf);
                Log("Download konnte nicht korrekt beendet werden. Bitte erneut prüfen!");
                return Finish(DownloadEnd::NewVersions);
            }
            Trace();
            // The erase left the main version at "00", so a reply of the boot program alone
            // changes only the boot version.
            switch (TakeFirmwareVersions(VersionText(), c_.service)) {
                case FirmwareReply::Empty:
                    // An empty reply goes on to the closing step as well. The main version is
                    // still "00" from the erase, and the comparison with the file's version
                    // decides there.
                    Box("(dnl) " + texts_.Text(3738));
                    break;
                case FirmwareReply::BootOnly:
                    Log(std::string(kCrLf) + texts_.Text(2001) + " '" + Name() +
                        "' is in download program. The firmware download is processed." + kCrLf);
                    return Finish(DownloadEnd::BootProgramOnly);
                case FirmwareReply::Versions:
                    break;
            }
            break;
        }
        return CloseAndFinish();
    }

    // Opens the channel after the reboot; Continue goes on with the version request.
    Flow ReopenChannel(int& tries) {
        for (;;) {
            if (!Send(message_code::kOpenChannel, "00")) {
                // No answer to the open request does not end the run. The version request is tried
                // anyway, and if it fails too, Reopen comes back here as long as repeats are left.
                TraceFailure();
                return Flow::Continue;
            }
            Trace();
            if (replyCode_ == message_code::kBootRequest) {
                Box("(dnl) RCV-Cmd 80h =128d", "Open channel after download");
                dialog_.UpdateProgressBar(0);
                // This repeats the entire download including the erase, not just the opening of
                // the channel.
                return Flow::Restart;
            }
            // A random number that is no hex text is reported; the version request then carries the
            // last one the device handed out.
            const bool randomRead = TakeRandom(replyData_);
            const std::string first = FirstByteText(replyData_);
            const std::string status = RestAfterFirstByte(replyData_);
            if (replyCode_ == message_code::kStaleChannel) {
                if (Send(message_code::kCloseChannel, first)) {
                    Trace();
                    // The stale channel is closed, so the loop sends the open request again.
                    // CountReopen bounds this, as a device that reports a stale channel each time
                    // would otherwise keep the loop going forever.
                    if (Flow f = CountReopen(); f != Flow::Continue) return f;
                    continue;
                }
                Trace();
                Box("(dnl) " + texts_.Text(3727) + ErrorText());
                Trace();
                Box("(dnl) " + texts_.Text(3727));
                return Flow::Continue;
            }
            if (status == "00") {
                if (Send(message_code::kCloseChannel, first)) {
                    Trace();
                    // As in OpenChannel, the close code with the same byte confirms the closing,
                    // and the channel is opened again. A different reply leaves it at that and
                    // goes on to the version request.
                    if (replyCode_ == message_code::kCloseChannel && replyData_ == first) {
                        if (Flow f = CountReopen(); f != Flow::Continue) return f;
                        continue;
                    }
                    if (!randomRead) Box("(dnl) " + texts_.Text(3727));
                    return Flow::Continue;
                }
                Trace();
                if (tries < kReopenRetries) {
                    ++tries;
                    continue;
                }
                return Flow::Continue;
            }
            if (status.empty() || !randomRead) {
                Trace();
                Box("(dnl) " + texts_.Text(3727));
            }
            return Flow::Continue;
        }
    }

    // A repeated open request of the reopen phase counts against the run's bound of restarts.
    Flow CountReopen() {
        // The limit is shared with the restarts before the reboot: if 2 of 5 are used, three
        // repeated open requests remain and the fourth brings up the box. Retry there starts the
        // whole download again.
        if (++restarts_ <= c_.limits.automaticRestarts) return Flow::Continue;
        return NotReachable(false);
    }

    // Closes the channel, writes the log and says how the run ended.
    Flow CloseAndFinish() {
        dialog_.UpdateProgressBar(1);
        Log("Kanal schließen... ");
        // A close request without an answer is logged but does not spoil the result; the version
        // comparison below still decides.
        if (!Send(message_code::kCloseChannel, randomText_)) {
            TraceFailure();
        } else {
            // The last trace line is left without a line end, because DownloadLogContent puts CR
            // LF behind the trace.
            Trace(false);
            dialog_.SetStepInfo("27h - Kanal schließen (rndm int): " + ShownFirstByte(replyData_));
            if (replyCode_ != message_code::kCloseChannel) {
                Box("(dnl) " + texts_.Text(3730) + " " + texts_.Text(3732) + std::to_string(requestCode_) +
                    texts_.Text(3733) + " " + std::to_string(replyCode_) + ")");
                // Leaves before the version comparison and the state switch, so neither takes
                // place after a wrong close reply.
                return Finish(DownloadEnd::CloseReply);
            }
            dialog_.SetStepInfo("Kanal geschlossen.");
        }
        Log(std::string("OK.") + kCrLf);
        // Only the device's own report of the file's version shows that the whole image arrived.
        const std::string fileVersion = dialog_.Image.FileFirmwareVersion;
        // The erase set the main version to "00", so a match can come just from a reply after it,
        // not from a value left over from the old firmware.
        const bool fileVersionRunning = text::EqualNoCase(c_.service.MainFirmwareVersion, fileVersion);
        if (fileVersionRunning) {
            // The log file contains the trace, so it is written before the trace is cleared. The
            // success line follows the writing and appears in the log box alone. In the other
            // branch the mismatch is logged first and reaches the file, and the trace is kept.
            WriteLog();
            c_.service.TelegramTrace.clear();
            Log(std::string("Download und Vergleich ohne Fehler beendet. OK.") + kCrLf);
            dialog_.ProgressValue = 0;
            dialog_.ProgressVisible = false;
            dialog_.Notify();
        } else {
            const std::string reported =
                ReportsAVersion(c_.service.MainFirmwareVersion)
                    ? "die Firmware-Version  V" + firmware::DottedVersion(c_.service.MainFirmwareVersion)
                    : std::string("keine Firmware-Version");
            Log("Das Device meldet " + reported + ", die Datei hat  V" +
                firmware::DottedVersion(fileVersion) + "." + kCrLf +
                "Download konnte nicht korrekt beendet werden. Bitte erneut prüfen!" + kCrLf);
            WriteLog();
        }

        // The device is taken offline and back online whether or not the version matched.
        // SwitchState reports its own failures and does not throw them on, so the second switch is
        // tried even when the first one failed.
        SwitchState(kDeviceSoftOffline);
        Wait(kStateSwitchWaitMs);
        SwitchState(kDeviceConfiguredOnline);

        if (!fileVersionRunning) {
            const std::string& main = c_.service.MainFirmwareVersion;
            const std::string reported =
                ReportsAVersion(main) ? "V" + firmware::DottedVersion(main) : texts_.Text(3762);
            Box(texts_.Text(2001) + " '" + Name() + texts_.Text(3760) + reported + texts_.Text(3761) +
                    firmware::DottedVersion(fileVersion) + "." + kCrLf + kCrLf + texts_.Text(3740),
                texts_.Text(2001) + " '" + Name() + "'" + texts_.Text(3513), ui::Icon::Critical);
            // end_ is set directly instead of through Finish, because the box and the log file are
            // already done.
            end_ = DownloadEnd::WrongVersion;
            return Flow::Done;
        }
        // PreviousMainVersion was saved in Prepare; the service's own main version is by now the
        // one reported after the reboot.
        Log(std::string(kCrLf) + "Firmware-Update von Version  V" +
            firmware::DottedVersion(c_.session.PreviousMainVersion) + "  auf Version  V" +
            firmware::DottedVersion(c_.service.MainFirmwareVersion) + " abgeschlossen. " + kCrLf);
        end_ = DownloadEnd::Completed;
        return Flow::Done;
    }

    void SwitchState(std::int32_t state) {
        try {
            c_.device.SetState(state);
        } catch (const lns::LnsError& e) {
            const auto number = static_cast<std::int32_t>(e.Number());
            // This error gets the text about a device that cannot be reached; the others show
            // their number and description. In each case the run's result stays as it is.
            if (LowWord(number) == kDeviceNotReachable) {
                Box("(dnl)" + texts_.Text(3741) + "\r\n\r\n" + texts_.Text(3725),
                    texts_.Text(2001) + "'" + Name() + "'" + texts_.Text(3726), ui::Icon::Critical);
            } else {
                Box("Error when changing the state of device '" + Name() + "' (" + std::to_string(number) +
                        " / " + e.Description() + "). \r\n\r\n" + texts_.Text(3725),
                    texts_.Text(2001) + " '" + Name() + "' - Error", ui::Icon::Critical);
            }
        } catch (const std::exception& e) {
            Box("Error when changing the state of device '" + Name() + "' (" + e.what() + "). \r\n\r\n" +
                    texts_.Text(3725),
                texts_.Text(2001) + " '" + Name() + "' - Error", ui::Icon::Critical);
        }
    }

    // Held by reference, so the context and the dialog and texts in it must outlive the run.
    DownloadContext& c_;
    DownloadDialogModel& dialog_;
    const model::MessageTexts& texts_;
    DownloadEnd end_ = DownloadEnd::Completed;
    std::string name_;
    std::string neuronId_;
    std::tm start_{};

    // The last exchange, down to errorDescription_. Send writes these together, and Trace, Codes
    // and ErrorText read them.
    std::int16_t requestCode_ = 0;
    std::string requestData_;
    std::int16_t replyCode_ = 0;
    std::string replyData_;
    std::int32_t errorNumber_ = 0;
    std::string errorDescription_;
    // The random number from the device's last readable reply; randomText_ is the same value as
    // two hex digits and is empty until the first such reply.
    int random_ = 0;
    std::string randomText_;
    // The index of the telegram being sent, counted from 0. It is a member because Finish names it
    // in the box about a wrong echo.
    std::int32_t telegram_ = 0;

    // Counts automatic restarts and repeated open requests together. Only a Retry in NotReachable
    // sets it back to 0.
    int restarts_ = 0;
    int closeRestarts_ = 0;
};

}  // namespace

// Takes no guard and does not set Running; StartFirmwareDownload does both around this call.
DownloadEnd RunFirmwareDownload(DownloadContext& context) {
    DownloadRun run(context);
    return run.Run();
}

DownloadEnd StartFirmwareDownload(DownloadContext& context) {
    auto& dialog = context.dialog;
    ProcedureGuard guard(context.service);
    // A refused start returns before the dialog is touched, so its buttons and Running keep the
    // values the other procedure relies on.
    if (!guard.Acquired()) {
        ui::Ui().ShowMessage({"Another service function is running. The download cannot be started now.",
                              language::kApplicationTitle, ui::Buttons::Ok, ui::Icon::None});
        return DownloadEnd::Refused;
    }
    dialog.SaveLogEnabled = dialog.DownloadEnabled = dialog.ExitEnabled = false;
    // Set before Notify and before the run, because the run pumps events: Open and Close can be
    // called in the meantime and must find Running true.
    dialog.Running = true;
    dialog.Notify();
    // This value is returned when an exception leaves the run, since the handler only logs the
    // text and assigns no end.
    DownloadEnd end = DownloadEnd::Preconditions;
    try {
        end = RunFirmwareDownload(context);
    } catch (const std::exception& e) {
        dialog.TxtDownloadInfoAdd(std::string("\r\nDer Download wurde abgebrochen: ") + e.what() + "\r\n");
    }
    // Reached after a normal end and after a caught exception alike, so the dialog can be closed
    // again. DownloadEnabled is not touched and stays as the run left it.
    dialog.Running = false;
    dialog.ExitEnabled = true;
    dialog.SaveLogEnabled = true;
    dialog.Notify();
    return end;
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so the result does not depend on the static
    // buffer that localtime shares between calls.
    localtime_r(&now, &local);
    return local;
}

}  // namespace tavex::service::download

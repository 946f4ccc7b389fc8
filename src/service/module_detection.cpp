/*
 * Asks the opened device which modules are plugged and in what order, and shows the answer on the
 * device panel. ReadModuleInfo takes the procedure guard and runs a Detection, which opens a
 * channel, reads versions and then modules, and closes the channel. Most results pass through the
 * shared ServiceState, where the module codes and order are kept for later drawing.
 * ShowModuleTypes does the drawing and can also be called on its own with codes and an order from
 * elsewhere. Failures are shown as messages, and many of them do not end the run.
 */
#include "service/module_detection.h"

#include <cctype>
#include <stdexcept>

#include "model/model_state.h"
#include "service/message_fields.h"
#include "service/panel_access.h"
#include "service/procedure_guard.h"
#include "service/service_channel.h"
#include "service/service_messages.h"
#include "service/service_state.h"
#include "text/hex_digit.h"

namespace tavex::service {

namespace {

std::string TxRx(const model::MessageTexts& texts, const Exchange& e) {
    return texts.Text(3732) + Decimal(e.code) + texts.Text(3733) + Decimal(e.replyCode) + ")";
}

std::string FailureText(const Exchange& e) {
    return ErrorNumberText(e.errorNumber) + " / " + e.errorDescription;
}

// Holds one detection run and also serves as the listener that OpenServiceChannel reports to, so
// opening problems are worded here with this run's texts and device name. It keeps references
// only, so the state, model and texts must outlive it.
class Detection : public OpenChannelReports {
  public:
    Detection(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts)
        : s_(s), m_(m), texts_(texts) {}
    void Run();

    // Opening reports.
    void Unreachable() override {
        ShowServiceMessage(texts_.Text(3741) + kCrLf + kCrLf + texts_.Text(3725), CommunicationTitle(),
                           ui::Icon::Critical);
        ClearDetectedModuleLabels(s_);
    }
    void OpenFailed(const Exchange& open) override {
        ShowServiceMessage(texts_.Text(3741) + texts_.Text(3759) + FailureText(open), CommunicationTitle(),
                           ui::Icon::Critical);
    }
    void CloseOfStaleChannelFailed(const Exchange& close) override {
        ShowServiceMessage("(modDEV)" + texts_.Text(3754) + texts_.Text(3729) + ": " + FailureText(close));
    }
    void WrongCommand(const Exchange& open) override {
        ShowServiceMessage("(modDEV) " + texts_.Text(3731) + TxRx(texts_, open));
    }
    void StateRefused(const Exchange& open) override {
        std::string state;
        // Reading the state can itself fail. Inside Step such a failure gets its own message and
        // leaves the text empty, so the refusal below is still shown.
        Step([&] { state = Decimal(m_.CurrentAppDevice->State()); });
        ShowServiceMessage("(DEV) " + texts_.Text(3734) + state + texts_.Text(3735) + Decimal(open.code) +
                               " / " + Decimal(open.replyCode) + ")",
                           texts_.Text(2001) + " '" + name_ + texts_.Text(3729), ui::Icon::Critical);
    }
    void NoData(const Exchange& open) override {
        ShowServiceMessage(" (DEV) " + texts_.Text(3736) + Decimal(open.code) + " / " +
                           Decimal(open.replyCode) + ")");
    }

  private:
    std::string CommunicationTitle() const { return texts_.Text(2001) + " '" + name_ + texts_.Text(3726); }
    std::string DeviceTitle() const { return texts_.Text(2001) + " '" + name_ + "'"; }

    // Runs a step outside the exchanges; a failure is reported and the procedure goes on.
    template <class F>
    void Step(F&& step) {
        // Nothing derived from std::exception leaves this function, so a failing panel or device
        // call cannot skip the closing of the channel. Errors without an LNS number are reported
        // as number 0, which takes the general branch of ReportError.
        try {
            step();
        } catch (const lns::LnsError& error) {
            ReportError(error.Number(), error.Description());
        } catch (const std::exception& error) {
            ReportError(0, error.what());
        }
    }
    void ReportError(std::uint32_t number, const std::string& description) {
        const std::string title = texts_.Text(2001) + " '" + name_ + texts_.Text(3729);
        // Only the low 16 bits are compared, so the error is recognised whatever the upper word
        // holds.
        if (LowWord(number) == kDeviceNotReachable)
            ShowServiceMessage(
                "(dev) " + texts_.Text(3726) + ": " + texts_.Text(3741) + kCrLf + texts_.Text(3725), title,
                ui::Icon::Critical);
        else
            ShowServiceMessage(title + ":" + kCrLf + ErrorNumberText(number) + " / " + description, title,
                               ui::Icon::Critical);
    }

    // Reads the versions; false when the module reading is to be skipped (boot program only).
    bool ReadVersions();
    void ReadModules();
    void Close();

    ServiceState& s_;
    model::ModelState& m_;
    const model::MessageTexts& texts_;
    // Set first in Run, because the message titles are built from it.
    std::string name_;
    // Handed to OpenServiceChannel, then used for the random byte that begins the data of each
    // later request.
    ChannelRun run_;
};

void Detection::Run() {
    name_ = OpenDeviceName(m_);
    Step([this] {
        Panel(s_).ShowDetectedModules();
        ClearDetectedRow(s_);
    });
    const SetUpResult setUp = SetUpMessagePoint(s_, m_.CurrentAppDevice.get());
    // A raised error and a result that is not ok are reported separately, and neither ends the
    // run: opening the channel is still tried.
    if (setUp.raised) ReportError(setUp.errorNumber, setUp.errorDescription);
    if (!setUp.ok)
        ShowServiceMessage(texts_.Text(3741) + texts_.Text(3759) + ErrorNumberText(setUp.errorNumber) +
                           " / " + setUp.errorDescription);

    // When the opening has ended the run, no close is sent from here and the button keeps its tag,
    // so this does not count as a finished detection.
    if (OpenServiceChannel(s_, run_, *this) == OpenOutcome::Ended) return;
    // The stop request is asked again after the versions, since it may arrive while that exchange
    // is running.
    if (!ProcedureGuard::StopRequested(s_) && ReadVersions() && !ProcedureGuard::StopRequested(s_))
        ReadModules();
    // Reached after a stop, a failed reading or a device with only its boot program, so a channel
    // that was opened gets its close request in each of these cases.
    Close();
    if (ProcedureGuard::StopRequested(s_)) return;
    // The tag set here is what ModuleInfoDone looks for. A failed version or module reading still
    // gets here; a stopped run does not.
    Step([this] { Panel(s_).SetModuleInfoButton(texts_.Text(2006), kModuleInfoDoneTag); });
}

// A failed exchange or an empty reply still returns true, because the module reading does not
// depend on the versions. Only a device running nothing but its boot program returns false.
bool Detection::ReadVersions() {
    ServiceState& s = s_;
    const Exchange e = Send(s_, message_code::kReadFirmwareInfo, RandomByte(run_));
    if (!e.ok) {
        ShowServiceMessage("(modDEV) " + texts_.Text(3737) + FailureText(e));
        return true;
    }
    switch (TakeFirmwareVersions(RestAfterFirstByte(e.replyData), s)) {
        case FirmwareReply::Empty:
            ShowServiceMessage("(DEV) " + texts_.Text(3738), DeviceTitle());
            return true;
        case FirmwareReply::BootOnly:
            ShowServiceMessage(
                texts_.Text(2001) + " '" + name_ + texts_.Text(3739) + kCrLf + kCrLf + texts_.Text(3740),
                DeviceTitle(), ui::Icon::Critical);
            return false;
        case FirmwareReply::Versions:
            break;
    }
    Step([&] { MarkMissingMainFirmware(s); });
    return true;
}

void Detection::ReadModules() {
    const Exchange e = Send(s_, message_code::kModuleExchange, RandomByte(run_) + "00");
    if (!e.ok) {
        if (LowWord(e.errorNumber) == kNotReachableByMessage)
            ShowServiceMessage(texts_.Text(3741) + kCrLf + texts_.Text(3725), CommunicationTitle(),
                               ui::Icon::Critical);
        else
            ShowServiceMessage("(modDEV) " + texts_.Text(3727) + FailureText(e));
        ShowServiceMessage("(modDEV) " + texts_.Text(3742) + FailureText(e));
        return;
    }
    // An unexpected reply code is reported but does not end the step; whether the data is used
    // depends on ReadModuleReading alone.
    if (e.replyCode != message_code::kModuleExchange)
        ShowServiceMessage("(modDEV) " + texts_.Text(3743) + TxRx(texts_, e));
    const std::string rest = RestAfterFirstByte(e.replyData);
    // A reply too short for the codes and the order, or an order that names no position, is no
    // module reading: nothing is kept and no label is coloured.
    const std::optional<ModuleReading> reading = ReadModuleReading(rest);
    if (!reading) {
        ShowServiceMessage("(DEV) " + texts_.Text(3744));
        return;
    }
    ServiceState& s = s_;
    s.PluggedModules = reading->codes;
    s.ModuleOrder = reading->order;
    // The order is passed by reference, so a kept "FFFF" becomes "0123" in the state as well.
    // Codes that are not hex digits make the drawing throw, which Step turns into a message.
    Step([&] { ShowModuleTypes(s, m_, texts_, s.PluggedModules, s.ModuleOrder); });
}

void Detection::Close() {
    const Exchange e = Send(s_, message_code::kCloseChannel, RandomByte(run_));
    if (!e.ok) {
        ShowServiceMessage(texts_.Text(3752) + FailureText(e));
        return;
    }
    if (e.replyCode != message_code::kCloseChannel)
        ShowServiceMessage("(DEV) " + texts_.Text(3753) + TxRx(texts_, e));
    // The device is expected to send back exactly the data of the close request; a difference is
    // only reported.
    if (e.replyData != e.data)
        ShowServiceMessage("(DEV) " + texts_.Text(3754) + texts_.Text(3732) + e.data + texts_.Text(3733) +
                           e.replyData + ")");
}

// Treats a text that is too short like one with a bad character: both throw. Codes "12" therefore
// fail at k = 2. `what` names the text in the message.
int DigitAt(const std::string& text, std::size_t k, const char* what) {
    const int value = k < text.size() ? text::HexDigitValue(text[k]) : -1;
    if (value < 0)
        throw std::invalid_argument(std::string("The ") + what + " \"" + text + "\" cannot be read.");
    return value;
}

}  // namespace

bool ReadModuleInfo(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts) {
    ProcedureGuard guard(s);
    if (!guard.Acquired()) return false;
    Detection(s, m, texts).Run();
    // True says that the procedure ran, not that modules were found; failures inside the run have
    // already been shown.
    return true;
}

void ShowModuleTypes(const ServiceState& s, const model::ModelState& m, const model::MessageTexts& texts,
                     const std::string& codes, std::string& order) {
    // Normalising first lets the comparisons below test for "0123" alone, and the caller sees the
    // changed text.
    if (IsDeliveryOrder(order)) order = "0123";
    const bool emptyOrder = order.empty();
    // Everything is read before a label changes, so an unreadable reading colours nothing.
    int plugged[4] = {0, 0, 0, 0};
    int configured[4] = {0, 0, 0, 0};
    int position[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < 4; ++k) plugged[k] = DigitAt(codes, k, "module codes");
    if (!emptyOrder) {
        const auto& device = m.CurrentAppDevice;
        const std::string programId = device ? device->ProgramId() : std::string();
        // The configured types are the four characters from index 6 of the program ID:
        // "9000015678" gives "5678". Without a device or with a shorter ID the text is empty, and
        // DigitAt throws at the first slot.
        const std::string digits = programId.size() >= 10 ? programId.substr(6, 4) : std::string();
        for (std::size_t k = 0; k < 4; ++k) {
            configured[k] = DigitAt(digits, k, "module digits");
            const char c = k < order.size() ? order[k] : '?';
            if (c < '0' || c > '3')
                throw std::invalid_argument("The module order \"" + order + "\" cannot be read.");
            position[k] = c - '0';
        }
    }

    DevicePanelView& panel = Panel(s);
    panel.SetDetectedColour(13, order == "0123" ? LabelColour::ButtonFace : LabelColour::Amber);
    panel.SetDetectedCaption(13, kBaseModuleCaption);
    if (!emptyOrder) {
        for (int k = 0; k < 4; ++k) {
            panel.SetDetectedCaption(9 + k, DetectedModuleCaption(texts, plugged[k], false));
            // Captions go by physical position k, colours by the position p that the order assigns
            // to slot k. With order "1023", configured "1234" and plugged "2134", k = 0 gives p =
            // 1, so label 10 compares configured[0] = 1 with plugged[1] = 1 and stays grey.
            const int p = position[k];
            panel.SetDetectedColour(9 + p,
                                    configured[k] == plugged[p] ? LabelColour::ButtonFace : LabelColour::Red);
        }
    } else {
        // Without an order there is nothing to compare the plugged modules with, so all four
        // labels get the neutral colour.
        for (int k = 0; k < 4; ++k) {
            panel.SetDetectedCaption(9 + k, DetectedModuleCaption(texts, plugged[k], true));
            panel.SetDetectedColour(9 + k, LabelColour::ButtonFace);
        }
    }
}

bool ModuleInfoDone(const ServiceState& s) {
    return Panel(s).ModuleInfoTag() == kModuleInfoDoneTag;
}

}  // namespace tavex::service

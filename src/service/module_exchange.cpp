/*
 * Writes a new module order to the opened device and then shows what the device holds.
 * SendModuleChange checks the order and takes the procedure guard; Exchanger::Run then opens a
 * channel, reads versions and modules, sends the start request and the order, and closes the
 * channel. If the device was online before, it is taken soft offline and back online afterwards.
 * The codes and order kept in ServiceState change only when a reply passes its checks, and the
 * final drawing uses those kept values rather than the requested order.
 */
#include "service/module_exchange.h"

#include "model/device_state.h"
#include "model/model_state.h"
#include "service/message_fields.h"
#include "service/module_detection.h"
#include "service/panel_access.h"
#include "service/procedure_guard.h"
#include "service/service_channel.h"
#include "service/service_messages.h"
#include "service/service_state.h"

namespace tavex::service {

namespace {

constexpr int kRestartWaitMs = 800;
// Four order bytes at two hex digits each.
constexpr std::size_t kOrderEchoDigits = 8;

// Carries one exchange run and receives the opening reports from OpenServiceChannel. It owns only
// the device name and the channel data; everything else is a reference that must stay valid until
// Run returns.
class Exchanger : public OpenChannelReports {
  public:
    Exchanger(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts, std::string& order)
        : s_(s), m_(m), texts_(texts), order_(order) {}
    void Run();

    void Unreachable() override {
        ShowServiceMessage(texts_.Text(3741) + kCrLf + kCrLf + texts_.Text(3725), TitleA(),
                           ui::Icon::Critical);
        // The clearing runs in Step so that a panel failure is reported instead of escaping into
        // the channel opening that called this report.
        Step([this] { ClearDetectedModuleLabels(s_); });
    }
    void OpenFailed(const Exchange& e) override {
        ShowServiceMessage(texts_.Text(3727) + Failure(e), TitleA(), ui::Icon::Critical);
    }
    void OpenFailedWithoutNumber(const Exchange& e) override {
        ShowServiceMessage(texts_.Text(3727) + Failure(e),
                           texts_.Text(2001) + "'" + name_ + "'" + texts_.Text(3729), ui::Icon::Critical);
    }
    void CloseOfStaleChannelFailed(const Exchange&) override { ShowServiceMessage(texts_.Text(3730)); }
    void CloseOfUnopenedChannelFailed(const Exchange& e) override {
        ShowServiceMessage(texts_.Text(3727) + Failure(e));
    }
    void WrongCommand(const Exchange& e) override { ShowServiceMessage(texts_.Text(3731) + TxRx(e)); }
    void StateRefused(const Exchange& e) override {
        std::string state;
        // If the state cannot be read, Step reports that and the refusal is still shown, with an
        // empty state text.
        Step([&] { state = Decimal(m_.CurrentAppDevice->State()); });
        ShowServiceMessage(texts_.Text(3734) + state + texts_.Text(3735) + Decimal(e.code) + " / " +
                               Decimal(e.replyCode) + ")",
                           texts_.Text(2001) + "'" + name_ + texts_.Text(3729), ui::Icon::Critical);
    }
    void NoData(const Exchange& e) override {
        ShowServiceMessage(texts_.Text(3736) + Decimal(e.code) + " / " + Decimal(e.replyCode) + ")");
    }

  private:
    std::string TxRx(const Exchange& e) const {
        return texts_.Text(3732) + Decimal(e.code) + texts_.Text(3733) + Decimal(e.replyCode) + ")";
    }
    static std::string Failure(const Exchange& e) {
        return ErrorNumberText(e.errorNumber) + " / " + e.errorDescription;
    }
    std::string TitleA() const { return texts_.Text(2001) + "'" + name_ + "'" + texts_.Text(3726); }
    std::string TitleE() const { return texts_.Text(2001) + " '" + name_ + texts_.Text(3726); }
    void NotReachable() const {
        ShowServiceMessage(texts_.Text(3741) + kCrLf + texts_.Text(3725), TitleE(), ui::Icon::Critical);
    }

    // A step outside the exchanges: a failure is reported and the procedure goes on after it.
    template <class F>
    bool Step(F&& step) {
        // Keeps a failure in one step from cutting off later ones, above all the close request and
        // the return to online. The result tells whether the step finished without throwing.
        try {
            step();
            return true;
        } catch (const lns::LnsError& error) {
            ReportError(error.Number(), error.Description());
        } catch (const std::exception& error) {
            ReportError(0, error.what());
        }
        return false;
    }
    void ReportError(std::uint32_t number, const std::string& description) const {
        if (LowWord(number) == kDeviceNotReachable)
            ShowServiceMessage(
                texts_.Text(3726) + texts_.Text(3755) + name_ + texts_.Text(3756) + kCrLf + texts_.Text(3725),
                texts_.Text(2001) + " '" + name_ + texts_.Text(3757), ui::Icon::Critical);
        else
            ShowServiceMessage(texts_.Text(3729) + texts_.Text(3758) + name_ + "': " + kCrLf +
                                   texts_.Text(3759) + ErrorNumberText(number) + " / " + description,
                               texts_.Text(2001) + " '" + name_ + texts_.Text(3729), ui::Icon::Critical);
    }

    // False when the device runs its boot program only and the exchange is to be skipped.
    bool ReadVersions();
    void ReadModules();
    void StartExchange();
    void WriteOrder();
    void Close();
    // Draws the device panel's detected row from the modules and order the device holds.
    void ShowHeldModules();

    ServiceState& s_;
    model::ModelState& m_;
    const model::MessageTexts& texts_;
    // Refers to the caller's own text, so the rewriting of "0123" in Run is visible to the caller.
    std::string& order_;
    std::string name_;
    ChannelRun run_;
};

void Exchanger::Run() {
    name_ = OpenDeviceName(m_);
    lns::AppDevice* device = m_.CurrentAppDevice.get();
    bool wasOnline = false;
    Step([&] {
        // Throwing inside Step turns a missing device into an ordinary error message. wasOnline
        // then stays false, which keeps the later blocks that dereference the device from running.
        if (!device) lns::ThrowLns(lns::err::kNotOpen, "No device is open.");
        // Stored before the state change is tried, so the restart at the end still happens if
        // setting the device online throws.
        wasOnline = model::CheckDeviceOnline(m_, *device, texts_);
        if (wasOnline && device->State() == lns::device_state::kSoftOffline)
            model::SetDeviceState(m_, *device, "ONLINE", texts_);
    });
    // The delivery order goes out as "FFFFFFFF", and an echo of that reads back as "FFFF". Keeping
    // "0123" here would make WriteOrder report a correct echo as a mismatch.
    if (order_ == "0123") order_ = "FFFF";

    const SetUpResult setUp = SetUpMessagePoint(s_, device);
    if (setUp.raised) ReportError(setUp.errorNumber, setUp.errorDescription);
    // A failed set-up is reported only; the channel opening is tried all the same.
    if (!setUp.ok)
        ShowServiceMessage(texts_.Text(3723) + ErrorNumberText(setUp.errorNumber) + " / " +
                           setUp.errorDescription);

    // If the opening ended the run, nothing was changed on the device, so the restart and the
    // redrawing are left out too.
    if (OpenServiceChannel(s_, run_, *this) == OpenOutcome::Ended) return;
    const auto stopped = [this] { return ProcedureGuard::StopRequested(s_); };
    // A stop request is looked for before each exchange, so none is begun after it. Failures do
    // not have this effect: each step reports its own and the next one is still sent, while a
    // device with only its boot program skips all three.
    if (!stopped() && ReadVersions()) {
        if (!stopped()) ReadModules();
        if (!stopped()) StartExchange();
        if (!stopped()) WriteOrder();
    }
    // Sent after a stop or a skipped exchange too, since the channel is open by now.
    Close();
    if (stopped()) return;

    if (wasOnline) {
        // Two separate steps, so going back online is tried even when going soft offline failed.
        // The wait between them leaves the device 800 ms in the offline state.
        Step([&] { model::SetDeviceState(m_, *device, "SOFTOFFLINE", texts_); });
        ui::Ui().Wait(kRestartWaitMs);
        Step([&] { model::SetDeviceState(m_, *device, "ONLINE", texts_); });
    }
    ShowHeldModules();
}

void Exchanger::ShowHeldModules() {
    // The kept modules and order are what the device holds: read or echoed in this run, else known
    // from before a step failed. Without both the row shows nothing rather than a guess.
    if (!IsModuleCodes(s_.PluggedModules) || !IsReadableOrder(s_.ModuleOrder)) {
        // Guarded like the drawing itself, so a panel error ends in a message.
        Step([this] { ClearDetectedRow(s_); });
        return;
    }
    // The drawing writes "FFFF" as "0123" into the order it is given; the kept order stays as read.
    std::string order = s_.ModuleOrder;
    Step([&] { ShowModuleTypes(s_, m_, texts_, s_.PluggedModules, order); });
}

// Returns true even when the versions could not be read or the reply was empty, since the module
// exchange does not need them. The false case is a device running only its boot program.
bool Exchanger::ReadVersions() {
    ServiceState& s = s_;
    const Exchange e = Send(s_, message_code::kReadFirmwareInfo, RandomByte(run_));
    if (!e.ok) {
        ShowServiceMessage(texts_.Text(3737) + Failure(e));
        return true;
    }
    switch (TakeFirmwareVersions(RestAfterFirstByte(e.replyData), s)) {
        case FirmwareReply::Empty:
            ShowServiceMessage(texts_.Text(3738));
            return true;
        case FirmwareReply::BootOnly:
            ShowServiceMessage(
                texts_.Text(2001) + " '" + name_ + texts_.Text(3739) + kCrLf + kCrLf + texts_.Text(3740),
                texts_.Text(2001) + " '" + name_ + "'", ui::Icon::Critical);
            return false;
        case FirmwareReply::Versions:
            break;
    }
    Step([&] { MarkMissingMainFirmware(s); });
    return true;
}

void Exchanger::ReadModules() {
    const Exchange e = Send(s_, message_code::kModuleExchange, RandomByte(run_) + "00");
    if (!e.ok) {
        // An unanswered request gives two messages: the general one that the device is not
        // reachable, then the one naming the failed step.
        if (LowWord(e.errorNumber) == kNotReachableByMessage) NotReachable();
        ShowServiceMessage(texts_.Text(3742) + Failure(e));
        return;
    }
    if (e.replyCode != message_code::kModuleExchange) ShowServiceMessage(texts_.Text(3743) + " " + TxRx(e));
    const std::string rest = RestAfterFirstByte(e.replyData);
    // A reply too short for the codes and the order, or one that names no module or no position, is
    // no module reading. The order it carries is the one the device holds until the write: a write
    // that fails leaves it.
    const std::optional<ModuleReading> reading = ReadModuleReading(rest);
    // The codes are checked here because ReadModuleReading validates only the order. On a bad
    // reply both kept values stay as they were, so codes and order always change together in this
    // step.
    if (!reading || !IsModuleCodes(reading->codes)) {
        ShowServiceMessage(texts_.Text(3744));
        return;
    }
    s_.PluggedModules = reading->codes;
    s_.ModuleOrder = reading->order;
}

void Exchanger::StartExchange() {
    const Exchange e = Send(s_, message_code::kModuleExchange, RandomByte(run_) + "01");
    if (!e.ok) {
        if (LowWord(e.errorNumber) == kNotReachableByMessage) NotReachable();
        ShowServiceMessage(texts_.Text(3745) + " " + Failure(e));
        return;
    }
    if (e.replyCode != message_code::kModuleExchange) ShowServiceMessage(texts_.Text(3746) + TxRx(e));
    // Only an empty reply is reported; the content of a reply is not examined, and nothing from it
    // is kept.
    if (e.replyData.empty()) ShowServiceMessage(texts_.Text(3747));
}

void Exchanger::WriteOrder() {
    // The data after the random byte is "02" and the order bytes: order "1023" is sent as
    // "0201000203".
    const std::string bytes = OrderBytes(order_);
    const Exchange e = Send(s_, message_code::kModuleExchange, RandomByte(run_) + "02" + bytes);
    if (!e.ok) {
        if (LowWord(e.errorNumber) == kNotReachableByMessage) NotReachable();
        ShowServiceMessage(texts_.Text(3748) + " " + Failure(e));
        return;
    }
    if (e.replyCode != message_code::kModuleExchange) ShowServiceMessage(texts_.Text(3749) + TxRx(e));
    const std::string rest = RestAfterFirstByte(e.replyData);
    if (rest.empty()) {
        ShowServiceMessage(texts_.Text(3750));
        return;
    }
    // Built once because two different checks below report it; it shows the bytes sent next to
    // those received.
    const std::string notSuccessful =
        texts_.Text(3751) + texts_.Text(3732) + bytes + texts_.Text(3733) + rest + ")";
    const std::string echo = OrderFromBytes(rest);
    // An echo that is not four order bytes naming positions is no order: it is reported and kept
    // nowhere.
    if (rest.size() != kOrderEchoDigits || !IsReadableOrder(echo)) {
        ShowServiceMessage(notSuccessful);
        return;
    }
    // A readable echo that differs from the request is reported and still kept, because the panel
    // is to show the order the device answered with.
    if (echo != order_) ShowServiceMessage(notSuccessful);
    s_.ModuleOrder = echo;
}

void Exchanger::Close() {
    const Exchange e = Send(s_, message_code::kCloseChannel, RandomByte(run_));
    if (!e.ok) {
        ShowServiceMessage(texts_.Text(3752) + Failure(e));
        return;
    }
    if (e.replyCode != message_code::kCloseChannel) ShowServiceMessage(texts_.Text(3753) + TxRx(e));
    // The reply is expected to repeat the data that was sent; a difference is reported and changes
    // nothing else.
    if (e.replyData != e.data)
        ShowServiceMessage(texts_.Text(3754) + texts_.Text(3732) + e.data + texts_.Text(3733) + e.replyData +
                           ")");
}

}  // namespace

bool SendModuleChange(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts,
                      std::string& order) {
    // Only an order that names a position for every slot is written to the device.
    if (!IsReadableOrder(order)) return false;
    ProcedureGuard guard(s);
    if (!guard.Acquired()) return false;
    Exchanger(s, m, texts, order).Run();
    // Says that the run took place; whether the order was accepted shows only in the messages and
    // the kept order.
    return true;
}

}  // namespace tavex::service

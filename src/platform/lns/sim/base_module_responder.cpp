/*
 * Plays the device side of a message protocol, so that opening, reading versions, ordering modules
 * and loading firmware can run without hardware. Respond first looks up the fault stored with the
 * device and either fails, returns a distorted reply, or passes the request to Answer. Answer
 * works on a copy of the module state and writes it back after a change. The responder has no
 * members of its own, so what one message changes reaches the next only through the device.
 */
#include "platform/lns/sim/base_module_responder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/lns/sim/base_module_state.h"
#include "text/hex_digit.h"

namespace tavex::lns::sim {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Normal replies carry the code of their request. kStale, kRefused and kWrongCode are used only
// for replies that a fault produces.
constexpr std::int16_t kOpen = 0x20, kPrepare = 0x21, kData = 0x22, kEnd = 0x23, kFirmware = 0x24,
                       kModules = 0x25, kClose = 0x27, kStale = 0x26, kRefused = 0x3F, kWrongCode = 0x30;

// A position without two characters left gives 0, and a character that is not a hex digit counts
// as 0, so odd state texts never make a reply fail.
std::uint8_t HexByte(const std::string& text, std::size_t at) {
    auto digit = [](char c) { return std::max(0, text::HexDigitValue(c)); };
    if (at + 1 >= text.size()) return 0;
    return static_cast<std::uint8_t>(digit(text[at]) * 16 + digit(text[at + 1]));
}

void AppendHex(Bytes& bytes, const std::string& text) {
    // Digits are taken in pairs; a single one left at the end is ignored.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(HexByte(text, i));
}

std::string HexText(const Bytes& bytes, std::size_t from) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

class BaseModuleResponder : public lns::MessageResponder {
  public:
    lns::Message Respond(const std::shared_ptr<lns::AppDevice>& device,
                         const lns::Message& request) override {
        BaseModuleFault fault = ReadBaseModuleFault(*device);
        // A negative onCode matches every request; otherwise the fault strikes only messages with
        // that code.
        const bool hits =
            fault.kind != BaseModuleFaultKind::None && (fault.onCode < 0 || fault.onCode == request.Code());
        // The lowered count is stored before the switch below can throw, so a failed exchange is
        // counted too. A count of zero or less is not touched.
        if (hits && fault.times > 0) {
            --fault.times;
            WriteBaseModuleFault(*device, fault);
        }
        BaseModuleState state = ReadBaseModule(*device);
        const std::uint8_t random = HexByte(state.Random, 0);
        if (hits) {
            // Faults that return or throw here never reach Answer, so the module state stays
            // unchanged. WrongCode and WrongEcho pass through default and take effect later.
            switch (fault.kind) {
                case BaseModuleFaultKind::Unreachable:
                    throw lns::LnsError(lns::MakeLnsErrorNumber(lns::err::kNotReachableByMessage),
                                        "The device '" + device->Name() + "' does not answer");
                case BaseModuleFaultKind::Error:
                    throw lns::LnsError(fault.number, "The message to '" + device->Name() + "' failed");
                case BaseModuleFaultKind::NoData:
                    return lns::Message(request.Code(), {});
                case BaseModuleFaultKind::Short:
                    return lns::Message(request.Code(), {random});
                case BaseModuleFaultKind::StateRefused:
                    return lns::Message(kRefused, {});
                case BaseModuleFaultKind::StaleChannel:
                    // Flipping all bits guarantees a value different from the device's current
                    // random byte.
                    return lns::Message(kStale, {static_cast<std::uint8_t>(random ^ 0xFF)});
                case BaseModuleFaultKind::NotOpened:
                    if (request.Code() == kOpen) return lns::Message(kOpen, {random, 0x00});
                    break;
                default:
                    break;
            }
        }
        lns::Message reply = Answer(*device, state, request, hits ? fault.kind : BaseModuleFaultKind::None);
        // The request has been carried out in full by now, including state changes; only the code
        // of the reply is replaced.
        if (hits && fault.kind == BaseModuleFaultKind::WrongCode) reply.SetCode(kWrongCode);
        return reply;
    }

  private:
    static lns::Message Answer(lns::AppDevice& device, BaseModuleState& state, const lns::Message& request,
                               BaseModuleFaultKind fault) {
        const Bytes& in = request.Data();
        const std::uint8_t random = HexByte(state.Random, 0);
        // The second byte selects the sub-function. 0xFF stands in when it is missing and matches
        // none of the values compared below.
        const std::uint8_t sub = in.size() > 1 ? in[1] : 0xFF;
        Bytes out{random};
        switch (request.Code()) {
            case kOpen:
                return lns::Message(kOpen, {random, 0x01});
            case kFirmware:
                // In the boot program the main version is left out, so the boot version follows
                // the random byte directly.
                if (!state.BootOnly) AppendHex(out, state.MainVersion);
                AppendHex(out, state.BootVersion);
                return lns::Message(kFirmware, out);
            case kModules:
                if (sub == 0x00) {
                    AppendHex(out, PluggedModulesOf(device, state));
                    AppendHex(out, state.OrderBytes);
                } else if (sub == 0x02 && in.size() >= 6) {
                    // Eight hex digits are the four order bytes after the sub-function: 01 02 03
                    // 04 is kept as "01020304". With WrongEcho nothing is stored, so the reply
                    // shows the previous order.
                    if (fault != BaseModuleFaultKind::WrongEcho) {
                        state.OrderBytes = HexText(in, 2).substr(0, 8);
                        WriteBaseModule(device, state);
                    }
                    AppendHex(out, state.OrderBytes);
                }
                return lns::Message(kModules, out);
            case kPrepare:
                // Safe position reached: the module restarts into its boot program. Erasing removes
                // the main firmware.
                if (sub == 0x01 && !state.BootOnly) {
                    state.BootOnly = true;
                    WriteBaseModule(device, state);
                }
                // Erasing does not depend on sub-function 0x01 having come first.
                if (sub == 0x02) {
                    state.Flash.clear();
                    state.MainVersion = "00";
                    WriteBaseModule(device, state);
                }
                out.push_back(sub == 0x00 ? 0x00 : sub);
                return lns::Message(kPrepare, out);
            case kData:
                // Random, telegram number (2), address (2), data.
                if (in.size() > 5) {
                    // Each telegram becomes one line, so address F3F0 with data 12 34 is kept as
                    // "F3F0:1234". kEnd searches for this layout, so the two must change together.
                    state.Flash += HexText(in, 3).substr(0, 4) + ":" + HexText(in, 5) + "\n";
                    WriteBaseModule(device, state);
                    out.insert(out.end(), in.begin() + 5, in.end());
                    // The data is already stored correctly; only the last echoed byte is
                    // falsified. The size check above ensures that this is a data byte and not the
                    // random byte.
                    if (fault == BaseModuleFaultKind::WrongEcho) out.back() ^= 0xFF;
                }
                return lns::Message(kData, out);
            case kEnd: {
                // The new main firmware's version is the first byte written at F3F0.
                const auto at = state.Flash.rfind("F3F0:");
                // rfind takes the latest telegram addressed exactly to F3F0. The five characters
                // of "F3F0:" and two hex digits must be present, so "F3F0:1234" gives version
                // "12"; without such a line the version stays as it was.
                if (at != std::string::npos && at + 7 <= state.Flash.size())
                    state.MainVersion = state.Flash.substr(at + 5, 2);
                state.BootOnly = false;
                WriteBaseModule(device, state);
                return lns::Message(kEnd, out);
            }
            case kClose: {
                Bytes echo = in;
                // The whole request is sent back, and an empty one has no first byte to falsify.
                if (fault == BaseModuleFaultKind::WrongEcho && !echo.empty()) echo[0] ^= 0xFF;
                return lns::Message(kClose, echo);
            }
            default:
                return lns::Message(request.Code(), {});
        }
    }
};

}  // namespace

// One instance can serve several devices, since everything it remembers is kept with the device
// passed to Respond.
std::shared_ptr<lns::MessageResponder> MakeBaseModuleResponder() {
    return std::make_shared<BaseModuleResponder>();
}

}  // namespace tavex::lns::sim

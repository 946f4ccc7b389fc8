#include "service/service_channel.h"

#include "service/message_fields.h"
#include "service/procedure_guard.h"
#include "service/service_state.h"
#include "text/zero_pad_hex.h"

namespace tavex::service {

namespace {

constexpr int kOpenAttempts = 3;
constexpr int kCloseAttempts = 4;

// A reopen that the attempt counter does not count; false once the bound is passed.
bool MayReopen(const ServiceState& s, ChannelRun& run) {
    return ++run.Reopens <= s.ReopenBound;
}

// The reply's first byte as the channel's random number. A byte that is no hex text is a reply
// outside the protocol, like one with a wrong code: the number stays as it was.
bool TakeRandom(const Exchange& reply, ChannelRun& run) {
    const auto random = ByteValue(FirstByteText(reply.replyData));
    if (random) run.Random = *random;
    return random.has_value();
}

}  // namespace

std::string RandomByte(const ChannelRun& run) {
    return text::ZeroPadHex(run.Random, 2);
}

OpenOutcome OpenServiceChannel(ServiceState& s, ChannelRun& run, OpenChannelReports& reports) {
    for (;;) {
        if (ProcedureGuard::StopRequested(s)) {
            run.Stopped = true;
            return OpenOutcome::Ended;
        }
        const Exchange open = Send(s, message_code::kOpenChannel, "00");
        if (!open.ok) {
            if (open.errorNumber == 0) {
                reports.OpenFailedWithoutNumber(open);
                return OpenOutcome::Continue;
            }
            if (run.Attempts < kOpenAttempts) {
                ++run.Attempts;
                continue;
            }
            if (LowWord(open.errorNumber) == kNotReachableByMessage) {
                reports.Unreachable();
                return OpenOutcome::Ended;
            }
            reports.OpenFailed(open);
            return OpenOutcome::Continue;
        }

        if (open.replyCode == message_code::kStaleChannel) {
            const Exchange close = Send(s, message_code::kCloseChannel, FirstByteText(open.replyData));
            if (close.ok) {
                if (MayReopen(s, run)) continue;
                reports.Unreachable();
                return OpenOutcome::Ended;
            }
            reports.CloseOfStaleChannelFailed(close);
            // The failed close left an empty reply: no status.
            reports.NoData(close);
            return OpenOutcome::Ended;
        }

        const std::string status = RestAfterFirstByte(open.replyData);
        if (status == "00") {
            const Exchange close = Send(s, message_code::kCloseChannel, FirstByteText(open.replyData));
            if (close.ok && close.replyCode == message_code::kCloseChannel && close.replyData == close.data) {
                if (MayReopen(s, run)) continue;
                reports.Unreachable();
                return OpenOutcome::Ended;
            }
            if (!close.ok && close.errorNumber != 0 && run.Attempts < kCloseAttempts) {
                ++run.Attempts;
                continue;
            }
            if (!close.ok && close.errorNumber == 0) reports.CloseOfUnopenedChannelFailed(close);
            if (!TakeRandom(close, run)) reports.WrongCommand(close);
            return OpenOutcome::Continue;
        }
        if (status == "01") {
            if (!TakeRandom(open, run) || open.replyCode != message_code::kOpenChannel)
                reports.WrongCommand(open);
            return OpenOutcome::Continue;
        }
        if (status.empty()) {
            if (open.replyCode == message_code::kStateRefused)
                reports.StateRefused(open);
            else
                reports.NoData(open);
            return OpenOutcome::Ended;
        }
        // Any other status: on without a new random number.
        return OpenOutcome::Continue;
    }
}

}  // namespace tavex::service

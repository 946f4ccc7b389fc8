#include "service/service_channel.h"

#include "network/lns_helpers.h"
#include "service/message_fields.h"
#include "service/procedure_guard.h"
#include "service/service_state.h"

namespace tavex::service {

namespace {

constexpr int kOpenAttempts = 3;
constexpr int kCloseAttempts = 4;

// A reopen that the attempt counter does not count; false once the bound is passed.
bool MayReopen(const ServiceState& s, ChannelRun& run) {
    return ++run.Reopens <= s.ReopenBound;
}

}  // namespace

std::string RandomByte(const ChannelRun& run) {
    return network::ZeroPadHex(run.Random, 2);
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
            run.Random = ByteValue(FirstByteText(close.replyData));
            return OpenOutcome::Continue;
        }
        if (status == "01") {
            run.Random = ByteValue(FirstByteText(open.replyData));
            if (open.replyCode != message_code::kOpenChannel) reports.WrongCommand(open);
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

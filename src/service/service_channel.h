#pragma once
#include "service/exchange_message.h"

namespace tavex::service {

// The channel state of one procedure run.
struct ChannelRun {
    // The device's random number that every request after the opening carries first.
    int Random = 0;
    // Failed openings and failed closings after a channel that was not opened; never reset.
    int Attempts = 0;
    // Openings started again after a stale channel or an echoed close; bounded by
    // the service state's ReopenBound.
    int Reopens = 0;
    // Set when the procedure ended at a step boundary because it was asked to stop.
    bool Stopped = false;
};

// What a procedure says when opening goes wrong; each procedure words it in its own messages.
class OpenChannelReports {
  public:
    virtual ~OpenChannelReports() = default;
    // The device did not answer four openings, or the reopen bound was reached. Ends the procedure.
    virtual void Unreachable() = 0;
    // Four openings failed for another reason; the procedure goes on with random number 0.
    virtual void OpenFailed(const Exchange& open) = 0;
    // An opening failed without an error number; the procedure goes on.
    virtual void OpenFailedWithoutNumber(const Exchange& open) { OpenFailed(open); }
    // The close of a stale channel failed.
    virtual void CloseOfStaleChannelFailed(const Exchange& close) = 0;
    // The close of a channel that was not opened failed without an error number.
    virtual void CloseOfUnopenedChannelFailed(const Exchange& close) {}
    // The channel opened, but the reply code was not the open code.
    virtual void WrongCommand(const Exchange& open) = 0;
    // Reply 3Fh without status: the device's state forbids communication. Ends the procedure.
    virtual void StateRefused(const Exchange& open) = 0;
    // Any other reply without status. Ends the procedure.
    virtual void NoData(const Exchange& open) = 0;
};

enum class OpenOutcome { Continue, Ended };

// Opens a service channel by the protocol's rules (reopening after a stale channel and after a
// channel that was not opened, four openings at most, the reopen bound) and leaves the random number
// in run.Random. Ended: the procedure stops here and sends nothing more.
OpenOutcome OpenServiceChannel(ServiceState& s, ChannelRun& run, OpenChannelReports& reports);

// The random number as the first data byte of a request.
std::string RandomByte(const ChannelRun& run);

}  // namespace tavex::service

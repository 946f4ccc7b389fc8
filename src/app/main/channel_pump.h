#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/com/object_server.h"

class QSocketNotifier;

namespace tavex::app::inline main {

// Serves the automation channel from the Qt event loop: reads requests when the channel is
// readable, answers each with one line, and calls `onEnd` once the host has closed the channel
// (after every object left has been released). One request at a time: while a member runs (and
// lets window messages run) no further request is read.
class ChannelPump {
  public:
    ChannelPump(com::ChannelFds fds, com::ObjectServer& server, std::function<void()> onEnd);
    ~ChannelPump();
    ChannelPump(const ChannelPump&) = delete;
    ChannelPump& operator=(const ChannelPump&) = delete;

  private:
    void OnReadable();
    void HandleLine(const std::string& line);
    bool WriteLine(const std::string& line);
    void End();

    com::ChannelFds fds_;
    com::ObjectServer& server_;
    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string pending_;
    bool skippingLongLine_ = false;
    bool ended_ = false;
};

}  // namespace tavex::app::inline main

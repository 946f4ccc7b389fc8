/*
 * Turns the bytes arriving on the channel into request lines, has the object server handle each
 * one and writes its reply before taking the next. Bytes gather in pending_ until a newline
 * completes a request, so one read may yield no request or several. End of input, a read error and
 * a failed write all lead to End, which does its work once.
 */
#include "app/main/channel_pump.h"

#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

#include "platform/com/automation_channel.h"

namespace tavex::app::inline main {

namespace {

// As the blocking server does: a longer request is refused, not buffered without end.
constexpr std::size_t kMaxLine = 16u * 1024u * 1024u;

}  // namespace

ChannelPump::ChannelPump(com::ChannelFds fds, com::ObjectServer& server, std::function<void()> onEnd)
    : fds_(fds),
      server_(server),
      onEnd_(std::move(onEnd)),
      notifier_(std::make_unique<QSocketNotifier>(fds.in, QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
}

ChannelPump::~ChannelPump() = default;

void ChannelPump::OnReadable() {
    if (ended_) return;
    char buffer[4096];
    const ssize_t n = ::read(fds_.in, buffer, sizeof buffer);
    // An interrupted or empty read is no end of the channel; the notifier fires again when there
    // is data.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        End();
        return;
    }
    // A request may run a nested event loop; with the notifier off, that loop cannot re-enter this
    // method while pending_ is being worked through.
    notifier_->setEnabled(false);
    pending_.append(buffer, static_cast<std::size_t>(n));
    std::size_t newline;
    while (!ended_ && (newline = pending_.find('\n')) != std::string::npos) {
        std::string line = pending_.substr(0, newline);
        pending_.erase(0, newline + 1);
        if (skippingLongLine_) {
            // This newline closes the refused request, so the text before it is only its tail: it
            // is dropped, and one error answers the whole request.
            skippingLongLine_ = false;
            if (!WriteLine(com::FormatChannelReply(
                    com::ErrorReply(0, com::AutomationError(com::kErrInvalidArg, com::kObjectLayerSource,
                                                            "The request is too long")))))
                End();
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        HandleLine(line);
    }
    // The loop has taken every complete line, so what remains here is one unfinished request.
    if (pending_.size() > kMaxLine) {
        pending_.clear();
        skippingLongLine_ = true;
    }
    if (!ended_) notifier_->setEnabled(true);
}

void ChannelPump::HandleLine(const std::string& line) {
    if (line.empty()) return;
    const com::ObjectServer::Handled handled = server_.Handle(line);
    if (!WriteLine(handled.reply)) End();
}

bool ChannelPump::WriteLine(const std::string& line) {
    const std::string out = line + '\n';
    std::size_t written = 0;
    while (written < out.size()) {
        const ssize_t n = ::write(fds_.out, out.data() + written, out.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void ChannelPump::End() {
    if (ended_) return;
    // Set before the calls below, so that an End reached from within them returns at once.
    ended_ = true;
    notifier_->setEnabled(false);
    server_.ReleaseAll();
    if (onEnd_) onEnd_();
}

}  // namespace tavex::app::inline main

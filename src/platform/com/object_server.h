#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace tavex::com {

// Makes the objects a local server serves: a new object for the ProgID, or nullptr when the server
// does not serve that ProgID (the client then gets kErrClassNotRegistered).
using ObjectFactory = std::function<std::shared_ptr<Dispatch>(const std::string& progId)>;

// The server side of the automation channel (see automation_channel.h), one request at a time. Use
// it directly when requests arrive through an event loop (read the channel's input when it is
// readable, cut it into lines, Handle each line, write the reply and a line break, flush, then call
// the owner's last-release handling when `lastReleased` is set); ServeObjects is the blocking loop.
class ObjectServer {
  public:
    explicit ObjectServer(ObjectFactory factory);
    ~ObjectServer();

    struct Handled {
        std::string reply;          // one line, without its line break
        bool lastReleased = false;  // this request released the last object
    };
    // Never throws: a malformed request, an unknown object, a failing factory or member all give an
    // error reply. An error a class raises as a bare n (< 0x10000) goes out as 0x800A0000 | n.
    Handled Handle(std::string_view requestLine);

    std::size_t ObjectCount() const { return objects_.size(); }
    // Drops every object (end of input); true when there were any.
    bool ReleaseAll();

  private:
    struct Entry {
        std::string progId;
        std::shared_ptr<Dispatch> object;
    };
    ObjectFactory factory_;
    std::map<std::uint64_t, Entry> objects_;
    std::uint64_t nextId_ = 1;
};

// Serves requests from `in` (one per line) until the input ends, writing one reply line each to
// `out` (flushed after every reply). `onLastRelease` runs after the reply of a request that released
// the last object, and once more at the end of the input when objects were still alive then (they
// are released first). Lines longer than 16 MiB are refused with an error reply.
void ServeObjects(std::istream& in, std::ostream& out, ObjectFactory factory,
                  std::function<void()> onLastRelease);

// The channel's file descriptors in a local server process.
struct ChannelFds {
    int in = -1;
    int out = -1;
};

// Call first thing in a local server's main (started with -Embedding): moves the channel off the
// standard descriptors so that nothing but replies reaches it. The original stdin and stdout are
// duplicated to new close-on-exec descriptors (returned); fd 0 then reads /dev/null and fd 1 writes
// to stderr, so whatever the process or its children print goes to stderr. SIGPIPE is ignored (a
// write to a closed channel then fails instead of killing the process). nullopt (with a reason in
// `error`) when a descriptor operation fails.
std::optional<ChannelFds> RedirectStdioForChannel(std::string* error = nullptr);

// A std::streambuf over a file descriptor (read or write), for ServeObjects on ChannelFds. It does
// not close the descriptor.
class FdStreamBuf : public std::streambuf {
  public:
    explicit FdStreamBuf(int fd);

  protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool FlushOut();
    int fd_;
    char inBuf_[4096];
    char outBuf_[4096];
};

// ServeObjects over the descriptors of RedirectStdioForChannel.
void ServeObjects(const ChannelFds& fds, ObjectFactory factory, std::function<void()> onLastRelease);

}  // namespace tavex::com

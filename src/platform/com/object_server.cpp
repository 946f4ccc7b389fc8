/*
 * Turns request lines from a byte stream into calls on objects held in a map and writes a reply
 * line for each request. The serving loop cuts the input into lines, hands each to Handle, flushes
 * the reply and only then runs the last-release callback. Handle finds an object by the number its
 * creation gave out and turns exceptions into error replies, so a failed request does not end the
 * loop. In a process that talks over its standard descriptors, RedirectStdioForChannel has to run
 * before anything prints; FdStreamBuf then carries its descriptors into the same loop.
 */
#include "platform/com/object_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <istream>
#include <ostream>

#include "platform/com/automation_channel.h"
#include "platform/env/file_env.h"

namespace tavex::com {

namespace {

constexpr std::size_t kMaxLine = std::size_t{16} << 20;

// Reads one line (without its break) of at most kMaxLine characters. Returns false at the end of
// input with nothing read; `tooLong` tells that the line was cut (the rest is skipped).
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* sb = in.rdbuf();
    bool any = false;
    while (true) {
        int c = sb->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a break still counts: input "ab" returns true with "ab", and the
            // next call, which reads nothing, returns false.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // A line of exactly kMaxLine characters passes. Beyond that, characters are read but not
        // stored, so memory stays bounded and the next call starts at a fresh request.
        if (line.size() < kMaxLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

}  // namespace

ObjectServer::ObjectServer(ObjectFactory factory) : factory_(std::move(factory)) {}

ObjectServer::~ObjectServer() = default;

bool ObjectServer::ReleaseAll() {
    bool any = !objects_.empty();
    // Release one by one so that a destructor that looks at the server sees a consistent map.
    while (!objects_.empty()) {
        auto node = objects_.extract(objects_.begin());
        node.mapped().object.reset();
    }
    return any;
}

ObjectServer::Handled ObjectServer::Handle(std::string_view requestLine) {
    Handled h;
    // These live outside the try so that the handlers below can use them. The source changes to
    // the ProgID once it is known, so a plain exception is reported under the class it came from.
    std::uint64_t seq = 0;
    std::string error;
    std::string source = kObjectLayerSource;
    try {
        if (!requestLine.empty() && requestLine.back() == '\r') requestLine.remove_suffix(1);
        auto req = ParseChannelRequest(requestLine, error, &seq);
        if (!req) throw AutomationError(kErrInvalidArg, kObjectLayerSource, "Malformed request: " + error);
        ChannelReply reply;
        reply.seq = seq;
        if (req->op == ChannelOp::Create) {
            source = req->progId;
            std::shared_ptr<Dispatch> obj = factory_ ? factory_(req->progId) : nullptr;
            if (!obj)
                throw AutomationError(kErrClassNotRegistered, kObjectLayerSource,
                                      "Class not served by this server: " + req->progId);
            // Numbers start at 1 and are not reused after a release, so a stale number gets "No
            // object" instead of reaching a newer object. A failed creation uses up no number.
            std::uint64_t id = nextId_++;
            objects_[id] = Entry{req->progId, std::move(obj)};
            reply.obj = id;
            h.reply = FormatChannelReply(reply);
            return h;
        }
        auto it = objects_.find(req->obj);
        if (it == objects_.end())
            throw AutomationError(kErrInvalidArg, kObjectLayerSource,
                                  "No object " + std::to_string(req->obj));
        source = it->second.progId;
        if (req->op == ChannelOp::Release) {
            // The entry leaves the map before the object is dropped, so code run by its destructor
            // no longer finds it there. With objects 1 and 2 alive, releasing 1 leaves
            // lastReleased false and releasing 2 sets it.
            auto node = objects_.extract(it);
            node.mapped().object.reset();  // the class's termination runs here
            h.lastReleased = objects_.empty();
            h.reply = FormatChannelReply(reply);
            return h;
        }
        std::shared_ptr<Dispatch> obj = it->second.object;  // stays alive during the call
        InvokeKind kind = req->op == ChannelOp::Get   ? InvokeKind::PropertyGet
                          : req->op == ChannelOp::Let ? InvokeKind::PropertyLet
                                                      : InvokeKind::Method;
        reply.value = obj->Invoke(req->member, kind, req->args);
        h.reply = FormatChannelReply(reply);
        return h;
    } catch (const AutomationError& e) {
        h.reply = FormatChannelReply(ErrorReply(seq, e));
    } catch (const std::exception& e) {
        h.reply = FormatChannelReply(ErrorReply(seq, AutomationError(kErrFail, source, e.what())));
    } catch (...) {
        h.reply = FormatChannelReply(ErrorReply(seq, AutomationError(kErrFail, source, "Unknown failure")));
    }
    return h;
}

void ServeObjects(std::istream& in, std::ostream& out, ObjectFactory factory,
                  std::function<void()> onLastRelease) {
    ObjectServer server(std::move(factory));
    std::string line;
    bool tooLong = false;
    while (ReadLine(in, line, tooLong)) {
        ObjectServer::Handled h;
        if (tooLong) {
            // The line was never parsed, so its sequence number is unknown and the reply carries
            // 0.
            h.reply = FormatChannelReply(
                ErrorReply(0, AutomationError(kErrInvalidArg, kObjectLayerSource, "Request line too long")));
        } else {
            if (line.empty() || line == "\r") continue;
            h = server.Handle(line);
        }
        out << h.reply << '\n';
        // Without the flush a short reply would stay in the buffer while the loop blocks on the
        // next read, with the client still waiting for it.
        out.flush();
        if (h.lastReleased && onLastRelease) onLastRelease();
    }
    // ReleaseAll returns false when a Release request already emptied the map, so the callback
    // does not run a second time for the same objects.
    if (server.ReleaseAll() && onLastRelease) onLastRelease();
}

std::optional<ChannelFds> RedirectStdioForChannel(std::string* error) {
    auto fail = [&](const char* what) -> std::optional<ChannelFds> {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return std::nullopt;
    };
    std::signal(SIGPIPE, SIG_IGN);
    ChannelFds fds;
    // The lower bound 3 keeps the copies clear of descriptors 0 to 2, which are redirected below.
    // Close-on-exec keeps a child program from holding the channel open after this process has
    // ended.
    fds.in = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    if (fds.in < 0) return fail("cannot keep the channel's input");
    fds.out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (fds.out < 0) return fail("cannot keep the channel's output");
    int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devnull < 0 || ::dup2(devnull, 0) < 0) return fail("cannot point stdin at /dev/null");
    ::close(devnull);
    if (::dup2(2, 1) < 0) return fail("cannot point stdout at stderr");
    return fds;
}

FdStreamBuf::FdStreamBuf(int fd) : fd_(fd) {
    setg(inBuf_, inBuf_, inBuf_);
    setp(outBuf_, outBuf_ + sizeof outBuf_);
}

// Hands over whatever one read delivers, so a short request is not held back until the buffer
// fills. A failed read looks like the end of input to the stream.
FdStreamBuf::int_type FdStreamBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::size_t n = 0;
    if (!env::FileEnv::Default()->ReadSome(fd_, inBuf_, sizeof inBuf_, n) || n == 0)
        return traits_type::eof();
    setg(inBuf_, inBuf_, inBuf_ + n);
    return traits_type::to_int_type(*gptr());
}

// The buffer is emptied even when the write fails, so unsent characters are dropped and not tried
// again.
bool FdStreamBuf::FlushOut() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const bool written = pending.empty() || env::FileEnv::Default()->WriteAll(fd_, pending);
    setp(outBuf_, outBuf_ + sizeof outBuf_);
    return written;
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
    if (!FlushOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdStreamBuf::sync() {
    return FlushOut() ? 0 : -1;
}

// Destroying the streams does not flush outBuf; the loop's flush after each reply is what sends
// the last one.
void ServeObjects(const ChannelFds& fds, ObjectFactory factory, std::function<void()> onLastRelease) {
    FdStreamBuf inBuf(fds.in), outBuf(fds.out);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    ServeObjects(in, out, std::move(factory), std::move(onLastRelease));
}

}  // namespace tavex::com

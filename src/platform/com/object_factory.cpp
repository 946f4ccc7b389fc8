/*
 * Creates late-bound objects by ProgID, from a shared library loaded into this process or from a
 * server program reached over a socket. CreateObject reads the class's registry values and takes
 * one of the two paths; both return a Dispatch, so callers need not know which. Server programs
 * are pooled by path: a ServerConnection owns the process and its channel, and the RemoteObjects
 * made through it share it. Once a connection is marked dead it stays dead, and the next creation
 * starts the program anew. Lock order is the pool mutex first, then a connection's own.
 */
#include "platform/com/object_factory.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/com/automation_channel.h"
#include "platform/com/library_image.h"
#include "platform/env/file_env.h"
#include "platform/registry/registry.h"

extern char** environ;

namespace tavex::com {

namespace {

using registry::Registry;
using registry::RegType;
using registry::RegValue;
using registry::Root;

constexpr const char* kInproc = "InprocServer32";
constexpr const char* kLocal = "LocalServer32";
// 30 seconds for the first creation in a server just started, used only while no call limit is
// set.
constexpr int kCreateTimeoutMs = 30000;
// 64 MiB, the size beyond which a reply line still lacking its newline is given up.
constexpr std::size_t kMaxReplyLine = std::size_t{64} << 20;

// The registry object is built at the first call, which the language makes thread-safe, and is
// then shared by all functions here.
Registry& Reg() {
    static Registry registry;
    return registry;
}

// A missing value and one that is not a string both give "", which CreateObject takes as "not
// registered this way".
std::string RegText(const std::string& progId, const char* name) {
    auto v = Reg().ReadValue(Root::ClassesRoot, progId, name);
    if (!v || v->type != RegType::Sz) return "";
    return v->text;
}

// ---------------------------------------------------------------- in-process classes

class InProcObject : public Dispatch {
  public:
    // Takes ownership of the raw pointer that the library's factory returned.
    InProcObject(Dispatch* object, std::string progId) : object_(object), progId_(std::move(progId)) {}
    Variant Invoke(const std::string& member, InvokeKind kind, const std::vector<Variant>& args) override {
        try {
            return object_->Invoke(member, kind, args);
        } catch (const AutomationError& e) {
            // Numbers that are already full pass through as the same exception; a bare 20001
            // (0x4E21) leaves as 0x800A4E21.
            if (e.Number() >= 0x10000u) throw;
            throw AutomationError(NormalizeErrorNumber(e.Number()), e.Source(), e.Description());
        } catch (const std::exception& e) {
            throw AutomationError(kErrFail, progId_, e.what());
        }
    }

  private:
    std::unique_ptr<Dispatch> object_;  // its code stays loaded: libraries are never unloaded
    std::string progId_;
};

// Loads each library once and keeps its handle by path, so further objects from it need only the
// factory lookup. The mutex covers the map and the loading.
std::shared_ptr<Dispatch> CreateInProc(const std::string& progId, const std::string& library) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    CreateObjectFn factory = nullptr;
    {
        std::lock_guard lock(mutex);
        // operator[] adds a null entry for a new path. Each failure below erases it again, which
        // ends the life of the reference, so nothing may use handle between the erase and the
        // throw.
        void*& handle = loaded[library];
        if (!handle) {
            if (library.empty() || library.front() != '/') {
                loaded.erase(library);
                throw AutomationError(
                    kErrModuleNotFound, kObjectLayerSource,
                    "Cannot create " + progId + ": its library path \"" + library + "\" is not absolute");
            }
            // A damaged file is refused before the loader maps it: mapped past its end it would
            // end the process at the first touch instead of failing the creation.
            if (const std::string problem = LibraryImageProblem(*env::FileEnv::Default(), library);
                !problem.empty()) {
                loaded.erase(library);
                throw AutomationError(
                    kErrModuleNotFound, kObjectLayerSource,
                    "Cannot create " + progId + ": " + library + " is not a loadable library: " + problem);
            }
            // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its
            // first call. RTLD_LOCAL keeps the symbols of one library out of the others, as each
            // exports the same factory name.
            handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = ::dlerror();
                loaded.erase(library);
                throw AutomationError(kErrModuleNotFound, kObjectLayerSource,
                                      "Cannot create " + progId + ": cannot load " + library + " (" +
                                          (why ? why : "unknown reason") + ")");
            }
        }
        factory = reinterpret_cast<CreateObjectFn>(::dlsym(handle, kFactorySymbol));
    }
    if (!factory)
        throw AutomationError(kErrProcNotFound, kObjectLayerSource,
                              "Cannot create " + progId + ": " + library + " exports no " + kFactorySymbol);
    // The factory runs after the lock is released, so a class whose constructor creates another
    // in-process object does not block on the mutex.
    Dispatch* object = nullptr;
    try {
        object = factory(progId.c_str());
    } catch (const AutomationError& e) {
        throw AutomationError(NormalizeErrorNumber(e.Number()), e.Source(), e.Description());
    } catch (const std::exception& e) {
        throw AutomationError(kErrFail, progId, e.what());
    }
    if (!object)
        throw AutomationError(kErrClassNotRegistered, kObjectLayerSource,
                              "Cannot create " + progId + ": " + library + " does not serve this class");
    return std::make_shared<InProcObject>(object, progId);
}

// ---------------------------------------------------------------- local servers

std::string StatusText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The time limit of calls into local servers; -1: none.
std::atomic<int> g_callLimitMs{-1};

// One server process and the socket that serves as its standard input and output. An open fd_
// means calls are possible; a closed fd_ with pid_ above 0 means the channel is gone but the
// process has not been reaped. The public methods that touch this state take mutex_, and the
// private helpers Reap, MarkDead and ReadLine rely on the caller holding it, since the mutex is
// not recursive.
class ServerConnection {
  public:
    // Starts the program; throws kErrServerExecFailure.
    static std::shared_ptr<ServerConnection> Start(const std::string& program, const std::string& progId) {
        auto fail = [&](const std::string& why) {
            return AutomationError(kErrServerExecFailure, kObjectLayerSource,
                                   "Cannot start the server " + program + " for " + progId + ": " + why);
        };
        if (program.empty() || program.front() != '/') throw fail("the path is not absolute");
        if (::access(program.c_str(), X_OK) != 0) throw fail(std::strerror(errno));
        int sv[2];
        // Both ends are close-on-exec, so the server does not inherit them under their own
        // numbers; the copies that dup2 makes as 0 and 1 lack the flag and stay open.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) throw fail(std::strerror(errno));
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
        posix_spawn_file_actions_adddup2(&fa, sv[1], 1);
        std::string arg0 = program, arg1 = "-Embedding";
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        pid_t pid = -1;
        int rc = ::posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, environ);
        // The file actions and the parent's copy of the server's end go whether or not the start
        // worked. While that copy stayed open, the parent would never see end of file when the
        // server dies.
        posix_spawn_file_actions_destroy(&fa);
        ::close(sv[1]);
        // posix_spawn returns the error number instead of setting errno, hence strerror(rc).
        if (rc != 0) {
            ::close(sv[0]);
            throw fail(std::strerror(rc));
        }
        // The constructor is private, so make_shared cannot reach it.
        auto c = std::shared_ptr<ServerConnection>(new ServerConnection());
        c->fd_ = env::Fd(sv[0]);
        c->pid_ = pid;
        c->program_ = program;
        return c;
    }

    // Closes the channel and looks once for an ended child; it neither waits nor kills.
    ~ServerConnection() { Close(std::nullopt, {}); }

    // One request and its reply; throws kErrDisconnected, kErrBadReply, or kErrServerExecFailure on
    // a time-out (timeoutMs < 0: none; the server is then killed).
    ChannelReply Call(ChannelRequest request, int timeoutMs) {
        // Held from the request to its reply, so calls from several threads go one after another,
        // and Alive, Close and End wait for a running call.
        std::lock_guard lock(mutex_);
        if (!fd_) throw Disconnected();
        // Numbers start at 1, and the reply must carry the same one.
        request.seq = ++seq_;
        if (!env_->WriteAll(fd_.Get(), FormatChannelRequest(request) + "\n")) {
            MarkDead("the channel could not be written");
            throw Disconnected();
        }
        std::string replyLine = ReadLine(timeoutMs);
        std::string error;
        auto reply = ParseChannelReply(replyLine, error);
        // Three things break the channel: a line that does not parse, a reply to another request
        // (5 asked, 4 answered), and a successful Create without an object id, since 0 counts as
        // none. The connection is then given up, because later replies could no longer be matched
        // to their requests.
        if (!reply || reply->seq != request.seq ||
            (request.op == ChannelOp::Create && reply->ok && reply->obj == 0)) {
            if (reply && error.empty())
                error = reply->seq != request.seq ? "reply to another request" : "no object id";
            MarkDead("malformed reply");
            throw AutomationError(kErrBadReply, kObjectLayerSource,
                                  "Malformed reply from the server " + program_ + ": " + error);
        }
        return *reply;
    }

    // False when the server has closed the channel (checked without waiting).
    bool Alive() {
        std::lock_guard lock(mutex_);
        if (!fd_) return false;
        if (!buffer_.empty()) return true;
        char c;
        // MSG_PEEK leaves the byte in the socket for ReadLine. A result of 0 means the other end
        // was closed, whereas EAGAIN only means that an idle server has sent nothing.
        ssize_t n = ::recv(fd_.Get(), &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            MarkDead("the server ended");
            return false;
        }
        return true;
    }

    // Closes the channel; with `waitMs`, waits that long for the server to end (< 0: for good), then
    // tells `overdue` and kills it.
    void Close(std::optional<int> waitMs, const OverdueServer& overdue) {
        std::lock_guard lock(mutex_);
        // The channel goes first: its end tells the server to finish, and only then does waiting
        // make sense. A second Close finds no descriptor and, once the child is reaped, no process
        // either.
        if (fd_) {
            ::shutdown(fd_.Get(), SHUT_RDWR);
            fd_.Reset();
        }
        if (pid_ <= 0) return;
        if (!waitMs) {
            Reap(0);
        } else if (!Reap(*waitMs)) {
            // The callback runs with mutex_ held, so it must not call back into this connection.
            // After SIGKILL the wait has no limit, which leaves no zombie behind.
            if (overdue) overdue(program_);
            ::kill(pid_, SIGKILL);
            Reap(-1);
        }
    }

    const std::string& Program() const { return program_; }

    // How the process ended, once the channel is closed: waited for up to `waitMs`.
    std::optional<ServerEnd> End(int waitMs) {
        std::lock_guard lock(mutex_);
        // While the channel is open there is no end to report. Afterwards status_ keeps the
        // result, so asking again gives the same answer without another wait.
        if (fd_) return std::nullopt;
        Reap(waitMs);
        if (!status_) return std::nullopt;
        if (WIFEXITED(*status_)) return ServerEnd{false, WEXITSTATUS(*status_)};
        if (WIFSIGNALED(*status_)) return ServerEnd{true, WTERMSIG(*status_)};
        return std::nullopt;
    }

  private:
    ServerConnection() = default;

    AutomationError Disconnected() const {
        return AutomationError(kErrDisconnected, kObjectLayerSource,
                               "The server " + program_ + " is not running any more" +
                                   (deadWhy_.empty() ? std::string() : " (" + deadWhy_ + ")"));
    }

    // Waits for the child: timeoutMs 0 only looks, < 0 waits for good. True when it was reaped.
    bool Reap(int timeoutMs) {
        if (pid_ <= 0) return true;
        // With a timeout of 0 the deadline is already reached after the first look, so the loop
        // runs once unless a signal interrupts it.
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
        while (true) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, timeoutMs < 0 ? 0 : WNOHANG);
            // An error other than EINTR, such as ECHILD, means there is no child left to wait for.
            // It counts as reaped, but status_ and exitText_ then stay unset.
            if (r == pid_ || (r < 0 && errno != EINTR)) {
                if (r == pid_) {
                    status_ = status;
                    exitText_ = StatusText(status);
                }
                // Forgetting the pid keeps a later kill from hitting an unrelated process that got
                // the same number.
                pid_ = -1;
                return true;
            }
            if (r < 0) continue;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // waitpid has no time limit of its own, so a limited wait looks again every 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Ends the connection for good and notes the reason that Disconnected puts into later errors.
    void MarkDead(const std::string& why) {
        if (fd_) {
            ::shutdown(fd_.Get(), SHUT_RDWR);
            fd_.Reset();
        }
        // Waits up to a second before the text is built, so that it can include how the process
        // ended, as in "the server ended, exit status 3".
        Reap(1000);
        deadWhy_ = why + (exitText_.empty() ? std::string() : ", " + exitText_);
    }

    // Returns the next line without its line end and leaves what follows in buffer_ for the next
    // call: "ab\ncd" gives "ab" and keeps "cd". The deadline covers the whole line, not each read,
    // and is not looked at when timeoutMs is negative.
    std::string ReadLine(int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            std::size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (buffer_.size() > kMaxReplyLine) {
                MarkDead("reply too long");
                throw AutomationError(kErrBadReply, kObjectLayerSource,
                                      "Reply from the server " + program_ + " too long");
            }
            int wait = -1;
            if (timeoutMs >= 0) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - std::chrono::steady_clock::now())
                                .count();
                if (left <= 0) {
                    // Killed before MarkDead, whose one-second wait can then reap it; a server
                    // that merely hangs might outlast that wait.
                    if (pid_ > 0) ::kill(pid_, SIGKILL);
                    MarkDead("no answer in time");
                    throw AutomationError(kErrServerExecFailure, kObjectLayerSource,
                                          "The server " + program_ + " did not answer in time");
                }
                wait = static_cast<int>(left);
            }
            pollfd p{fd_.Get(), POLLIN, 0};
            int pr = ::poll(&p, 1, wait);
            if (pr < 0 && errno == EINTR) continue;
            // Nothing arrived in time: the next round finds the deadline passed and takes the
            // time-out path above.
            if (pr == 0) continue;
            char chunk[65536];
            std::size_t n = 0;
            env::IoStatus read = env_->ReadSome(fd_.Get(), chunk, sizeof chunk, n);
            if (!read && read.error == EAGAIN) continue;
            // Zero bytes without an error is end of file. A partial line still in buffer_ is not
            // returned.
            if (!read || n == 0) {
                MarkDead("the server ended");
                throw Disconnected();
            }
            buffer_.append(chunk, n);
        }
    }

    std::mutex mutex_;
    std::shared_ptr<env::FileEnv> env_ = env::FileEnv::Default();
    env::Fd fd_;
    pid_t pid_ = -1;
    std::string program_;
    std::uint64_t seq_ = 0;
    // Bytes received but not yet returned as a line.
    std::string buffer_;
    std::string deadWhy_;
    std::string exitText_;
    std::optional<int> status_;  // the wait status, once reaped
};

// Stands for one object inside a server, known there by id_. It shares the connection, so the
// connection outlives its removal from the pool for as long as an object still uses it.
class RemoteObject : public Dispatch {
  public:
    RemoteObject(std::shared_ptr<ServerConnection> connection, std::uint64_t id, std::string progId)
        : connection_(std::move(connection)), id_(id), progId_(std::move(progId)) {}

    // Tells the server to drop the object and waits for the reply like any other call, so
    // destruction can take as long as the call limit allows. No exception may leave a destructor,
    // hence the catch of everything.
    ~RemoteObject() override {
        try {
            ChannelRequest r;
            r.op = ChannelOp::Release;
            r.obj = id_;
            connection_->Call(r, g_callLimitMs.load());
        } catch (...) {
            // The server is gone or answered badly: nothing is left to release.
        }
    }

    ServerConnection& Connection() const { return *connection_; }

    Variant Invoke(const std::string& member, InvokeKind kind, const std::vector<Variant>& args) override {
        ChannelRequest r;
        r.op = kind == InvokeKind::PropertyGet   ? ChannelOp::Get
               : kind == InvokeKind::PropertyLet ? ChannelOp::Let
                                                 : ChannelOp::Call;
        r.obj = id_;
        r.member = member;
        r.args = args;
        // Refused before anything is sent, as the last argument has to be the new value.
        if (kind == InvokeKind::PropertyLet && args.empty())
            throw AutomationError(kErrBadArgCount, progId_, "A property let needs the new value");
        ChannelReply reply = connection_->Call(std::move(r), g_callLimitMs.load());
        // An error raised in the server is thrown here again with the number, source and
        // description from the reply; the connection stays usable.
        if (!reply.ok) throw AutomationError(reply.number, reply.source, reply.description);
        return reply.value;
    }

  private:
    std::shared_ptr<ServerConnection> connection_;
    std::uint64_t id_;
    std::string progId_;
};

// Guards g_pool, whose key is the program path: classes that name the same program share one
// process.
std::mutex g_poolMutex;
std::map<std::string, std::shared_ptr<ServerConnection>> g_pool;

}  // namespace

std::shared_ptr<Dispatch> CreateObjectInLocalServer(const std::string& programPath,
                                                    const std::string& progId) {
    // Held through start and creation, so two threads cannot start the same program twice. The
    // price is that creations in different servers wait for each other too.
    std::lock_guard lock(g_poolMutex);
    // A pooled server can end between Alive and the Create request. The first round then removes
    // it, and the second finds no entry and starts the program; a failure of a fresh server is
    // thrown, not retried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::shared_ptr<ServerConnection> connection;
        if (auto it = g_pool.find(programPath); it != g_pool.end()) {
            if (it->second && it->second->Alive())
                connection = it->second;
            else
                g_pool.erase(it);
        }
        bool fresh = false;
        if (!connection) {
            connection = ServerConnection::Start(programPath, progId);
            g_pool[programPath] = connection;
            fresh = true;
        }
        ChannelRequest r;
        r.op = ChannelOp::Create;
        r.progId = progId;
        ChannelReply reply;
        try {
            const int limit = g_callLimitMs.load();
            // A set limit of 5000 applies to new and pooled servers alike. Without one, a fresh
            // server gets 30000 ms to start up and answer, and a pooled one has no limit.
            reply = connection->Call(r, limit >= 0 ? limit : fresh ? kCreateTimeoutMs : -1);
        } catch (const AutomationError& e) {
            // After any failure of the channel the next creation must not meet this connection
            // again. A reply that merely reports an error does not come here and leaves the server
            // in the pool.
            g_pool.erase(programPath);
            if (fresh) {
                // A fresh server that hangs up before answering has failed to start, so the caller
                // gets that error instead of "disconnected".
                if (e.Number() == kErrDisconnected)
                    throw AutomationError(kErrServerExecFailure, kObjectLayerSource,
                                          "Cannot create " + progId + ": the server " + programPath +
                                              " ended at start-up (" + e.Description() + ")");
                throw;
            }
            if (e.Number() == kErrDisconnected) continue;  // it ended meanwhile: start it anew
            throw;
        }
        if (!reply.ok) throw AutomationError(reply.number, reply.source, reply.description);
        return std::make_shared<RemoteObject>(connection, reply.obj, progId);
    }
    throw AutomationError(kErrServerExecFailure, kObjectLayerSource,
                          "Cannot create " + progId + " in " + programPath);
}

std::optional<ServerEnd> LocalServerEnd(Dispatch& object, int waitMs) {
    // The cast gives null for an in-process object, which has no server whose end could be told.
    auto* remote = dynamic_cast<RemoteObject*>(&object);
    if (!remote) return std::nullopt;
    return remote->Connection().End(waitMs);
}

void SetLocalServerCallLimit(int milliseconds) {
    // All negative values become -1, "no limit"; 0 stays a real limit that a reply has practically
    // no time to meet. A call already waiting keeps the limit it began with.
    g_callLimitMs = milliseconds < 0 ? -1 : milliseconds;
}

void ShutdownLocalServers(int waitMs, const OverdueServer& overdue) {
    std::map<std::string, std::shared_ptr<ServerConnection>> pool;
    {
        std::lock_guard lock(g_poolMutex);
        // Emptying the pool under the lock and closing outside it lets other threads create
        // objects during the wait; they get newly started servers. The servers are closed in turn,
        // so three slow ones can take three times waitMs. Objects still alive keep their closed
        // connection, and their calls raise kErrDisconnected.
        pool.swap(g_pool);
    }
    for (auto& [program, connection] : pool)
        if (connection) connection->Close(waitMs, overdue);
}

std::shared_ptr<Dispatch> CreateObject(const std::string& progId) {
    // A backslash separates key levels in the registry, so such a name would point below a class
    // instead of at one.
    if (progId.empty() || progId.find('\\') != std::string::npos ||
        !Reg().KeyExists(Root::ClassesRoot, progId))
        throw AutomationError(kErrClassNotRegistered, kObjectLayerSource,
                              "Class not registered: \"" + progId + "\"");
    // The library is asked for first, so it wins when a class names both a library and a server
    // program.
    std::string library = RegText(progId, kInproc);
    if (!library.empty()) return CreateInProc(progId, library);
    std::string program = RegText(progId, kLocal);
    if (!program.empty()) return CreateObjectInLocalServer(program, progId);
    throw AutomationError(kErrClassNotRegistered, kObjectLayerSource,
                          "Class not registered: \"" + progId + "\" names no library or server program");
}

namespace {

// Makes a ProgID name exactly one kind of server: it writes the value called name, then removes
// the one called other. A library value left behind would win in CreateObject and hide a newly
// registered program. Writing first means that a failed delete still leaves the class registered.
// The reason goes to why only on failure, and why may be null.
bool Register(const std::string& progId, const char* name, const char* other, const std::string& path,
              std::string* why) {
    const auto fail = [why](registry::RegStatus status) {
        if (why) *why = status.error;
        return false;
    };
    if (progId.empty() || progId.find('\\') != std::string::npos)
        return fail(registry::RegStatus::Fail("\"" + progId + "\" is no ProgID"));
    if (path.empty() || path.front() != '/')
        return fail(registry::RegStatus::Fail("the path \"" + path + "\" is not absolute"));
    if (auto status = Reg().WriteValue(Root::ClassesRoot, progId, name, RegValue::Text(path)); !status)
        return fail(status);
    if (Reg().ReadValue(Root::ClassesRoot, progId, other))
        if (auto status = Reg().DeleteValue(Root::ClassesRoot, progId, other); !status) return fail(status);
    return true;
}

}  // namespace

bool RegisterInProcServer(const std::string& progId, const std::string& libraryPath) {
    return Register(progId, kInproc, kLocal, libraryPath, nullptr);
}

bool RegisterLocalServer(const std::string& progId, const std::string& programPath, std::string* why) {
    return Register(progId, kLocal, kInproc, programPath, why);
}

bool UnregisterClass(const std::string& progId) {
    // Checked before the delete because DeleteTree takes whole keys: the name must stand for one
    // class, neither empty nor a path below one.
    if (progId.empty() || progId.find('\\') != std::string::npos) return false;
    return static_cast<bool>(Reg().DeleteTree(Root::ClassesRoot, progId));
}

}  // namespace tavex::com

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/dispatch.h"

namespace tavex::com {

// Creates an object by its ProgID as registered under HKCR: an in-process class from its shared
// library (dlopen, the one exported factory) or, for a local server, a proxy to an object in a
// started server process. An unregistered ProgID throws AutomationError kErrClassNotRegistered.
//
// Registration layout: HKCR\<ProgID> with the text value "InprocServer32" (absolute path of the
// shared library) or "LocalServer32" (absolute path of the server program). ProgIDs compare without
// regard to case.
//
// In-process: the library is loaded once and stays loaded; a library that cannot be loaded throws
// kErrModuleNotFound, one without TavexCreateObject kErrProcNotFound, a factory that returns nullptr
// kErrClassNotRegistered. The object is wrapped so that an error it raises as a bare n reaches the
// caller as 0x800A0000 | n and any other exception as kErrFail with its text.
//
// Local server: the program is started once per process (absolute path, arguments {"-Embedding"},
// no shell, its stdin and stdout a socket to this process) and then serves every object of that
// program that this process creates; a server that has ended is started anew on the next creation.
// A program that cannot be started or does not answer the creation within 30 s throws
// kErrServerExecFailure; a server that ends while objects are alive makes their calls throw
// kErrDisconnected; a malformed reply throws kErrBadReply. Releasing the last reference of a proxy
// releases the object in the server. Calls wait for their reply without a time limit (a member may
// show a modal dialog), unless SetLocalServerCallLimit gave one.
std::shared_ptr<Dispatch> CreateObject(const std::string& progId);

// A time limit for every call into a local server, creation included (milliseconds; < 0: none, the
// default). A server that does not answer within it is killed and the call throws
// kErrServerExecFailure. For a host that must not hang on a plug-in that stops answering.
void SetLocalServerCallLimit(int milliseconds);

// Creates an object of `progId` in the local server `programPath` without looking at the registry.
std::shared_ptr<Dispatch> CreateObjectInLocalServer(const std::string& programPath,
                                                    const std::string& progId);

// How the process of a local server ended: by itself with an exit status, or by a signal.
struct ServerEnd {
    bool bySignal = false;
    int number = 0;  // the exit status, or the signal
};

// For an object of a local server whose channel has closed (its calls throw kErrDisconnected): waits
// up to `waitMs` (< 0: as long as it runs) for the server's process to end and tells how it ended. nullopt
// while the channel is open or the process still runs, when its end is not known, and for an in-process
// object.
std::optional<ServerEnd> LocalServerEnd(Dispatch& object, int waitMs);

// Told the program of a local server that has not ended in the time it was given, before it is killed.
using OverdueServer = std::function<void(const std::string& program)>;

// Closes the channels of all local servers this process started and waits for each to end, up to
// `waitMs` (< 0: as long as it runs); a server that does not end by then is named to `overdue` and
// killed. For the end of a host and for tests.
void ShutdownLocalServers(int waitMs = 5000, const OverdueServer& overdue = {});

// Registration under HKCR, as a class library's or server's own registration writes it. A path must
// be absolute. False when the registry cannot be written (`why` gets the reason).
bool RegisterInProcServer(const std::string& progId, const std::string& libraryPath);
bool RegisterLocalServer(const std::string& progId, const std::string& programPath,
                         std::string* why = nullptr);
bool UnregisterClass(const std::string& progId);

}  // namespace tavex::com

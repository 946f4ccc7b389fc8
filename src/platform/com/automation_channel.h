#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/automation_error.h"
#include "platform/com/variant.h"

namespace tavex::com {

// The messages of the automation channel between a client and a local server: one JSON object per
// line, one reply per request, in order.
//
// Request:  {"seq":7,"op":"create","progid":"KRB_TAVEX.LNSPlugInAPI"}
//           {"seq":8,"op":"get"|"let"|"call","obj":1,"member":"Name","args":[...]}
//           {"seq":9,"op":"release","obj":1}
// Reply:    {"seq":7,"ok":true,"obj":1}                    (create)
//           {"seq":8,"ok":true,"value":...}                (get, let, call, release)
//           {"seq":8,"ok":false,"error":{"number":2148159011,"source":"KRB_TAVEX","description":"..."}}
// A let passes the new value as the last argument. Values: null (empty), true/false, a whole number,
// a number with a fraction or exponent (floating point), a text (valid UTF-8), {"text_hex":"..."}
// (a text that is not valid UTF-8), {"bytes":"0a1b"} (a byte array). Objects are not passed across.
// Error numbers travel as the full 32-bit number (0x800A0000 | n for a class's own error n).

enum class ChannelOp { Create, Release, Get, Let, Call };

struct ChannelRequest {
    std::uint64_t seq = 0;
    ChannelOp op = ChannelOp::Call;
    std::uint64_t obj = 0;
    std::string progId;
    std::string member;
    std::vector<Variant> args;
};

struct ChannelReply {
    std::uint64_t seq = 0;
    bool ok = true;
    std::uint64_t obj = 0;  // create
    Variant value;
    std::uint32_t number = 0;
    std::string source;
    std::string description;
};

// Parsers of outside input: never throw; nullopt with a reason for anything malformed. `seq` gets
// the request's sequence number when the line had a readable one (for the error reply).
std::optional<ChannelRequest> ParseChannelRequest(std::string_view line, std::string& error,
                                                  std::uint64_t* seq = nullptr);
std::optional<ChannelReply> ParseChannelReply(std::string_view line, std::string& error);

// One line without its line break. FormatChannelRequest throws AutomationError (type mismatch) for
// an object argument; FormatChannelReply turns an object value into an error reply.
std::string FormatChannelRequest(const ChannelRequest& request);
std::string FormatChannelReply(const ChannelReply& reply);
ChannelReply ErrorReply(std::uint64_t seq, const AutomationError& error);

}  // namespace tavex::com

/*
 * Translates the channel's requests and replies between structs and single lines of JSON. Both
 * parsers go through ParseLine, take the fields out with GetUint and GetString, and convert values
 * with JsonToVariant; both formatters build a JSON object, using VariantToJson for values, and
 * dump it without line breaks. The two value converters mirror each other, so a change to the form
 * of a value has to be made in both. The code keeps no state between calls, and matching replies
 * to requests by seq is left to the caller.
 */
#include "platform/com/automation_channel.h"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "text/hex_digit.h"

namespace tavex::com {

namespace {

using json = nlohmann::json;

// Bounds the arguments of a parsed request: 64 pass, 65 are refused. FormatChannelRequest does not
// apply it.
constexpr std::size_t kMaxArgs = 64;

// Decides whether a text can travel as a plain JSON string. Each lead byte gives the number of
// continuation bytes and the first bits of the code point, and the rest is shifted in six bits at
// a time: C3 A9 gives 3 << 6 | 0x29 = 0xE9. An empty text is valid.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is invalid, and this test also keeps the
            // read below within bounds.
            if (i + k >= s.size()) return false;
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Refuses code points written longer than needed, those above 0x10FFFF and the surrogates.
        // C0 80 decodes to 0, which fits in one byte, and ED A0 80 decodes to 0xD800, so both fail
        // here although their bit patterns are well formed.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string ToHex(const std::uint8_t* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

bool FromHex(const std::string& s, Bytes& out) {
    // The loop reads two digits per step, so an even length keeps s[i + 1] in range. An empty text
    // gives an empty array and succeeds.
    if (s.size() % 2) return false;
    out.clear();
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = text::HexDigitValue(s[i]), lo = text::HexDigitValue(s[i + 1]);
        // Tested before the digits are joined, because a negative value marks a character that is
        // no hex digit. On this failure out may hold the bytes read so far, so callers must not
        // use it.
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return true;
}

// Chooses the JSON form by the position of the alternative in Variant, so reordering the
// alternatives there means renumbering the cases here.
json VariantToJson(const Variant& v) {
    switch (v.index()) {
        case 0:
            return nullptr;
        case 1:
            return std::get<bool>(v);
        case 2:
            return std::get<std::int64_t>(v);
        case 3:
            // The dump keeps a fraction on whole floating-point values, as in 2.0, so the reader
            // gets a double back and not an integer.
            return std::get<double>(v);
        case 4: {
            const std::string& s = std::get<std::string>(v);
            if (ValidUtf8(s)) return s;
            // JSON strings must be valid UTF-8, and the dump would replace bad bytes; hex carries
            // them over unchanged.
            return json{{"text_hex", ToHex(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())}};
        }
        case 5: {
            const Bytes& b = std::get<Bytes>(v);
            return json{{"bytes", ToHex(b.data(), b.size())}};
        }
        default:
            // FormatChannelRequest lets this exception out to its caller, while FormatChannelReply
            // catches it.
            throw AutomationError(kErrTypeMismatch, kObjectLayerSource,
                                  "Objects are not passed across the channel");
    }
}

// Reverses VariantToJson. On failure it sets error and leaves out untouched.
bool JsonToVariant(const json& j, Variant& out, std::string& error) {
    switch (j.type()) {
        case json::value_t::null:
            out = std::monostate{};
            return true;
        case json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case json::value_t::number_integer:
            out = j.get<std::int64_t>();
            return true;
        // The JSON parser stores non-negative whole numbers as unsigned, so an ordinary 7 arrives
        // here and the case above serves negative ones. Values over 9223372036854775807 do not fit
        // the signed type of Variant and are refused rather than wrapped.
        case json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error = "integer out of range";
                return false;
            }
            out = static_cast<std::int64_t>(u);
            return true;
        }
        case json::value_t::number_float:
            out = j.get<double>();
            return true;
        case json::value_t::string:
            out = j.get<std::string>();
            return true;
        case json::value_t::object: {
            // Only an object with exactly one member, named bytes or text_hex and holding a
            // string, is a value; an additional member makes it unknown.
            if (j.size() == 1) {
                auto it = j.begin();
                if (it.value().is_string() && (it.key() == "bytes" || it.key() == "text_hex")) {
                    Bytes b;
                    if (!FromHex(it.value().get<std::string>(), b)) {
                        error = "bad hex text";
                        return false;
                    }
                    if (it.key() == "bytes")
                        out = std::move(b);
                    else
                        out = std::string(b.begin(), b.end());
                    return true;
                }
            }
            error = "unknown value object";
            return false;
        }
        default:
            error = "unknown value";
            return false;
    }
}

const char* OpName(ChannelOp op) {
    switch (op) {
        case ChannelOp::Create:
            return "create";
        case ChannelOp::Release:
            return "release";
        case ChannelOp::Get:
            return "get";
        case ChannelOp::Let:
            return "let";
        case ChannelOp::Call:
            return "call";
    }
    return "";
}

// Accepts whole numbers from 0 up. The library's is_number_integer holds for signed and unsigned
// numbers alike, but not for floating point, so 7 passes while 7.0, "7" and -1 are refused.
bool GetUint(const json& j, const char* key, std::uint64_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        out = it->get<std::uint64_t>();
        return true;
    }
    auto v = it->get<std::int64_t>();
    if (v < 0) return false;
    out = static_cast<std::uint64_t>(v);
    return true;
}

bool GetString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::optional<json> ParseLine(std::string_view line, std::string& error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // which is tested next.
    json j = json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::optional<ChannelRequest> ParseChannelRequest(std::string_view line, std::string& error,
                                                  std::uint64_t* seqOut) {
    try {
        auto j = ParseLine(line, error);
        if (!j) return std::nullopt;
        ChannelRequest r;
        if (!GetUint(*j, "seq", r.seq)) {
            error = "missing or bad \"seq\"";
            return std::nullopt;
        }
        // Handed out before the remaining checks, so a request refused further down can still be
        // answered under its own number. If seq itself is bad, the caller's variable keeps its old
        // value.
        if (seqOut) *seqOut = r.seq;
        std::string op;
        if (!GetString(*j, "op", op)) {
            error = "missing \"op\"";
            return std::nullopt;
        }
        if (op == "create")
            r.op = ChannelOp::Create;
        else if (op == "release")
            r.op = ChannelOp::Release;
        else if (op == "get")
            r.op = ChannelOp::Get;
        else if (op == "let")
            r.op = ChannelOp::Let;
        else if (op == "call")
            r.op = ChannelOp::Call;
        else {
            error = "unknown op";
            return std::nullopt;
        }
        // A create names a class and no object, so it is complete here and obj stays 0.
        if (r.op == ChannelOp::Create) {
            if (!GetString(*j, "progid", r.progId) || r.progId.empty()) {
                error = "missing \"progid\"";
                return std::nullopt;
            }
            return r;
        }
        if (!GetUint(*j, "obj", r.obj)) {
            error = "missing or bad \"obj\"";
            return std::nullopt;
        }
        // A release needs only the object; a member or args in the line are not looked at.
        if (r.op == ChannelOp::Release) return r;
        if (!GetString(*j, "member", r.member) || r.member.empty()) {
            error = "missing \"member\"";
            return std::nullopt;
        }
        // Leaving out args is allowed and means no arguments; if present, it must be an array.
        auto args = j->find("args");
        if (args != j->end()) {
            if (!args->is_array() || args->size() > kMaxArgs) {
                error = "bad \"args\"";
                return std::nullopt;
            }
            for (const json& a : *args) {
                Variant v;
                if (!JsonToVariant(a, v, error)) {
                    // Puts the converter's reason behind a prefix, for example "bad argument: bad
                    // hex text".
                    error = "bad argument: " + error;
                    return std::nullopt;
                }
                r.args.push_back(std::move(v));
            }
        }
        // The new value is the last argument, so a let must have at least one; any before it are
        // passed along as they are.
        if (r.op == ChannelOp::Let && r.args.empty()) {
            error = "a let needs the new value";
            return std::nullopt;
        }
        return r;
    } catch (const std::exception& e) {
        error = std::string("malformed request: ") + e.what();
        return std::nullopt;
    }
}

std::optional<ChannelReply> ParseChannelReply(std::string_view line, std::string& error) {
    try {
        auto j = ParseLine(line, error);
        if (!j) return std::nullopt;
        ChannelReply r;
        if (!GetUint(*j, "seq", r.seq)) {
            error = "missing or bad \"seq\"";
            return std::nullopt;
        }
        auto ok = j->find("ok");
        if (ok == j->end() || !ok->is_boolean()) {
            error = "missing \"ok\"";
            return std::nullopt;
        }
        r.ok = ok->get<bool>();
        if (!r.ok) {
            auto e = j->find("error");
            std::uint64_t number = 0;
            // Number, source and description are all required. The range is tested on the 64-bit
            // value, because the cast below would silently cut 4294967296 down to 0.
            if (e == j->end() || !e->is_object() || !GetUint(*e, "number", number) || number > 0xFFFFFFFFu ||
                !GetString(*e, "source", r.source) || !GetString(*e, "description", r.description)) {
                error = "bad \"error\"";
                return std::nullopt;
            }
            r.number = static_cast<std::uint32_t>(number);
            return r;
        }
        // An absent obj is fine and leaves 0, but one that is present must be a valid number.
        if (j->contains("obj") && !GetUint(*j, "obj", r.obj)) {
            error = "bad \"obj\"";
            return std::nullopt;
        }
        // Without a value the reply keeps its default Variant; a failed conversion refuses the
        // whole reply.
        if (auto v = j->find("value"); v != j->end() && !JsonToVariant(*v, r.value, error)) {
            error = "bad value: " + error;
            return std::nullopt;
        }
        return r;
    } catch (const std::exception& e) {
        error = std::string("malformed reply: ") + e.what();
        return std::nullopt;
    }
}

std::string FormatChannelRequest(const ChannelRequest& r) {
    json j{{"seq", r.seq}, {"op", OpName(r.op)}};
    if (r.op == ChannelOp::Create) {
        j["progid"] = r.progId;
    } else {
        j["obj"] = r.obj;
        if (r.op != ChannelOp::Release) {
            j["member"] = r.member;
            json args = json::array();
            for (const Variant& a : r.args) args.push_back(VariantToJson(a));
            j["args"] = std::move(args);
        }
    }
    // An indent of -1 keeps the text on one line, and line breaks inside strings are escaped, so
    // one message stays one line. The replace handler matters for the names, which unlike values
    // are not checked for UTF-8: bad bytes are substituted instead of making dump throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string FormatChannelReply(const ChannelReply& r) {
    json j{{"seq", r.seq}, {"ok", r.ok}};
    if (r.ok) {
        try {
            j["value"] = VariantToJson(r.value);
        } catch (const AutomationError& e) {
            // Ends after one more pass, since ErrorReply sets ok to false and that branch converts
            // no value.
            return FormatChannelReply(ErrorReply(r.seq, e));
        }
        // Zero stands for no object and is left out; ParseChannelReply reads the absence back as
        // 0.
        if (r.obj) j["obj"] = r.obj;
    } else {
        j["error"] = json{{"number", r.number}, {"source", r.source}, {"description", r.description}};
    }
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Builds a failed reply under the request's seq, with the number passed through
// NormalizeErrorNumber first. Value and obj keep their defaults, as FormatChannelReply writes
// neither for a failure.
ChannelReply ErrorReply(std::uint64_t seq, const AutomationError& error) {
    ChannelReply r;
    r.seq = seq;
    r.ok = false;
    r.number = NormalizeErrorNumber(error.Number());
    r.source = error.Source();
    r.description = error.Description();
    return r;
}

}  // namespace tavex::com

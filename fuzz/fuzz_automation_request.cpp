// The automation channel's request parser and the object server behind it, on any bytes (each
// input line is one request). Never crashes; every line gets exactly one well-formed reply line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/com/automation_channel.h"
#include "platform/com/member_table.h"
#include "platform/com/object_server.h"

using namespace tavex::com;

namespace {

class Echo : public TableDispatch {
  public:
    Echo() : TableDispatch("Fuzz.Echo") {
        Members()
            .AddMethod("Echo", 0, 8, [](const MemberTable::Args& a) { return a.empty() ? Variant{} : a[0]; })
            .AddProperty(
                "Value", [this](const MemberTable::Args&) { return value_; },
                [this](const MemberTable::Args&, const Variant& v) { value_ = v; })
            .AddMethod("Fail", 1, 1, [](const MemberTable::Args& a) -> Variant {
                throw AutomationError(static_cast<std::uint32_t>(VariantToInt(a[0])), "Fuzz.Echo",
                                      VariantToText(a[0]));
            });
    }

  private:
    Variant value_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ObjectServer server([](const std::string& progId) -> std::shared_ptr<Dispatch> {
        if (progId == "Fuzz.Echo") return std::make_shared<Echo>();
        return nullptr;
    });
    // Every input starts with one live object so that the member paths are reached.
    server.Handle("{\"seq\":0,\"op\":\"create\",\"progid\":\"Fuzz.Echo\"}");
    std::size_t pos = 0;
    while (pos <= input.size()) {
        std::size_t nl = input.find('\n', pos);
        if (nl == std::string_view::npos) nl = input.size();
        std::string_view line = input.substr(pos, nl - pos);
        pos = nl + 1;
        std::string error;
        auto request = ParseChannelRequest(line, error);
        if (request) {
            // A parsed request formats back into one that parses to the same request.
            auto again = ParseChannelRequest(FormatChannelRequest(*request), error);
            if (!again || again->seq != request->seq || again->op != request->op ||
                again->obj != request->obj || again->args.size() != request->args.size())
                std::abort();
        }
        ObjectServer::Handled h = server.Handle(line);
        if (h.reply.find('\n') != std::string::npos) std::abort();
        if (!ParseChannelReply(h.reply, error)) std::abort();
    }
    return 0;
}

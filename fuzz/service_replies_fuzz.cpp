// Any reply data, order and password record: the fields read from it stay within what the labels and
// the grid can show, and a malformed record matches nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "model/message_texts.h"
#include "platform/secret/password_record.h"
#include "service/message_fields.h"
#include "service/module_exchange_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavex::service;
    using tavex::fuzz::Expect;
    const auto [first, second] = tavex::fuzz::SplitAt(tavex::fuzz::AsText(data, size), '|');
    const std::string reply(first);

    const std::string rest = RestAfterFirstByte(reply);
    Expect(rest.size() + FirstByteText(reply).size() == reply.size() || reply.size() < 2);
    // A first byte is read whole or not at all: a value only from hex digits alone.
    const std::string firstByte = FirstByteText(reply);
    const std::optional<int> value = ByteValue(firstByte);
    Expect(!value || (*value >= 0 && *value <= 255));
    Expect(value.has_value() == (firstByte.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos));
    const std::string order = OrderFromBytes(rest);
    Expect(order.size() <= 4);
    if (IsReadableOrder(order) && !IsDeliveryOrder(order))
        for (char c : order) Expect(c >= '0' && c <= '3');
    Expect(OrderBytes(order).size() == (IsDeliveryOrder(order) ? 8u : 2 * order.size()));

    // The grid never checks more than one box per row and column, whatever it is given and clicked.
    ModuleExchangeGrid grid;
    grid.Load(tavex::model::NoMessageTexts{}, reply.substr(0, 4), rest.substr(0, 4),
              std::string(second.substr(0, 4)));
    for (unsigned char c : second) grid.Click(c % 20 - 2);
    for (int line = 0; line < 4; ++line) {
        int inRow = 0, inColumn = 0;
        for (int k = 0; k < 4; ++k) {
            inRow += grid.Checked(line + 4 * k);
            inColumn += grid.Checked(k + 4 * line);
        }
        Expect(inRow <= 1 && inColumn <= 1);
    }
    for (int box = 0; box < ModuleExchangeGrid::kBoxes; ++box)
        Expect(!grid.Checked(box) || grid.Enabled(box));
    Expect(grid.BuildModuleOrder().size() <= 4);

    // A record from the registry; only a well-formed one of few rounds is hashed.
    const std::string record(second);
    if (record.find("$1$") != std::string::npos || record.size() < 8)
        tavex::secret::PasswordMatches(record, reply);
    return 0;
}

/*
 * Provides one object whose members end a call in different ways: with a value, an error number, a
 * plain exception, another object, stray output, a dead process or a broken reply line. The
 * constructor enters the members in the table of the base class, which finds them by name and runs
 * their handlers. Name, counter and items belong to the single object; the channel descriptor is
 * shared by the whole process and has to be set before Garbage can write to it.
 */
#pragma once
// The class "Tavex.TestClass" that the in-process test library and the test server both serve.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/com/member_table.h"

namespace tavex::test {

inline int g_channelOut = -1;  // the server's channel (for "Garbage"), -1 in-process

class TestClass : public com::TableDispatch {
  public:
    TestClass() : TableDispatch("Tavex.TestClass") {
        using Args = com::MemberTable::Args;
        // Many handlers hold `this`, so they work on the object they were registered for; a copy
        // of the table in another object would still change this one.
        Members()
            .AddProperty(
                "Name", [this](const Args&) -> com::Variant { return name_; },
                [this](const Args&, const com::Variant& v) { name_ = com::VariantToText(v); })
            .AddProperty(
                "Version", [](const Args&) -> com::Variant { return std::string("1.1.13"); },
                [](const Args&, const com::Variant&) {
                    // The setter exists only to throw. Without one, the table itself would refuse
                    // the write with kErrMemberNotFound, and the class's own number 20002 would
                    // not be seen.
                    throw com::AutomationError(com::MakeUserErrorNumber(20002), "KRB_TAVEX",
                                               "Attempt to write to read-only property");
                })
            .AddProperty("Counter", [this](const Args&) -> com::Variant { return counter_; })
            .AddProperty(
                "Item", [this](const Args& i) -> com::Variant { return items_[Index(i[0])]; },
                [this](const Args& i, const com::Variant& v) { items_[Index(i[0])] = com::VariantToText(v); },
                1)
            .AddMethod("Add", 2, 2,
                       [this](const Args& a) -> com::Variant {
                           // Counted before the arguments are converted, so an Add that fails on a
                           // text like "abc" still counts. A call with the wrong number of
                           // arguments does not get this far.
                           ++counter_;
                           return com::VariantToInt(a[0]) + com::VariantToInt(a[1]);
                       })
            .AddMethod("Echo", 1, 1, [](const Args& a) { return a[0]; })
            .AddMethod("Raise", 1, 1,
                       [](const Args& a) -> com::Variant {
                           auto n = static_cast<std::uint32_t>(com::VariantToInt(a[0]));
                           throw com::AutomationError(com::MakeUserErrorNumber(n), "KRB_TAVEX",
                                                      "Error " + std::to_string(n));
                       })
            .AddMethod("RaiseBare", 1, 1,
                       [](const Args& a) -> com::Variant {
                           auto n = static_cast<std::uint32_t>(com::VariantToInt(a[0]));
                           // Unlike Raise, this passes the number on without MakeUserErrorNumber,
                           // to show what callers get from a class that throws plain numbers.
                           throw com::AutomationError(n, "KRB_TAVEX", "Bare error " + std::to_string(n));
                       })
            .AddMethod("Throw", 0, 0,
                       [](const Args&) -> com::Variant { throw std::runtime_error("plain failure"); })
            .AddMethod("Self", 0, 0,
                       [](const Args&) -> com::Variant { return std::make_shared<TestClass>(); })
            .AddMethod("Print", 0, 0,
                       [](const Args&) -> com::Variant {
                           std::printf("this goes to stderr, not to the channel\n");
                           // Without the flush the text could stay in the buffer until the process
                           // ends, long after the reply it is meant to disturb.
                           std::fflush(stdout);
                           return true;
                       })
            .AddMethod("Crash", 0, 0, [](const Args&) -> com::Variant { ::_exit(3); })
            .AddMethod("Garbage", 0, 0, [](const Args&) -> com::Variant {
                // Ten bytes are the nine characters and the line break, which makes the text a
                // complete line. The regular reply to this call follows it.
                if (g_channelOut >= 0) (void)!::write(g_channelOut, "{not json\n", 10);
                return {};
            });
    }

  private:
    static std::size_t Index(const com::Variant& v) {
        // Valid indexes are 0 to 3, the size of `items_`. The check is made on the signed value,
        // as -1 would become a huge number after the cast.
        auto i = com::VariantToInt(v);
        if (i < 0 || i > 3)
            throw com::AutomationError(com::MakeUserErrorNumber(9), "Tavex.TestClass",
                                       "Subscript out of range");
        return static_cast<std::size_t>(i);
    }
    std::string name_ = "initial";
    std::int64_t counter_ = 0;
    std::string items_[4];
};

}  // namespace tavex::test

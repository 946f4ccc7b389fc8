/*
 * Checks how values are converted to text and integers, and how the member table finds and checks
 * a call, directly in the process without registry or server. The conversion tests run tables of
 * inputs against exact results or error numbers. The member tests call a small class through
 * Invoke, first in ways that must work and then in ways that must be refused before a handler
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/member_table.h"
#include "platform/com/variant.h"

namespace tavex::com {
namespace {

TEST(VariantToText, GivesTheTextALateBoundCallerSees) {
    struct Case {
        Variant v;
        std::string text;
    };
    // Doubles are written in their short form: 0.1 without the digits of its binary value, 100.0
    // without a decimal point and 1e20 with an exponent. Bytes are taken as characters, so 0x41
    // 0x42 gives "AB", and a zero byte does not end a text.
    const Case cases[] = {
        {std::monostate{}, ""},
        {true, "True"},
        {false, "False"},
        {std::int64_t{-42}, "-42"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {100.0, "100"},
        {std::string("DE"), "DE"},
        {std::string("A\0B", 3), std::string("A\0B", 3)},
        {Bytes{0x41, 0x42}, "AB"},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantToText(c.v), c.text) << c.text;
}

TEST(VariantToInt, ConvertsNumbersAndNumberTexts) {
    struct Case {
        Variant v;
        std::int64_t n;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A text is
    // rounded in the same way and may have blanks around it or a plus sign. True is -1, not 1.
    const Case cases[] = {
        {std::monostate{}, 0},
        {true, -1},
        {false, 0},
        {std::int64_t{7}, 7},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {std::string(" 12 "), 12},
        {std::string("-3"), -3},
        {std::string("2.5"), 2},
        {std::string("+8"), 8},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantToInt(c.v), c.n) << VariantToText(c.v);
}

TEST(VariantToInt, RefusesWhatIsNoNumber) {
    struct Case {
        Variant v;
        std::uint32_t number;
    };
    // The whole text has to be a number, so "1x" is refused, and so is an empty text, although an
    // empty variant counts as 0. 1e30 is far above the 64-bit limit of about 9.2e18. NaN compares
    // false with both limits, so a plain range check would let it through.
    const Case cases[] = {
        {std::string("abc"), kErrTypeMismatch},
        {std::string(""), kErrTypeMismatch},
        {std::string("1x"), kErrTypeMismatch},
        {Bytes{1}, kErrTypeMismatch},
        {1e30, kErrOverflow},
        {std::nan(""), kErrOverflow},
    };
    for (const auto& c : cases) {
        try {
            VariantToInt(c.v);
            ADD_FAILURE() << "no error";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), c.number);
        }
    }
}

// Has one member for each rule the table checks: a property that can be written, two that cannot,
// one of them with two indexes, and a method whose second argument is optional.
class Thing : public TableDispatch {
  public:
    Thing() : TableDispatch("Test.Thing") {
        using Args = MemberTable::Args;
        Members()
            .AddProperty(
                "Visible", [this](const Args&) -> Variant { return visible; },
                [this](const Args&, const Variant& v) { visible = std::get<bool>(v); })
            .AddProperty("Name", [](const Args&) -> Variant { return std::string("KRB_TAVEX"); })
            .AddProperty(
                "Setting",
                [](const Args& i) -> Variant { return VariantToText(i[0]) + "/" + VariantToText(i[1]); },
                nullptr, 2)
            .AddMethod("LoadText", 1, 2,
                       [](const Args& a) -> Variant { return "text " + VariantToText(a[0]); });
    }
    // Public so that the test can see what the setter did without relying on the getter.
    bool visible = false;
};

TEST(MemberTable, MatchesNamesWithoutRegardToCaseAndChecksTheCall) {
    Thing t;
    EXPECT_EQ(VariantToText(t.Invoke("loadtext", InvokeKind::Method, {std::int64_t{5}})), "text 5");
    // A method may be called as a property read, and below a property is read as a method call.
    // The optional second argument is accepted here and has no effect on the result.
    EXPECT_EQ(VariantToText(t.Invoke("LOADTEXT", InvokeKind::PropertyGet, {std::int64_t{6}, true})),
              "text 6");
    EXPECT_EQ(VariantToText(t.Invoke("nAmE", InvokeKind::Method, {})), "KRB_TAVEX");
    t.Invoke("VISIBLE", InvokeKind::PropertyLet, {true});
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(
        VariantToText(t.Invoke("setting", InvokeKind::PropertyGet, {std::string("a"), std::string("b")})),
        "a/b");

    struct Bad {
        std::string member;
        InvokeKind kind;
        std::vector<Variant> args;
        std::uint32_t number;
    };
    // A name that does not exist gives kErrUnknownMember, while a let on a read-only property or a
    // method gives kErrMemberNotFound, as the name is there but cannot be assigned. LoadText takes
    // one or two arguments, so none and three are both refused; a let on Visible without arguments
    // lacks the value itself.
    const Bad bad[] = {
        {"LoadTexts", InvokeKind::Method, {}, kErrUnknownMember},
        {"", InvokeKind::PropertyGet, {}, kErrUnknownMember},
        {"LoadText", InvokeKind::Method, {}, kErrBadArgCount},
        {"LoadText", InvokeKind::Method, {1.0, 2.0, 3.0}, kErrBadArgCount},
        {"Name", InvokeKind::PropertyGet, {1.0}, kErrBadArgCount},
        {"Visible", InvokeKind::PropertyLet, {}, kErrBadArgCount},
        {"Setting", InvokeKind::PropertyGet, {1.0}, kErrBadArgCount},
        {"Name", InvokeKind::PropertyLet, {std::string("x")}, kErrMemberNotFound},
        {"LoadText", InvokeKind::PropertyLet, {std::string("x")}, kErrMemberNotFound},
    };
    for (const auto& b : bad) {
        try {
            t.Invoke(b.member, b.kind, b.args);
            ADD_FAILURE() << b.member << ": no error";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), b.number) << b.member;
            EXPECT_EQ(e.Source(), "Test.Thing");
            // Searching for an empty name would succeed in whatever text came back, so for that
            // case the pair of quotes is looked for instead.
            EXPECT_NE(e.Description().find(b.member.empty() ? "\"\"" : b.member), std::string::npos)
                << e.Description();
        }
    }
}

TEST(AutomationError, UserNumberIsTheClassesOwnNumber) {
    // 0x800A0000 + 20003 is 0x800A4E23, and UserNumber takes the 20003 back out. A number outside
    // that range, such as the one for an unregistered class, is returned whole and as a positive
    // value.
    EXPECT_EQ(AutomationError(MakeUserErrorNumber(20003), "KRB_TAVEX", "x").UserNumber(), 20003);
    EXPECT_EQ(AutomationError(MakeUserErrorNumber(20003), "KRB_TAVEX", "x").Number(), 0x800A4E23u);
    EXPECT_EQ(AutomationError(kErrClassNotRegistered, "s", "x").UserNumber(), 0x80040154);
}

}  // namespace
}  // namespace tavex::com

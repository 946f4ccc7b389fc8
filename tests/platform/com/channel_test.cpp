/*
 * Checks the line-based channel between a caller and an object server without starting a process.
 * The AutomationChannel tests format requests and replies, parse them back and hand broken lines
 * to the parsers. The ServeObjects tests feed a script of request lines through string streams,
 * with the test class behind a factory, and compare the replies by position. Object ids in those
 * scripts follow from the order of the create lines, so moving or adding a line shifts the
 * expected table as well.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/com/automation_channel.h"
#include "platform/com/object_server.h"
#include "support/test_class.h"

namespace tavex::com {
namespace {

// getline drops the line breaks and adds no entry for a final one, so the size of the result is
// the number of replies written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A line that does not parse is recorded as a failure, but the test goes on with a default reply,
// so callers can read its fields without checking first.
ChannelReply Reply(const std::string& line) {
    std::string error;
    auto r = ParseChannelReply(line, error);
    EXPECT_TRUE(r) << line << ": " << error;
    return r ? *r : ChannelReply{};
}

// A null pointer is the factory's way to say that it does not know the class; the create of
// "No.Such" below depends on it to get its "not registered" reply.
ObjectFactory TestFactory() {
    return [](const std::string& progId) -> std::shared_ptr<Dispatch> {
        if (progId != "Tavex.TestClass") return nullptr;
        return std::make_shared<test::TestClass>();
    };
}

TEST(AutomationChannel, VariantsSurviveTheRoundTrip) {
    // Values that a careless encoding would change: an integer beyond 32 bits, 2.0 that must not
    // come back as an integer, a text with a zero byte (hence the explicit length 3, as the
    // literal alone would end after "A"), a text that is not valid UTF-8, and empty bytes that
    // must not turn into an empty text or no value.
    const std::vector<Variant> values = {
        std::monostate{},
        true,
        false,
        std::int64_t{-9000000000},
        2.0,
        0.1,
        std::string("Grüße \"x\"\n"),
        std::string("A\0B", 3),
        std::string("\xff\xfe bad utf-8"),
        Bytes{},
        Bytes{0, 1, 0xAB, 0xFF},
    };
    ChannelRequest req;
    req.seq = 41;
    req.op = ChannelOp::Call;
    req.obj = 3;
    req.member = "Echo";
    req.args = values;
    std::string line = FormatChannelRequest(req);
    // One request is one line. The line break inside the "Grüße" text has to be escaped, or the
    // reader would take the rest of the request for the next one.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    std::string error;
    auto back = ParseChannelRequest(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seq, 41u);
    EXPECT_EQ(back->op, ChannelOp::Call);
    EXPECT_EQ(back->obj, 3u);
    EXPECT_EQ(back->member, "Echo");
    ASSERT_EQ(back->args.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back->args[i], values[i]) << i;

    for (const Variant& v : values) {
        ChannelReply reply;
        reply.seq = 5;
        reply.value = v;
        EXPECT_EQ(Reply(FormatChannelReply(reply)).value, v);
    }
}

TEST(AutomationChannel, ObjectsAreNotPassedAcross) {
    ChannelRequest req;
    req.op = ChannelOp::Call;
    req.member = "X";
    req.args = {std::shared_ptr<Dispatch>(std::make_shared<test::TestClass>())};
    // The two directions differ: a request with an object throws at the caller before anything is
    // sent, while a reply with one is turned into an error reply, so that the waiting caller still
    // gets its answer.
    EXPECT_THROW(FormatChannelRequest(req), AutomationError);
    ChannelReply reply;
    reply.seq = 2;
    reply.value = std::shared_ptr<Dispatch>(std::make_shared<test::TestClass>());
    ChannelReply back = Reply(FormatChannelReply(reply));
    EXPECT_FALSE(back.ok);
    EXPECT_EQ(back.number, kErrTypeMismatch);
}

TEST(AutomationChannel, MalformedRequestsAreRefusedWithAReason) {
    // Apart from the first few, these are well-formed JSON that breaks one rule, such as a missing
    // or negative seq, an unknown op, a create without progid, a let without the value to assign,
    // or args that are no array. 18446744073709551615 is 2^64 - 1 and does not fit a signed 64-bit
    // integer.
    const char* bad[] = {
        "",
        "{",
        "[]",
        "42",
        "{\"op\":\"get\"}",
        "{\"seq\":-1,\"op\":\"get\",\"obj\":1,\"member\":\"a\"}",
        "{\"seq\":1,\"op\":\"jump\"}",
        "{\"seq\":1,\"op\":\"create\"}",
        "{\"seq\":1,\"op\":\"get\",\"member\":\"a\"}",
        "{\"seq\":1,\"op\":\"get\",\"obj\":1}",
        "{\"seq\":1,\"op\":\"get\",\"obj\":1,\"member\":\"a\",\"args\":{}}",
        "{\"seq\":1,\"op\":\"let\",\"obj\":1,\"member\":\"a\",\"args\":[]}",
        "{\"seq\":1,\"op\":\"call\",\"obj\":1,\"member\":\"a\",\"args\":[{\"bytes\":\"0\"}]}",
        "{\"seq\":1,\"op\":\"call\",\"obj\":1,\"member\":\"a\",\"args\":[{\"x\":1}]}",
        "{\"seq\":1,\"op\":\"call\",\"obj\":1,\"member\":\"a\",\"args\":[18446744073709551615]}",
        "{\"seq\":1.5,\"op\":\"release\",\"obj\":1}",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(ParseChannelRequest(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    const char* badReplies[] = {"",
                                "{\"seq\":1}",
                                "{\"seq\":1,\"ok\":false}",
                                "{\"seq\":1,\"ok\":false,\"error\":{\"number\":\"x\"}}",
                                "{\"seq\":1,\"ok\":true,\"value\":[1]}",
                                "{\"seq\":1,\"ok\":true,\"obj\":-4}"};
    for (const char* line : badReplies) {
        std::string error;
        EXPECT_FALSE(ParseChannelReply(line, error)) << line;
    }
}

TEST(ServeObjects, AnswersEveryLineInOrderAndReportsTheLastRelease) {
    // Thirteen lines go in and twelve replies come out: the blank line is skipped, while the line
    // that is no JSON gets an error reply. Object 1 goes on serving after several failed calls
    // until seq 11 releases it.
    std::istringstream in(
        "{\"seq\":1,\"op\":\"create\",\"progid\":\"Tavex.TestClass\"}\n"
        "{\"seq\":2,\"op\":\"let\",\"obj\":1,\"member\":\"NAME\",\"args\":[\"abc\"]}\n"
        "{\"seq\":3,\"op\":\"get\",\"obj\":1,\"member\":\"name\",\"args\":[]}\n"
        "not json at all\n"
        "\n"
        "{\"seq\":5,\"op\":\"call\",\"obj\":1,\"member\":\"Raise\",\"args\":[20003]}\n"
        "{\"seq\":6,\"op\":\"call\",\"obj\":9,\"member\":\"Add\",\"args\":[1,2]}\n"
        "{\"seq\":7,\"op\":\"create\",\"progid\":\"No.Such\"}\n"
        "{\"seq\":8,\"op\":\"call\",\"obj\":1,\"member\":\"RaiseBare\",\"args\":[20005]}\n"
        "{\"seq\":9,\"op\":\"call\",\"obj\":1,\"member\":\"Throw\",\"args\":[]}\n"
        "{\"seq\":10,\"op\":\"call\",\"obj\":1,\"member\":\"Self\",\"args\":[]}\n"
        "{\"seq\":11,\"op\":\"release\",\"obj\":1}\n"
        "{\"seq\":12,\"op\":\"create\",\"progid\":\"Tavex.TestClass\"}\n");
    std::ostringstream out;
    int lastReleases = 0;
    ServeObjects(in, out, TestFactory(), [&] { ++lastReleases; });
    auto lines = Lines(out.str());
    // This has to stop the test on a mismatch, because the loop below uses the line index on the
    // table of twelve expectations.
    ASSERT_EQ(lines.size(), 12u) << out.str();
    struct Expect {
        std::uint64_t seq;
        bool ok;
        std::uint32_t number;
        std::string source;
    };
    // The fourth row has seq 0 because no number could be read from that line. RaiseBare throws
    // the plain number 20005, yet the caller gets it in the user-error form. A plain C++ exception
    // has no number or source of its own, so the row for seq 9 shows kErrFail and the class name.
    const Expect expect[] = {
        {1, true, 0, ""},
        {2, true, 0, ""},
        {3, true, 0, ""},
        {0, false, kErrInvalidArg, kObjectLayerSource},
        {5, false, MakeUserErrorNumber(20003), "KRB_TAVEX"},
        {6, false, kErrInvalidArg, kObjectLayerSource},
        {7, false, kErrClassNotRegistered, kObjectLayerSource},
        {8, false, MakeUserErrorNumber(20005), "KRB_TAVEX"},
        {9, false, kErrFail, "Tavex.TestClass"},
        {10, false, kErrTypeMismatch, kObjectLayerSource},
        {11, true, 0, ""},
        {12, true, 0, ""},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ChannelReply r = Reply(lines[i]);
        EXPECT_EQ(r.seq, expect[i].seq) << lines[i];
        EXPECT_EQ(r.ok, expect[i].ok) << lines[i];
        if (!r.ok) {
            EXPECT_EQ(r.number, expect[i].number) << lines[i];
            EXPECT_EQ(r.source, expect[i].source) << lines[i];
        }
    }
    EXPECT_EQ(Reply(lines[0]).obj, 1u);
    EXPECT_EQ(Reply(lines[2]).value, Variant(std::string("abc")));
    EXPECT_EQ(Reply(lines[4]).description, "Error 20003");
    EXPECT_EQ(Reply(lines[8]).description, "plain failure");
    // The second object gets id 2 although object 1 is already gone, so a late call with the old
    // id cannot reach the new object.
    EXPECT_EQ(Reply(lines[11]).obj, 2u);
    // Once after the release of object 1, once at the end of input for object 2.
    EXPECT_EQ(lastReleases, 2);
}

// The request names an object that was never created. It still gets its one reply, even without a
// closing line break, but as no object ever lived, the callback for the last release must stay
// silent.
TEST(ServeObjects, EndOfInputWithoutObjectsIsNoRelease) {
    std::istringstream in(
        "{\"seq\":1,\"op\":\"get\",\"obj\":1,\"member\":\"x\"}");  // no line break at the end
    std::ostringstream out;
    int lastReleases = 0;
    ServeObjects(in, out, TestFactory(), [&] { ++lastReleases; });
    EXPECT_EQ(Lines(out.str()).size(), 1u);
    EXPECT_EQ(lastReleases, 0);
}

}  // namespace
}  // namespace tavex::com

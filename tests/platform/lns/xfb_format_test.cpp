/*
 * Turns interface text into its converted form with MakeXfb, reads it back with ParseXfb, and
 * checks that shortened or altered forms are refused.
 */
#include <gtest/gtest.h>

#include "platform/lns/xfb_format.h"

namespace tavex::lns {
namespace {

TEST(XfbFormat, ReadsBackWhatWasMadeAndRefusesAnythingAltered) {
    // The colon-separated id on the fourth line must come back as sixteen upper-case digits
    // without colons.
    const std::string xif = "File\r\nx\r\n\r\n9f:fb:72:22:20:86:04:00\r\nrest\r\n";
    const auto made = MakeXfb(xif);
    ASSERT_TRUE(made);
    const auto content = ParseXfb(*made);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->programId, "9FFB722220860400");
    EXPECT_EQ(content->interfaceText, xif);

    EXPECT_FALSE(MakeXfb("no\nprogram\nid\n"));
    for (std::size_t cut = 0; cut < made->size(); ++cut) EXPECT_FALSE(ParseXfb(made->substr(0, cut))) << cut;
    for (std::size_t at = 0; at < made->size(); ++at) {
        std::string altered = *made;
        // For a letter this flips just its case.
        altered[at] = static_cast<char>(altered[at] ^ 0x20);
        EXPECT_FALSE(ParseXfb(altered)) << at;
    }
    EXPECT_FALSE(ParseXfb(xif)) << "the text form is not the converted one";
}

}  // namespace
}  // namespace tavex::lns

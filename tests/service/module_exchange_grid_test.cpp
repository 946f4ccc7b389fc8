/*
 * Loads a 4 by 4 grid with module strings and an order, clicks boxes and compares the outcome.
 * Boxes turns the 16 boxes into one string, so a whole state is checked in one comparison. A grid
 * keeps its state from click to click, so the steps of a click table build on each other and must
 * stay in sequence.
 */
#include "service/module_exchange_grid.h"

#include "service_fixture.h"

namespace tavex::service::test {
namespace {

// The boxes of the grid as text: "X" checked, "." free, "-" disabled, box 0 first.
std::string Boxes(const ModuleExchangeGrid& grid) {
    std::string text;
    // A '?' would be a checked box that is disabled; no expected string contains it, so that
    // combination fails the comparison.
    for (int i = 0; i < ModuleExchangeGrid::kBoxes; ++i)
        text += grid.Checked(i) ? (grid.Enabled(i) ? 'X' : '?') : (grid.Enabled(i) ? '.' : '-');
    return text;
}

class ExchangeGrid : public ::testing::Test {
  protected:
    void SetUp() override { tavex::test::UseEnglishLibraryTexts(language); }

    language::LanguageState language;
    const language::LanguageTexts texts{language};
};

TEST_F(ExchangeGrid, ShowsOnlyOrdersThatNameEveryPositionOnce) {
    struct Case {
        const char* order;
        const char* boxes;
    } cases[] = {
        {"FFFF", "X----X----X----X"}, {"ffff", "X----X----X----X"}, {"0123", "X----X----X----X"},
        {"1023", "-X--X-----X----X"}, {"3210", "---X--X--X--X---"}, {"0412", "................"},
        {"0012", "................"}, {"2A00", "................"}, {"012", "................"},
        {"", "................"},
    };
    for (const auto& c : cases) {
        ModuleExchangeGrid grid;
        // FFFF gives the same boxes as 0123. 1023 checks boxes 1, 4, 10 and 15, while 0012 names 0
        // twice and leaves the grid free. Even a complete order leaves OK disabled after loading.
        grid.Load(texts, "2345", "2345", c.order);
        EXPECT_EQ(Boxes(grid), c.boxes) << c.order;
        EXPECT_FALSE(grid.OkEnabled()) << c.order;
    }
}

TEST_F(ExchangeGrid, ClickRulesFromTheDeliveredMapping) {
    ModuleExchangeGrid grid;
    grid.Load(texts, "2345", "2345", "0123");
    struct Step {
        int box;
        const char* boxes;
        bool ok;
        const char* newOrder;
        bool positionTwoMatches;
    } steps[] = {
        {5, "X----.----X----X", false, "0123", false},
        {10, "X----..--..----X", false, "0123", false},
        {9, "X-----.--X-----X", false, "0123", false},  // "023": the device's order stays chosen
        {6, "X-----X--X-----X", true, "0213", false},
    };
    // A box is free only while its row and its column hold no check: unchecking 5 and 10 frees 5,
    // 6, 9 and 10, and checking 9 then leaves 6 alone.
    for (const auto& s : steps) {
        EXPECT_TRUE(grid.Click(s.box)) << s.box;
        EXPECT_EQ(Boxes(grid), s.boxes) << s.box;
        EXPECT_EQ(grid.OkEnabled(), s.ok) << s.box;
        EXPECT_EQ(grid.NewModuleOrder(), s.newOrder) << s.box;
        EXPECT_EQ(grid.PositionMatches(1), s.positionTwoMatches) << s.box;
    }
    EXPECT_EQ(grid.ChangeString(), "0213");
    EXPECT_TRUE(grid.ChangeStringMarked());
    EXPECT_TRUE(grid.PositionMatches(0));

    // A disabled box takes no click; a second check in a column is undone.
    EXPECT_FALSE(grid.Click(1));
    EXPECT_EQ(Boxes(grid), "X-----X--X-----X");
    grid.ClearAll();
    EXPECT_EQ(Boxes(grid), "................");
    EXPECT_FALSE(grid.OkEnabled());
    // With no box checked nothing is assigned to a position, so none matches although both strings
    // are 2345.
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(grid.PositionMatches(p));
    for (int box : {4, 1, 10, 15}) grid.Click(box);
    EXPECT_TRUE(grid.OkEnabled());
    EXPECT_EQ(grid.BuildModuleOrder(), "1023");
}

TEST_F(ExchangeGrid, CaptionsOfConfiguredAndPluggedModules) {
    ModuleExchangeGrid grid;
    // The plugged string has three characters; the placeholder is expected at all four positions,
    // not just the last.
    grid.Load(texts, "2A00", "1B0", "FFFF");
    const char* configured[] = {"QZ-BI8", "QZ-DL2", "unused", "unused"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(grid.ConfiguredCaption(k), configured[k]);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(grid.PluggedCaption(p), ModuleExchangeGrid::kPlaceholder);

    grid.Load(texts, "2300", "2300", "FFFF");
    EXPECT_EQ(grid.PluggedCaption(2), "(not connected)");
    EXPECT_TRUE(grid.PositionMatches(0));
    EXPECT_TRUE(grid.PositionMatches(1));
    // An empty position assigned to an unused slot stays marked.
    EXPECT_FALSE(grid.PositionMatches(2));
}

}  // namespace
}  // namespace tavex::service::test

/*
 * Checks the functions that fill combo boxes with texts in the current language. The fixture gives
 * each text number its own number as text, so a filled list can be read back as numbers and
 * compared with the expected order. Further tests fill the same box twice, to show that a refill
 * replaces entries, selection and language, and call a filler without a box.
 */
#include "widgets/combo_fillers.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "language/language_state.h"

namespace tavex::widgets {
namespace {

// Every text shows its own number, so a list reads as its text numbers in order.
class ComboFillers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Covers the text numbers that the expected lists use. A filler that takes a text outside
        // this range would not show its number, and the comparison would fail.
        for (int n = 9000; n < 9100; ++n) language.UiText[n] = std::to_string(n);
    }

    static std::vector<int> Numbers(const QComboBox& box) {
        std::vector<int> numbers;
        // An entry that is not a number reads as 0, which no expected list contains, so a stray
        // text shows up as a difference.
        for (int i = 0; i < box.count(); ++i) numbers.push_back(box.itemText(i).toInt());
        return numbers;
    }

    // Each test gets a new fixture object, so a text changed in one test does not reach the next.
    language::LanguageState language;
};

struct FillerCase {
    const char* name;
    // The fillers share this signature, which lets one loop run them all.
    void (*fill)(QComboBox*, const language::LanguageState&);
    std::vector<int> numbers;
};

TEST_F(ComboFillers, EachListHasItsEntriesInCodeOrder) {
    const std::vector<int> switchStates{9038, 9039, 9037};
    const std::vector<int> logic{9055, 9056, 9057, 9058, 9059, 9060, 9061};
    const std::vector<int> positions{9064, 9065, 9066, 9067, 9068};
    // The order matters as much as the content, because an entry's position is the code it stands
    // for. The override lists extend the power lists at the end, so the shared codes keep their
    // positions: FillLmaOverrideCombo adds 9053 as index 3.
    const FillerCase cases[] = {
        {"FillLmaPowerCombo", FillLmaPowerCombo, switchStates},
        {"FillLmaDevSceneCombo", FillLmaDevSceneCombo, switchStates},
        {"FillLmaOverrideCombo", FillLmaOverrideCombo, {9038, 9039, 9037, 9053}},
        {"FillLmaLogicCombo", FillLmaLogicCombo, logic},
        {"FillLmdPowerCombo", FillLmdPowerCombo, {9038, 9039, 9037, 9044}},
        {"FillLmdDevSceneCombo", FillLmdDevSceneCombo, {9038, 9039, 9037, 9054}},
        {"FillLmdOverrideCombo", FillLmdOverrideCombo, {9038, 9039, 9037, 9044, 9053}},
        {"FillLmdLogicCombo", FillLmdLogicCombo, logic},
        {"FillLmdInputKindCombo", FillLmdInputKindCombo, {9062, 9063}},
        {"FillOccupancyCombo", FillOccupancyCombo, {9047, 9048, 9049, 9050, 9051, 9052}},
        {"FillSbaPowerCombo", FillSbaPowerCombo, positions},
        {"FillSbcSafetyCombo", FillSbcSafetyCombo, positions},
        {"FillSbcDevSceneCombo", FillSbcDevSceneCombo, positions},
        {"FillInputFunctionCombo",
         FillInputFunctionCombo,
         {9037, 9029, 9030, 9031, 9032, 9033, 9034, 9035, 9036}},
        {"FillCommandCombo", FillCommandCombo, {9037, 9038, 9039, 9040, 9041, 9042, 9043, 9044, 9045, 9046}},
    };
    for (const FillerCase& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox box;
        c.fill(&box, language);
        EXPECT_EQ(Numbers(box), c.numbers);
        // Qt selects the first entry when one is added to an empty combo box, so a filler has to
        // clear the selection after adding.
        EXPECT_EQ(box.currentIndex(), -1);  // the show routine selects the working code
    }
}

TEST_F(ComboFillers, RefillDropsAnAppendedUserDefinedEntry) {
    QComboBox box;
    FillCommandCombo(&box, language);
    box.addItem(QStringLiteral("user defined"));
    // The command list has ten entries, 0 to 9, so index 10 is the appended one. The refill must
    // drop both the entry and the selection that pointed to it.
    box.setCurrentIndex(10);
    FillCommandCombo(&box, language);
    EXPECT_EQ(box.count(), 10);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(ComboFillers, RefillTakesTheTextsOfTheNewLanguage) {
    QComboBox box;
    FillSbaPowerCombo(&box, language);
    // Changing the text does not alter the filled box; the new word appears only once the filler
    // runs again. The count of 5 shows that the old entries were replaced and not added to.
    language.UiText[9064] = "Auf";
    FillSbaPowerCombo(&box, language);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Auf"));
    EXPECT_EQ(box.count(), 5);
}

TEST_F(ComboFillers, NoComboIsNoFault) {
    // There is nothing to compare: the test passes if the call returns.
    FillCommandCombo(nullptr, language);
}

}  // namespace
}  // namespace tavex::widgets

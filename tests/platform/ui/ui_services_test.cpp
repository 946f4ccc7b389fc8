/*
 * Checks the scripted message-box double that TempHome puts behind ui::Ui(), and that nested busy
 * guards count their depth.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_services.h"
#include "support/temp_home.h"

using namespace tavex;

TEST(UiServices, ScriptedAnswersInOrderAndRefusesUnscriptedBoxes) {
    test::TempHome home;
    home.Ui().answers = {ui::Answer::Yes, ui::Answer::Retry};
    EXPECT_EQ(ui::Ui().ShowMessage({"a", "t", ui::Buttons::YesNo}), ui::Answer::Yes);
    EXPECT_EQ(ui::Ui().ShowMessage({"b", "t", ui::Buttons::RetryCancel}), ui::Answer::Retry);
    EXPECT_THROW(ui::Ui().ShowMessage({"c", "t"}), std::logic_error);
    // The refused third box is recorded as well, so three are shown although two answers were
    // scripted.
    ASSERT_EQ(home.Ui().shown.size(), 3u);
    EXPECT_EQ(home.Ui().shown[1].text, "b");
}

TEST(UiServices, BusyGuardNests) {
    test::TempHome home;
    {
        ui::BusyGuard outer;
        ui::BusyGuard inner;
        EXPECT_TRUE(ui::Ui().IsBusy());
    }
    EXPECT_FALSE(ui::Ui().IsBusy());
    EXPECT_EQ(home.Ui().maxBusyDepth, 2);
}

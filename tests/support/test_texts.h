#pragma once
#include <map>
#include <string>

#include "language/language_state.h"
#include "model/message_texts.h"

namespace tavex::test {

// The message texts the tests compare against, by number, in the wording of the German library
// where a test reads them.
inline const std::map<int, std::string>& TestTexts() {
    static const std::map<int, std::string> texts{
        {1040, " - Saving to LNS"},
        {1041, "Saving data to LNS. Please wait . . ."},
        {1220, " - Reading data from LNS"},
        {2001, "Device"},
        {3725, "Please check power supply and bus connection."},
        {3726, " - Communication error"},
        {3755, "Connection to device '"},
        {3756, "' is interrupted.  "},
        {3757, " - connection interrupted"},
        {3759, "Error (int): "},
        {5310, "Device state of '"},
        {5311, "' is SoftOffline ("},
        {5312, "Shall the device state be switched to configured/online?"},
        {5345, "(no module)"},
        {5346, "Unknown module"},
    };
    return texts;
}

// The model's message texts from TestTexts, for tests below the language layer.
class FixedTexts final : public model::MessageTexts {
  public:
    std::string Text(int number) const override {
        auto it = TestTexts().find(number);
        return it == TestTexts().end() ? std::string() : it->second;
    }
};

// Puts TestTexts into a language state's UiText (other numbers keep theirs).
inline void UseTestTexts(language::LanguageState& state) {
    for (const auto& [number, text] : TestTexts()) state.UiText[number] = text;
}

}  // namespace tavex::test

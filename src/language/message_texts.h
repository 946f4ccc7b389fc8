#pragma once
#include <string>

#include "language/language_state.h"
#include "model/message_texts.h"

namespace tavex::language {

// The model's message texts read from a language state's UiText; it reads the state anew on every
// call, so a language switch shows at once.
class LanguageTexts final : public model::MessageTexts {
  public:
    explicit LanguageTexts(const LanguageState& state) : state_(state) {}
    std::string Text(int number) const override {
        auto it = state_.UiText.find(number);
        return it == state_.UiText.end() ? std::string() : it->second;
    }

  private:
    const LanguageState& state_;
};

}  // namespace tavex::language

#pragma once
#include <string>

namespace tavex::model {

// The message and caption texts the model shows (the load's progress window and captions, the
// device-state questions), by text number. The language layer supplies them; a number it does not
// hold reads as "".
class MessageTexts {
  public:
    virtual ~MessageTexts() = default;
    virtual std::string Text(int number) const = 0;
};

// Every text empty: for programs that show no words (benchmarks, tools without a language).
class NoMessageTexts final : public MessageTexts {
  public:
    std::string Text(int) const override { return {}; }
};

}  // namespace tavex::model

#pragma once
#include <cstdint>
#include <string>

#include "model/message_texts.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::service {

inline constexpr const char* kCrLf = "\r\n";

// A message box with the OK button; an empty title gives the program's title.
void ShowServiceMessage(const std::string& text, const std::string& title = "",
                        ui::Icon icon = ui::Icon::None);

// A number as the messages write it: decimal, error numbers as signed 32-bit values.
std::string Decimal(std::int32_t value);
std::string ErrorNumberText(std::uint32_t number);

// The name of the opened device ("" when none is open or it cannot be read).
std::string OpenDeviceName(const model::ModelState& m);

// The caption of a detected module type (0 to 15) on the device panel; emptyOrder gives the
// "not connected" text of a reading without an order.
std::string DetectedModuleCaption(const model::MessageTexts& texts, int code, bool emptyOrder);

}  // namespace tavex::service

/*
 * Supplies the texts that service procedures show, and the message box that shows them. Captions
 * come from the message texts except for the model names, which are fixed here.
 */
#include "service/service_messages.h"

#include <array>

#include "language/language_state.h"
#include "model/model_state.h"

namespace tavex::service {

void ShowServiceMessage(const std::string& text, const std::string& title, ui::Icon icon) {
    ui::MessageBoxRequest box;
    box.text = text;
    box.title = title.empty() ? std::string(language::kApplicationTitle) : title;
    box.buttons = ui::Buttons::Ok;
    box.icon = icon;
    ui::Ui().ShowMessage(box);
}

std::string Decimal(std::int32_t value) {
    return std::to_string(value);
}

std::string ErrorNumberText(std::uint32_t number) {
    // The cast makes numbers with the top bit set negative: 4294967295 is written as "-1".
    return std::to_string(static_cast<std::int32_t>(number));
}

std::string OpenDeviceName(const model::ModelState& m) {
    const auto& device = m.CurrentAppDevice;
    if (!device) return "";
    try {
        return device->Name();
    } catch (const std::exception&) {
        // A failed read looks the same as no open device, so callers can build a title without
        // handling exceptions.
        return "";
    }
}

std::string DetectedModuleCaption(const model::MessageTexts& texts, int code, bool emptyOrder) {
    // Indexed by the module code itself; the two empty entries keep code 2 at "tavex QZ-BI8". The
    // exchange dialog cuts six characters from these names, so a new one needs the same prefix.
    static const std::array<const char*, 11> kModels = {"",
                                                        "",
                                                        "tavex QZ-BI8",
                                                        "tavex QZ-SR4",
                                                        "tavex QZ-JA2",
                                                        "tavex QZ-AV2",
                                                        "tavex QZ-SS4",
                                                        "tavex QZ-JD2",
                                                        "tavex QZ-RF16",
                                                        "tavex QZ-UD2",
                                                        "tavex QZ-DL2"};
    if (code == 0) return texts.Text(emptyOrder ? 2005 : 3722);
    if (code == 1) return texts.Text(3729);
    if (code >= 2 && code <= 10) return kModels[static_cast<std::size_t>(code)];
    return texts.Text(3721);
}

}  // namespace tavex::service

#include "save/format_type_extension.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tavex::save {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

void RemoveNvFormatTypeExtension(lns::AppDevice& device, int variableIndex) {
    const std::string key = "ECHELON#FORMATTYPESPECIFIER#NV#" + std::to_string(variableIndex);
    auto extensions = device.Extensions();
    const int count = extensions->Count();
    for (int i = 1; i <= count; ++i) {
        if (Upper(extensions->Item(i)->Key()) == key) {
            extensions->Remove(i);
            return;
        }
    }
}

}  // namespace tavex::save

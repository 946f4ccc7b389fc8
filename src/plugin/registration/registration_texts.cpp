#include "plugin/registration/registration_texts.h"

#include <map>

#include "language/ui_text.h"

namespace tavex::plugin {

namespace {

const std::map<int, std::string>& EnglishTexts() {
    static const std::map<int, std::string> texts = {
        {1080, "Please locate the XIF file for Program ID: "},
        {1081, "External Interface Files (*.XIF)|*.XIF"},
        {1100, "&Register Plug-In"},
        {1101, "&Deregister Plug-In"},
        {1102, "E&xit"},
        {1120, "Minimal Mode"},
        {1121, "Complete Mode"},
        {1122, "Exhaustive Mode"},
        {1200, "Please select the application[s] for registration"},
        {1201, "Avaliable applications"},
        {1202, "Selected applications"},
        {1203, "Registered applications"},
        {1210, "&Add ->"},
        {1211, "A&dd all =>"},
        {1212, "<- &Remove"},
        {1213, "<= R&emove all"},
        {1214, "&Apply"},
        {1301, "Version: "},
        {9072, "Configure Halvorn tavex QZ device"},
        {9073, "Plug-in used to configure tavex QZ device"},
        {9074, "Opening the Object Server . . ."},
        {9075, "Opening network "},
        {9076, "Opening system "},
        {9078, "Network interface "},
        {9079, "Deregister command . . ."},
        {9080, "This plug-in is already registered "},
        {9082, "Plug-in"},
        {9083, "registration as COM server failed"},
        {9084, "registered as "},
        {9085, "Updated version of plug-in registered as "},
        {9086, "deregistration as COM server failed"},
        {9087, "Verify that there are not instances running."},
        {9088, "deregistered"},
        {9089, " does not exisit in the Windows registry."},
    };
    return texts;
}

}  // namespace

std::string RegistrationText(const language::LanguageState& language, int textNumber) {
    const std::string& loaded = language::UiText(language, textNumber);
    if (!loaded.empty()) return loaded;
    const auto it = EnglishTexts().find(textNumber);
    return it == EnglishTexts().end() ? std::string() : it->second;
}

}  // namespace tavex::plugin

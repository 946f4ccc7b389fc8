#include "plugin/registration/plugin_registration.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "language/language_state.h"
#include "platform/process/run_program.h"
#include "platform/registry/c_registry.h"
#include "platform/registry/registry.h"
#include "platform/ui/ui_services.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/version.h"
#include "plugin/server_registration.h"

namespace tavex::plugin {

namespace {

constexpr const char* kDescription = "LNS-PlugIn KRB_TAVEX for Halvorn tavex QZ devices";

std::string VersionText(const VersionTriple& v) {
    return " V" + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
}

void Inform(bool showMessages, const std::string& text, const char* title = kRegistrationTitle) {
    if (showMessages) ui::Ui().ShowMessage({text, title, ui::Buttons::Ok, ui::Icon::Information});
}

void Complain(bool showMessages, const std::string& text, const char* title) {
    if (showMessages) ui::Ui().ShowMessage({text, title, ui::Buttons::Ok, ui::Icon::Critical});
}

// The code to store as the language choice: the current one when the language table knows it. A
// German fallback is no choice: the stored one stays for when its library is mended.
std::string KnownLanguageCode(const language::LanguageState& state) {
    const std::string& code = state.CurrentLanguage;
    if (code.empty() || !state.FallbackProgId.empty()) return {};
    for (const auto& entry : state.Languages)
        if (!entry.LangNameShort.empty() && entry.LangNameShort == code) return code;
    return {};
}

}  // namespace

int ExitCodeFor(RegistrationOutcome outcome) {
    return outcome == RegistrationOutcome::Failed ? 1 : 0;
}

std::string DescribeOutcome(RegistrationOutcome outcome) {
    switch (outcome) {
        case RegistrationOutcome::Registered:
            return std::string("registered as ") + kProgId;
        case RegistrationOutcome::Updated:
            return std::string("updated version registered as ") + kProgId;
        case RegistrationOutcome::UpToDate:
            return "already registered; nothing changed";
        case RegistrationOutcome::Deregistered:
            return "deregistered";
        case RegistrationOutcome::WasNotRegistered:
            return "was not registered; its class registration is removed";
        case RegistrationOutcome::Failed:
            return "failed";
    }
    return {};
}

RegistrationOutcome RegisterPlugIn(const language::LanguageState& language, bool showMessages) {
    platform::CRegistry reg;
    const bool update = !reg.MachineSetting(kPlugInRegistryKey, "").empty();
    if (update) {
        const VersionTriple registered = ParseVersion(reg.MachineSetting(kPlugInRegistryKey, "Version"));
        const VersionTriple ours = ParseVersion(kPlugInVersion);
        if (registered > ours) {
            Inform(showMessages, RegistrationText(language, 9080) + " (" + RegistrationText(language, 1301) +
                                     VersionText(registered) + ")");
            return RegistrationOutcome::UpToDate;
        }
        if (registered == ours) {
            Inform(showMessages, RegistrationText(language, 9080) + " \r\n(" +
                                     RegistrationText(language, 1301) + VersionText(registered) + ")");
            return RegistrationOutcome::UpToDate;
        }
    }

    std::string error;
    const std::string program = platform::OwnProgramPath();
    if (program.empty() || !RegisterPlugInServer(program, error)) {
        Complain(showMessages,
                 RegistrationText(language, 9082) + " " + kProgId + " - " + RegistrationText(language, 9083) +
                     (error.empty() ? "" : "\r\n" + error),
                 kApplicationTitle);
        return RegistrationOutcome::Failed;
    }

    std::int16_t flag = -1;
    const std::string flagText = std::to_string(CheckRangeOrOne(-1, 1, flag));
    std::vector<std::pair<const char*, std::string>> values = {
        {"", kProgId},
        {"Name", kPlugInName},
        {"Description", kDescription},
        {"Scope", "2"},
        {"ManufacturerName", kManufacturerName},
        {"Version", kPlugInVersion},
        {"LcaVersion", kLcaVersion},
        {"Prelaunch", flagText},
        {"MultiObject", flagText},
        {"SingleInstance", flagText},
    };
    if (const std::string code = KnownLanguageCode(language); !code.empty())
        values.emplace_back("ProgramLanguage", code);
    for (const auto& [name, text] : values) {
        if (!reg.SetMachineSetting(kPlugInRegistryKey, name, text)) {
            Complain(showMessages,
                     RegistrationText(language, 9082) + " " + kProgId + ": the registry value \"" +
                         (*name ? name : "(default)") + "\" could not be written.",
                     kApplicationTitle);
            return RegistrationOutcome::Failed;
        }
    }
    if (update) {
        Inform(showMessages, RegistrationText(language, 9085) + kProgId);
        return RegistrationOutcome::Updated;
    }
    Inform(showMessages, RegistrationText(language, 9082) + " " + RegistrationText(language, 9084) + kProgId);
    return RegistrationOutcome::Registered;
}

RegistrationOutcome UnregisterServer(const language::LanguageState& language, bool showMessages) {
    std::string error;
    if (!UnregisterPlugInServer(error)) {
        Complain(showMessages,
                 RegistrationText(language, 9082) + " " + kProgId + " " + RegistrationText(language, 9086) +
                     "\r" + RegistrationText(language, 9087) + "\r" + error,
                 kRegistrationTitle);
        return RegistrationOutcome::Failed;
    }
    platform::Registry registry;
    if (!registry.KeyExists(platform::Root::LocalMachine, kPlugInRegistryKey)) {
        Inform(showMessages,
               RegistrationText(language, 9082) + " " + kPlugInName + RegistrationText(language, 9089));
        return RegistrationOutcome::WasNotRegistered;
    }
    if (!platform::CRegistry().DeleteMachineKey(kPlugInRegistryKey)) {
        Complain(showMessages,
                 RegistrationText(language, 9082) + " " + kPlugInName + ": the registry key " +
                     kPlugInRegistryKey + " could not be removed.",
                 kRegistrationTitle);
        return RegistrationOutcome::Failed;
    }
    Inform(showMessages,
           RegistrationText(language, 9082) + " " + kPlugInName + " " + RegistrationText(language, 9088));
    return RegistrationOutcome::Deregistered;
}

}  // namespace tavex::plugin

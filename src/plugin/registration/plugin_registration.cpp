/*
 * Writes and removes the machine-wide registration through which the host finds the plug-in: a
 * class registration and the values of one registry key. RegisterPlugIn first compares the stored
 * version with its own, which decides which values are written and whether the class is
 * registered, and only then starts to write. Both registering and removing deal with the class
 * before the key. A failure ends the run at once and is reported twice, in a box if messages are
 * on and in the caller's failure text. Nothing already done is rolled back.
 */
#include "plugin/registration/plugin_registration.h"

#include <unistd.h>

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

namespace tavex::plugin::registration {

namespace {

constexpr const char* kDescription = "LNS-PlugIn KRB_TAVEX for Halvorn tavex QZ devices";

// The leading blank lets the result be appended directly to a text: 2, 1 and 0 give " V2.1.0".
std::string VersionText(const VersionTriple& v) {
    return " V" + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
}

void Inform(bool showMessages, const std::string& text, const char* title = kRegistrationTitle) {
    if (showMessages) ui::Ui().ShowMessage({text, title, ui::Buttons::Ok, ui::Icon::Information});
}

// The title has no default here: registering uses the application title, removing the registration
// title.
void Complain(bool showMessages, const std::string& text, const char* title) {
    if (showMessages) ui::Ui().ShowMessage({text, title, ui::Buttons::Ok, ui::Icon::Critical});
}

// What failed, for a console line: line breaks become blanks.
void Tell(std::string* failure, std::string text) {
    // Callers may pass null when they do not want the reason.
    if (!failure) return;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    *failure = std::move(text);
}

// The code to store as the language choice: the current one when the language table knows it. A
// German fallback is no choice: the stored one stays for when its library is mended.
std::string KnownLanguageCode(const language::LanguageState& state) {
    const std::string& code = state.CurrentLanguage;
    // An empty result makes PlugInValues leave "ProgramLanguage" out, so a stored value is not
    // overwritten.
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
        case RegistrationOutcome::Completed:
            return std::string("registration completed as ") + kProgId;
        case RegistrationOutcome::UpToDate:
            return "already registered; nothing changed";
        case RegistrationOutcome::Deregistered:
            return "deregistered";
        case RegistrationOutcome::WasNotRegistered:
            return "was not registered; its class registration is removed";
        case RegistrationOutcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new outcome has no text here.
    return {};
}

namespace {

// The values of the plug-in key in the order they are written; "ProgramLanguage" only with a known
// language code.
std::vector<std::pair<const char*, std::string>> PlugInValues(const language::LanguageState& language) {
    std::int16_t flag = -1;
    const std::string flagText = std::to_string(CheckRangeOrOne(-1, 1, flag));
    // The first entry is the key's default value, which RegisterPlugIn reads to tell an existing
    // registration from a new one. Once it is written, a run that fails on a later value is taken
    // up by the next run as an update.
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
    return values;
}

// Whether the class registration lets the host create the plug-in from a program: for the same
// version this one, for a newer registered version any program that is still there.
bool ClassServes(const std::string& program, bool sameVersion) {
    const std::string registered = RegisteredPlugInServer();
    if (registered.empty()) return false;
    if (sameVersion) return registered == program;
    // access() checks with the real user ID, and a file that exists but is not executable counts
    // as gone.
    return ::access(registered.c_str(), X_OK) == 0;
}

}  // namespace

RegistrationOutcome RegisterPlugIn(const language::LanguageState& language, bool showMessages,
                                   std::string* failure) {
    registry::CRegistry reg;
    // Decided by the default value alone: a key that exists but has no default value is treated as
    // a new registration.
    const bool update = !reg.MachineSetting(language::kPlugInRegistryKey, "").empty();
    // May be empty. That matters only when the class has to be registered; a newer registered
    // version whose program is still there gets by without it.
    const std::string program = process::OwnProgramPath();
    const auto values = PlugInValues(language);
    // Starts as the full list, which a new registration and an older version both need. Only the
    // branch for the same or a newer version narrows it.
    std::vector<std::pair<const char*, std::string>> toWrite = values;
    bool registerClass = true;
    VersionTriple registered;
    if (update) {
        registered = ParseVersion(reg.MachineSetting(language::kPlugInRegistryKey, "Version"));
        const VersionTriple ours = ParseVersion(kPlugInVersion);
        if (registered >= ours) {
            // The same or a newer version is registered: nothing of it is replaced, but what the host
            // needs to create the plug-in is made sure of. A value the registration writes that is
            // missing (a write that failed once) is added, and a class registration that is missing
            // or, for this version, names another program is done again.
            toWrite.clear();
            for (const auto& value : values)
                if (reg.MachineSetting(language::kPlugInRegistryKey, value.first).empty())
                    toWrite.push_back(value);
            // Runs even when no value is missing, because the key can be complete while the class
            // registration is gone.
            registerClass = !ClassServes(program, registered == ours);
            if (toWrite.empty() && !registerClass) {
                if (registered > ours)
                    Inform(showMessages, RegistrationText(language, 9080) + " (" +
                                             RegistrationText(language, 1301) + VersionText(registered) +
                                             ")");
                else
                    Inform(showMessages, RegistrationText(language, 9080) + " \r\n(" +
                                             RegistrationText(language, 1301) + VersionText(registered) +
                                             ")");
                return RegistrationOutcome::UpToDate;
            }
        }
    }
    // Tells a repair from a full write. An older version rewrites the whole list, so the sizes are
    // equal and this is false. With the same version and one of 10 values missing, 1 < 10 makes it
    // true; a class that alone needs redoing gives 0 < 10. The narrowed list is always shorter,
    // since the default value was just read as non-empty.
    const bool completing = update && toWrite.size() < values.size();

    // Done before the values: if the class cannot be registered, the key is left as it was and the
    // next run makes the same decision again.
    if (registerClass) {
        std::string error;
        if (program.empty() || !RegisterPlugInServer(program, error)) {
            // With an empty path RegisterPlugInServer is not called and error is still empty, so
            // the reason is supplied here.
            if (program.empty()) error = "the program's own path cannot be read";
            Complain(showMessages,
                     RegistrationText(language, 9082) + " " + kProgId + " - " +
                         RegistrationText(language, 9083) + (error.empty() ? "" : "\r\n" + error),
                     language::kApplicationTitle);
            Tell(failure, error);
            return RegistrationOutcome::Failed;
        }
    }

    // Values written before a failure stay in the key.
    for (const auto& [name, text] : toWrite) {
        std::string why;
        if (!reg.SetMachineSetting(language::kPlugInRegistryKey, name, text, &why)) {
            const std::string what = std::string("the registry value \"") + (*name ? name : "(default)") +
                                     "\" could not be written";
            Complain(showMessages, RegistrationText(language, 9082) + " " + kProgId + ": " + what + ".",
                     language::kApplicationTitle);
            Tell(failure, what + (why.empty() ? "" : ": " + why));
            return RegistrationOutcome::Failed;
        }
    }
    if (completing) {
        Inform(showMessages,
               RegistrationText(language, 9082) + " " + RegistrationText(language, 9084) + kProgId);
        return RegistrationOutcome::Completed;
    }
    if (update) {
        Inform(showMessages, RegistrationText(language, 9085) + kProgId);
        return RegistrationOutcome::Updated;
    }
    Inform(showMessages, RegistrationText(language, 9082) + " " + RegistrationText(language, 9084) + kProgId);
    return RegistrationOutcome::Registered;
}

RegistrationOutcome UnregisterServer(const language::LanguageState& language, bool showMessages,
                                     std::string* failure) {
    std::string error;
    // When this fails the key is left alone, so the plug-in still counts as registered and the
    // removal can be repeated.
    if (!UnregisterPlugInServer(error)) {
        Complain(showMessages,
                 RegistrationText(language, 9082) + " " + kProgId + " " + RegistrationText(language, 9086) +
                     "\r" + RegistrationText(language, 9087) + "\r" + error,
                 kRegistrationTitle);
        Tell(failure, "the class " + std::string(kProgId) + " could not be removed: " + error);
        return RegistrationOutcome::Failed;
    }
    registry::Registry registry;
    // Asked only after the class is removed, so a leftover class registration without a key is
    // cleared as well.
    if (!registry.KeyExists(registry::Root::LocalMachine, language::kPlugInRegistryKey)) {
        Inform(showMessages,
               RegistrationText(language, 9082) + " " + kPlugInName + RegistrationText(language, 9089));
        return RegistrationOutcome::WasNotRegistered;
    }
    // A failure here leaves the class already removed and the key in place. A later RegisterPlugIn
    // then finds the key, sees that the class is missing and registers it again.
    if (std::string why; !registry::CRegistry().DeleteMachineKey(language::kPlugInRegistryKey, &why)) {
        Complain(showMessages,
                 RegistrationText(language, 9082) + " " + kPlugInName + ": the registry key " +
                     language::kPlugInRegistryKey + " could not be removed.",
                 kRegistrationTitle);
        Tell(failure, std::string("the registry key ") + language::kPlugInRegistryKey +
                          " could not be removed" + (why.empty() ? "" : ": " + why));
        return RegistrationOutcome::Failed;
    }
    Inform(showMessages,
           RegistrationText(language, 9082) + " " + kPlugInName + " " + RegistrationText(language, 9088));
    return RegistrationOutcome::Deregistered;
}

}  // namespace tavex::plugin::registration

// ReadLanguagesIni on arbitrary Languages.ini contents: it may only report a bad table through
// com::AutomationError, and Languages must always hold between one and ten entries.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "language/language_state.h"
#include "language/languages_ini.h"
#include "platform/com/automation_error.h"
#include "platform/registry/c_registry.h"
#include "text/app_registry_key.h"

namespace {

// An installation root of its own whose Application_Path names its app folder; removed at exit.
struct FuzzHome {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fuzz-languages-" + std::to_string(getpid()));

    FuzzHome() {
        std::filesystem::create_directories(root / "app");
        setenv("TAVEX_HOME", root.c_str(), 1);
        tavex::registry::CRegistry().SetMachineSetting(
            tavex::text::kAppRegistryKey, tavex::language::kApplicationPathValue, (root / "app").string());
    }
    ~FuzzHome() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

std::filesystem::path AppFolder() {
    static const FuzzHome home;
    return home.root / "app";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = AppFolder() / "Languages.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    tavex::language::LanguageState state;
    try {
        tavex::language::ReadLanguagesIni(state);
    } catch (const tavex::com::AutomationError&) {
    }
    const auto& languages = state.Languages;
    if (languages.empty() || languages.size() > tavex::language::kMaxLanguages) std::abort();
    return 0;
}

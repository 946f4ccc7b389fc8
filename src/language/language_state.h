#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/language_entry.h"
#include "platform/com/dispatch.h"

namespace tavex::language {

inline constexpr const char* kPlugInRegistryKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\KRB_TAVEX";
inline constexpr const char* kProgramLanguageValue = "ProgramLanguage";
inline constexpr const char* kApplicationPathValue = "Application_Path";

inline constexpr const char* kApplicationTitle = "KRB_TAVEX - LNS-Plug-In";
inline constexpr const char* kGermanLanguageProgId = "KRB_TAVEXgermanDLL.LanguageRes";

// Creates a language object by ProgID; throws com::AutomationError when it cannot.
using LanguageObjectFactory = std::function<std::shared_ptr<com::Dispatch>(const std::string& progId)>;

// The user-interface language of the process.
struct LanguageState {
    // Always at least one entry; item i of the language menu stands for entry i.
    std::vector<LanguageEntry> Languages{LanguageEntry{}};
    // Two-letter code; empty until the stored choice has been read.
    std::string CurrentLanguage;
    // The ProgID most recently chosen by InitLanguage or LoadUiTexts.
    std::string LanguageProgId;
    // The fixed German library, while InitLanguage's last run fell back to it; empty otherwise. The
    // texts and the language object then come from it too, so no window mixes two libraries.
    std::string FallbackProgId;
    // The current language object; empty after a failed creation.
    std::shared_ptr<com::Dispatch> LanguageResource;
    // Message and caption texts by number (exactly the numbers of UiTextNumbers()).
    std::map<int, std::string> UiText;
    // "." or ","; what the numeric fields accept and show as the decimal mark.
    std::string DecimalSeparator = ",";
    // How language objects come into being; tests put a fake here.
    LanguageObjectFactory CreateLanguageObject;

    LanguageState();
};

}  // namespace tavex::language

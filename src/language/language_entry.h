#pragma once
#include <string>

namespace tavex::language {

// One section of Languages.ini: one language the user can choose.
struct LanguageEntry {
    std::string LangNameShort;  // code such as "DE"; compared exactly, case-sensitive
    std::string LangNameLong;   // caption of the language's menu item
    std::string LangNameDLL;    // resource library; the object is LangNameDLL + ".LanguageRes"
    std::string LangMenuMan;    // caption of the manual menu item while the language is current
    std::string LangNamePDF;    // file name of the PDF manual in the application folder
    std::string LangNameMenu;   // caption of the language menu while the language is current

    bool operator==(const LanguageEntry&) const = default;
};

}  // namespace tavex::language

#pragma once

namespace tavex::test {

// Languages.ini with a German and an English entry, each with its names, menu captions, library and
// manual.
inline constexpr const char kGermanEnglishLanguagesIni[] =
    "[NumEntries]\nNumberOfLangs=2\n"
    "[0]\nLangNameShort=DE\nLangNameLong=Deutsch\nLangNameMenu=&Sprache\nLangNameDLL=KRB_TAVEXgermanDLL\n"
    "LangMenuMan=Handbuch (PDF)\nLangNamePDF=tavexQZ_de.pdf\n"
    "[1]\nLangNameShort=EN\nLangNameLong=English\nLangNameMenu=&Language\nLangNameDLL=KRB_TAVEXenglishDLL\n"
    "LangMenuMan=Manual (PDF)\nLangNamePDF=tavexQZ_en.pdf\n";

}  // namespace tavex::test

// The exported factory of one language resource library. The same source is built once per
// language; TAVEX_LANGRES_LIBRARY (the library's name) and TAVEX_LANGRES_LANGUAGE (German or
// English) say which, so the two libraries differ only in their name and their column of the table.
#include "langres/language_res.h"

#if !defined(TAVEX_LANGRES_LIBRARY) || !defined(TAVEX_LANGRES_LANGUAGE)
#error "Define TAVEX_LANGRES_LIBRARY and TAVEX_LANGRES_LANGUAGE for each language library"
#endif

extern "C" __attribute__((visibility("default"))) tavex::com::Dispatch* TavexCreateObject(
    const char* progId) {
    using namespace tavex::langres;
    static const std::string ownProgId = LanguageResProgId(TAVEX_LANGRES_LIBRARY);
    if (progId == nullptr || !SameName(progId, ownProgId)) return nullptr;
    return new LanguageRes(TAVEX_LANGRES_LIBRARY, BuiltInTexts(TextLanguage::TAVEX_LANGRES_LANGUAGE));
}

/*
 * Serves the texts of one language by number to late-bound callers. Invoke finds the member by
 * name, refuses an unsuitable call, turns the argument into a number and hands it to LoadText,
 * which looks it up in the map the object refers to. BuiltInTexts fills one such map per language
 * from the built-in table, and objects of the same language can share it without a copy.
 */
#include "langres/language_res.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "langres/text_table.h"
#include "langres/text_table_data.h"
#include "text/ascii_case.h"
#include "text/whole_number.h"

namespace tavex::langres {

namespace {

enum class Member { LoadText, LoadPicture, LoadIcon, LoadCursor };

constexpr std::array<std::pair<std::string_view, Member>, 4> kMembers{{
    {"LoadText", Member::LoadText},
    {"LoadPicture", Member::LoadPicture},
    {"LoadIcon", Member::LoadIcon},
    {"LoadCursor", Member::LoadCursor},
}};

// The number argument as a late-bound caller passes it: a whole number (any width), a Boolean, a
// floating-point number (rounded half to even) or a text holding a whole number. Kept here so that
// the libraries link nothing of the object layer.
std::int64_t ResourceNumber(const com::Variant& arg, const std::string& source) {
    if (const auto* n = std::get_if<std::int64_t>(&arg)) return *n;
    // True counts as -1, as Automation callers represent it, and so ends as a number not found;
    // False asks for number 0.
    if (const auto* b = std::get_if<bool>(&arg)) return *b ? -1 : 0;
    if (const auto* d = std::get_if<double>(&arg)) {
        // The bound keeps the cast defined, as the largest 64-bit value is about 9.22e18. In the
        // default rounding mode 2.5 gives 2 and 3.5 gives 4.
        if (std::isfinite(*d) && std::fabs(*d) < 9.0e18) return static_cast<std::int64_t>(std::nearbyint(*d));
        throw com::AutomationError(com::kErrOverflow, source, "Overflow");
    }
    if (const auto* s = std::get_if<std::string>(&arg)) {
        if (const auto n = text::ParseWholeNumber(*s, {.blanks = " ", .plusSign = false})) return *n;
    }
    // Reached by a text that does not parse and by every kind of argument not tested above.
    throw com::AutomationError(com::kErrTypeMismatch, source,
                               "Type mismatch: the resource number is not a number");
}

TextMap ReadBuiltInTexts(TextLanguage language) {
    // The build checks the table (langres_check), so every row is sound here.
    TextMap texts;
    // The rows are not const, so that the wanted column can be moved out instead of copied.
    for (TextRow& row : ParseTextTable(BuiltInTextTable()).rows)
        texts.emplace(row.number, std::move(language == TextLanguage::German ? row.german : row.english));
    return texts;
}

}  // namespace

const TextMap& BuiltInTexts(TextLanguage language) {
    if (language == TextLanguage::German) {
        // Parsed on the first request for this language and kept until the program ends, so the
        // reference can outlive the objects that hold it.
        static const TextMap german = ReadBuiltInTexts(TextLanguage::German);
        return german;
    }
    static const TextMap english = ReadBuiltInTexts(TextLanguage::English);
    return english;
}

bool SameName(std::string_view a, std::string_view b) {
    return text::EqualNoCase(a, b);
}

std::string LanguageResProgId(std::string_view libraryName) {
    return std::string(libraryName) + ".LanguageRes";
}

LanguageRes::LanguageRes(std::string libraryName, const TextMap& texts)
    : libraryName_(std::move(libraryName)), texts_(texts) {}

com::Variant LanguageRes::Invoke(const std::string& member, com::InvokeKind kind,
                                 const std::vector<com::Variant>& args) {
    auto found = std::find_if(kMembers.begin(), kMembers.end(),
                              [&](const auto& entry) { return SameName(entry.first, member); });
    if (found == kMembers.end())
        throw com::AutomationError(com::kErrUnknownMember, libraryName_, "Unknown name: " + member);
    // Messages use the table's spelling: a faulty call of "loadtext" is reported as LoadText.
    std::string name(found->first);
    if (kind == com::InvokeKind::PropertyLet)
        throw com::AutomationError(com::kErrMemberNotFound, libraryName_,
                                   name + " is a method and cannot be set");
    if (args.size() != 1)
        throw com::AutomationError(com::kErrBadArgCount, libraryName_,
                                   name + " takes one argument, the resource number");
    // Converted before the members are told apart, so LoadPicture with an unusable argument
    // reports that argument, not a missing resource.
    std::int64_t resId = ResourceNumber(args[0], libraryName_);
    if (found->second == Member::LoadText) return LoadText(resId);
    // The libraries carry no bitmaps, icons or cursors.
    ThrowNotFound(resId);
}

std::string LanguageRes::LoadText(std::int64_t resId) const {
    // The range is tested on the 64-bit value, before the cast: 4294967297 would otherwise be cut
    // down to 1 and find the wrong text.
    auto it = resId >= 0 && resId <= 0xFFFF ? texts_.find(static_cast<int>(resId)) : texts_.end();
    if (it == texts_.end()) ThrowNotFound(resId);
    return it->second;
}

void LanguageRes::ThrowNotFound(std::int64_t resId) const {
    throw com::AutomationError(kErrResourceNotFound, libraryName_,
                               "Resource with identifier '" + std::to_string(resId) + "' not found");
}

}  // namespace tavex::langres

#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/automation_error.h"
#include "platform/com/dispatch.h"

namespace tavex::langres {

enum class TextLanguage { German, English };

using TextMap = std::map<int, std::string>;

// The error of a number that the library does not hold, as the resource loader reports it (326).
inline constexpr std::uint32_t kErrResourceNotFound = com::MakeUserErrorNumber(326);

// The texts of one language from the built-in table, read on first use.
const TextMap& BuiltInTexts(TextLanguage language);

// The class LanguageRes of a language resource library. It serves the texts of its own table by
// number through the late-bound members LoadText, LoadPicture, LoadIcon and LoadCursor (names match
// without regard to case), each with one argument, the number. The libraries hold no pictures, so
// the last three always fail. The object keeps no state of its own and stays usable after a failure.
class LanguageRes : public com::Dispatch {
  public:
    // `libraryName` ("KRB_TAVEXgermanDLL") is the source of the object's errors; `texts` outlives it.
    LanguageRes(std::string libraryName, const TextMap& texts);

    com::Variant Invoke(const std::string& member, com::InvokeKind kind,
                        const std::vector<com::Variant>& args) override;

    // The text of `resId`; throws AutomationError kErrResourceNotFound naming the number.
    std::string LoadText(std::int64_t resId) const;

  private:
    [[noreturn]] void ThrowNotFound(std::int64_t resId) const;

    std::string libraryName_;
    const TextMap& texts_;
};

// The programmatic identifier a library serves: its name followed by ".LanguageRes".
std::string LanguageResProgId(std::string_view libraryName);

// Names compare without regard to (ASCII) case, as late-bound callers expect.
bool SameName(std::string_view a, std::string_view b);

}  // namespace tavex::langres

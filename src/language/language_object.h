#pragma once
#include <memory>
#include <string>

#include "platform/com/dispatch.h"

namespace tavex::language {

struct LanguageState;

// A new language object through LanguageState::CreateLanguageObject. Throws com::AutomationError
// when it cannot be created.
std::shared_ptr<com::Dispatch> NewLanguageObject(const LanguageState& state, const std::string& progId);

// The object's text for a number ("loadtext" with a 16-bit number). Throws com::AutomationError for
// a number the library lacks or one outside 16 bits.
std::string LoadText(com::Dispatch& languageObject, int number);

// True for the error of a number that the library does not hold.
bool IsMissingText(const com::AutomationError& error);

// The current language object's text for a number, for the caption setters: "" for a number the
// library lacks, so that one missing text costs only its own caption; the design caption stays when
// there is no object or the call fails otherwise.
std::string CaptionText(const LanguageState& state, int number, const std::string& designCaption);

// Replaces LanguageResource with a new object for CurrentLanguage, or of the German library that
// InitLanguage fell back to (the main window then sets its
// toolbar tooltips from texts 1004 and 1005). Throws com::AutomationError; the resource is then
// empty.
void CreateLanguageResource(LanguageState& state);

}  // namespace tavex::language

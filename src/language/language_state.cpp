/*
 * Starts a state with every number of UiTextNumbers() present in UiText and each text empty.
 */
#include "language/language_state.h"

#include "language/ui_text.h"
#include "platform/com/object_factory.h"

namespace tavex::language {

LanguageState::LanguageState() : CreateLanguageObject(&com::CreateObject) {
    for (int number : UiTextNumbers()) UiText.emplace(number, std::string());
}

}  // namespace tavex::language

/*
 * Creates language objects and fetches texts from them. NewLanguageObject uses the factory held in
 * LanguageState and turns a missing factory or a null result into an error, so its callers need no
 * null check. LoadText passes failures on as exceptions, while CaptionText calls it for the
 * state's current object and turns them into a caption.
 */
#include "language/language_object.h"

#include <cstdint>
#include <limits>

#include "language/language_state.h"
#include "language/languages_ini.h"
#include "platform/com/automation_error.h"

namespace tavex::language {

namespace {
constexpr std::uint32_t kOverflow = com::MakeUserErrorNumber(6);
// What a language library answers for a number it does not hold.
constexpr std::uint32_t kResourceNotFound = com::MakeUserErrorNumber(326);
}  // namespace

std::shared_ptr<com::Dispatch> NewLanguageObject(const LanguageState& state, const std::string& progId) {
    const LanguageObjectFactory& factory = state.CreateLanguageObject;
    std::shared_ptr<com::Dispatch> object = factory ? factory(progId) : nullptr;
    if (!object)
        throw com::AutomationError(com::kErrClassNotRegistered, "KRB_TAVEX",
                                   "Class not registered: " + progId);
    return object;
}

std::string LoadText(com::Dispatch& languageObject, int number) {
    // The limits are -32768 and 32767, so 40000 is refused here without asking the library,
    // although the text table's format would allow it.
    if (number < std::numeric_limits<std::int16_t>::min() ||
        number > std::numeric_limits<std::int16_t>::max())
        throw com::AutomationError(kOverflow, "KRB_TAVEX",
                                   "Text number out of range: " + std::to_string(number));
    com::Variant text =
        languageObject.Invoke("loadtext", com::InvokeKind::Method, {static_cast<std::int64_t>(number)});
    if (const auto* s = std::get_if<std::string>(&text)) return *s;
    // A call that returns no value counts as an empty text, not as a failure.
    if (std::holds_alternative<std::monostate>(text)) return {};
    return com::VariantToText(text);
}

bool IsMissingText(const com::AutomationError& error) {
    return error.Number() == kResourceNotFound;
}

std::string CaptionText(const LanguageState& state, int number, const std::string& designCaption) {
    // A lookup that fails is not retried: asking the same object again would fail again.
    std::shared_ptr<com::Dispatch> object = state.LanguageResource;
    if (!object) return designCaption;
    try {
        // The local shared_ptr keeps the object alive during the call, even if LanguageResource is
        // replaced meanwhile.
        return LoadText(*object, number);
    } catch (const com::AutomationError& e) {
        return IsMissingText(e) ? std::string() : designCaption;
    } catch (const std::exception&) {
        return designCaption;
    }
}

void CreateLanguageResource(LanguageState& state) {
    state.LanguageResource.reset();
    // A recorded fallback takes precedence, so the library is not chosen again from the code "DE".
    state.LanguageResource = NewLanguageObject(state, state.FallbackProgId.empty()
                                                          ? GetLanguageProgId(state, state.CurrentLanguage)
                                                          : state.FallbackProgId);
}

}  // namespace tavex::language

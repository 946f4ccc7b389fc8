/*
 * Looks up the functional profile of a device's LonMark objects in the resource catalogue and
 * stores on each object the scope where the profile was found. The program ID and a scope lead
 * SearchCatalog to a resource file; the reader then looks in that file for the object's type.
 * Device and catalogue calls run through RunStepStatement, except the clean-up in failed(), so an
 * error can be ignored or can abort the whole look-up. The catalogue handle stays open across all
 * objects, while a resource file is opened and closed again for one scope at a time.
 */
#include "mainwindow/drf_lookup.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include "language/language_state.h"
#include "language/ui_text.h"
#include "mainwindow/progress_window.h"
#include "mainwindow/step_errors.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"

namespace tavex::mainwindow {

namespace {

constexpr const char* kStep = "DrfLookUp";
// The order decides the result: the loop stops at the first hit, so a profile present at both 5
// and 3 is recorded as 5.
constexpr std::int32_t kScopes[] = {6, 5, 4, 3};
constexpr std::int32_t kSearchKind = 4;
constexpr std::int32_t kFileKind = 4;

void ReportCloseFailure(const language::LanguageState& language) {
    ui::Ui().ShowMessage(
        {language::UiText(language, 5322), language::kApplicationTitle, ui::Buttons::Ok, ui::Icon::Critical});
}

}  // namespace

bool DrfLookUp(lns::AppDevice& device, const language::LanguageState& language) {
    ProgressWindow progress;
    progress.Status(language::UiText(language, 5319));

    std::optional<catalog::ResourceCatalog> catalogue;
    std::optional<catalog::ResourceFile> file;
    std::optional<catalog::ProfileReader> reader;
    std::int32_t handle = 0;

    // Returns false itself, so an early exit is just "return failed()". Before the catalogue is
    // constructed there is nothing to close. An exception from the close becomes a status, so the
    // clean-up reports it without starting another abort question.
    auto failed = [&] {
        if (catalogue) {
            std::int32_t status = catalog::status::kOk;
            try {
                status = catalogue->CloseCatalog(handle);
            } catch (const std::exception&) {
                status = catalog::status::kFailed;
            }
            if (status != catalog::status::kOk) ReportCloseFailure(language);
        }
        progress.Close();
        return false;
    };
    // True also when a statement threw and the error was ignored. The variables it should have
    // filled then keep their starting values, which is why the statuses below are preset to
    // failure or not found.
    auto run = [](const std::function<void()>& statement) {
        return RunStepStatement(kStep, statement).answer != StepAnswer::Aborted;
    };

    std::string programId;
    std::shared_ptr<lns::LonMarkObjects> objects;
    if (!run([&] { programId = device.ProgramId(); })) return failed();
    if (!run([&] { objects = device.Interface()->LonMarkObjects(); })) return failed();
    if (!run([&] {
            catalogue.emplace();
            file.emplace();
            reader.emplace();
        }))
        return failed();
    const std::string folder =
        registry::CRegistry().MachineSetting("SOFTWARE\\LonWorks", "LonWorks Path") + "\\Types";
    std::int32_t status = catalog::status::kFailed;
    if (!run([&] { status = catalogue->OpenCatalog(folder, catalog::kModeSearch, handle); })) return failed();
    if (status != catalog::status::kOk) return failed();

    int count = 0;
    // A device without an object list counts as 0: the loop is skipped, the catalogue is closed
    // normally and the result is true.
    if (!run([&] { count = objects ? objects->Count() : 0; })) return failed();
    progress.Range(1, count);
    for (int number = 1; number <= count; ++number) {
        progress.Value(number);
        std::shared_ptr<lns::LonMarkObject> object;
        std::int32_t key = 0;
        if (!run([&] {
                object = objects->Item(number);
                key = object->Type();
            }))
            return failed();
        // Still null when fetching the object failed and the error was ignored.
        if (!object) continue;
        for (std::int32_t scope : kScopes) {
            std::string path;
            std::int32_t first = 0, second = 0;
            std::int32_t searched = catalog::status::kNotFound;
            if (!run([&] {
                    searched = catalogue->SearchCatalog(handle, programId, scope, kSearchKind, 0, path, first,
                                                        second);
                }))
                return failed();
            if (searched != catalog::status::kOk) continue;

            std::int32_t fileHandle = 0;
            bool opened = false;
            // A bad status is turned into an exception so that it raises the same question as a
            // thrown error. The outcome alone cannot tell success from an ignored error, as
            // neither is Aborted; the opened flag does.
            const StepOutcome open = RunStepStatement(kStep, [&] {
                if (file->OpenFile(path, kFileKind, first, 0, fileHandle) != catalog::status::kOk) {
                    file->CloseFile(fileHandle);
                    throw std::runtime_error("The resource file \"" + path + "\" cannot be opened.");
                }
                opened = true;
            });
            if (open.answer == StepAnswer::Aborted) return failed();
            if (!opened) continue;  // ignored: the next scope

            std::int32_t found = catalog::status::kNotFound;
            catalog::ProfileInfo info;
            // A profile that is not found short-circuits the second statement: the object keeps
            // its scope and the loop goes on to the next one.
            const bool going =
                run([&] { found = reader->GetFPTByKey(fileHandle, key, info); }) &&
                (found != catalog::status::kOk || run([&] {
                     object->SetResourceScope(scope);
                     progress.Status(language::UiText(language, 5320) + " " + object->Name() + " " +
                                     language::UiText(language, 5321) + " " + std::to_string(scope));
                 }));
            if (!going) return failed();
            // Comes before the break, so the file is closed after a hit as well as after a miss.
            if (!run([&] { file->CloseFile(fileHandle); })) return failed();
            if (found == catalog::status::kOk) break;
        }
    }

    // Preset to kOk so that an error already shown and ignored brings no second message. A bad
    // status is reported, but the result stays true because the scopes are already set.
    std::int32_t closed = catalog::status::kOk;
    if (!run([&] { closed = catalogue->CloseCatalog(handle); })) return failed();
    if (closed != catalog::status::kOk) ReportCloseFailure(language);
    progress.Close();
    return true;
}

}  // namespace tavex::mainwindow

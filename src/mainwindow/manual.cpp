#include "mainwindow/manual.h"

#include <filesystem>
#include <system_error>

#include "language/language_state.h"
#include "language/ui_text.h"
#include "model/model_state.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow {

namespace {

std::string DeviceName(const model::ModelState& m) {
    const auto& device = m.CurrentAppDevice;
    return device ? device->Name() : std::string(language::kApplicationTitle);
}

void ShowCritical(const std::string& text, const std::string& title) {
    ui::MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

struct ManualLocation {
    std::string folder;  // with its trailing "/" when not empty
    std::string fileName;
};

ManualLocation LocateManual(const language::LanguageState& language) {
    const registry::CRegistry registry;
    ManualLocation where;
    where.folder = registry.MachineSetting(text::kAppRegistryKey, language::kApplicationPathValue);
    if (!where.folder.empty() && where.folder.back() != '/') where.folder += '/';

    std::string code = registry.MachineSetting(language::kPlugInRegistryKey, language::kProgramLanguageValue);
    if (code.size() != 2) code = "DE";

    for (const language::LanguageEntry& entry : language.Languages)
        if (entry.LangNameShort == code) where.fileName = entry.LangNamePDF;  // the last match counts
    return where;
}

// The name comes from the language table: it may name a file below the application folder, never
// one elsewhere, and without a folder there is nothing to open.
bool InsideApplicationFolder(const ManualLocation& where) {
    if (where.folder.empty()) return false;
    const std::filesystem::path name(where.fileName);
    if (name.is_absolute()) return false;
    for (const auto& part : name.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace

std::string ManualPath(const language::LanguageState& language) {
    const ManualLocation where = LocateManual(language);
    return where.folder + where.fileName;
}

bool OpenManual(const model::ModelState& m, const language::LanguageState& language) {
    const ManualLocation where = LocateManual(language);
    const std::string path = where.folder + where.fileName;
    const std::string title = DeviceName(m);
    // Checked first, so that a missing name never hands the bare folder to the opener.
    if (!InsideApplicationFolder(where) || !IsFile(path)) {
        ShowCritical(language::UiText(language, 5333) + "\r\n\r\n" + path, title);
        return false;
    }
    if (ui::Ui().OpenDocument(path)) return true;
    ShowCritical(language::UiText(language, 5350), title + language::UiText(language, 5353));
    ShowCritical(language::UiText(language, 5333), title);
    return false;
}

}  // namespace tavex::mainwindow

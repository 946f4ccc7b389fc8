#include "mainwindow/manual.h"

#include <filesystem>
#include <system_error>

#include "language/language_state.h"
#include "language/ui_text.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "platform/registry/c_registry.h"

namespace tavex::mainwindow {

namespace {

std::string DeviceName() {
    const auto& device = model::Model().CurrentAppDevice;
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

}  // namespace

std::string ManualPath() {
    const platform::CRegistry registry;
    std::string folder = registry.MachineSetting(language::kAppRegistryKey, language::kApplicationPathValue);
    if (!folder.empty() && folder.back() != '/') folder += '/';

    std::string code = registry.MachineSetting(language::kPlugInRegistryKey, language::kProgramLanguageValue);
    if (code.size() != 2) code = "DE";

    std::string fileName;
    for (const language::LanguageEntry& entry : language::Language().Languages)
        if (entry.LangNameShort == code) fileName = entry.LangNamePDF;  // the last match counts
    return folder + fileName;
}

bool OpenManual() {
    const std::string path = ManualPath();
    const std::string title = DeviceName();
    // Checked first, so that a missing name never hands the bare folder to the opener.
    if (!IsFile(path)) {
        ShowCritical(language::UiText(5333) + "\r\n\r\n" + path, title);
        return false;
    }
    if (ui::Ui().OpenDocument(path)) return true;
    ShowCritical(language::UiText(5350), title + language::UiText(5353));
    ShowCritical(language::UiText(5333), title);
    return false;
}

}  // namespace tavex::mainwindow

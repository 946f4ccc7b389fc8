#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavex::ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The button that Enter presses; unset: the first button.
    std::optional<Answer> defaultButton = std::nullopt;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;  // e.g. "Firmware (*.a43)"
    std::string folder;
};

// Everything the system asks of the desktop goes through here: message boxes, file dialogs, the
// progress window, letting pending window messages run, plain waits, the busy state and opening a
// document. The application installs the Qt implementation; tests install ScriptedUiServices.
class UiServices {
public:
    virtual ~UiServices() = default;

    virtual Answer ShowMessage(const MessageBoxRequest& request) = 0;
    // "" when the user cancels.
    virtual std::string AskOpenFile(const FileDialogRequest& request) = 0;
    // "" when the user cancels. It does not ask before an existing file is replaced: the caller asks,
    // once it knows the final name.
    virtual std::string AskSaveFile(const FileDialogRequest& request) { return ""; }

    virtual void ShowProgress(const std::string& title, int maximum) = 0;
    virtual void SetProgress(int value, const std::string& text) = 0;
    virtual void CloseProgress() = 0;

    // Lets pending window messages run (repainting goes on; user input is refused while busy).
    virtual void PumpEvents() = 0;
    virtual void Wait(int milliseconds) = 0;

    // While busy the main window takes no user input and shows the wait pointer. Nests.
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;

    // Opens a document with the desktop's opener, no shell. False when it could not be started.
    virtual bool OpenDocument(const std::string& path) = 0;
};

// The process-wide services. Until one is installed, a scripted one with no answers is used.
UiServices& Ui();
void SetUi(std::shared_ptr<UiServices> services);

// Marks the window busy for the life of the guard.
class BusyGuard {
public:
    BusyGuard() { Ui().SetBusy(true); }
    ~BusyGuard() { Ui().SetBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

}  // namespace tavex::ui

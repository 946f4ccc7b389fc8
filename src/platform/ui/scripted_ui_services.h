#pragma once
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/ui/ui_services.h"

namespace tavex::ui {

// Answers message boxes and file dialogs from queues, records everything shown, and turns waits
// and event pumping into no-ops. An unscripted message box throws, so a test sees it.
class ScriptedUiServices : public UiServices {
  public:
    struct ProgressEvent {
        enum Kind { Show, Set, Close } kind;
        int value;
        std::string text;
    };

    std::deque<Answer> answers;
    // Boxes with one of these texts get this answer every time, without taking from `answers`.
    std::map<std::string, Answer> standingAnswers;
    // Runs while each message box is open, before it is answered: what the host or another part of
    // the program does meanwhile.
    std::function<void(const MessageBoxRequest&)> whileOpen;
    std::deque<std::string> files;
    std::vector<MessageBoxRequest> shown;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<ProgressEvent> progress;
    std::vector<std::string> openedDocuments;
    bool openDocumentResult = true;
    int waitedMs = 0;
    int pumps = 0;
    int busyDepth = 0;
    int maxBusyDepth = 0;
    bool progressOpen = false;

    Answer ShowMessage(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (whileOpen) whileOpen(request);
        if (auto standing = standingAnswers.find(request.text); standing != standingAnswers.end())
            return standing->second;
        if (answers.empty()) throw std::logic_error("unscripted message box: " + request.text);
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string AskOpenFile(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (files.empty()) return "";
        std::string f = files.front();
        files.pop_front();
        return f;
    }
    // Save dialogs answer from the same queue as open dialogs.
    std::string AskSaveFile(const FileDialogRequest& request) override { return AskOpenFile(request); }
    void ShowProgress(const std::string& title, int maximum) override {
        progressOpen = true;
        progress.push_back({ProgressEvent::Show, maximum, title});
    }
    void SetProgress(int value, const std::string& text) override {
        progress.push_back({ProgressEvent::Set, value, text});
    }
    void CloseProgress() override {
        progressOpen = false;
        progress.push_back({ProgressEvent::Close, 0, ""});
    }
    void PumpEvents() override { ++pumps; }
    void Wait(int milliseconds) override { waitedMs += milliseconds; }
    void SetBusy(bool busy) override {
        busyDepth += busy ? 1 : -1;
        if (busyDepth > maxBusyDepth) maxBusyDepth = busyDepth;
    }
    bool IsBusy() const override { return busyDepth > 0; }
    bool OpenDocument(const std::string& path) override {
        openedDocuments.push_back(path);
        return openDocumentResult;
    }
};

}  // namespace tavex::ui

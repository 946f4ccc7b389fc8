/*
 * Passes each UI call unchanged to another UiServices object that it shares ownership of, so a
 * derived class overrides only the calls it wants to alter and reaches the wrapped object through
 * Inner().
 */
#pragma once
#include <memory>
#include <string>

#include "platform/ui/ui_services.h"

namespace tavex::ui {

// UI services that hand every call on to `inner`: the base of a wrapper that changes only some of
// them.
class ForwardingUiServices : public UiServices {
  public:
    // `inner` must not be null, since the calls dereference it without a check.
    explicit ForwardingUiServices(std::shared_ptr<UiServices> inner) : inner_(std::move(inner)) {}

    Answer ShowMessage(const MessageBoxRequest& request) override { return inner_->ShowMessage(request); }
    std::string AskOpenFile(const FileDialogRequest& request) override {
        return inner_->AskOpenFile(request);
    }
    // The base class has a default for this one that returns "", so without this override each
    // save dialog would look cancelled.
    std::string AskSaveFile(const FileDialogRequest& request) override {
        return inner_->AskSaveFile(request);
    }
    void ShowProgress(const std::string& title, int maximum) override {
        inner_->ShowProgress(title, maximum);
    }
    void SetProgress(int value, const std::string& text) override { inner_->SetProgress(value, text); }
    void CloseProgress() override { inner_->CloseProgress(); }
    void PumpEvents() override { inner_->PumpEvents(); }
    void Wait(int milliseconds) override { inner_->Wait(milliseconds); }
    void SetBusy(bool busy) override { inner_->SetBusy(busy); }
    bool IsBusy() const override { return inner_->IsBusy(); }
    bool OpenDocument(const std::string& path) override { return inner_->OpenDocument(path); }

  protected:
    // Lets an override call the wrapped object; the reference must not outlive this wrapper's hold
    // on it.
    UiServices& Inner() const { return *inner_; }

  private:
    std::shared_ptr<UiServices> inner_;
};

}  // namespace tavex::ui

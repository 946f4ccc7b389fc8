#pragma once
#include <filesystem>
#include <memory>

#include "platform/ui/scripted_ui_services.h"

namespace tavex::test {

// A fresh installation root ($TAVEX_HOME) for one test, removed afterwards, and scripted UI
// services installed for its duration.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    ui::ScriptedUiServices& Ui() { return *ui_; }

  private:
    std::filesystem::path root_;
    std::shared_ptr<ui::ScriptedUiServices> ui_;
};

}  // namespace tavex::test

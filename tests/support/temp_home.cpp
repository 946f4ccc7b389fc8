/*
 * Gives a test its own empty TAVEX_HOME and scripted UI services, and withdraws both when it goes.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <random>
#include <string>

namespace tavex::test {

TempHome::TempHome() : ui_(std::make_shared<ui::ScriptedUiServices>()) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("tavex-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    setenv("TAVEX_HOME", root_.c_str(), 1);
    ui::SetUi(ui_);
}

TempHome::~TempHome() {
    ui::SetUi(nullptr);
    unsetenv("TAVEX_HOME");
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

}  // namespace tavex::test

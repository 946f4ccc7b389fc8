#pragma once
#include <functional>

#include "mainwindow/window_globals.h"
#include "mainwindow/window_lifecycle.h"

namespace tavex::mainwindow {

// Stands in for the program's end of the process; does nothing unless told.
struct ProcessEndStub : ProcessEnd {
    std::function<void()> run;
    void EndProcess() override {
        if (run) run();
    }
};

// Stands in for the service functions' module detection; reads nothing unless told.
struct ModuleInfoStub : ModuleInfoReader {
    std::function<void()> run;
    void ReadModuleInfo() override {
        if (run) run();
    }
};

}  // namespace tavex::mainwindow

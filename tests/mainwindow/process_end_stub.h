#pragma once
#include <functional>

#include "mainwindow/window_lifecycle.h"

namespace tavex::mainwindow {

// Stands in for the program's end of the process; does nothing unless told.
struct ProcessEndStub : ProcessEnd {
    std::function<void()> run;
    void EndProcess() override {
        if (run) run();
    }
};

}  // namespace tavex::mainwindow

#pragma once
#include <exception>
#include <functional>
#include <string>

namespace tavex::mainwindow {

// How one statement of a device-opening step ended.
enum class StepAnswer { Done, Ignored, Aborted };

struct StepOutcome {
    StepAnswer answer = StepAnswer::Done;
    std::string description;  // the error's description after Ignore or Abort
};

// Runs one statement of the step `step` ("InitDevice", ...). When it throws, beforeBox runs (it
// closes the progress window), then the step's error box asks: title "fMain " and the step's name,
// the error's description, Abort, Retry and Ignore, critical icon. Retry runs the statement again.
StepOutcome RunStepStatement(const std::string& step, const std::function<void()>& statement,
                             const std::function<void()>& beforeBox = {});

// The description of an error as the boxes show it.
std::string ErrorDescription(const std::exception& error);

}  // namespace tavex::mainwindow

#pragma once
#include <memory>

#include "service/service_state.h"

namespace tavex::ui {
class BusyGuard;
}

namespace tavex::service {

// One service procedure at a time (module detection, module exchange, the firmware download). A
// procedure holds a guard for as long as it runs; while it is held the main window takes no input,
// and every other procedure, the download's Start and the service menu's buttons are refused. A host
// command or a shutdown that arrives while a procedure lets window messages run asks it to stop; the
// procedure ends at its next step boundary (StopRequested).
class ProcedureGuard {
  public:
    // Takes the guard when no procedure runs on `s`; Acquired() tells whether it did.
    explicit ProcedureGuard(ServiceState& s);
    ~ProcedureGuard();
    ProcedureGuard(const ProcedureGuard&) = delete;
    ProcedureGuard& operator=(const ProcedureGuard&) = delete;

    bool Acquired() const { return acquired_; }

    // Whether a procedure runs now.
    static bool Running(const ServiceState& s) { return s.ProcedureRunning; }
    // Asks the running procedure to end at its next step boundary; nothing when none runs.
    static void RequestStop(ServiceState& s);
    // True from RequestStop until the running procedure has ended.
    static bool StopRequested(const ServiceState& s) { return s.StopRequested; }

  private:
    ServiceState& s_;
    bool acquired_ = false;
    std::unique_ptr<ui::BusyGuard> busy_;
};

}  // namespace tavex::service

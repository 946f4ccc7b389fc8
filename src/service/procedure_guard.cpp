/*
 * Claims the single procedure slot in the shared state for as long as a guard object lives.
 */
#include "service/procedure_guard.h"

#include "platform/ui/ui_services.h"

namespace tavex::service {

ProcedureGuard::ProcedureGuard(ServiceState& s) : s_(s) {
    if (s_.ProcedureRunning) return;
    s_.ProcedureRunning = true;
    s_.StopRequested = false;
    acquired_ = true;
    busy_ = std::make_unique<ui::BusyGuard>();
}

ProcedureGuard::~ProcedureGuard() {
    // A refused guard must not clear the flags of the procedure that holds them.
    if (!acquired_) return;
    busy_.reset();
    s_.ProcedureRunning = false;
    s_.StopRequested = false;
}

void ProcedureGuard::RequestStop(ServiceState& s) {
    if (s.ProcedureRunning) s.StopRequested = true;
}

}  // namespace tavex::service

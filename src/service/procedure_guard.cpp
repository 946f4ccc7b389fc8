#include "service/procedure_guard.h"

#include "platform/ui/ui_services.h"

namespace tavex::service {

namespace {

bool running = false;
bool stopRequested = false;

}  // namespace

ProcedureGuard::ProcedureGuard() {
    if (running) return;
    running = true;
    stopRequested = false;
    acquired_ = true;
    busy_ = std::make_unique<ui::BusyGuard>();
}

ProcedureGuard::~ProcedureGuard() {
    if (!acquired_) return;
    busy_.reset();
    running = false;
    stopRequested = false;
}

bool ProcedureGuard::Running() {
    return running;
}

void ProcedureGuard::RequestStop() {
    if (running) stopRequested = true;
}

bool ProcedureGuard::StopRequested() {
    return stopRequested;
}

}  // namespace tavex::service

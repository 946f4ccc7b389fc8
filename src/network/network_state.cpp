/*
 * Takes the shared LNS connection down from the inside out: system, then network, then object
 * server. Each close is guarded on its own, so one failing does not keep the next from being
 * tried.
 */
#include "network/network_state.h"

namespace tavex::network {

namespace {

// Swallows exceptions derived from std::exception; others still reach the caller.
template <class Step>
void Ignoring(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void CloseNetworkState(NetworkState& net) {
    Ignoring([&] {
        if (net.CurrentSystem && net.CurrentSystem->IsOpen()) net.CurrentSystem->Close();
    });
    // Stands outside the guarded step, so the pointer is dropped even when Close throws.
    net.CurrentSystem.reset();
    Ignoring([&] {
        if (net.CurrentNetwork && net.CurrentNetwork->IsOpen()) net.CurrentNetwork->Close();
    });
    net.CurrentNetwork.reset();
    Ignoring([&] {
        if (net.ObjectServer && net.ObjectServer->IsOpen()) net.ObjectServer->Close();
    });
    // The ObjectServer pointer itself is kept; only the flags are cleared.
    net.ServerOpen = false;
    net.NetworkOpen = false;
}

}  // namespace tavex::network

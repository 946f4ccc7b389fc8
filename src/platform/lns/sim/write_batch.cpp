#include "platform/lns/sim/write_batch.h"

// The server's own node state is the only way to reach the database of a network.
#include "platform/lns/node.h"

namespace tavex::lns::sim {

void InOneTransaction(const lns::LnsObject& anyObject, const std::function<void()>& fn) {
    const auto& node = anyObject.Node();
    if (!node || !node->ctx || !node->ctx->db) {
        fn();
        return;
    }
    node->ctx->db->Transaction(fn);
}

}  // namespace tavex::lns::sim

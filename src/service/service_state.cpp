#include "service/service_state.h"

namespace tavex::service {

ServiceState& Service() {
    static ServiceState state;
    return state;
}

}  // namespace tavex::service

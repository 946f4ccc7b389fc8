#include "model/model_state.h"

namespace tavex::model {

ModelState& Model() {
    static ModelState state;
    return state;
}

}  // namespace tavex::model

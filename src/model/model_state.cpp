#include "model/model_state.h"

namespace tavex::model {}  // namespace tavex::model

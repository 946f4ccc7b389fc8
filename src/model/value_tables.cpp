/*
 * Resets the value tables by assigning a newly built, zeroed set.
 */
#include "model/value_tables.h"

namespace tavex::model {

void ValueTables::Clear() {
    *this = ValueTables{};
}

}  // namespace tavex::model

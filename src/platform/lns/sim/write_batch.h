#pragma once
#include <functional>

#include "platform/lns/lns_object.h"

namespace tavex::lns::sim {

// Runs fn with all changes to the database of `anyObject`'s network in one transaction, so a whole
// device costs one disk sync instead of one per object. When fn throws, the database is rolled back
// and the caller must take out of the open network what fn added (the object server keeps its
// objects in memory as well).
void InOneTransaction(const lns::LnsObject& anyObject, const std::function<void()>& fn);

}  // namespace tavex::lns::sim

// A tiny in-process class library for the object tests: serves "Tavex.TestClass" only.
#include <cstring>

#include "support/test_class.h"

extern "C" tavex::com::Dispatch* TavexCreateObject(const char* progId) {
    if (!progId || strcasecmp(progId, "Tavex.TestClass") != 0) return nullptr;
    return new tavex::test::TestClass();
}

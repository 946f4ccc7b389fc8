/*
 * Keeps one PlugInHooks object for the whole process, built on the first call and handed out by
 * reference, so that callers share what is set in it.
 */
#include "plugin/plugin_hooks.h"

namespace tavex::plugin {

PlugInHooks& Hooks() {
    static PlugInHooks hooks;
    return hooks;
}

}  // namespace tavex::plugin

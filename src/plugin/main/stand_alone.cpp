#include "plugin/main/stand_alone.h"

#include <iostream>

namespace tavex::plugin {

// The registration switches (/regplugin, /deregplugin) and the registration window come with the
// plug-in registration; until then a stand-alone start only says how the program is used.
int RunStandAlone(const std::vector<std::string>& args) {
    std::cerr << "KRB_TAVEX: plug-in registration is not available in this build.\n"
                 "usage: KRB_TAVEX -Embedding      serve LNSPlugInAPI objects to an LNS host (stdin/stdout)\n"
                 "       KRB_TAVEX /regserver      register KRB_TAVEX.LNSPlugInAPI as a local server\n"
                 "       KRB_TAVEX /unregserver    remove that registration\n";
    return 2;
}

}  // namespace tavex::plugin

#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/lns/lns.h"

namespace tavex::lns::sim::test {

// What the plug-in's load takes from a device's LonMark objects: for each slot and list, the names of
// the objects its walks find, following the start-index rules of the load (and of the four-switch
// loader for template "FF222010"). Kept independent of the generator so it can check it.
struct WalkResult {
    std::map<std::pair<int, std::string>, std::vector<std::string>> lists;  // (slot, list) -> object names
    int weatherModule = -1;

    const std::vector<std::string>& List(int slot, const std::string& list) const;
};

WalkResult WalkLikeTheLoad(lns::LonMarkObjects& objects, const std::string& moduleDigits,
                           const std::string& templatePrefix);

}  // namespace tavex::lns::sim::test

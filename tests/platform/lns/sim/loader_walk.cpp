/*
 * Replays the load's search for block objects on a finished device and records the names found per
 * slot and list. One Walker serves slots 0 to 3 in order, and a walk scans by type number from its
 * list's start position up to a cap. Reaching the cap moves the starts of the lists that follow,
 * which keeps kinds with the same number apart, such as 23040 for LMA, LMD, DIU and LDA. The
 * four-switch template has its own walk, with each module's switches in two separate groups.
 */
#include "loader_walk.h"

#include <initializer_list>

namespace tavex::lns::sim::test {
namespace {

// Returned by reference for an absent list, so it must outlive the results.
const std::vector<std::string> kEmpty;

// One start-index move at a cap: the list, and whether it only moves from its initial 3.
struct Move {
    const char* list;
    bool onlyIfInitial = false;
};

class Walker {
  public:
    Walker(lns::LonMarkObjects& objects, WalkResult& result)
        : objects_(objects), count_(objects.Count()), result_(result) {
        // Positions 1 and 2 are the node and device objects, so 3 is the first block. MoveTo also
        // reads 3 as the mark of a list not moved yet.
        for (const char* list :
             {"SWI", "SCE", "OCC", "LMA", "SBA", "SBC", "WET", "LMD", "HEA", "SBD", "SRC", "DIU", "LDA"})
            start_[list] = 3;
    }

    // Walks list `list` of slot s for objects of `type`, up to `cap`; returns the end position
    // (the capping block's position, or n + 1).
    int Walk(int s, const std::string& list, int type, int cap, std::initializer_list<Move> moves) {
        // Creates the list even if nothing is found; Weather relies on removing it again.
        auto& found = result_.lists[{s, list}];
        found.clear();
        for (int a = start_[list]; a <= count_; ++a) {
            auto object = objects_.Item(a);
            if (object->Type() != type) continue;
            found.push_back(object->Name());
            // Only a full list moves start positions. A walk that runs out of objects leaves them
            // as they were.
            if (static_cast<int>(found.size()) == cap) {
                MoveTo(a + 1, moves);
                return a;
            }
        }
        return count_ + 1;
    }

    void MoveTo(int position, std::initializer_list<Move> moves) {
        for (const Move& m : moves)
            if (!m.onlyIfInitial || start_[m.list] == 3) start_[m.list] = position;
    }

    void Module(int s, int type, bool noSceneNoOcc, bool six, bool& weatherRead) {
        const Move kBehindInputs[] = {{"LMA"}, {"SBA"}, {"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}};
        switch (type) {
            case 2: {
                // The cap must match the module: with digits 248A a cap of 8 would take positions
                // 3 to 8 and then 16 and 17, which are SRC blocks of slot 2 with the same type
                // 23200.
                const int e = Walk(s, "SWI", 23200, six ? 6 : 8,
                                   {{"SWI"},
                                    {"SCE", true},
                                    {"LMA"},
                                    {"SBA"},
                                    {"LMD"},
                                    {"HEA"},
                                    {"SBD"},
                                    {"SRC"},
                                    {"DIU"},
                                    {"LDA"}});
                if (noSceneNoOcc) {
                    // e is the last switch, so these lists start right behind it. If the cap was
                    // missed, e is n + 1 and they start past the end and find nothing.
                    for (const Move& m : kBehindInputs) start_[m.list] = e + 1;  // no scene walk
                    for (const Move& m : kBehindInputs) start_[m.list] = e + 1;  // no occupancy walk
                } else {
                    // With digits 2345 the switches end at 10, the scene is at 11 and the
                    // occupancy block at 12, which leaves 13 as the start for LMA.
                    Walk(s, "SCE", 23250, 1, {{"SCE"}, {"OCC", true}});
                    Walk(s, "OCC", 21060, 1,
                         {{"OCC"}, {"LMA"}, {"SBA"}, {"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                }
                break;
            }
            case 3:
                Walk(s, "LMA", 23040, 4,
                     {{"LMA"}, {"SBA"}, {"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                break;
            case 4:
                Walk(s, "SBA", 20106, 2,
                     {{"SBA"}, {"SBC", true}, {"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                Walk(s, "SBC", 20107, 2,
                     {{"SBC"}, {"WET"}, {"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                Weather(s, weatherRead, {{"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                break;
            case 5:
                Walk(s, "LMD", 23040, 2, {{"LMD"}, {"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                break;
            case 6:
                Walk(s, "HEA", 20104, 4, {{"HEA"}, {"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                break;
            case 7:
                Walk(s, "SBD", 20106, 2, {{"SBD"}, {"SRC"}, {"DIU"}, {"LDA"}});
                Walk(s, "SBC", 20107, 2, {{"SBC"}, {"WET"}, {"SRC"}, {"DIU"}, {"LDA"}});
                Weather(s, weatherRead, {{"SRC"}, {"DIU"}, {"LDA"}});
                break;
            case 8: {
                const int e = Walk(s, "SRC", 23200, six ? 6 : 8, {{"SRC"}, {"DIU"}, {"LDA"}});
                // Starts at the last switch itself: with digits 789A that is 15, skipped for its
                // type, and the scene is found at 16.
                MoveTo(e, {{"SCE", true}});
                const int sceneEnd = Walk(s, "SCE", 23250, 1, {{"SCE"}});
                MoveTo(sceneEnd + 1, {{"OCC", true}});
                Walk(s, "OCC", 21060, 1, {{"OCC"}, {"DIU"}, {"LDA"}});
                break;
            }
            case 9:
                Walk(s, "DIU", 23040, 2, {{"DIU"}, {"LDA"}});
                break;
            case 10:
                Walk(s, "LDA", 23040, 2, {{"LDA"}});
                break;
            default:
                break;
        }
    }

    void Weather(int s, bool& weatherRead, std::initializer_list<Move> moves) {
        // Once a slot has found the block, later slots skip the walk; with digits 4477 slot 0
        // takes it.
        if (weatherRead) return;
        Walk(s, "WET", 20108, 1, moves);
        if (!result_.lists[{s, "WET"}].empty()) {
            weatherRead = true;
            result_.weatherModule = s;
        } else {
            // Drops the empty list. weatherRead stays false, so a later module of type 4 or 7
            // tries again.
            result_.lists.erase({s, "WET"});
        }
    }

    // The four-switch template: four switches of 23200, then four of 23201 eight places further on.
    void FourSwitchModule(int s) {
        auto& switches = result_.lists[{s, "SWI"}];
        switches.clear();
        for (int a = secondGroup_ ? groupStart_ : start_["SWI"]; a <= count_; ++a) {
            // In the second group a runs on while the object read lies eight places ahead: in the
            // first module a is 3 to 6, then 7 to 10 reads objects 15 to 18.
            auto object = objects_.Item(secondGroup_ ? a + 8 : a);
            if (object->Type() != switchType_) continue;
            switches.push_back(object->Name());
            const int found = static_cast<int>(switches.size());
            if (found == 4) {
                secondGroup_ = true;
                switchType_ = 23201;
                // The next module's first group follows directly, at 7 after 3 to 6.
                start_["SWI"] = a + 1;
                if (groupStart_ == 3) groupStart_ = a + 1;
                if (start_["SCE"] == 3) start_["SCE"] = a + 1;
            }
            if (found == 8) {
                secondGroup_ = false;
                switchType_ = 23200;
                // The place after the last switch read: a = 10 read object 18, which gives 19.
                groupStart_ = a + 9;
                if (start_["OCC"] == 3) start_["OCC"] = a + 1;
                break;
            }
        }
        Walk(s, "SCE", 23250, 1, {{"SCE"}, {"OCC", true}});
        Walk(s, "OCC", 21060, 1, {{"OCC"}});
    }

  private:
    lns::LonMarkObjects& objects_;
    int count_;
    WalkResult& result_;
    std::map<std::string, int> start_;
    bool secondGroup_ = false;
    int switchType_ = 23200;
    int groupStart_ = 3;
};

// Upper-case hexadecimal, so A is module type 10. Other characters give 0, for which nothing is
// walked.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

const std::vector<std::string>& WalkResult::List(int slot, const std::string& list) const {
    auto it = lists.find({slot, list});
    return it == lists.end() ? kEmpty : it->second;
}

WalkResult WalkLikeTheLoad(lns::LonMarkObjects& objects, const std::string& moduleDigits,
                           const std::string& templatePrefix) {
    WalkResult result;
    Walker walker(objects, result);
    const bool fourSwitch = templatePrefix == "FF222010";
    const bool noSceneNoOcc = moduleDigits == "2233";
    const bool six = moduleDigits == "248A";
    bool weatherRead = false;
    // Ascending order is required, since start positions and weatherRead carry over from slot to
    // slot. moduleDigits needs at least four characters.
    for (int s = 0; s < 4; ++s) {
        const int type = DigitValue(moduleDigits[s]);
        if (fourSwitch) {
            if (type == 2) walker.FourSwitchModule(s);
        } else {
            walker.Module(s, type, noSceneNoOcc, six, weatherRead);
        }
    }
    return result;
}

}  // namespace tavex::lns::sim::test

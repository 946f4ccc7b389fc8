/*
 * Keeps a class's members in one list and turns a late-bound call into a call of a stored
 * function. Both Add methods get their entry from Slot, so a property and a method of the same
 * name share one. Invoke finds the entry, picks the function by the kind of call and checks the
 * argument count before running it.
 */
#include "platform/com/member_table.h"

#include "text/ascii_case.h"

namespace tavex::com {

const MemberTable::Member* MemberTable::Find(const std::string& name) const {
    for (const Member& m : members_)
        if (text::EqualNoCase(m.name, name)) return &m;
    return nullptr;
}

// The reference points into members_ and holds only until the next push_back, so callers fill it
// at once. A name added again in other case keeps its first spelling.
MemberTable::Member& MemberTable::Slot(std::string name) {
    for (Member& m : members_)
        if (text::EqualNoCase(m.name, name)) return m;
    members_.push_back(Member{});
    members_.back().name = std::move(name);
    return members_.back();
}

MemberTable& MemberTable::AddProperty(std::string name, Getter get, Letter let, std::size_t indexArgs) {
    Member& m = Slot(std::move(name));
    m.get = std::move(get);
    m.let = std::move(let);
    m.indexArgs = indexArgs;
    return *this;
}

MemberTable& MemberTable::AddMethod(std::string name, std::size_t minArgs, std::size_t maxArgs, Method fn) {
    Member& m = Slot(std::move(name));
    m.method = std::move(fn);
    m.minArgs = minArgs;
    // A maximum below the minimum is raised to it: 2 and 0 mean exactly two arguments.
    m.maxArgs = maxArgs < minArgs ? minArgs : maxArgs;
    return *this;
}

Variant MemberTable::Invoke(const std::string& member, InvokeKind kind, const Args& args) const {
    const Member* m = Find(member);
    if (!m) throw AutomationError(kErrUnknownMember, source_, "Unknown member \"" + member + "\"");
    auto badCount = [&] {
        return AutomationError(kErrBadArgCount, source_, "Wrong number of arguments for \"" + m->name + "\"");
    };
    auto callGet = [&]() -> Variant {
        if (args.size() != m->indexArgs) throw badCount();
        return m->get(args);
    };
    auto callMethod = [&]() -> Variant {
        if (args.size() < m->minArgs || args.size() > m->maxArgs) throw badCount();
        return m->method(args);
    };
    switch (kind) {
        case InvokeKind::Method:
            if (m->method) return callMethod();
            if (m->get) return callGet();
            break;
        case InvokeKind::PropertyGet:
            if (m->get) return callGet();
            if (m->method) return callMethod();
            break;
        case InvokeKind::PropertyLet:
            if (m->let) {
                // With one index argument a let needs two: index and value. The check also ensures
                // that args is not empty before its last element is split off.
                if (args.size() != m->indexArgs + 1) throw badCount();
                Args index(args.begin(), args.end() - 1);
                m->let(index, args.back());
                return {};
            }
            break;
    }
    const char* what = kind == InvokeKind::PropertyLet ? "cannot be assigned" : "cannot be read";
    throw AutomationError(kErrMemberNotFound, source_, "\"" + m->name + "\" " + what);
}

}  // namespace tavex::com

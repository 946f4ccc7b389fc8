#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace tavex::com {

// The members of a class that implements Dispatch, looked up by name without regard to case.
//
// Calling rules (as a late-bound caller expects them):
// - Method: the method of that name, or else the property's get.
// - PropertyGet: the property's get, or else the method of that name.
// - PropertyLet: the property's let; the new value is the last argument.
// An unknown name raises kErrUnknownMember; a property without the asked kind of access (a let of a
// read-only property) raises kErrMemberNotFound; a wrong number of arguments raises kErrBadArgCount.
// The errors carry the table's source (the class name) and name the member.
class MemberTable {
  public:
    using Args = std::vector<Variant>;
    using Getter = std::function<Variant(const Args& indexArgs)>;
    using Letter = std::function<void(const Args& indexArgs, const Variant& value)>;
    using Method = std::function<Variant(const Args& args)>;

    explicit MemberTable(std::string source) : source_(std::move(source)) {}

    // A property with `indexArgs` index arguments (0 for a plain property); let may be empty.
    MemberTable& AddProperty(std::string name, Getter get, Letter let = nullptr, std::size_t indexArgs = 0);
    // A method taking minArgs..maxArgs arguments.
    MemberTable& AddMethod(std::string name, std::size_t minArgs, std::size_t maxArgs, Method fn);

    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    Variant Invoke(const std::string& member, InvokeKind kind, const Args& args) const;

    const std::string& Source() const { return source_; }

  private:
    struct Member {
        std::string name;
        Getter get;
        Letter let;
        std::size_t indexArgs = 0;
        Method method;
        std::size_t minArgs = 0, maxArgs = 0;
    };
    const Member* Find(const std::string& name) const;
    Member& Slot(std::string name);

    std::string source_;
    std::vector<Member> members_;
};

// A Dispatch whose members live in a MemberTable: derive, fill Members() in the constructor.
class TableDispatch : public Dispatch {
  public:
    explicit TableDispatch(std::string source) : members_(std::move(source)) {}
    Variant Invoke(const std::string& member, InvokeKind kind, const std::vector<Variant>& args) override {
        return members_.Invoke(member, kind, args);
    }

  protected:
    MemberTable& Members() { return members_; }

  private:
    MemberTable members_;
};

}  // namespace tavex::com

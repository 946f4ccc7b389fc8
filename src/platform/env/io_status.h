#pragma once
#include <string>
#include <utility>

namespace tavex::env {

// The outcome of a file operation: ok, or the error number and what was being done ("cannot write
// /x/HKLM.reg").
struct IoStatus {
    int error = 0;
    std::string what;

    bool Ok() const { return error == 0; }
    explicit operator bool() const { return error == 0; }
    // "what: reason", or "" when ok.
    std::string Text() const;
    static IoStatus Fail(int error, std::string what) { return IoStatus{error, std::move(what)}; }
};

}  // namespace tavex::env

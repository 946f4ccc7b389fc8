#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/reg_file.h"

namespace tavex::env {
class FileEnv;
}

namespace tavex::registry {

// The outcome of a registry change: ok, or a text that says what failed and where.
struct RegStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static RegStatus Fail(std::string why) { return RegStatus{false, std::move(why)}; }
};

// The file-backed registry: one REGEDIT4 text file per root (HKLM.reg, HKCU.reg, HKCR.reg) in a
// folder, by default InstallationRoot()/registry (resolved anew on every call, so a test can switch
// $TAVEX_HOME). Key and value names compare without regard to case and keep the case they were
// first written with; key paths are "A\\B\\C" below the root (empty parts are ignored).
//
// Reads never fail: a missing file is an empty root, and a damaged file gives its well-formed part.
// A change takes an advisory lock (flock on ".<ROOT>.lock" in the folder), removes temporary files a
// killed writer left, re-reads the file when it changed, applies the change and replaces the file
// atomically through the file layer (platform/env), so that several processes can share the files.
// Anything but a plain file in a root file's place (a FIFO, a device) is refused at once. A change fails,
// with a reason and without touching the file, when the folder or file cannot be written or the file is
// damaged (nothing of it is lost).
//
// Copies of a Registry share their cache; the cache is checked against the file on every call.
class Registry {
  public:
    Registry();
    // `env` is the file layer to use (its faults included); nullptr means the process's own.
    explicit Registry(std::filesystem::path folder, std::shared_ptr<env::FileEnv> env = nullptr);

    std::filesystem::path Folder() const;
    std::filesystem::path FilePath(Root root) const;

    std::optional<RegValue> ReadValue(Root root, std::string_view keyPath, std::string_view name) const;
    bool KeyExists(Root root, std::string_view keyPath) const;
    // Names of the direct subkeys, as written, in enumeration order (case-folded alphabetical).
    std::vector<std::string> SubKeys(Root root, std::string_view keyPath) const;
    std::vector<std::pair<std::string, RegValue>> Values(Root root, std::string_view keyPath) const;
    // The root's content in the REGEDIT4 form, and the problems of its file ("line 3: ...").
    std::string Dump(Root root) const;
    std::vector<std::string> Problems(Root root) const;

    // Creates missing keys of the path, then writes the value ("" names the default value).
    RegStatus WriteValue(Root root, std::string_view keyPath, std::string_view name, const RegValue& value);
    RegStatus CreateKey(Root root, std::string_view keyPath);
    // Fail when the value or key does not exist. DeleteTree removes the key and all below it.
    RegStatus DeleteValue(Root root, std::string_view keyPath, std::string_view name);
    RegStatus DeleteTree(Root root, std::string_view keyPath);

    // The file layer of every Registry made without one (the installation's registry): an instance
    // of its own, so its faults fail registry changes and nothing else. Each change replaces its
    // file with one rename, so FileFault{FileOp::Rename, k} fails the k-th change.
    static std::shared_ptr<env::FileEnv> DefaultEnv();

    struct State;

  private:
    std::optional<std::filesystem::path> folder_;
    std::shared_ptr<State> state_;
};

}  // namespace tavex::registry

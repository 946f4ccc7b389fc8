/*
 * Implements the resource catalogue on top of an index file in the catalogue folder. Opening a
 * catalogue gives a handle to a state that holds its own copy of the index; searches use that
 * copy, while changes go through ChangeIndex to the file first. A search yields the path of a
 * resource file, which OpenFile parses and keeps under a handle of its own for GetFPTByKey. The
 * handles live in one process-wide registry, not in the objects that made them. Operations pass
 * through Enter first, which counts them and can make them fail on request.
 */
#include "platform/catalog/resource_catalog.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/catalog/catalog_index.h"
#include "platform/catalog/resource_set.h"
#include "platform/env/file_env.h"
#include "platform/registry/installation_root.h"

namespace tavex::catalog {
namespace {

namespace fs = std::filesystem;

// 4 MiB, the limit given for reading the index file as well as a resource file.
constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

// What one catalogue handle stands for. The index is the state at opening or at the last change
// through this handle; changes made through another handle do not appear in it.
struct OpenCatalogState {
    fs::path folder;
    std::int32_t mode = kModeSearch;
    CatalogIndex index;
    std::shared_ptr<env::FileEnv> env;
};

struct Registry {
    std::map<std::int32_t, OpenCatalogState> catalogs;
    std::map<std::int32_t, ResourceSet> files;
    // Shared by catalogs and files, so a number given to a catalogue is not also given to a file.
    std::int32_t nextHandle = 1;
    std::vector<CatalogFailure> failures;
    std::map<CatalogOperation, int> calls;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// Counts the call and applies a failure rule; a value means "return this status".
std::optional<std::int32_t> Enter(CatalogOperation op) {
    auto& state = State();
    // Counted before the failure rules, so calls that are made to fail count as well.
    ++state.calls[op];
    for (auto& failure : state.failures) {
        // A remaining of 2 fails the next two matching calls and then reads 0, which switches the
        // rule off. A negative value is not counted down and keeps failing. Among several rules
        // for one operation, the first one still active decides.
        if (failure.operation != op || failure.remaining == 0) continue;
        if (failure.remaining > 0) --failure.remaining;
        if (failure.raise) throw CatalogError("Resource catalogue call failed on request");
        return failure.status;
    }
    return std::nullopt;
}

// The plug-in builds its paths with "\"; this side of the catalogue uses "/".
fs::path NormalPath(const std::string& text) {
    // "LonWorks\Types\" becomes "LonWorks/Types". Trailing separators go so that both spellings
    // compare equal, but a lone "/" stays. The normalising works on the text alone and does not
    // resolve symbolic links.
    std::string path = text;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return fs::path(path).lexically_normal();
}

std::optional<std::string> ReadSmallFile(env::FileEnv& env, const fs::path& file) {
    std::string text;
    if (!env.ReadFile(file, kMaxFileSize, text)) return std::nullopt;
    return text;
}

// Reads the index file; an empty index when there is none yet, nullopt when it cannot be read.
std::optional<CatalogIndex> ReadIndex(env::FileEnv& env, const fs::path& folder) {
    std::string text;
    env::IoStatus st = env.ReadFile(folder / kIndexFileName, kMaxFileSize, text);
    // Only a missing file counts as an empty index. Other errors must stay errors, or ChangeIndex
    // would replace an existing index with a nearly empty one.
    if (st.error == ENOENT) return CatalogIndex{};
    if (!st) return std::nullopt;
    return ParseCatalogIndex(text);
}

// One change of the index, as the registry makes its changes: under a lock of the catalogue folder,
// on the index as it is in the file now (so another process's change is kept), written by an atomic
// replace. The open catalogue's copy changes only when the file did.
bool ChangeIndex(OpenCatalogState& catalog, const std::function<void(CatalogIndex&)>& change) {
    env::FileEnv& env = *catalog.env;
    const fs::path file = catalog.folder / kIndexFileName;
    env::IoStatus st;
    // Held in a local until the function returns, so reading, changing and replacing form one step
    // for others who take the same lock.
    env::Fd lock = env.Lock(catalog.folder / ("." + std::string(kIndexFileName) + ".lock"), st);
    if (!lock) return false;
    // Done under the lock, so that it cannot take away the temporary file of another writer that
    // holds the lock.
    env.RemoveLeftoverTemporaries(file);
    auto index = ReadIndex(env, catalog.folder);
    if (!index) return false;
    change(*index);
    // The text is formatted before the move below empties index.
    if (!env.ReplaceFile(file, FormatCatalogIndex(*index))) return false;
    catalog.index = std::move(*index);
    return true;
}

// The pointer stays valid until this handle is closed: a std::map does not move its elements when
// others are added or erased.
OpenCatalogState* Find(std::int32_t handle) {
    auto& catalogs = State().catalogs;
    auto it = catalogs.find(handle);
    return it == catalogs.end() ? nullptr : &it->second;
}

}  // namespace

fs::path DefaultCatalogFolder() {
    return registry::InstallationRoot() / "LonWorks" / "Types";
}

ResourceCatalog::ResourceCatalog(std::shared_ptr<env::FileEnv> env)
    : env_(env ? std::move(env) : env::FileEnv::Default()) {
    // Any status from a failure rule, even 0, ends in this exception, since the test is whether a
    // status was returned at all.
    if (Enter(CatalogOperation::Create))
        throw CatalogError("The resource catalogue component cannot be created");
}

std::int32_t ResourceCatalog::OpenCatalog(const std::string& folder, std::int32_t mode,
                                          std::int32_t& handle) {
    if (auto failed = Enter(CatalogOperation::Open)) return *failed;
    if ((mode != kModeChange && mode != kModeSearch) || folder.empty()) return status::kFailed;
    OpenCatalogState catalog;
    catalog.folder = NormalPath(folder);
    catalog.mode = mode;
    catalog.env = env_;
    std::error_code ec;
    // Only change mode creates the folder; in search mode a missing folder gives kNotFound.
    if (mode == kModeChange && !env_->MakeFolders(catalog.folder)) return status::kFailed;
    if (!fs::is_directory(catalog.folder, ec)) return status::kNotFound;
    if (mode == kModeChange && !fs::exists(catalog.folder / kIndexFileName, ec)) {
        // The empty change writes a first index file and fills catalog.index on the way.
        if (!ChangeIndex(catalog, [](CatalogIndex&) {})) return status::kFailed;
    } else {
        // Search mode accepts a folder without an index file: the catalogue then opens with an
        // empty index.
        auto index = ReadIndex(*env_, catalog.folder);
        if (!index) return status::kFailed;
        catalog.index = std::move(*index);
    }
    auto& state = State();
    // The caller's handle is set only on success; the failing returns above leave it as it was.
    handle = state.nextHandle++;
    state.catalogs.emplace(handle, std::move(catalog));
    return status::kOk;
}

std::int32_t ResourceCatalog::CloseCatalog(std::int32_t handle) {
    if (auto failed = Enter(CatalogOperation::Close)) return *failed;
    return State().catalogs.erase(handle) ? status::kOk : status::kBadHandle;
}

std::int32_t ResourceCatalog::AddDirectory(std::int32_t handle, const std::string& directory) {
    if (auto failed = Enter(CatalogOperation::AddDirectory)) return *failed;
    auto* catalog = Find(handle);
    if (!catalog) return status::kBadHandle;
    if (catalog->mode != kModeChange) return status::kReadOnly;
    // Tab and line feed separate the fields and lines of the index, so a directory that has them
    // could not be read back.
    if (directory.empty() || directory.find('\n') != std::string::npos ||
        directory.find('\t') != std::string::npos)
        return status::kFailed;
    const auto path = NormalPath(directory).string();
    const bool changed = ChangeIndex(*catalog, [&](CatalogIndex& index) {
        auto& dirs = index.directories;
        // A directory that is already listed is not added twice, and the call still succeeds.
        if (std::find(dirs.begin(), dirs.end(), path) == dirs.end()) dirs.push_back(path);
    });
    return changed ? status::kOk : status::kFailed;
}

std::int32_t ResourceCatalog::FindDirectory(std::int32_t handle, const std::string& directory) {
    if (auto failed = Enter(CatalogOperation::FindDirectory)) return *failed;
    auto* catalog = Find(handle);
    if (!catalog) return status::kBadHandle;
    if (directory.empty()) return status::kNotFound;
    // Must be normalised as in AddDirectory, because the comparison below is exact, including
    // upper and lower case.
    const auto path = NormalPath(directory).string();
    const auto& dirs = catalog->index.directories;
    return std::find(dirs.begin(), dirs.end(), path) != dirs.end() ? status::kOk : status::kNotFound;
}

std::int32_t ResourceCatalog::UpdateCatalog(std::int32_t handle) {
    if (auto failed = Enter(CatalogOperation::Update)) return *failed;
    auto* catalog = Find(handle);
    if (!catalog) return status::kBadHandle;
    if (catalog->mode != kModeChange) return status::kReadOnly;
    env::FileEnv& env = *catalog->env;
    // Builds the list of sets anew from the registered directories, so sets whose files are gone
    // drop out. The directories come from the index file as it is now, including those that others
    // have added.
    const bool changed = ChangeIndex(*catalog, [&](CatalogIndex& index) {
        std::vector<ResourceSetEntry> sets;
        for (const auto& dir : index.directories) {
            // An error while walking ends this directory only: the sets found so far stay and the
            // next directory is still scanned.
            std::error_code ec;
            fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                // Entries directly in dir have depth 0. Folders at depth 9 are listed but not
                // entered, which bounds the walk.
                if (it.depth() > 8) it.disable_recursion_pending();
                const auto& file = it->path();
                if (file.extension() != kProfileFileExtension || !it->is_regular_file(ec)) continue;
                auto text = ReadSmallFile(env, file);
                auto set = text ? ParseResourceSet(*text) : std::nullopt;
                if (!set) continue;  // a broken file is left out of the catalogue, not a reason to fail
                auto base = file;
                // The index holds paths without the extension; SearchCatalog appends it again.
                base.replace_extension();
                sets.push_back({set->programIdTemplate, set->scope, base.string()});
            }
        }
        // SearchCatalog takes the first match, and the order of a directory walk is unspecified.
        // Sorting by path makes the choice the same each time.
        std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        index.sets = std::move(sets);
    });
    return changed ? status::kOk : status::kFailed;
}

std::int32_t ResourceCatalog::SearchCatalog(std::int32_t handle, const std::string& programId,
                                            std::int32_t scope, std::int32_t /*kind*/, std::int32_t /*flags*/,
                                            std::string& filePath, std::int32_t& first,
                                            std::int32_t& second) {
    if (auto failed = Enter(CatalogOperation::Search)) return *failed;
    auto* catalog = Find(handle);
    if (!catalog) return status::kBadHandle;
    // The scope must be equal; there is no fallback to a more general one, so a caller that wants
    // it has to ask again. At scope 3 a set matches if the first 6 digits agree. The output
    // arguments are written only on a match.
    for (const auto& set : catalog->index.sets) {
        if (set.scope != scope || !TemplateMatches(set.programIdTemplate, scope, programId)) continue;
        filePath = set.path + std::string(kProfileFileExtension);
        first = scope;
        second = 0;
        return status::kOk;
    }
    return status::kNotFound;
}

std::int32_t ResourceFile::OpenFile(const std::string& filePath, std::int32_t /*kind*/,
                                    std::int32_t /*first*/, std::int32_t /*flags*/,
                                    std::int32_t& fileHandle) {
    if (auto failed = Enter(CatalogOperation::OpenFile)) return *failed;
    const auto path = NormalPath(filePath);
    std::error_code ec;
    if (filePath.empty() || !fs::is_regular_file(path, ec)) return status::kNotFound;
    // Uses the default file environment, not the one given to a ResourceCatalog.
    auto text = ReadSmallFile(*env::FileEnv::Default(), path);
    auto set = text ? ParseResourceSet(*text) : std::nullopt;
    if (!set) return status::kFailed;
    auto& state = State();
    fileHandle = state.nextHandle++;
    // The parsed content is kept, so a later change of the file shows only after it is opened
    // again.
    state.files.emplace(fileHandle, std::move(*set));
    return status::kOk;
}

std::int32_t ResourceFile::CloseFile(std::int32_t fileHandle) {
    if (auto failed = Enter(CatalogOperation::CloseFile)) return *failed;
    return State().files.erase(fileHandle) ? status::kOk : status::kBadHandle;
}

std::int32_t ProfileReader::GetFPTByKey(std::int32_t fileHandle, std::int32_t key, ProfileInfo& info) {
    if (auto failed = Enter(CatalogOperation::GetProfile)) return *failed;
    auto& files = State().files;
    auto it = files.find(fileHandle);
    if (it == files.end()) return status::kBadHandle;
    // Searches the parsed set in memory; the first profile with the key wins, and info stays
    // untouched when there is none.
    for (const auto& profile : it->second.profiles) {
        if (profile.key != key) continue;
        info = {profile.key, profile.name};
        return status::kOk;
    }
    return status::kNotFound;
}

void AddCatalogFailure(const CatalogFailure& failure) {
    State().failures.push_back(failure);
}

void ClearCatalogFailures() {
    // Resets the call counts too, but leaves open catalogues and files alone.
    State().failures.clear();
    State().calls.clear();
}

int CatalogCallCount(CatalogOperation operation) {
    auto& calls = State().calls;
    // Uses find because operator[] would add an entry for an operation that was not called.
    auto it = calls.find(operation);
    return it == calls.end() ? 0 : it->second;
}

}  // namespace tavex::catalog

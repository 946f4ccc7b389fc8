#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavex::env {
class FileEnv;
}

namespace tavex::catalog {

// Result codes of the catalogue calls.
namespace status {
inline constexpr std::int32_t kOk = 0;
inline constexpr std::int32_t kFailed = 1;     // an input or file problem
inline constexpr std::int32_t kBadHandle = 2;  // no open catalogue or file of that handle
inline constexpr std::int32_t kReadOnly = 3;   // a change to a catalogue opened for searching
inline constexpr std::int32_t kNotFound = 4;   // no set, file or profile of that kind
}  // namespace status

// The installation's catalogue folder: InstallationRoot()/LonWorks/Types.
std::filesystem::path DefaultCatalogFolder();

// Opening modes of OpenCatalog.
inline constexpr std::int32_t kModeChange = 0;
inline constexpr std::int32_t kModeSearch = 1;

// The LonMark resource catalogue: a folder with an index of registered directories and of the
// resource-file sets found in them (see catalog_index.h). Paths may use "\" or "/" as separator.
// Handles are process-wide and start at 1; 0 is never a valid handle. No call throws, except when a
// failure rule asks for it (CatalogError).
//
// The index is kept as the registry keeps its files: every change takes a lock of the catalogue
// folder, applies itself to the index as it is in the file then, and replaces the file atomically
// through the file layer; a change that fails is reported and leaves the file as it was. Anything but
// a plain file in the index's place is refused without waiting on it.
class ResourceCatalog {
  public:
    // `env`: the file layer of this catalogue object and the catalogues it opens (nullptr: the
    // process's own). Creating the component can fail on demand (CatalogOperation::Create): it then
    // throws CatalogError.
    explicit ResourceCatalog(std::shared_ptr<env::FileEnv> env = nullptr);

    // Mode 0 (change) creates the folder and its index when missing; mode 1 (search) needs the folder.
    std::int32_t OpenCatalog(const std::string& folder, std::int32_t mode, std::int32_t& handle);
    std::int32_t CloseCatalog(std::int32_t handle);
    // Registers a directory (stored in the index at once); its sets appear after UpdateCatalog.
    std::int32_t AddDirectory(std::int32_t handle, const std::string& directory);
    // 0 when the directory is registered in the catalogue, 4 when not.
    std::int32_t FindDirectory(std::int32_t handle, const std::string& directory);
    // Scans every registered directory (and its subfolders) for resource-file sets and rewrites the index.
    std::int32_t UpdateCatalog(std::int32_t handle);
    // Finds the set that serves programId at that scope: 0 and the set's profile file in filePath;
    // 4 when there is none. kind and flags are kept for the callers' sake and not used; first is the
    // scope found and second 0.
    std::int32_t SearchCatalog(std::int32_t handle, const std::string& programId, std::int32_t scope,
                               std::int32_t kind, std::int32_t flags, std::string& filePath,
                               std::int32_t& first, std::int32_t& second);

  private:
    std::shared_ptr<env::FileEnv> env_;
};

// A resource file opened from a search result.
class ResourceFile {
  public:
    std::int32_t OpenFile(const std::string& filePath, std::int32_t kind, std::int32_t first,
                          std::int32_t flags, std::int32_t& fileHandle);
    std::int32_t CloseFile(std::int32_t fileHandle);
};

// What GetFPTByKey gives of a functional profile.
struct ProfileInfo {
    std::int32_t key = 0;
    std::string name;
};

class ProfileReader {
  public:
    // 0 when the file of fileHandle holds a profile of that key, 4 when not.
    std::int32_t GetFPTByKey(std::int32_t fileHandle, std::int32_t key, ProfileInfo& info);
};

// Failures on demand, process-wide: calls of the operation return `status` (or, with raise, throw
// CatalogError) while `remaining` is not 0 (-1: always).
enum class CatalogOperation {
    Open,
    Close,
    AddDirectory,
    Update,
    Search,
    OpenFile,
    CloseFile,
    GetProfile,
    Create,
    FindDirectory
};

struct CatalogFailure {
    CatalogOperation operation = CatalogOperation::Open;
    std::int32_t status = status::kFailed;
    bool raise = false;
    int remaining = -1;
};

class CatalogError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void AddCatalogFailure(const CatalogFailure& failure);
void ClearCatalogFailures();
// Counts the calls of an operation since the last ClearCatalogFailures (tests check what ran).
int CatalogCallCount(CatalogOperation operation);

}  // namespace tavex::catalog

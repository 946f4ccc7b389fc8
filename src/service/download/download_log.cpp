/*
 * Builds the name, the folder and the text of a download log and writes it as a new file. The name
 * comes from DownloadLogName, and WriteDownloadLog tries it with rising suffixes through WriteNew,
 * which either creates a complete, synced file or removes what it began. Errors travel back as
 * text in the result.
 */
#include "service/download/download_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "language/language_state.h"
#include "platform/env/file_env.h"
#include "platform/registry/c_registry.h"
#include "platform/registry/installation_root.h"
#include "text/app_registry_key.h"

namespace tavex::service::download {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxSuffix = 999;

std::string FileNamePart(const std::string& text) {
    std::string part = text;
    for (char& c : part) {
        // The test works byte by byte on ASCII ranges, so a letter stored as two UTF-8 bytes
        // becomes two underscores. Dots go too: "1.5" becomes "1_5".
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return part;
}

bool WritableFolder(const fs::path& folder) {
    std::error_code ec;
    // The error_code form reports a missing path as false instead of throwing. Creating a file in
    // a folder needs both write and search permission.
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Creates the file only when it is not there yet, written and synced; on failure it is gone again.
env::IoStatus WriteNew(env::FileEnv& files, const fs::path& file, const std::string& content) {
    env::IoStatus status;
    // O_EXCL makes the test for an existing file and its creation one step, so a log already there
    // fails with EEXIST and is never overwritten.
    env::Fd fd = files.Open(file, O_WRONLY | O_CREAT | O_EXCL, 0644, status);
    if (!fd) return status;
    if ((status = files.WriteAll(fd.Get(), content)) && (status = files.Sync(fd.Get()))) {
        // A failing close counts as a failed write, and the file is removed below.
        if (fd.Close()) return {};
        status = env::IoStatus::Fail(errno, "cannot write " + file.string());
    }
    fd.Reset();
    (void)files.Remove(file);
    return status;
}

}  // namespace

std::string DownloadLogName(const std::string& neuronId, const std::tm& time, const std::string& version) {
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 become "24" and "03".
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d_%02d%02d", time.tm_year % 100, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min);
    return FileNamePart(neuronId) + "_" + stamp + "_V" + FileNamePart(version) + ".log";
}

fs::path DownloadLogFolder() {
    const fs::path application =
        registry::CRegistry().MachineSetting(text::kAppRegistryKey, language::kApplicationPathValue);
    if (WritableFolder(application)) return application;
    const fs::path user = registry::InstallationRoot() / "LocalAppData" / "KRB_TAVEX";
    // A folder that cannot be made shows when the log is written there.
    (void)env::FileEnv::Default()->MakeFolders(user);
    return user;
}

std::string DownloadLogContent(const std::string& logText, const std::string& trace) {
    return logText + "\r\n\r\n" + "//KRB_TAVEX//" + "\r\n" + trace + "\r\n" + "//KRB_TAVEX//" + "\r\n";
}

DownloadLogResult WriteDownloadLog(const fs::path& folder, const std::string& name,
                                   const std::string& content, env::FileEnv& files) {
    const fs::path base(name);
    const std::string stem = base.stem().string(), extension = base.extension().string();
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const fs::path file = folder / (suffix == 1 ? name : stem + "_" + std::to_string(suffix) + extension);
        const env::IoStatus status = WriteNew(files, file, content);
        if (status) return {file, {}};
        // A taken name moves on to the next suffix; another error ends the search at once.
        if (status.error != EEXIST) return {std::nullopt, file.string() + ": " + std::strerror(status.error)};
    }
    return {std::nullopt, (folder / name).string() + ": too many logs of that name"};
}

}  // namespace tavex::service::download

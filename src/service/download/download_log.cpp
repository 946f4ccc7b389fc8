#include "service/download/download_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "language/language_state.h"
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
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return part;
}

bool WritableFolder(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Creates the file only when it does not exist yet; errno tells why not.
bool WriteNew(const fs::path& file, const std::string& content) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(file.c_str());
            errno = saved ? saved : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(file.c_str());
        errno = saved;
        return false;
    }
    return true;
}

}  // namespace

std::string DownloadLogName(const std::string& neuronId, const std::tm& time, const std::string& version) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d_%02d%02d", time.tm_year % 100, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min);
    return FileNamePart(neuronId) + "_" + stamp + "_V" + FileNamePart(version) + ".log";
}

fs::path DownloadLogFolder() {
    const fs::path application =
        registry::CRegistry().MachineSetting(text::kAppRegistryKey, language::kApplicationPathValue);
    if (WritableFolder(application)) return application;
    const fs::path user = registry::InstallationRoot() / "LocalAppData" / "KRB_TAVEX";
    std::error_code ec;
    fs::create_directories(user, ec);
    return user;
}

std::string DownloadLogContent(const std::string& logText, const std::string& trace) {
    return logText + "\r\n\r\n" + "//KRB_TAVEX//" + "\r\n" + trace + "\r\n" + "//KRB_TAVEX//" + "\r\n";
}

DownloadLogResult WriteDownloadLog(const fs::path& folder, const std::string& name,
                                   const std::string& content) {
    const fs::path base(name);
    const std::string stem = base.stem().string(), extension = base.extension().string();
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const fs::path file = folder / (suffix == 1 ? name : stem + "_" + std::to_string(suffix) + extension);
        if (WriteNew(file, content)) return {file, {}};
        if (errno != EEXIST) return {std::nullopt, file.string() + ": " + std::strerror(errno)};
    }
    return {std::nullopt, (folder / name).string() + ": too many logs of that name"};
}

}  // namespace tavex::service::download

#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/env/file_env.h"

namespace tavex::service::download {

// "<Neuron ID>_<yymmdd>_<hhmm>_V<version>.log". Characters that have no place in a file name
// (anything but letters, digits, "-" and "_") become "_".
std::string DownloadLogName(const std::string& neuronId, const std::tm& time, const std::string& version);

// The folder for download logs: Application_Path when it is a writable folder, else the per-user
// data folder (InstallationRoot()/LocalAppData/KRB_TAVEX, created when missing).
std::filesystem::path DownloadLogFolder();

// The log's content: the log box text, CR LF twice, "//KRB_TAVEX//", the trace, CR LF, "//KRB_TAVEX//".
std::string DownloadLogContent(const std::string& logText, const std::string& trace);

struct DownloadLogResult {
    std::optional<std::filesystem::path> written;
    std::string error;  // when nothing was written
};

// Writes the log as a new file in `folder` through the file layer; an existing name gets "_2",
// "_3", ... before ".log" instead of being replaced. A file said written holds the whole content
// and is synced; a failed write leaves no file of its own behind. Never throws.
DownloadLogResult WriteDownloadLog(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& content,
                                   env::FileEnv& files = *env::FileEnv::Default());

}  // namespace tavex::service::download

/*
 * Finds the interface file of a program ID and sees that its converted XFB file exists. The ID is
 * read from a file's first lines; a search of the import folder or a file dialog compares it with
 * the wanted one, and both routes end in ConvertXifToXfb, which may run an external converter.
 * XifImportState carries the import folder, which FindXifForProgramId refreshes and the dialog
 * opens in. ReadXifProgramId and FindXifFile throw on errors that their callers here turn into an
 * empty path.
 */
#include "plugin/registration/xif_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/env/file_env.h"

#include "network/network_state.h"
#include "platform/process/run_program.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"
#include "plugin/catalog_resources.h"
#include "plugin/registration/registration_texts.h"
#include "text/ascii_case.h"
#include "text/hex_digit.h"

namespace tavex::plugin::registration {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSearchDepth = 32;
constexpr std::size_t kMaxLineLength = 4096;
// The program ID is on the fourth or fifth line; no more of a file is read than those need.
constexpr int kProgramIdLines = 5;
// Bounds the read of a file with few line ends; the loop tests before it reads, so the text can
// pass this by less than one buffer.
constexpr std::size_t kMaxStart = std::size_t{1} << 20;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The start of an interface file: as many bytes as its first lines need, read through the file
// layer from a plain file only (a FIFO or a device in its place is refused without waiting).
std::string ReadStart(const std::string& path) {
    env::FileEnv& env = *env::FileEnv::Default();
    env::IoStatus status;
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so that the type check
    // below can refuse it.
    env::Fd fd = env.Open(path, O_RDONLY | O_NONBLOCK, 0, status);
    if (!fd) throw std::runtime_error("Cannot open the interface file " + path + ": " + status.Text());
    struct stat st {};
    // Looks at the open descriptor, not the path, so the type tested is that of the file then
    // read.
    if (status = env.Stat(fd.Get(), st); !status)
        throw std::runtime_error("Cannot read the interface file " + path + ": " + status.Text());
    if (!S_ISREG(st.st_mode)) throw std::runtime_error("The interface file " + path + " is not a plain file");
    std::string text;
    char buffer[4096];
    int lines = 0;
    while (lines < kProgramIdLines && text.size() < kMaxStart) {
        std::size_t got = 0;
        if (status = env.ReadSome(fd.Get(), buffer, sizeof buffer, got); !status)
            throw std::runtime_error("Cannot read the interface file " + path + ": " + status.Text());
        if (got == 0) break;
        lines += static_cast<int>(std::count(buffer, buffer + got, '\n'));
        text.append(buffer, got);
    }
    return text;
}

// The next line of text from pos (without its line end, cut at kMaxLineLength); false at the end.
bool ReadLine(const std::string& text, std::size_t& pos, std::string& line) {
    line.clear();
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = text.substr(pos, std::min(end - pos, kMaxLineLength));
    // Skips the whole line even when it was cut. After a last line without a line end, pos lies
    // one past the size, which the test above takes as the end.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The folder's entries of one kind in name order, links never followed: names ending in ".XIF" that
// are no folder (the read takes only a plain file), or subfolders not beginning with ".".
std::vector<std::string> SortedEntries(const std::string& folder, bool directories) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::error_code ec;
        // symlink_status does not follow links, so a linked folder is not descended into; one
        // named like an interface file lands in the file list, where ReadStart refuses it as no
        // plain file.
        const bool folderEntry = fs::is_directory(entry.symlink_status(ec));
        if (ec) continue;
        if (directories) {
            if (!name.empty() && name[0] != '.' && folderEntry) names.push_back(name);
        } else if (text::EndsWithNoCase(name, ".XIF") && !folderEntry) {
            names.push_back(name);
        }
    }
    // The iterator's order is unspecified; sorting keeps the choice among several matching files
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

using FolderId = std::pair<dev_t, ino_t>;

// Tests a folder's files before its subfolders. folder must end in "/", because names are appended
// directly, and visited is shared by the whole recursion. Errors of a folder itself end the
// search, unlike those of single files.
std::string Search(const std::string& folder, const std::string& wanted, int depth,
                   std::set<FolderId>& visited) {
    if (depth > kMaxSearchDepth) return {};
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) throw std::runtime_error("Cannot look at the folder " + folder);
    // Device and inode identify a folder whatever path led to it, so one reached twice, for
    // example through a bind mount, is searched once.
    if (!visited.insert({st.st_dev, st.st_ino}).second) return {};
    for (const std::string& name : SortedEntries(folder, false)) {
        std::string id;
        try {
            id = ReadXifProgramId(folder + name);
        } catch (const std::exception&) {
            // A stray file without a readable program ID is no match; the search goes on.
            continue;
        }
        if (id.substr(0, 16) == wanted) return folder + name;
    }
    for (const std::string& name : SortedEntries(folder, true)) {
        std::string found = Search(folder + name + "/", wanted, depth + 1, visited);
        if (!found.empty()) return found;
    }
    return {};
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The dialog's filter: the description before "|", with the lower-case pattern as well, since file
// names here are case-sensitive.
std::string DialogFilter(const language::LanguageState& language) {
    std::string filter = RegistrationText(language, 1081);
    filter = filter.substr(0, filter.find('|'));
    const auto pattern = filter.find("*.XIF");
    // The offset 5 is the length of "*.XIF": a description "Files (*.XIF)" becomes "Files (*.XIF
    // *.xif)".
    if (pattern != std::string::npos) filter.insert(pattern + 5, " *.xif");
    return filter;
}

}  // namespace

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string ReadXifProgramId(const std::string& path) {
    if (!text::EndsWithNoCase(path, ".XIF")) return {};
    const std::string text = ReadStart(path);
    std::size_t pos = 0;
    std::string line;
    for (int i = 0; i < 4; ++i)
        if (!ReadLine(text, pos, line))
            throw std::runtime_error("The interface file " + path + " is too short");
    // The loop leaves the fourth line in line; a blank one moves the ID to the fifth, which is why
    // kProgramIdLines is 5.
    if (Trimmed(line).empty() && !ReadLine(text, pos, line))
        throw std::runtime_error("The interface file " + path + " is too short");
    // Eight two-character groups with seven separators take 23 characters; group g starts at g *
    // 3, so the last one covers positions 21 and 22. The separators are not checked.
    if (line.size() < 23) throw std::runtime_error("The interface file " + path + " has no program ID");
    std::string groups[8];
    for (std::size_t g = 0; g < 8; ++g) groups[g] = line.substr(g * 3, 2);
    std::string id;
    // Letters sort above "8" in ASCII, so an ID starting with "9F" or "A0" is kept as written; the
    // cast keeps bytes above 127 on this side too.
    if (static_cast<unsigned char>(line[0]) >= '8') {
        for (const std::string& g : groups) id += g;
        return id;
    }
    // Decodes a text ID: "41:42:43:00:00:00:00:00" gives "ABC" and five blanks, and the padding
    // below brings it to the 16 characters of the other form.
    for (const std::string& g : groups) {
        const int high = text::HexDigitValue(g[0]), low = text::HexDigitValue(g[1]);
        if (high < 0 || low < 0)
            throw std::runtime_error("The interface file " + path + " has no program ID");
        const int code = high * 16 + low;
        id += code == 0 ? ' ' : static_cast<char>(code);
    }
    return id + std::string(8, ' ');
}

std::string FindXifFile(const std::string& folder, const std::string& programId) {
    std::set<FolderId> visited;
    return Search(folder, text::ToUpperAscii(programId).substr(0, 16), 0, visited);
}

std::string FindXifForProgramId(XifImportState& state, const network::NetworkState& net, bool remoteClient,
                                const std::string& programId) {
    if (!remoteClient) {
        try {
            // The folder is stored in the state even when the search then finds nothing, since the
            // file dialog starts there.
            if (net.CurrentSystem) state.LnsImportDir = net.CurrentSystem->ImportFolder();
        } catch (const std::exception&) {
            // The folder of the last refresh stays.
        }
    }
    std::string found;
    try {
        if (!state.LnsImportDir.empty()) found = FindXifFile(state.LnsImportDir + "/", programId);
    } catch (const std::exception&) {
        found.clear();
    }
    if (found.empty()) return {};
    return ConvertXifToXfb(state, found);
}

// Puts each allowed ending behind the file's first 14 characters: file ID "9000010203040506" fits
// the wanted "9000010203040502" but not "9000010203040508". The file's own last two characters do
// not matter.
bool XifFitsProgramId(const std::string& fileProgramId, const std::string& wanted) {
    const std::string start = fileProgramId.substr(0, 14);
    for (const char* suffix : {"07", "06", "05", "04", "03", "02", "01", "00"})
        if (start + suffix == wanted) return true;
    return false;
}

std::string DlgXIF(const language::LanguageState& language, const std::string& importStr,
                   const std::string& progIdStr) {
    ui::FileDialogRequest request;
    request.title = RegistrationText(language, 1080) + " " + progIdStr;
    request.filter = DialogFilter(language);
    request.folder = importStr;
    try {
        const std::string chosen = ui::Ui().AskOpenFile(request);
        if (chosen.empty()) return {};
        // A cancelled dialog, a file that does not fit and one that cannot be read all give "", so
        // the caller cannot tell them apart.
        return XifFitsProgramId(ReadXifProgramId(chosen), progIdStr) ? chosen : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

void AskForXifFile(const XifImportState& state, const language::LanguageState& language, std::string& xifPath,
                   const std::string& programId) {
    xifPath.clear();
    std::string choice = DlgXIF(language, state.LnsImportDir, programId);
    if (!choice.empty()) xifPath = ConvertXifToXfb(state, choice);
}

std::string ConvertXifToXfb(const XifImportState& state, std::string& xifPath) {
    if (!FileExists(xifPath)) return xifPath;
    // Replaces the last three characters: "/imp/a.xif" gives "/imp/a.XFB". An XFB file already
    // there is used as it is, without comparing dates.
    const std::string xfbPath = xifPath.substr(0, xifPath.size() - 3) + "XFB";
    std::string reason;
    if (!FileExists(xfbPath)) {
        const std::string lonWorks =
            registry::CRegistry().MachineSetting("SOFTWARE\\LonWorks", "LonWorks Path");
        const std::string converter = lonWorks + "/bin/XIF32BIN";
        // Without a LonWorks folder the converter's path would point at the file system's root.
        const process::ProgramRun run =
            lonWorks.empty() ? process::ProgramRun{false, false, -1, "no \"LonWorks Path\" is set"}
                             : process::RunProgram(converter, {xifPath, xfbPath}, state.ConverterTimeLimit,
                                                   [] { ui::Ui().PumpEvents(); });
        // Also taken when no LonWorks folder is set, since that ProgramRun has started as false.
        if (!run.started) {
            reason = converter + " could not be started: " + run.error;
        } else if (run.timedOut) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", state.ConverterTimeLimit.count() / 1000.0);
            reason = converter + " did not finish within " + seconds + " s and was stopped.";
        } else if (run.exitCode != 0) {
            reason =
                converter + " failed" +
                (run.exitCode >= 0 ? " with exit status " + std::to_string(run.exitCode) : ": " + run.error) +
                ".";
        }
        if (!reason.empty()) xifPath.clear();
    }
    // An exit status of 0 is not enough: the output file must exist as well. When it is missing
    // after such a run, the box has no reason line.
    if (xifPath.empty() || !FileExists(xfbPath)) {
        xifPath.clear();
        std::string text = "The file " + xfbPath + " could not be found.";
        if (!reason.empty()) text += "\r\n" + reason;
        ui::Ui().ShowMessage({text, "Cannot export database", ui::Buttons::Ok, ui::Icon::Critical});
    }
    return xifPath;
}

}  // namespace tavex::plugin::registration

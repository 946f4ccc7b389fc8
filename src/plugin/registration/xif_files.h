#pragma once
#include <chrono>
#include <string>

#include "language/language_state.h"
#include "network/network_state.h"

namespace tavex::plugin::registration {

struct XifImportState {
    // The import folder of the current system, refreshed by FindXifForProgramId (not on a remote
    // client); the file dialog starts there.
    std::string LnsImportDir;
    // How long the converter may run before it is stopped.
    std::chrono::milliseconds ConverterTimeLimit{60000};
};

// Whether the path names a folder; false on any failure.
bool IsDirectory(const std::string& path);

// The program ID of an interface file: "" when the name does not end in ".XIF" (any letter case).
// Sixteen characters: the eight groups of the program-ID line (the fourth line, or the fifth when
// the fourth is blank) as written, or for a text ID (first character below "8") the characters
// they encode, "00" as a blank, followed by eight blanks. The file is read through the file layer
// and only when it is a plain file (a FIFO is refused without waiting). Throws std::runtime_error
// when the file cannot be read or has no such line.
std::string ReadXifProgramId(const std::string& path);

// The first interface file in `folder` or below whose program ID starts with the upper-cased
// `programId`: the folder's files first (in name order), then its subfolders in name order, those
// beginning with "." skipped. Links to folders are not followed and no folder is searched twice;
// a file whose program ID cannot be read is skipped. "" when none. Throws when a folder cannot be
// listed; the search goes no deeper than 32 folders.
std::string FindXifFile(const std::string& folder, const std::string& programId);

// Searches the import folder for the program ID's interface file and converts it; "" when there
// is none or it cannot be converted. A remote client keeps the folder of the last refresh. Never
// throws.
std::string FindXifForProgramId(XifImportState& state, const network::NetworkState& net, bool remoteClient,
                                const std::string& programId);

// Whether an interface file's program ID fits the wanted one in the file dialog: the first 14
// characters equal, and the wanted ID ends in "00" to "07".
bool XifFitsProgramId(const std::string& fileProgramId, const std::string& wanted);

// The open-file dialog for the program ID's interface file (starting in the import folder); the
// chosen path when it fits, else "". Never throws.
std::string DlgXIF(const language::LanguageState& language, const std::string& importStr,
                   const std::string& progIdStr);

// Lets the user choose the file; xifPath gets the path after ConvertXifToXfb, or "".
void AskForXifFile(const XifImportState& state, const language::LanguageState& language, std::string& xifPath,
                   const std::string& programId);

// Makes sure the converted file (the path with its last three characters "XFB") exists beside the
// interface file, running "LonWorks Path"/bin/XIF32BIN with the two paths when it does not. The
// converter runs in its own process and is stopped at the time limit; its exit status and the
// output file decide. Returns xifPath, or "" (and empties xifPath) with a box when the converted
// file is still missing. A path to no file is returned unchanged.
std::string ConvertXifToXfb(const XifImportState& state, std::string& xifPath);

}  // namespace tavex::plugin::registration

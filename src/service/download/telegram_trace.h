#pragma once
#include <ctime>
#include <string>

namespace tavex::service::download {

// Appends one exchange to a trace: the four texts run together, CR LF when endLine.
void AppendTrace(std::string& trace, const std::string& requestCode, const std::string& requestData,
                 const std::string& replyCode, const std::string& replyData, bool endLine = true);

// The closing trace line of a download: start hhmmss, end hhmmss, "/", elapsed hhmmss (across
// midnight counted forward).
std::string DownloadTimesLine(const std::tm& start, const std::tm& end);

}  // namespace tavex::service::download

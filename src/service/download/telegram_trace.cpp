/*
 * Builds the text of a download trace: exchanges appended to the caller's string, and a closing
 * line of times computed as seconds of the day.
 */
#include "service/download/telegram_trace.h"

#include <cstdio>

namespace tavex::service::download {
namespace {

std::string Hhmmss(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
    return text;
}

int SecondsOfDay(const std::tm& time) {
    return time.tm_hour * 3600 + time.tm_min * 60 + time.tm_sec;
}

}  // namespace

void AppendTrace(std::string& trace, const std::string& requestCode, const std::string& requestData,
                 const std::string& replyCode, const std::string& replyData, bool endLine) {
    trace += requestCode + requestData + replyCode + replyData;
    if (endLine) trace += "\r\n";
}

std::string DownloadTimesLine(const std::tm& start, const std::tm& end) {
    const int from = SecondsOfDay(start), to = SecondsOfDay(end);
    // Adding a day before the modulo keeps the elapsed time from going negative past midnight:
    // 23:50:00 to 00:10:00 is 600 - 85800 + 86400 = 1200 seconds, written 002000. The date is
    // ignored, so whole days are lost.
    return Hhmmss(from) + Hhmmss(to) + "/" + Hhmmss((to - from + 86400) % 86400);
}

}  // namespace tavex::service::download

#pragma once

namespace tavex::catreg {

// The one-shot start-up entry the installation leaves for the tool (below HKEY_LOCAL_MACHINE). Its
// text is the tool's program path followed by "<catalogue path>;<directory>".
inline constexpr const char* kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValueName = "KRBrescat";

}  // namespace tavex::catreg

#pragma once
#include <string>

#include "language/language_state.h"
#include "model/model_state.h"

namespace tavex::mainwindow {

// The PDF manual of the saved language (ProgramLanguage as stored, "DE" when it is not two characters
// long; its letter case is kept): Application_Path, a "/" unless the folder is empty or ends in one,
// and LangNamePDF of the last language entry with exactly that code ("" when none has it).
std::string ManualPath(const language::LanguageState& language);

// Opens the manual with the desktop's opener (no shell). A path that names no file, or none inside
// the application folder (no folder, an absolute name, a name leading out with ".."), is reported with
// text 5333 and the path, and nothing is opened; when the opener cannot open the file, text 5350 and
// then text 5333 are shown. The boxes carry the open device's name. True when the manual was opened.
bool OpenManual(const model::ModelState& m, const language::LanguageState& language);

}  // namespace tavex::mainwindow

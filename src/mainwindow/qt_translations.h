#pragma once
#include <string>

namespace tavex::mainwindow {

// Qt's own texts (the buttons of its message boxes, its dialogs) in the language of `languageCode`:
// the translation Qt ships for it replaces the one loaded before; English needs none. False when
// Qt ships none for the language or there is no application yet: its texts then stay English.
bool UseQtTranslations(const std::string& languageCode);

}  // namespace tavex::mainwindow

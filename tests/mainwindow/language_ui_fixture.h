/*
 * Gives the language, caption and manual tests a common starting point: a temporary installation
 * root, a languages table on disk, two in-memory text libraries and a main window that is not
 * loaded. SetUp resets the program-wide language state, fills `libraries`, installs a factory that
 * looks a program id up there, then writes and reads Languages.ini and stores a language code. No
 * library is current at that point; a test that needs texts calls UseLanguage, which goes through
 * the same factory. TearDown resets the language and model states, because they outlive the
 * fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "language/languages_ini.h"
#include "language/ui_text.h"
#include "mainwindow/fmain.h"
#include "mainwindow/language_menu_ui.h"
#include "mainwindow/main_window_captions.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "platform/com/automation_error.h"
#include "platform/com/dispatch.h"
#include "platform/registry/c_registry.h"
#include "support/languages_ini_text.h"
#include "support/program_states.h"
#include "support/temp_home.h"
#include "support/window_context.h"
#include "text/app_registry_key.h"

namespace tavex::mainwindow::test {

// A language library that answers "loadtext" from a table and fails for a number it lacks.
class TableLanguageObject : public com::Dispatch {
  public:
    explicit TableLanguageObject(std::map<int, std::string> texts) : texts_(std::move(texts)) {}
    // Only a one-argument "loadtext" call is answered, and the argument must hold a 64-bit
    // integer, since std::get throws for another type.
    com::Variant Invoke(const std::string& member, com::InvokeKind,
                        const std::vector<com::Variant>& args) override {
        if (member != "loadtext" || args.size() != 1)
            throw com::AutomationError(com::kErrUnknownMember, "fake", "unexpected call " + member);
        auto it = texts_.find(static_cast<int>(std::get<std::int64_t>(args[0])));
        // A lacking number is raised as an error instead of coming back as an empty text, so
        // erasing an entry from the table is enough to drive a caller into its failure path.
        if (it == texts_.end())
            throw com::AutomationError(com::MakeUserErrorNumber(326), "fake", "no resource");
        return it->second;
    }

  private:
    std::map<int, std::string> texts_;
};

// "<prefix> <n>" for every number the window asks for, with the real wording of a few.
inline std::map<int, std::string> LibraryTexts(const std::string& prefix,
                                               const std::map<int, std::string>& real) {
    std::map<int, std::string> texts;
    // The number is part of the made-up text, so an expected value such as "en 2401" proves which
    // number was looked up.
    for (int n : language::UiTextNumbers()) texts[n] = prefix + " " + std::to_string(n);
    // The caption tables name numbers of their own, which are added here so that their lookups
    // succeed too. Zero means no text, as in an entry without a joined text, and gets no row.
    for (const auto& setter : PanelCaptionSetters())
        for (const auto& a : setter.captions)
            for (int n : {a.text, a.joinedText})
                if (n) texts[n] = prefix + " " + std::to_string(n);
    // The real wordings go in last so that they replace the made-up ones: with "en", 2402 turns
    // from "en 2402" into "Drop".
    for (const auto& [n, text] : real) texts[n] = text;
    return texts;
}

// A fresh installation root with the German/English language table, fake libraries for both, and a
// main window (not loaded).
class LanguageUiTest : public ::testing::Test {
  protected:
    // The reset has to come first: the factory and the entries read from Languages.ini are both
    // stored in the language state and would be lost by a later reset.
    void SetUp() override {
        tavex::test::Language() = language::LanguageState();
        libraries["KRB_TAVEXgermanDLL.LanguageRes"] =
            LibraryTexts("de", {{1000, "&Datei"}, {9005, "Feedbackverzögerung"}, {2209, "min."}});
        libraries["KRB_TAVEXenglishDLL.LanguageRes"] =
            LibraryTexts("en", {{1, "1.0.001"},
                                {1000, "&File"},
                                {1300, "About "},
                                {1301, "Version: "},
                                {1302, "(Build:  "},
                                {1303, "LonWorks plug-in for Halvorn tavex QZ series "},
                                {1305, "Language file"},
                                {2209, "min."},
                                {2210, "max."},
                                {2402, "Drop"},
                                {5333, "The manual could not be opened."},
                                {9005, "Feedback delay"}});
        // `libraries` is searched when an object is created, and the object gets its own copy of
        // the table. A test may therefore change `libraries` until it calls UseLanguage; later
        // changes do not reach an object that already exists.
        tavex::test::Language().CreateLanguageObject =
            [this](const std::string& progId) -> std::shared_ptr<com::Dispatch> {
            auto it = libraries.find(progId);
            if (it == libraries.end())
                throw com::AutomationError(com::kErrClassNotRegistered, "fake",
                                           "Class not registered: " + progId);
            return std::make_shared<TableLanguageObject>(it->second);
        };
        WriteLanguagesIni(tavex::test::kGermanEnglishLanguagesIni);
        StoreLanguageCode("DE");
    }
    // Replacing the language state also drops the factory, which holds a pointer to this fixture
    // and must not outlive it.
    void TearDown() override {
        tavex::test::Language() = language::LanguageState();
        tavex::test::Model() = model::ModelState{};
    }

    std::filesystem::path AppFolder() const { return home.Root() / "app"; }

    // Writes Languages.ini into the application folder, points Application_Path at it and reads it.
    void WriteLanguagesIni(const std::string& contents) {
        std::filesystem::create_directories(AppFolder());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // ReadLanguagesIni opens the file.
        std::ofstream(AppFolder() / "Languages.ini") << contents;
        // A failed ASSERT leaves only this helper: the table is then not read, and the calling
        // test runs on with the failure recorded.
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(
            text::kAppRegistryKey, language::kApplicationPathValue, AppFolder().string()));
        language::ReadLanguagesIni(tavex::test::Language());
    }
    void StoreLanguageCode(const std::string& code) {
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                            language::kProgramLanguageValue, code));
    }
    std::string StoredLanguageCode() const {
        return registry::CRegistry().MachineSetting(language::kPlugInRegistryKey,
                                                    language::kProgramLanguageValue);
    }
    // Makes `code` current with its library in place, as after a load.
    void UseLanguage(const std::string& code, const std::string& progId) {
        // Neither the stored language code nor any caption changes here; a test calls
        // SetMainWindowCaptions afterwards. An unknown program id makes the factory throw after
        // the code has already been switched.
        tavex::test::Language().CurrentLanguage = code;
        tavex::test::Language().LanguageResource = tavex::test::Language().CreateLanguageObject(progId);
    }

    // Members are built in this order and destroyed in reverse, so the window is created inside
    // the temporary home and is gone before it.
    tavex::test::TempHome home;
    std::map<std::string, std::map<int, std::string>> libraries;
    fMain window{tavex::test::TestWindowContext()};
};

}  // namespace tavex::mainwindow::test

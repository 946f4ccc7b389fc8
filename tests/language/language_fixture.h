#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "language/ui_text.h"
#include "platform/com/automation_error.h"
#include "platform/com/dispatch.h"
#include "platform/registry/c_registry.h"
#include "support/languages_ini_text.h"
#include "support/program_states.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::language::test {

// A language object that answers "loadtext" from a table, failing for a number it lacks, and
// records every number it was asked for. A text kBrokenCall makes the call fail as a call to an
// object that has gone away does.
class FakeLanguageObject : public com::Dispatch {
  public:
    static constexpr const char* kBrokenCall = "<broken call>";

    FakeLanguageObject(std::map<int, std::string> texts, std::shared_ptr<std::vector<int>> asked)
        : texts_(std::move(texts)), asked_(std::move(asked)) {}

    com::Variant Invoke(const std::string& member, com::InvokeKind,
                        const std::vector<com::Variant>& args) override {
        if (member != "loadtext" || args.size() != 1)
            throw com::AutomationError(com::kErrUnknownMember, "fake", "unexpected call " + member);
        const int number = static_cast<int>(std::get<std::int64_t>(args[0]));
        asked_->push_back(number);
        auto it = texts_.find(number);
        if (it == texts_.end())
            throw com::AutomationError(com::MakeUserErrorNumber(326), "fake",
                                       "Resource " + std::to_string(number) + " not found");
        if (it->second == kBrokenCall) throw com::AutomationError(0x80010108u, "fake", "object disconnected");
        return it->second;
    }

  private:
    std::map<int, std::string> texts_;
    std::shared_ptr<std::vector<int>> asked_;
};

// Every UiText number and the given extra numbers, each reading "<prefix> <number>".
inline std::map<int, std::string> NumberedTexts(const std::string& prefix,
                                                const std::vector<int>& extra = {}) {
    std::map<int, std::string> texts;
    for (int n : UiTextNumbers()) texts[n] = prefix + " " + std::to_string(n);
    for (int n : extra) texts[n] = prefix + " " + std::to_string(n);
    return texts;
}

// A fresh installation root, a fresh language state and a set of fake language libraries in place
// of the registered classes: the German and the English one, by their ProgIDs.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tavex::test::Language() = LanguageState();
        libraries["KRB_TAVEXgermanDLL.LanguageRes"] = NumberedTexts("de", {2002, 2402});
        libraries["KRB_TAVEXenglishDLL.LanguageRes"] = NumberedTexts("en", {2002, 2402});
        tavex::test::Language().CreateLanguageObject =
            [this](const std::string& progId) -> std::shared_ptr<com::Dispatch> {
            created.push_back(progId);
            auto it = libraries.find(progId);
            if (it == libraries.end())
                throw com::AutomationError(com::kErrClassNotRegistered, "fake",
                                           "Class not registered: " + progId);
            return std::make_shared<FakeLanguageObject>(it->second, asked);
        };
    }
    void TearDown() override { tavex::test::Language() = LanguageState(); }

    // Writes Languages.ini into the application folder and points Application_Path at it.
    void WriteLanguagesIni(const std::string& contents) {
        const auto folder = home.Root() / "app";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Languages.ini") << contents;
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kApplicationPathValue,
                                                            folder.string()));
    }

    // The usual two-language table.
    void WriteGermanEnglishTable() { WriteLanguagesIni(tavex::test::kGermanEnglishLanguagesIni); }

    void StoreLanguageCode(const std::string& code) {
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(kPlugInRegistryKey, kProgramLanguageValue, code));
    }

    tavex::test::TempHome home;
    std::map<std::string, std::map<int, std::string>> libraries;
    std::vector<std::string> created;
    std::shared_ptr<std::vector<int>> asked = std::make_shared<std::vector<int>>();
};

}  // namespace tavex::language::test

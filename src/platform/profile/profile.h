#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavex::env {
class FileEnv;
}

namespace tavex::profile {

// The profile rules of the Windows INI functions: section and key compare without regard to case
// (ASCII), the first section of that name is the one searched and the first key of that name in it
// wins, blanks (space, tab) around the value go, a value in matching quotes ('...' or "...") loses
// them, and anything missing reads as "". Lines starting with ";" are comments; a key line is
// "name=value" (the name trimmed too); lines before the first section and lines that are neither
// are ignored.

// An INI file read and parsed once, then looked up as often as needed: a routine that reads many
// keys of one file reads the file once. Copies share the text.
class IniFile {
  public:
    // Files above this size are not read.
    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

    // Reads the file through the file layer (the process's own when env is null). A missing file
    // reads as an empty one without a problem; a file that is too large, no plain file or cannot
    // be read also reads as empty, and Problem() says why.
    static IniFile Read(const std::string& file, env::FileEnv* env = nullptr);
    // The same rules on a text.
    static IniFile FromText(std::string text);

    IniFile();

    // The value as the profile rules give it, whole.
    std::string Value(std::string_view section, std::string_view key) const;
    // IniRead's form of it: cut at its first NUL and to 254 characters.
    std::string IniValue(std::string_view section, std::string_view key) const;

    // Why the file could not be used ("/x/Languages.ini is too large (...)"); "" when it was read
    // or does not exist.
    const std::string& Problem() const { return problem_; }

  private:
    struct Span {
        std::size_t begin = 0, end = 0;
    };
    std::shared_ptr<const std::string> text_;
    // The lines of the first section of each name, by the name in lower case.
    std::shared_ptr<const std::unordered_map<std::string, Span>> sections_;
    std::string problem_;
};

// Reads one value of a file by the profile rules (the whole file is read for it). Never throws.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key);

// The same look-up on the text of an INI file, line by line (the fuzz target compares IniFile with it).
std::string ProfileValueFromText(std::string_view text, std::string_view section, std::string_view key);

// IniRead(section, key, file): the value cut at its first NUL and to 254 characters,
// "" for anything missing or empty. Never an error. Reads the whole file for one value: a routine
// that reads several keys uses IniFile.
std::string IniRead(const std::string& section, const std::string& key, const std::string& file);

}  // namespace tavex::profile

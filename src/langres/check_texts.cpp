// langres_check [--quiet] texts.tsv
// Lists every text of the language table and checks it: exactly the libraries' numbers, each once,
// each with a German and an English text. The build runs it before it embeds the table, so a broken
// table stops the build. Exit status: 0 sound, 1 problems found, 2 the table cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "langres/text_table.h"

namespace {

// A text in quotes, so that leading and trailing blanks show; tabs and line breaks as escapes.
std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    bool quiet = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quiet")
            quiet = true;
        else if (path.empty())
            path = arg;
        else
            path.clear(), i = argc;
    }
    if (path.empty()) {
        std::cerr << "usage: langres_check [--quiet] texts.tsv\n";
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file) {
        std::cerr << path << ": cannot be read\n";
        return 2;
    }
    tavex::langres::TextTable table = tavex::langres::ParseTextTable(content.str());
    if (!quiet)
        for (const auto& row : table.rows)
            std::cout << row.number << '\t' << Shown(row.german) << '\t' << Shown(row.english) << '\n';
    std::vector<std::string> problems = tavex::langres::CheckTextTable(table);
    for (const std::string& problem : problems) std::cerr << path << ": " << problem << '\n';
    if (!problems.empty()) return 1;
    if (!quiet)
        std::cout << table.rows.size()
                  << " texts: the libraries' numbers, each once, with German and English text\n";
    return 0;
}

#pragma once
#include <string_view>

namespace tavex::langres {

// The text table (texts.tsv) as built into the library; defined by a source generated at build time.
std::string_view BuiltInTextTable();

}  // namespace tavex::langres

# cmake -DINPUT=texts.tsv -DOUTPUT=text_table_data.cpp -P embed_text_table.cmake
# Writes the table into a C++ source as one raw string literal.
file(READ "${INPUT}" table)
set(delimiter "tavex_texts")
string(FIND "${table}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} contains the end marker of the raw string: )${delimiter}\"")
endif()
file(WRITE "${OUTPUT}"
    "// Generated from texts.tsv by embed_text_table.cmake; do not edit.\n"
    "#include \"langres/text_table_data.h\"\n\n"
    "namespace tavex::langres {\n\n"
    "std::string_view BuiltInTextTable() {\n"
    "    static constexpr char kTable[] = R\"${delimiter}(${table})${delimiter}\";\n"
    "    return {kTable, sizeof kTable - 1};\n"
    "}\n\n"
    "}  // namespace tavex::langres\n")

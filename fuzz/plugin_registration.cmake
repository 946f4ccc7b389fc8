# Parsers of outside input in the plug-in registration: the registered version text and the
# registration command line.
tavex_fuzz(fuzz_parse_version ${CMAKE_CURRENT_LIST_DIR}/parse_version_fuzz.cpp DEPS tavex_plugin_registration)

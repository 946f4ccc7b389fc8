# Parsers of outside input in the plug-in framework: the host's object path and the system's
# registered-application record.
tavex_fuzz(fuzz_split_object_path ${CMAKE_CURRENT_LIST_DIR}/split_object_path_fuzz.cpp DEPS tavex_plugin)
tavex_fuzz(fuzz_apps_extension ${CMAKE_CURRENT_LIST_DIR}/apps_extension_fuzz.cpp DEPS tavex_plugin)

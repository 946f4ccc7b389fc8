# Parsers of outside input in the platform stand-ins.
tavex_fuzz(fuzz_registry_file ${CMAKE_CURRENT_LIST_DIR}/fuzz_registry_file.cpp DEPS tavex_registry)
tavex_fuzz(fuzz_ini ${CMAKE_CURRENT_LIST_DIR}/fuzz_ini.cpp DEPS tavex_profile)
tavex_fuzz(fuzz_automation_request ${CMAKE_CURRENT_LIST_DIR}/fuzz_automation_request.cpp DEPS tavex_com)

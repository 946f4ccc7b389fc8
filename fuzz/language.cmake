tavex_fuzz(fuzz_languages_ini ${CMAKE_CURRENT_SOURCE_DIR}/languages_ini_fuzz.cpp DEPS tavex_language)

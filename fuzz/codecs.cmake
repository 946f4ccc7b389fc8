# Parsers of value texts and command bytes that come from LNS or from the user.
tavex_fuzz(fuzz_setting_text ${CMAKE_CURRENT_SOURCE_DIR}/setting_text_fuzz.cpp DEPS tavex_values)
tavex_fuzz(fuzz_command_value ${CMAKE_CURRENT_SOURCE_DIR}/command_value_fuzz.cpp DEPS tavex_values)
tavex_fuzz(fuzz_map_input ${CMAKE_CURRENT_SOURCE_DIR}/map_input_fuzz.cpp DEPS tavex_values)
tavex_fuzz(fuzz_look_up_tab ${CMAKE_CURRENT_SOURCE_DIR}/look_up_tab_fuzz.cpp DEPS tavex_values)
tavex_fuzz(fuzz_number_text ${CMAKE_CURRENT_SOURCE_DIR}/number_text_fuzz.cpp DEPS tavex_values)
tavex_fuzz(fuzz_occupancy ${CMAKE_CURRENT_SOURCE_DIR}/occupancy_fuzz.cpp DEPS tavex_values)

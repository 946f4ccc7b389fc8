# The node panel's views of what LNS gives as text (location, program ID).
tavex_fuzz(fuzz_node_location ${CMAKE_CURRENT_SOURCE_DIR}/node_location_fuzz.cpp)
target_sources(fuzz_node_location PRIVATE ${PROJECT_SOURCE_DIR}/src/editors/nod/node_texts.cpp)
target_include_directories(fuzz_node_location PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(fuzz_node_location PRIVATE tavex_text)

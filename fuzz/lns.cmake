# Parsers of the LNS object server stand-in and the resource catalogue: value texts checked on every
# property write, stored formats, interface files, the catalogue index and resource-file sets.
foreach(check setting_text flag_list digit_list number nvtype words raw_bytes format_text xif xfb)
    tavex_fuzz(fuzz_lns_${check} ${CMAKE_CURRENT_LIST_DIR}/lns_${check}_fuzz.cpp DEPS tavex_lns)
endforeach()
foreach(check catalog_index resource_set)
    tavex_fuzz(fuzz_${check} ${CMAKE_CURRENT_LIST_DIR}/lns_${check}_fuzz.cpp DEPS tavex_catalog)
endforeach()

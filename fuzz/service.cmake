# The firmware file reader: any text read as a firmware file.
tavex_fuzz(fuzz_firmware_file ${CMAKE_CURRENT_LIST_DIR}/firmware_file_fuzz.cpp DEPS tavex_service_firmware)

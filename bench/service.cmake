# The firmware file: checking and cutting a 64 KB image, next to the program's own read of the file.
tavex_bench(bench_firmware_file ${CMAKE_CURRENT_SOURCE_DIR}/firmware_file.cpp DEPS tavex_service_firmware tavex_env)

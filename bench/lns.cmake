# LNS stand-in: opening a network of ten full tavex QZ devices and reading one device's properties.
tavex_bench(bench_lns ${CMAKE_CURRENT_SOURCE_DIR}/lns_read.cpp DEPS tavex_lns_sim tavex_lns)

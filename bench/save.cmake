# Configuration save: a fully changed device written to the LNS stand-in, against the stand-in's own
# write time for the same properties.
tavex_bench(bench_save ${CMAKE_CURRENT_SOURCE_DIR}/save_device.cpp DEPS tavex_save tavex_lns_sim)

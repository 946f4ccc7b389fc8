# Registry stand-in: reading a root file whose one key holds very many values.
tavex_bench(bench_registry ${CMAKE_CURRENT_SOURCE_DIR}/registry_values.cpp DEPS tavex_registry)

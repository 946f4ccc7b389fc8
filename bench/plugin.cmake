# Object paths from the host: splitting grows with the path's length only.
tavex_bench(bench_object_path ${CMAKE_CURRENT_SOURCE_DIR}/object_path.cpp DEPS tavex_plugin)

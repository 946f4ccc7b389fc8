# A library's sources are compiled in batches of eight: its headers are read and their inline code
# generated once per batch instead of once per file. A file whose file-local names clash with those
# of a neighbour in its folder is compiled on its own.
set(TAVEX_UNBATCHED_SOURCES
    map_input.cpp xfb_format.cpp load_variant_a.cpp save_device_model.cpp module_exchange.cpp
    download_log.cpp download_preconditions.cpp firmware_download.cpp whole_number.cpp
    register_commands.cpp device_panel.cpp fmain.cpp qt_ui_services.cpp service_panel.cpp
    command_field.cpp setting_choice_field.cpp nod_panel.cpp swi_fields.cpp)
function(tavex_batch_sources target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(source IN LISTS ARGN)
        get_filename_component(file ${source} NAME)
        if(file IN_LIST TAVEX_UNBATCHED_SOURCES)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# One static library per source folder: every .cpp directly in the folder is part of it, so adding a
# file needs no CMake change. A folder without sources yet gives a header-only (INTERFACE) library.
function(tavex_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ex}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        tavex_batch_sources(${name} ${sources})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest program per test folder (every .cpp in it). Widget tests run offscreen; the
# installation root of every test program is a fresh folder of its own.
function(tavex_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavex_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVEX_BUILD_DIR=${PROJECT_BINARY_DIR}"
        TIMEOUT 600)
    if(TAVEX_SANITIZE)
        # A finding fails the test program (and the programs it starts), with the stack in the log.
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")
    endif()
endfunction()

# A libFuzzer target (only in the clang fuzz build).
function(tavex_fuzz name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# A Google Benchmark program; it fails when any of its benchmarks reports an error. With OWN_MAIN its
# source brings its own main (calling tavex::bench::RunBenchmarks), to close what it holds open before
# the process's statics are torn down.
function(tavex_bench name source)
    cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    if(ARG_OWN_MAIN)
        target_link_libraries(${name} PRIVATE tavex_bench_run)
    else()
        target_link_libraries(${name} PRIVATE tavex_bench_main)
    endif()
endfunction()

# Helpers that declare the project's libraries, test suites, benchmarks and fuzzers alike.

include(GoogleTest)

# annovex_library(NAME SOURCES ... [DEPS ...]): a static library of one layer.
function(annovex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC annovex_options ${ARG_DEPS})
endfunction()

# annovex_test_suite(NAME SOURCES ... [DEPS ...]): one GoogleTest program, each test known to CTest.
function(annovex_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE annovex_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ANNOVEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# annovex_benchmark(NAME SOURCES ... [DEPS ...]): one Google Benchmark program.
function(annovex_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE annovex_options ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# annovex_fuzzer(NAME SOURCES ... [DEPS ...]): one libFuzzer target; fuzz/run-all runs them.
function(annovex_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE annovex_options ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

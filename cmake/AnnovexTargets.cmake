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
  if(ANNOVEX_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
  endif()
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

# annovex_fuzzer(NAME SOURCES ... [DEPS ...]): one libFuzzer target; scripts/fuzz runs them.
function(annovex_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE annovex_options ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# annovex_add_subfolders(): every subfolder of the current folder that has a CMakeLists.txt,
# in name order, so a new layer's tests, benchmarks, fuzzers or program join by existing.
function(annovex_add_subfolders)
  file(GLOB subfolders LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT subfolders)
  foreach(sub ${subfolders})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()

# annovex_glob_library(NAME [DEPS ...]): a library of every .cpp below the current folder;
# header-only (an interface library) while there is none yet.
function(annovex_glob_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    annovex_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE annovex_options ${ARG_DEPS})
  endif()
endfunction()

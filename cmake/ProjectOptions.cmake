# Compiler settings shared by every target: warnings (as errors with ANNOVEX_WERROR), strict
# floating point, and the optional sanitizer and fuzzer instrumentation.

# Every project target links this interface library for its flags.
add_library(annovex_options INTERFACE)
target_compile_options(annovex_options INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wconversion -Wsign-conversion -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough
  # Single-precision arithmetic must match the stored point counts: SSE, no fast-math.
  -fno-fast-math)
# The project's own scripts and CI turn warnings into errors; a plain build only shows them, so
# that a newer compiler's new warnings never stop someone building the project.
if(ANNOVEX_WERROR)
  target_compile_options(annovex_options INTERFACE -Werror)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  target_compile_options(annovex_options INTERFACE -msse2 -mfpmath=sse)
endif()
# All includes are written from the repository root: "platform/base/Types.h".
target_include_directories(annovex_options INTERFACE ${PROJECT_SOURCE_DIR})

if(ANNOVEX_SANITIZE)
  target_compile_options(annovex_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  target_link_options(annovex_options INTERFACE -fsanitize=address,undefined)
endif()

if(ANNOVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ANNOVEX_FUZZ needs clang (configure with CXX=clang++-14)")
  endif()
  target_compile_options(annovex_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  # The customary switch for limits that only a fuzzing build may lower.
  target_compile_definitions(annovex_options INTERFACE FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  target_link_options(annovex_options INTERFACE -fsanitize=address,undefined)
endif()

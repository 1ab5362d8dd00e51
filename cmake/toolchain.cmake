# Compiler and linker settings for the whole project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Everything that ships lands here, and runs from wherever it is copied to.
set(VANTORIN_OUT ${PROJECT_BINARY_DIR}/out)

if(NOT CMAKE_BUILD_TYPE)
  # Optimised, with just enough debug information for stack traces.
  add_compile_options(-O2 -g1)
endif()
add_compile_options(
  -Wall -Wextra -Werror
  # Callbacks and overrides seldom need all of their parameters.
  -Wno-unused-parameter
  # Designated initialisers leave fields to their defaults on purpose.
  -Wno-missing-field-initializers)
add_link_options(-fuse-ld=lld -Wl,--as-needed)

# A build for finding faults at run time: `address,undefined` or `thread`.
# scripts/test --sanitize explains how to run it.
set(VANTORIN_SANITIZE "" CACHE STRING "Sanitizers to build with (-fsanitize=...)")
if(VANTORIN_SANITIZE)
  add_compile_options(-fsanitize=${VANTORIN_SANITIZE} -fno-omit-frame-pointer
    # Through the instrumentation GCC takes members of moved optionals and
    # vectors for uninitialised, falsely; the plain build keeps this warning.
    -Wno-maybe-uninitialized)
  if(VANTORIN_SANITIZE MATCHES "undefined")
    # No vptr check anywhere. libnode is built without RTTI, so the objects
    # that it makes, such as the control blocks of its shared_ptrs, have
    # virtual tables without type information, which the check takes for
    # invalid. Turning it off only where our code sees libnode's classes does
    # not do: the linker keeps one copy of each inline function, the standard
    # library's among them, and that copy may come from any of our files, so
    # an instrumented one ends up called on libnode's objects.
    add_compile_options(-fno-sanitize=vptr)
  endif()
  add_link_options(-fsanitize=${VANTORIN_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let all checkouts on a machine share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)

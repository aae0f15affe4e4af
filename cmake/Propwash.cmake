# Shared build helpers: every module's CMakeLists.txt uses these, so warnings, sanitizers
# and include roots stay the same across the tree.

# -Wshadow=local is GCC's spelling; clang (the fuzz build) does not know it.
set(PROPWASH_WARNINGS -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Wno-unused-parameter)

add_library(propwash_options INTERFACE)
target_compile_options(propwash_options INTERFACE ${PROPWASH_WARNINGS})
if(PROPWASH_SANITIZE)
  target_compile_options(propwash_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(propwash_options INTERFACE -fsanitize=address,undefined)
endif()
# Never fast-math: the simulation must repeat bit for bit.
target_compile_options(propwash_options INTERFACE -fno-fast-math -ffp-contract=off)

# Adds every direct subdirectory of DIR that has a CMakeLists.txt; descends into those that do not.
function(propwash_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}")
      if(EXISTS "${child}/CMakeLists.txt")
        add_subdirectory("${child}")
      else()
        propwash_add_subdirs("${child}")
      endif()
    endif()
  endforeach()
endfunction()

# propwash_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
# Headers are included from the src/ root: #include "engine/math/vec.h".
function(propwash_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(PROPWASH_SHARED_LIBS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC propwash_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# propwash_test(name SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable per module; CTest sees every case.
function(propwash_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE propwash_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The tests' own files are half of a debug build and little of its running time (the flights
  # run in the libraries, which keep -O1): unoptimised, they compile a fifth faster.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  target_compile_definitions(${name} PRIVATE
    PROPWASH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PROPWASH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  # A list survives the trip through gtest_discover_tests only with its separators escaped.
  string(REPLACE ";" "\\;" labels "${labels}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
endfunction()

# propwash_bench(name SOURCES ... [LIBS ...])
function(propwash_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE propwash_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE PROPWASH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One library per folder: include/ is public, src/ is private, tests/*_test.cpp form one test program.

set(LT_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 reports impossible overflows in inlined std::string concatenation (its bug 105329)
  # and uninitialised reads of engaged std::optional members (bug 80635); both are false alarms.
  list(APPEND LT_WARNINGS -Wno-stringop-overflow -Wno-array-bounds -Wno-restrict -Wno-maybe-uninitialized)
endif()
# Stored forms compare bit patterns; a fused multiply-add would change them.
set(LT_FP_FLAGS -ffp-contract=off)

function(lt_apply_common target)
  target_compile_options(${target} PRIVATE ${LT_WARNINGS} ${LT_FP_FLAGS})
  if(LT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Heavy headers almost every file includes; compiled once per target.
set(LT_PCH_HEADERS <nlohmann/json.hpp> <fmt/format.h> <string> <vector> <optional> <string_view> <map> <functional>)

# The "Suite.*" filter of every test suite defined in the *_test.cpp files of the given test folders.
function(lt_suites_in_folders out)
  set(filters "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "^TEST(_F|_P)?\\(")
      foreach(line ${lines})
        string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2.*" suite "${line}")
        list(APPEND filters ${suite})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES filters)
  list(JOIN filters ":" joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# lt_library(<target> DEPS <targets...> [PUBLIC_DEPS <targets...>] [TEST_DEPS <targets...>]
#            [GPU_TEST_FOLDERS <test folders...>])
# Tests in GPU_TEST_FOLDERS run without the exit leak check: LeakSanitizer's tracer sometimes crashes
# while it stops a process that has loaded Mesa's software GPU driver, failing a test that passed.
function(lt_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS;TEST_DEPS;GPU_TEST_FOLDERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/bin/|/src/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${target}
    PUBLIC nlohmann_json::nlohmann_json fmt::fmt lt_expected Threads::Threads ${ARG_PUBLIC_DEPS}
    PRIVATE ${ARG_DEPS})
  target_precompile_headers(${target} PRIVATE ${LT_PCH_HEADERS})
  lt_apply_common(${target})

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  if(LT_TESTS AND tests)
    set(test_target ${target}_tests)
    add_executable(${test_target} ${tests})
    target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests
                                                      ${CMAKE_SOURCE_DIR}/cmake)
    target_link_libraries(${test_target} PRIVATE ${target} ${ARG_DEPS} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    # Tests read the checkout's place from their environment (cmake/test_paths.hpp), never from the
    # compile command: objects compiled in two checkouts stay the same bytes for the compiler cache.
    file(RELATIVE_PATH fixtures_relative ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures)
    target_compile_definitions(${test_target} PRIVATE LT_FIXTURES_RELATIVE="${fixtures_relative}")
    target_precompile_headers(${test_target} PRIVATE ${LT_PCH_HEADERS} <gtest/gtest.h> <test_paths.hpp>)
    lt_apply_common(${test_target})
    set(environment "LUMATROPE_RESOURCE_ROOT=${CMAKE_SOURCE_DIR}")
    lt_suites_in_folders(gpu_suites ${ARG_GPU_TEST_FOLDERS})
    if(gpu_suites)
      gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${gpu_suites}"
        PROPERTIES ENVIRONMENT "${environment}")
      gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${gpu_suites}"
        PROPERTIES ENVIRONMENT "${environment}" ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:detect_leaks=0")
    else()
      gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endif()
endfunction()

# lt_program(<name> <source> DEPS <targets...>)
function(lt_program name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  lt_apply_common(${name})
endfunction()

# Precompiled headers. Parsing the JSON library, GoogleTest and the standard
# library is most of the cost of every translation unit, so each build parses
# them once: one host target per set, reused by every module (the headers are
# third-party only, so a change to the project's own headers never rebuilds
# them). QM_PCH=OFF compiles without them.
option(QM_PCH "Precompile the third-party headers" ON)

# Test code (GoogleTest's templates, fixtures, the tests themselves) needs none
# of the product's optimisation, and at -O2 its batches were the dearest
# objects of the build. It compiles at this level in every build type and links
# against the same product libraries, which keep their flags. Empty: test code
# gets the build type's flags too.
set(QM_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation flag of test code (empty: the build type's)")
function(qm_test_code target)
  if(QM_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${QM_TEST_OPTIMIZE})
  endif()
  # The coverage hooks guide the fuzz targets, which hold no test code; the
  # sanitizers stay.
  if(QM_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

set(QM_PCH_STD <algorithm> <cctype> <cstdint> <cstdlib> <cstring> <functional> <map> <memory> <optional>
               <set> <sstream> <string> <string_view> <utility> <vector>)
if(QM_PCH)
  # Threads::Threads brings -pthread (and so _REENTRANT) to many modules; a
  # reused header must see the same macros everywhere, so every file gets it.
  add_compile_options(-pthread)
  add_library(qm_pch_product OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_host.cpp)
  target_precompile_headers(qm_pch_product PRIVATE <nlohmann/json.hpp> ${QM_PCH_STD})
  target_link_libraries(qm_pch_product PRIVATE nlohmann_json::nlohmann_json)
  if(QM_TESTS)
    add_library(qm_pch_tests OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_host.cpp)
    target_precompile_headers(qm_pch_tests PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> ${QM_PCH_STD})
    target_link_libraries(qm_pch_tests PRIVATE GTest::gtest nlohmann_json::nlohmann_json)
    # The header is reused by test code only, so it is built with its flags.
    qm_test_code(qm_pch_tests)
  endif()
endif()

# qm_use_pch(TARGET product|tests)
#   Compiles TARGET with one of the shared precompiled headers. A target with
#   compile definitions of its own gets a private copy, since a reused header
#   must be built with the same macros. Called once the whole project has been
#   read, so definitions added after the target was made count.
function(qm_use_pch target kind)
  if(NOT QM_PCH)
    return()
  endif()
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  if(defs)
    if(kind STREQUAL "tests")
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> ${QM_PCH_STD})
    else()
      target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> ${QM_PCH_STD})
    endif()
  else()
    target_precompile_headers(${target} REUSE_FROM qm_pch_${kind})
  endif()
endfunction()

# Unity builds: each module compiles its sources as one batch, so the
# project's own headers and the templates the files share (GoogleTest's, the
# JSON library's) are instantiated and compiled once per module rather than
# once per file; from batches of eight to one batch, a cold build took a fifth
# less processor time. QM_UNITY=OFF compiles file by file, and QM_UNITY_BATCH=N
# in batches of N (the inner loop of a developer who edits one file of a large
# module may prefer either).
option(QM_UNITY "Compile each module in batches (unity build)" ON)
set(QM_UNITY_BATCH 0 CACHE STRING "Source files per unity batch (0: the whole module in one)")

function(qm_batch target)
  if(QM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QM_UNITY_BATCH})
  endif()
endfunction()

# Test executables and tools link with lld when it is there: dozens of them
# link the same archives, and it links each several times faster than the
# default linker. The plug-in binary keeps the default linker.
option(QM_FAST_LINK "Link tests and tools with lld" ON)
find_program(QM_LLD ld.lld)
function(qm_fast_link target)
  # The Windows build keeps the cross compiler's own linker.
  if(QM_FAST_LINK AND QM_LLD AND NOT WIN32)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
endfunction()

# qm_library(NAME [DEPS targets...] [SOURCES extra...] [RECURSE])
#   A static library of every .cpp in the calling folder that is not a test
#   (*_test.cpp) or test support (*_fake.cpp, testsupport/). Include paths
#   are rooted at src/ so headers are included as "cli/command.h".
function(qm_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "/testsupport/")
  list(APPEND srcs ${ARG_SOURCES})
  if(NOT srcs)
    # A module of headers only (or one whose sources are still being written).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qm_batch(${name})
  # Deferred arguments are expanded when the call runs: bind the name now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL qm_use_pch ${name} product)")
endfunction()

# qm_tests(NAME [DEPS targets...] [SOURCES extra...] [RECURSE])
#   One GoogleTest executable of every *_test.cpp in the calling folder,
#   registered with ctest.
function(qm_tests name)
  if(NOT QM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  list(APPEND srcs ${ARG_SOURCES})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  qm_batch(${name})
  qm_fast_link(${name})
  qm_test_code(${name})
  # Deferred arguments are expanded when the call runs: bind the name now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL qm_use_pch ${name} tests)")
  if(WIN32)
    # Under Wine each process costs a start of it (most of a second), so a
    # test executable runs whole, as one test.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QM_SOURCE_DIR=${CMAKE_SOURCE_DIR};QM_BINARY_DIR=${CMAKE_BINARY_DIR}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QM_SOURCE_DIR=${CMAKE_SOURCE_DIR};QM_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()

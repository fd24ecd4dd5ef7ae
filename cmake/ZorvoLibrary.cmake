# Unity builds: a target's sources are compiled in batches, one batch per
# folder (room), a room past ZORVO_UNITY_BATCH files split in order into
# batches of that size; the headers every file of a room shares are read once
# per batch. A file added to a room joins its batch at the next configure. On
# by default in the sanitizer builds, whose compiles cost most. Files that
# cannot share a batch (helpers of the same name as a neighbour's in an
# anonymous namespace, a `using namespace` that makes a neighbour's names
# ambiguous) are listed in cmake/UnityApart.txt and compiled on their own.
if(ZORVO_ASAN OR ZORVO_TSAN)
  set(_zorvo_unity_default ON)
else()
  set(_zorvo_unity_default OFF)
endif()
option(ZORVO_UNITY "Compile each folder of a target as one unit (unity build)" ${_zorvo_unity_default})
set(ZORVO_UNITY_BATCH 16 CACHE STRING "Most files in one unity batch")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/UnityApart.txt ZORVO_UNITY_APART REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/UnityApart.txt)

function(zorvo_unity target)
  if(NOT ZORVO_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc)$")
  list(SORT sources)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${base})
    get_filename_component(dir ${path} DIRECTORY)
    file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${path})
    if(file IN_LIST ZORVO_UNITY_APART)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    file(RELATIVE_PATH room ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "files_${room}" count)
    if(NOT DEFINED ${count})
      set(${count} 0)
    endif()
    math(EXPR batch "${${count}} / ${ZORVO_UNITY_BATCH}")
    string(MAKE_C_IDENTIFIER "${room}_${batch}" group)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    math(EXPR ${count} "${${count}} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# One static library per source folder; every .cpp below the folder belongs to
# it but for the EXCLUDE subfolders (libraries of their own).
function(zorvo_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  zorvo_unity(${name})
endfunction()

# What every test runs in, set on the tests themselves so that ctest alone
# needs nothing of the caller's shell: SDL offscreen, EGL without a window
# system, OpenAL into nothing (its ALSA back end writes its own error lines).
set(ZORVO_HEADLESS_ENVIRONMENT "SDL_VIDEODRIVER=offscreen;EGL_PLATFORM=surfaceless;ALSOFT_DRIVERS=null")

# What a test binary runs under to list its cases: clang's ThreadSanitizer
# needs the fixed address layout that `setarch -R` gives (as the tests get it
# from scripts/test.sh), where the kernel randomises widely.
set(ZORVO_TEST_LAUNCHER "")
if(ZORVO_TSAN AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(ZORVO_SETARCH setarch)
  if(ZORVO_SETARCH)
    execute_process(COMMAND ${ZORVO_SETARCH} ${CMAKE_SYSTEM_PROCESSOR} -R true RESULT_VARIABLE _setarch_result
                    OUTPUT_QUIET ERROR_QUIET)
    if(_setarch_result EQUAL 0)
      set(ZORVO_TEST_LAUNCHER "${ZORVO_SETARCH};${CMAKE_SYSTEM_PROCESSOR};-R")
    endif()
  endif()
endif()

# Every test binary; `cmake --build . --target zorvo_tests` builds just them
# and what they need.
if(NOT TARGET zorvo_tests)
  add_custom_target(zorvo_tests)
endif()

# What test sources compile with, beside the build's own flags.
function(zorvo_test_compile_options target)
  # SDL's flags define _REENTRANT for whatever links it; every test source
  # defines it, so that all of them can share the precompiled header.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  if(ZORVO_ASAN)
    # Instrumented test bodies compile about twice as fast unoptimised; the
    # code under test keeps the build's own level. The undefined-behaviour
    # checks on every pointer use (null, alignment, dynamic type) nearly
    # double a test file's compile time: the code under test keeps them.
    # Without line tables a test file compiles a sixth quicker; a report
    # still names the test's functions, and the code under test's lines.
    target_compile_options(${target} PRIVATE -O0 -g0 -fno-sanitize=null,alignment,vptr)
  endif()
endfunction()

# One GoogleTest binary per test folder, its rooms included but for the
# EXCLUDE subfolders (which have binaries of their own); `labels` are attached
# to every test found in it. Tests of threaded code carry the label `threads`:
# a ThreadSanitizer build (ZORVO_TSAN) builds only those.
function(zorvo_test name dir)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;EXCLUDE" ${ARGN})
  if(ZORVO_TSAN AND NOT "threads" IN_LIST ARG_LABELS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(NOT sources)
    return()  # a test folder whose first tests are still to come
  endif()
  add_executable(${name} ${sources})
  zorvo_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  zorvo_test_compile_options(${name})
  # GoogleTest's headers are most of a test file's compile time: one
  # precompiled header serves every test binary.
  if(NOT TARGET zorvo_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/zorvo_test_pch.cpp "")
    add_library(zorvo_test_pch OBJECT ${CMAKE_BINARY_DIR}/zorvo_test_pch.cpp)
    target_link_libraries(zorvo_test_pch PRIVATE GTest::gtest)
    zorvo_test_compile_options(zorvo_test_pch)
    target_precompile_headers(zorvo_test_pch PRIVATE <gtest/gtest.h> <string> <vector> <memory> <cstring>)
  endif()
  target_precompile_headers(${name} REUSE_FROM zorvo_test_pch)
  add_dependencies(zorvo_tests ${name})
  # One CTest test per test suite, or per case for long suites
  # (cmake/ZorvoSuiteTestsDefine.cmake): the cases are listed when the
  # binary is linked, the tests made from them when CTest starts.
  set(cases ${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${name}> -D NAME=${name}
                             "-DLAUNCHER=${ZORVO_TEST_LAUNCHER}"
                             -D OUTPUT=${cases} -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
                             -P ${CMAKE_SOURCE_DIR}/cmake/ZorvoSuiteTests.cmake
                     BYPRODUCTS ${cases}
                     VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
       "if(EXISTS \"${cases}\")
  include(\"${cases}\")
  set(NAME ${name})
  set(EXECUTABLE \"$<TARGET_FILE:${name}>\")
  set(WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
  set(LABELS \"${ARG_LABELS}\")
  set(ENVIRONMENT \"${ZORVO_HEADLESS_ENVIRONMENT}\")
  set(COSTS \"${CMAKE_SOURCE_DIR}/tests/ctest-costs.txt\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/ZorvoSuiteTestsDefine.cmake\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

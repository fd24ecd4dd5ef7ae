# Read by CTest (through each test binary's include file): one test per
# GoogleTest suite of the binary, named "<binary>/<suite>", running the
# suite's cases in one process. Starting a process per case cost more than
# most cases themselves (under the sanitizers a tenth to a quarter of a
# second each, for thousands of cases). A suite known to be long (its
# recorded seconds at least ZORVO_SPLIT_SECONDS) is one test per case
# instead, "<binary>/<suite>.<case>", so that its cases share the cores.
#
# The seconds recorded per suite (tests/ctest-costs.txt, "<test> <seconds>"
# lines from a sanitizer run) become each test's COST, so CTest starts the
# long ones first; a suite not recorded costs half a second a case. A build
# folder's own measured times take over once it has run its tests.
#
# Inputs: zorvo_cases (the binary's "Suite.Case" list), NAME, EXECUTABLE,
# WORKING_DIRECTORY, LABELS, ENVIRONMENT, COSTS.
set(ZORVO_SPLIT_SECONDS 60)

set(_costs "")
if(EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" _cost_lines REGEX "^[^#]")
  foreach(_line IN LISTS _cost_lines)
    if(_line MATCHES "^([^ ]+) +([0-9.]+)$")
      set("_cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

set(_suites "")
foreach(_case IN LISTS zorvo_cases)
  string(FIND "${_case}" "." _dot REVERSE)
  string(SUBSTRING "${_case}" 0 ${_dot} _suite)
  if(NOT DEFINED "_cases_${_suite}")
    list(APPEND _suites "${_suite}")
    set("_cases_${_suite}" "")
  endif()
  list(APPEND "_cases_${_suite}" "${_case}")
endforeach()

# One CTest test: its command, folder, environment, labels, time-out (four
# minutes a case, at least the five of a single case) and cost.
macro(_zorvo_suite_test test filter count cost)
  math(EXPR _timeout "${count} * 240")
  if(_timeout LESS 300)
    set(_timeout 300)
  endif()
  add_test("${test}" "${EXECUTABLE}" "--gtest_filter=${filter}")
  set_tests_properties("${test}" PROPERTIES WORKING_DIRECTORY "${WORKING_DIRECTORY}" TIMEOUT ${_timeout}
                       ENVIRONMENT "${ENVIRONMENT}" LABELS "${LABELS}" COST ${cost})
endmacro()

foreach(_suite IN LISTS _suites)
  list(LENGTH "_cases_${_suite}" _count)
  set(_test "${NAME}/${_suite}")
  if(DEFINED "_cost_${_test}")
    set(_cost "${_cost_${_test}}")
  else()
    math(EXPR _cost "${_count} / 2")
  endif()
  if(_cost GREATER_EQUAL ${ZORVO_SPLIT_SECONDS} AND _count GREATER 1)
    foreach(_case IN LISTS "_cases_${_suite}")
      if(DEFINED "_cost_${NAME}/${_case}")
        set(_case_cost "${_cost_${NAME}/${_case}}")
      else()
        # CMake's integer arithmetic: the suite's share, in whole seconds.
        string(REGEX REPLACE "\\..*" "" _whole "${_cost}")
        math(EXPR _case_cost "${_whole} / ${_count}")
      endif()
      _zorvo_suite_test("${NAME}/${_case}" "${_case}" 1 ${_case_cost})
    endforeach()
  else()
    _zorvo_suite_test("${_test}" "${_suite}.*" ${_count} ${_cost})
  endif()
endforeach()

# Run after a test binary is linked (cmake -P): lists its GoogleTest cases
# and writes one CTest test per test suite into OUTPUT, named
# "<binary>/<suite>", running the suite's cases in one process. Starting a
# process per case cost more than most cases themselves (under the
# sanitizers a tenth to a quarter of a second each, for thousands of cases).
#
# Inputs: EXECUTABLE, NAME (the binary's name), OUTPUT, LABELS and
# ENVIRONMENT (lists joined by "|"), WORKING_DIRECTORY.
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                TIMEOUT 120
                RESULT_VARIABLE result
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: listing its tests failed (${result}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(counts "")
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(current "${CMAKE_MATCH_1}")
    if(current MATCHES "^DISABLED_")
      set(current "")
    else()
      list(APPEND suites "${current}")
      set(count_${current} 0)
    endif()
  elseif(current AND line MATCHES "^  ([^ #][^ ]*)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR count_${current} "${count_${current}} + 1")
    endif()
  endif()
endforeach()

string(REPLACE "|" ";" labels "${LABELS}")
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
set(content "")
foreach(suite IN LISTS suites)
  if(count_${suite} EQUAL 0)
    continue()
  endif()
  # Four minutes a case, at least the five of a single case, so that a
  # long suite is not cut where its cases would each pass.
  math(EXPR timeout "${count_${suite}} * 240")
  if(timeout LESS 300)
    set(timeout 300)
  endif()
  set(test "${NAME}/${suite}")
  string(APPEND content
         "add_test([=[${test}]=] \"${EXECUTABLE}\" [=[--gtest_filter=${suite}.*]=])\n"
         "set_tests_properties([=[${test}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\" "
         "TIMEOUT ${timeout} ENVIRONMENT \"${environment}\" LABELS \"${LABELS}\")\n")
endforeach()
string(REPLACE "|" ";" content "${content}")
file(WRITE "${OUTPUT}" "${content}")

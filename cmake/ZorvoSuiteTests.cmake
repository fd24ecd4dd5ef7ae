# Run after a test binary is linked (cmake -P): lists its GoogleTest cases
# into OUTPUT as a CMake list of "Suite.Case" names (disabled ones left
# out), which cmake/ZorvoSuiteTestsDefine.cmake turns into CTest tests.
#
# Inputs: EXECUTABLE, NAME (the binary's name), OUTPUT, WORKING_DIRECTORY,
# LAUNCHER (a command list the binary runs under, may be empty).
execute_process(COMMAND ${LAUNCHER} "${EXECUTABLE}" --gtest_list_tests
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
set(cases "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      set(suite "")
    endif()
  elseif(suite AND line MATCHES "^  ([^ #][^ ]*)")
    set(case "${CMAKE_MATCH_1}")
    if(NOT case MATCHES "^DISABLED_")
      list(APPEND cases "${suite}.${case}")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "set(zorvo_cases [=[${cases}]=])\n")

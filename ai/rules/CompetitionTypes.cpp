/*
 * Looks up log text for states and round results; the tables are indexed by enum value, so their
 * order must follow the enums.
 */
#include "ai/rules/CompetitionTypes.h"

const char* CompetitionStateName(int32_t state) {
  static const char* const kNames[] = {"Invalid", "Waiting", "CountDown", "Playing", "End", "Report"};
  return state >= 0 && state <= 5 ? kNames[state] : "None";
}

const char* RoundResultName(int32_t result) {
  static const char* const kNames[] = {"Continue", "red_won", "blue_won", "draw"};
  return result >= 0 && result <= 3 ? kNames[result] : "None";
}

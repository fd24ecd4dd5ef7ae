#pragma once
// The states, round results, result codes and mode ids of the match rules.
#include <cstdint>

enum ECompetitionState : int32_t {
  kCompetitionInvalid = 0,
  kCompetitionWaiting = 1,
  kCompetitionCountDown = 2,
  kCompetitionPlaying = 3,
  kCompetitionEnd = 4,
  kCompetitionReport = 5,
};

enum ECompetitionRoundResult : int32_t {
  kRoundContinue = 0,
  kRoundRedWon = 1,
  kRoundBlueWon = 2,
  kRoundDraw = 3,
};

// The local player's match result; 1 and 4 to 7 end the match.
enum ECompetitionResult : int32_t {
  kResultUndecided = 0,
  kResultMet = 1,
  kResultRunning = 2,
  kResultLocalDead = 3,
  kResultLost = 4,
  kResultEscapeTimeUp = 5,
  kResultDefenceLost = 6,
  kResultLostOther = 7,
};

// ECompetitionMode: the rules classes by id.
enum ECompetitionMode : int32_t {
  kModeTrainning = 0,
  kModeSurvive = 1,
  kModeKill = 2,
  kModeBoss = 3,
  kModeEscape = 4,
  kModeDefense = 5,
  kModeEndLess = 7,
  kModePickUp = 8,
  kModePassWave = 9,
  kModeArenaVS = 10,
  kModeArenaHero = 11,
  kModeKillTarget = 12,
  kModeRefused = 13,
  kModeDM = 100,
  kModeTDM = 101,
  kModeVIP = 105,
  kModeTeamKill = 108,
};

constexpr int32_t kTeamRed = 1;
constexpr int32_t kTeamBlue = 2;

// Host broadcasts of the rules.
enum ECompetitionMessageId : uint16_t {
  kMsgHostTDMRules = 103,
  kMsgHostRoundResult = 107,
  kMsgHostRoundPassTime = 108,
  kMsgHostDMRules = 109,
  kMsgHostTKRules = 116,
};

// The names the logs use; "None" beyond the tables.
const char* CompetitionStateName(int32_t state);
const char* RoundResultName(int32_t result);

inline bool IsResultLost(int32_t code) { return code >= kResultLost && code <= kResultLostOther; }
inline bool IsResultWon(int32_t code) { return code == kResultMet; }
inline bool IsResultOver(int32_t code) { return IsResultWon(code) || IsResultLost(code); }

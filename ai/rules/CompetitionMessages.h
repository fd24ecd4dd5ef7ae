#pragma once
// The rules' host broadcasts: 103 {u8 state, i32 red score, i32 blue
// score, u8 round, f32 round time only in Playing}, 109 {u8 state, u8
// round, u8 count, count × (i32 player id, u8 score), f32 round time only in Playing}, 116
// {u8 state, u8 round, f32 round time only in Playing}, 107 {u8 round
// result}, 108 {f32 round time}. Received bodies are outside data: they
// must come from the host, hold exactly one whole record and carry values
// in range; anything else is refused with a log line.
#include <cstdint>
#include <vector>

class CCompetitionRulesBase;

// To every other device; 1 when handed to the room.
int SendHostTDMRules(const CCompetitionRulesBase& rules);
int SendHostDMRules(const CCompetitionRulesBase& rules);
int SendHostTKRules(const CCompetitionRulesBase& rules);
int SendHostRoundResult(int32_t result);
int SendHostRoundPassTime(float roundTime);

// The body of a message id as the rules would send it now; empty for an id
// that is not one of the five.
std::vector<uint8_t> WriteHostRulesBody(uint16_t id, const CCompetitionRulesBase& rules);

// Applies a received 103, 107, 108, 109 or 116 to the rules with the forced
// flag. 1 when applied; 0 when refused (not from the host, a bad body, an
// unknown id, no rules).
int OnHostRulesMessage(CCompetitionRulesBase* rules, int32_t senderNetId, uint16_t id, const uint8_t* body,
                       uint32_t size);
// The body's part of OnHostRulesMessage, once the sender is known to be the
// host: 1 when the body was whole, valid and applied.
int ApplyHostRulesBody(CCompetitionRulesBase* rules, uint16_t id, const uint8_t* body, uint32_t size);

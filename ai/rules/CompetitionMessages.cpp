/*
 * Carries the host's match state to the other devices as compact message bodies. Sending copies
 * the rules into one record and serializes it; receiving checks the sender, reads the body into a
 * fresh record, validates it and only then touches the rules. One Serialize serves both
 * directions, so its field order and conditions are the wire format, and changing them changes
 * what both ends must agree on.
 */
#include "ai/rules/CompetitionMessages.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/rules/CCompetitionRulesBase.h"

namespace {

// The fields of the five messages, one record for both directions.
struct SHostRules {
  int32_t m_nState = 0;
  int32_t m_nRedScore = 0;
  int32_t m_nBlueScore = 0;
  int32_t m_nRound = 0;
  float m_fRoundTime = 0.0f;
  int32_t m_nResult = 0;
  std::map<int32_t, uint8_t> m_Scores;

  void Take(const CCompetitionRulesBase& rules) {
    m_nState = rules.GetState();
    m_nRedScore = rules.GetRedScore();
    m_nBlueScore = rules.GetBlueScore();
    m_nRound = rules.GetRound();
    m_fRoundTime = rules.GetRoundTime();
    m_nResult = rules.GetRoundResult();
    m_Scores = rules.GetDMScores();
  }

  void Serialize(uint16_t id, CSerializer& s) {
    switch (id) {
      case kMsgHostTDMRules:
      case kMsgHostDMRules:
      case kMsgHostTKRules:
        // The state must come before the time, since a reader decides by it whether four more
        // bytes follow. A team deathmatch body is 1 + 4 + 4 + 1 = 10 bytes, or 14 while playing.
        s.Byte(m_nState);
        if (id == kMsgHostTDMRules) {
          s.I32(m_nRedScore);
          s.I32(m_nBlueScore);
        }
        s.Byte(m_nRound);
        if (id == kMsgHostDMRules) SerializeNetIdBytes(s, &m_Scores);
        // The time counts only while playing; a reader takes it by the state it read.
        if (m_nState == kCompetitionPlaying) s.F32(m_fRoundTime);
        break;
      case kMsgHostRoundResult:
        s.Byte(m_nResult);
        break;
      case kMsgHostRoundPassTime:
        s.F32(m_fRoundTime);
        break;
      default:
        // Failing the serializer makes an unknown id visible to the caller: Write then returns an
        // empty body and a read is refused.
        s.Fail();
        break;
    }
  }

  // Fields that a message does not carry keep their zero defaults and pass these tests. The state
  // range starts at Waiting, so a received Invalid is refused.
  bool IsValid(uint16_t id) const {
    if (id == kMsgHostRoundResult) return m_nResult >= kRoundContinue && m_nResult <= kRoundDraw;
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(m_fRoundTime) || m_fRoundTime < 0.0f) return false;
    if (id == kMsgHostRoundPassTime) return true;
    return m_nState >= kCompetitionWaiting && m_nState <= kCompetitionReport && m_nRedScore >= 0 && m_nBlueScore >= 0;
  }
};

std::vector<uint8_t> Write(uint16_t id, SHostRules record) {
  bool failed = false;
  std::vector<uint8_t> body = WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) {
    record.Serialize(id, out);
    // The flag is copied out because the serializer is reachable only inside the callback.
    failed = out.IsFailed();
  });
  if (failed) return {};
  return body;
}

int Send(uint16_t id, SHostRules record) {
  return SendGameMessage(id, -1, [&](CSerializer& out) { record.Serialize(id, out); });
}

bool Read(uint16_t id, const uint8_t* body, uint32_t size, SHostRules* record) {
  // The range check runs only after the whole body was read, so it never judges a half-filled
  // record.
  return ReadWholeGameMessageBody(body, size, [&](CSerializer& in) { record->Serialize(id, in); }) &&
         record->IsValid(id);
}

}  // namespace

int SendHostTDMRules(const CCompetitionRulesBase& rules) {
  SHostRules record;
  record.Take(rules);
  return Send(kMsgHostTDMRules, record);
}

int SendHostDMRules(const CCompetitionRulesBase& rules) {
  SHostRules record;
  record.Take(rules);
  return Send(kMsgHostDMRules, record);
}

int SendHostTKRules(const CCompetitionRulesBase& rules) {
  SHostRules record;
  record.Take(rules);
  return Send(kMsgHostTKRules, record);
}

int SendHostRoundResult(int32_t result) {
  SHostRules record;
  record.m_nResult = result;
  return Send(kMsgHostRoundResult, record);
}

int SendHostRoundPassTime(float roundTime) {
  SHostRules record;
  record.m_fRoundTime = roundTime;
  return Send(kMsgHostRoundPassTime, record);
}

std::vector<uint8_t> WriteHostRulesBody(uint16_t id, const CCompetitionRulesBase& rules) {
  SHostRules record;
  record.Take(rules);
  return Write(id, record);
}

int OnHostRulesMessage(CCompetitionRulesBase* rules, int32_t senderNetId, uint16_t id, const uint8_t* body,
                       uint32_t size) {
  if (rules == nullptr) return 0;
  IRoomServices* room = g_GameNeighbours.room;
  const int32_t host = room != nullptr ? room->GetHostNetId() : -1;
  // Without a room the host id is -1, and testing for a negative host first keeps a sender id of
  // -1 from matching it.
  if (host < 0 || senderNetId != host) {
    GameLog("Error: rules message %u from player %d refused: only the host (%d) sends it", unsigned{id},
            int{senderNetId}, int{host});
    return 0;
  }
  if (ApplyHostRulesBody(rules, id, body, size) == 1) return 1;
  GameLog("Error: rules message %u from player %d refused: a malformed body of %u bytes", unsigned{id},
          int{senderNetId}, unsigned{size});
  return 0;
}

int ApplyHostRulesBody(CCompetitionRulesBase* rules, uint16_t id, const uint8_t* body, uint32_t size) {
  SHostRules record;
  // Nothing has been applied at this point, so a refused body leaves the rules as they were.
  if (rules == nullptr || !Read(id, body, size, &record)) return 0;
  switch (id) {
    case kMsgHostRoundResult:
      rules->SetRoundResult(record.m_nResult, true);
      return 1;
    case kMsgHostRoundPassTime:
      rules->SetRoundTime(record.m_fRoundTime);
      return 1;
    default:
      break;
  }
  // The state goes in before the round, scores and clock, so the received values have the last
  // word over whatever the state change sets.
  rules->SetState(record.m_nState, true);
  rules->SetRoundCounter(record.m_nRound);
  if (id == kMsgHostTDMRules) {
    rules->SetRedScore(record.m_nRedScore);
    rules->SetBlueScore(record.m_nBlueScore);
  }
  if (id == kMsgHostDMRules) rules->SetDMScores(record.m_Scores);
  // Outside Playing the body holds no time, and applying the record's default would put the round
  // clock back to 0.
  if (record.m_nState == kCompetitionPlaying) rules->SetRoundTime(record.m_fRoundTime);
  return 1;
}

/*
 * Sends queued support-unit states in one list and writes the server's answer back into my record.
 * Add fills the queue, FillFields drains it, and ApplyResponse matches the returned entries to my
 * units by merchandise id. The answer may differ from what was sent, and the record follows the
 * answer.
 */
#include "net/requests/player/CGameHttp_SaveUAVList.h"

#include <cstdio>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace Record = ApiNames::Record;

// Entries are not merged: adding the same unit twice sends both, in the order added.
void CGameHttp_SaveUAVList::Add(const SSupportUnitSave& unit) {
  if (m_Queue.size() >= kMaxEntries) {
    HttpLog("Warning: %s: more than %zu entries queued, one dropped", GetPath(), kMaxEntries);
    return;
  }
  m_Queue.push_back(unit);
}

bool CGameHttp_SaveUAVList::CanSend() {
  if (!m_Queue.empty()) return true;
  HttpLog("Warning: %s: nothing queued", GetPath());
  return false;
}

void CGameHttp_SaveUAVList::FillFields(CWireWriter& fields) {
  CWireWriter list = CWireWriter::Array();
  for (const SSupportUnitSave& unit : m_Queue) {
    char progress[32];
    // The progress travels as text with three decimals: 0.5 is sent as "0.500".
    std::snprintf(progress, sizeof progress, "%.3f", static_cast<double>(unit.m_fBuildProgress));
    CWireWriter entry;
    entry.SetInt(Record::kRid, unit.m_nMerchandiseId)
        .SetInt(Record::kUnitsReady, unit.m_nReady)
        .SetInt(Record::kBuilding, unit.m_nBuilding)
        .SetInt(Record::kBuildStart, unit.m_nBuildStart)
        .Set(Record::kBuildProgress, progress);
    list.AppendValue(std::move(entry));
  }
  // The entries now live only in the request, so the next send starts from an empty queue.
  m_Queue.clear();
  fields.SetValue(ApiNames::Player::kUavList, std::move(list));
}

void CGameHttp_SaveUAVList::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  const CReplyFieldReader top(reply, GetPath());
  CReplyFieldReader::ForEachEntry(top.Array(ApiNames::Player::kUavList), ApiNames::Player::kUavList, kMaxEntries,
                                  [mine](const CReplyFieldReader& entry) {
                                    int32_t rid = -1;
                                    // An entry without its id cannot be matched to a unit and is
                                    // skipped.
                                    if (!entry.Int32(Record::kRid, &rid)) return;
                                    for (SWebSaveConsumableInfo& unit : mine->m_Units) {
                                      // The search goes on after a match, so every unit with this
                                      // id gets the values.
                                      if (unit.m_nMerchandiseId != rid) continue;
                                      int32_t value = 0;
                                      // A missing or negative count keeps the unit's own; 0 is
                                      // accepted, as all units may be used up.
                                      if (entry.Int32(Record::kUnitsReady, &value) && value >= 0) unit.m_Ready.Set(value);
                                      if (entry.Int32(Record::kBuilding, &value) && value >= 0) unit.m_Building.Set(value);
                                      entry.Int32(Record::kBuildStart, &unit.m_nBuildStart);
                                      entry.Float(Record::kBuildProgress, &unit.m_fBuildProgress);
                                    }
                                  });
}

/*
 * Collects notice confirmations and sends them together as one list. Add fills the queue, CanSend
 * refuses an empty one, and FillFields turns it into the request body.
 */
#include "net/requests/player/CGameHttp_ConfirmNotice.h"

#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_ConfirmNotice::Add(int32_t kind, int32_t value, int32_t status) {
  // With 64 entries waiting the new one is dropped; the earlier ones keep their place.
  if (m_Queue.size() >= kMaxEntries) {
    HttpLog("Warning: %s: more than %zu confirmations queued, one dropped", GetPath(), kMaxEntries);
    return;
  }
  SConfirmNoticeItem item;
  item.m_nKind = kind;
  item.m_nValue = value;
  item.m_nFlag = status;
  m_Queue.push_back(item);
}

bool CGameHttp_ConfirmNotice::CanSend() {
  if (!m_Queue.empty()) return true;
  HttpLog("Warning: %s: nothing queued", GetPath());
  return false;
}

void CGameHttp_ConfirmNotice::FillFields(CWireWriter& fields) {
  CWireWriter list = CWireWriter::Array();
  for (const SConfirmNoticeItem& item : m_Queue) {
    CWireWriter entry;
    entry.SetInt(ApiNames::Player::kNoticeType, item.m_nKind)
        .SetInt(ApiNames::Player::kNoticeVal, item.m_nValue)
        .SetInt(ApiNames::Player::kStatus, item.m_nFlag);
    list.AppendValue(std::move(entry));
  }
  // Emptied once written, so a later Add belongs to the next request and nothing is confirmed
  // twice.
  m_Queue.clear();
  fields.SetValue(ApiNames::Player::kNoticeList, std::move(list));
}

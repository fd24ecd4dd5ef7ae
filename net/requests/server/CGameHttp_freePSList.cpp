/*
 * Keeps the room servers of the last reply until the next send, or until they are removed one by
 * one. FillFields empties the list and adds no fields of its own; the list is used under the lock,
 * and GetServers returns a copy.
 */
#include "net/requests/server/CGameHttp_freePSList.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"

std::vector<SFreeRoomServer> CGameHttp_freePSList::GetServers() const {
  Lock();
  std::vector<SFreeRoomServer> servers = m_vecServers;
  Unlock();
  return servers;
}

bool CGameHttp_freePSList::RemoveServer(size_t index) {
  Lock();
  const bool there = index < m_vecServers.size();
  // Later servers move down one place, so an index from an older GetServers copy may mean another
  // server.
  if (there) m_vecServers.erase(m_vecServers.begin() + static_cast<std::ptrdiff_t>(index));
  Unlock();
  return there;
}

void CGameHttp_freePSList::ClearCache() {
  Lock();
  m_vecServers.clear();
  Unlock();
}

void CGameHttp_freePSList::FillFields(CWireWriter& fields) {
  (void)fields;
  ClearCache();
}

void CGameHttp_freePSList::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  // Rows are appended, which relies on FillFields having emptied the list.
  CReplyFieldReader::ForEachEntry(CReplyValues::Array(reply, ApiNames::Lobby::kPsList), ApiNames::Lobby::kPsList,
                                  SFreeRoomServer::kMaxServers, [this](const CReplyFieldReader& entry) {
                                    SFreeRoomServer server;
                                    entry.Text(ApiNames::Lobby::kIp, SFreeRoomServer::kMaxIpBytes, &server.m_Ip);
                                    entry.Int32(ApiNames::Lobby::kPort, &server.m_nPort);
                                    m_vecServers.push_back(server);
                                  });
  Unlock();
}

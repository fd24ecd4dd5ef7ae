#include "ai/room/CNetRoomManager.h"

#include <algorithm>
#include <utility>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/manager/CAIManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionRulesFactory.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "net/room/CSessionClient.h"
#include "net/room/GameMessageSend.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"

CNetRoomManager::CNetRoomManager() = default;

CNetRoomManager::~CNetRoomManager() = default;

CNetRoomManager* CNetRoomManager::Installed() { return dynamic_cast<CNetRoomManager*>(g_GameNeighbours.room); }

void CNetRoomManager::TickServerHeartbeat(float dt) {
  if (g_GameNeighbours.serverRequests != nullptr) g_GameNeighbours.serverRequests->TickOnlineHeartBeat(dt);
}

bool CNetRoomManager::HasClient() { return GetProxyServerClient() != nullptr; }

bool CNetRoomManager::IsClientConnected() {
  CSessionClient* client = GetProxyServerClient();
  return client != nullptr && client->IsConnected();
}

bool CNetRoomManager::IsConnectionLost() {
  CSessionClient* client = GetProxyServerClient();
  return client != nullptr && client->HasError();
}

void CNetRoomManager::GetClientByteCounts(int32_t* received, int32_t* sent) {
  CSessionClient* client = GetProxyServerClient();
  if (received != nullptr) *received = client != nullptr ? client->GetRecvBytesPerSecond() : 0;
  if (sent != nullptr) *sent = client != nullptr ? client->GetSendBytesPerSecond() : 0;
}

void CNetRoomManager::UpdateClient(float step) {
  if (CSessionClient* client = GetProxyServerClient()) client->Update(step);
}

bool CNetRoomManager::IsSessionLoggedIn() {
  CSessionClient* client = GetProxyServerClient();
  return client != nullptr && client->IsLoggedIn() && client->IsInSession();
}

void CNetRoomManager::SetSocketLogLevel(int level) { ::SetSocketLogLevel(level); }

void CNetRoomManager::SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) {
  SendTSMIMessage(id, body, size, target, id >= kFirstRoomMessage && id <= kLastRoomMessage);
}

void CNetRoomManager::SendLoadLevelToAll() { SendTSMIMessage(kMsgRoomLoadLevel, nullptr, 0, -1, true); }

int32_t CNetRoomManager::GetRulesState() { return m_pRules != nullptr ? m_pRules->GetState() : -1; }

namespace {

// Ages every notice by the step and drops those whose time ran out.
template <typename TNotice>
void AgeNotices(std::deque<TNotice>* notices, float step) {
  for (TNotice& notice : *notices) notice.m_fDisplayTime -= step;
  notices->erase(std::remove_if(notices->begin(), notices->end(),
                                [](const TNotice& notice) { return notice.m_fDisplayTime <= 0.0f; }),
                 notices->end());
}

}  // namespace

void CNetRoomManager::RoomBattleUpdate(float step, float rulesStep) {
  AgeNotices(&m_KillNotices, step);
  AgeNotices(&m_BattleNotices, step);
  if (m_pRules != nullptr) m_pRules->Update(rulesStep);
}

void CNetRoomManager::EndBattle() {
  m_pRules.reset();
  m_KillNotices.clear();
  m_BattleNotices.clear();
}

int32_t CNetRoomManager::CreateCompetitionRules() {
  m_pRules.reset();
  const CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return 0;
  return CreateCompetitionRulesOfMode(design->GetLevelInfo().m_nCompetitionMode);
}

int32_t CNetRoomManager::CreateCompetitionRulesOfMode(int32_t competitionMode) {
  m_pRules.reset();
  const CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return 0;
  CCompetitionRulesBase* made = nullptr;
  const int32_t status = ::CreateCompetitionRules(competitionMode, &made);
  if (status < 0) return status;
  if (made == nullptr) return 0;
  m_pRules.reset(made);
  m_pRules->SetHost(&m_CompetitionHost);
  const int32_t levelId = m_nRoomLevel >= 0 ? m_nRoomLevel : design->GetLevelInfo().m_nLevelId;
  m_pRules->Reset(ActiveGameSystem()->GetTableMng(), levelId);
  return 0;
}

int CNetRoomManager::OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  if (id >= kMsgAICreateMonster && id <= kMsgAISuicide) {
    CAIManager* monsters = CAIManager::GetSingleton();
    return monsters != nullptr ? monsters->OnAIMessage(senderNetId, id, body, size) : 0;
  }
  if (IsRemotePlayerMessage(id)) {
    CPlayerManager* players = CPlayerManager::GetSingleton();
    return players != nullptr ? players->OnPlayerMessage(senderNetId, id, body, size) : 0;
  }
  switch (id) {
    case kMsgPlayerDeadBroadcast: {
      CPlayerManager* players = CPlayerManager::GetSingleton();
      return players != nullptr ? players->OnDeadBroadcast(senderNetId, body, size) : 0;
    }
    case kMsgHostTDMRules:
    case kMsgHostRoundResult:
    case kMsgHostRoundPassTime:
    case kMsgHostDMRules:
    case kMsgHostTKRules:
      return OnHostRulesMessage(m_pRules.get(), senderNetId, id, body, size);
    case CMilitarySupportSystem::kMsgStrikeNotice:
      return CMilitarySupportSystem::GetInstance()->OnStrikeNotice(senderNetId, body, size);
    case CMilitarySupportSystem::kMsgStrikeMark:
      return CMilitarySupportSystem::GetInstance()->OnStrikeMark(senderNetId, body, size);
    default:
      GameLog("game message %u from player %d dropped: nobody here takes it\n", unsigned{id}, int{senderNetId});
      return 0;
  }
}

int32_t CNetRoomManager::GetHostNetId() { return static_cast<int32_t>(GetLocalPSID()); }

int32_t CNetRoomManager::GetPlayerIdByPSID(uint32_t psid) { return ::GetPlayerIdByPSID(psid); }

bool CNetRoomManager::GetLocalRoomPlayer(int32_t* team, int32_t* seat) {
  if (team != nullptr) *team = kBlueTeam;
  if (seat != nullptr) *seat = 0;
  return true;
}

bool CNetRoomManager::GetLocalPlayerState(int32_t* state) {
  if (state != nullptr) *state = m_nLocalState;
  return true;
}

void CNetRoomManager::AddBattleNotice(int type, const char* text) {
  if (text == nullptr) return;
  SBattleNotice notice;
  notice.m_nKind = type;
  notice.m_Text = text;
  notice.m_fDisplayTime = g_GameSettings.f_GameInfoString_ShowTime;
  m_BattleNotices.push_front(std::move(notice));
  while (m_BattleNotices.size() > kMaxBattleNotices) m_BattleNotices.pop_back();
}

void CNetRoomManager::AddKillMessage(CLivingObj* killer, CLivingObj* victim, int32_t kind) {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  if (life == nullptr || killer == nullptr || victim == nullptr) return;
  SPlayerKillReport report;
  report.m_nKind = kind;
  report.m_nKillerId = static_cast<int32_t>(killer->GetCRID());
  report.m_nVictimId = static_cast<int32_t>(victim->GetCRID());
  life->AddKillNotice(report);
}

void CNetRoomManager::AddKillNotice(const SKillNotice& notice) {
  m_KillNotices.push_front(notice);
  while (m_KillNotices.size() > kMaxKillNotices) m_KillNotices.pop_back();
}

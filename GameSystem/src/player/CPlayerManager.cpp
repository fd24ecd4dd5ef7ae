#include "GameSystem/src/player/CPlayerManager.h"

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/player/SPlayerInit.h"

CPlayerManager::CPlayerManager() : CSingleton<CPlayerManager>(this) {}

CPlayerManager::~CPlayerManager() { CPlayerManager::Release(); }

template <class Visit>
void CPlayerManager::ForEachPlayer(Visit visit) const {
  if (m_pLocalPlayer != nullptr) visit(m_pLocalPlayer.get());
  for (const auto& entry : m_mapRemotePlayers) visit(entry.second.get());
  for (const auto& entry : m_mapAIPlayers) visit(entry.second.get());
}

void CPlayerManager::Step(CActorPlayer* player, float dt) {
  player->UpdateBody();
  player->UpdateLifeState(dt);
  // The step between the life state and the update has nothing to do.
  player->Update(dt);
}

void CPlayerManager::Update(float dt) {
  ForEachPlayer([dt](CActorPlayer* player) { Step(player, dt); });
}

void CPlayerManager::Destroy(std::unique_ptr<CActorPlayer>* player) {
  if (*player == nullptr) return;
  (*player)->Release();
  player->reset();
}

void CPlayerManager::Release() {
  if (m_pLocalPlayer != nullptr && CActorPlayer::GetLocalPlayer() == m_pLocalPlayer.get()) {
    CActorPlayer::SetLocalPlayer(nullptr);
  }
  Destroy(&m_pLocalPlayer);
  for (auto& entry : m_mapRemotePlayers) Destroy(&entry.second);
  for (auto& entry : m_mapAIPlayers) Destroy(&entry.second);
  m_mapRemotePlayers.clear();
  m_mapAIPlayers.clear();
}

bool CPlayerManager::CreatePlayer(const SPlayerInit& init, int actorType) {
  // AI fighters are made with their brains, which the AI subsystem brings.
  if (actorType == kAIPlayerActor) {
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    return battle != nullptr && battle->MakeAIPlayer(init);
  }
  if (actorType != kLocalPlayerActor || m_pLocalPlayer != nullptr) return false;
  auto player = std::make_unique<CActorPlayer>();
  if (player->Build(&init) < 0) {
    player->Release();
    return false;
  }
  m_pLocalPlayer = std::move(player);
  CActorPlayer::SetLocalPlayer(m_pLocalPlayer.get());
  return true;
}

CActorPlayer* CPlayerManager::GetPlayerByUid(int64_t uid) const {
  CActorPlayer* found = nullptr;
  ForEachPlayer([&](CActorPlayer* player) {
    if (found == nullptr && static_cast<int64_t>(player->GetPlayerInfo().m_uUserId) == uid) found = player;
  });
  return found;
}

int CPlayerManager::CountTeam(int32_t team, bool aliveOnly) const {
  int count = 0;
  ForEachPlayer([&](CActorPlayer* player) {
    if (player->GetTeam() == team && (!aliveOnly || !player->IsDead())) ++count;
  });
  return count;
}

CNetActorPlayer* CPlayerManager::CreateRemotePlayer(int32_t netId, const SPlayerInit& init) {
  if (netId < 0 || m_mapRemotePlayers.count(netId) != 0) return nullptr;
  auto player = std::make_unique<CNetActorPlayer>();
  SPlayerInit remote = init;
  // The player is driven from that device.
  remote.m_nSessionId = netId;
  if (player->Build(&remote) < 0) {
    GameLog("创建镜像角色失败！！\n");
    player->Release();
    return nullptr;
  }
  CNetActorPlayer* made = player.get();
  m_mapRemotePlayers[netId] = std::move(player);
  return made;
}

CNetActorPlayer* CPlayerManager::GetRemotePlayer(int32_t netId) const {
  const auto found = m_mapRemotePlayers.find(netId);
  return found != m_mapRemotePlayers.end() ? static_cast<CNetActorPlayer*>(found->second.get()) : nullptr;
}

int32_t CPlayerManager::GetRemotePlayerIdBySession(int32_t session) const {
  for (const auto& entry : m_mapRemotePlayers) {
    if (entry.second->GetOwnerSession() == session) return entry.first;
  }
  return -1;
}

void CPlayerManager::DeleteRemotePlayer(int32_t netId) {
  const auto found = m_mapRemotePlayers.find(netId);
  if (found == m_mapRemotePlayers.end()) return;
  Destroy(&found->second);
  m_mapRemotePlayers.erase(found);
}

int CPlayerManager::OnPlayerMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  CNetActorPlayer* player = GetRemotePlayer(senderNetId);
  if (player == nullptr) {
    GameLog("player message %u from %d dropped: no remote player of that sender\n", unsigned{id}, int{senderNetId});
    return 0;
  }
  return player->OnPlayerMessage(id, body, size);
}

int CPlayerManager::OnDeadBroadcast(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  // Only the victim's own device tells of its death.
  CNetActorPlayer* victim = GetRemotePlayer(senderNetId);
  SPlayerKillReport report;
  if (victim == nullptr || !ReadDeadBroadcast(body, size, &report) || report.m_nVictimId != victim->GetObjectId()) {
    GameLog("Error: death notice of %u bytes from player %d refused\n", unsigned{size}, int{senderNetId});
    return 0;
  }
  if (IPlayerLifeServices* life = g_PlayerNeighbours.life) life->AddKillNotice(report);
  // The kill itself reaches the killer through the victim's death; an
  // assist is counted only from here.
  CActorPlayer* helper =
      report.m_nKind == 1 ? dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(static_cast<CRID>(report.m_nKillerId))) : nullptr;
  if (helper != nullptr && helper != victim) helper->OnRemoteKill(victim->GetCRID());
  return 1;
}

CActorPlayer* CPlayerManager::AddAIPlayer(int32_t netId, std::unique_ptr<CActorPlayer> player) {
  if (player == nullptr) return nullptr;
  if (m_mapAIPlayers.count(netId) != 0) {
    Destroy(&player);
    return nullptr;
  }
  CActorPlayer* kept = player.get();
  m_mapAIPlayers[netId] = std::move(player);
  return kept;
}

CActorPlayer* CPlayerManager::GetAIPlayer(int32_t netId) const {
  const auto found = m_mapAIPlayers.find(netId);
  return found != m_mapAIPlayers.end() ? found->second.get() : nullptr;
}

namespace {

template <class Players, class Object>
void AppendPlayers(const Players& players, std::vector<Object*>* out) {
  for (const auto& entry : players) out->push_back(entry.second.get());
}

}  // namespace

void CPlayerManager::GetRemotePlayers(std::vector<CActorPlayer*>* out) const { AppendPlayers(m_mapRemotePlayers, out); }

void CPlayerManager::GetAIPlayers(std::vector<CActorPlayer*>* out) const { AppendPlayers(m_mapAIPlayers, out); }

void CPlayerManager::GetRemotePlayers(std::vector<CLivingObj*>* out) const { AppendPlayers(m_mapRemotePlayers, out); }

void CPlayerManager::GetAIPlayers(std::vector<CLivingObj*>* out) const { AppendPlayers(m_mapAIPlayers, out); }

/*
 * Keeps the fighters of a battle in three places, one local slot and two maps by net id, and runs,
 * finds, counts and removes them there. A new player is built first and registered only if that
 * succeeds; a refused one is released and deleted, so callers get either a registered player or
 * null. Lookups and lists hand out borrowed pointers that end with the player's destruction.
 * Received network messages are matched to a remote player by the sender's net id before anything
 * is applied.
 */
#include "GameSystem/src/player/CPlayerManager.h"

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/CDeadObjMng.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

CPlayerManager::CPlayerManager() : CSingleton<CPlayerManager>(this) {}

// The players are destroyed here, while both maps still exist, and not by the members' own
// destructors, which would delete them without the Release call and the removal from the
// dead-object list.
CPlayerManager::~CPlayerManager() { CPlayerManager::Release(); }

// The visitor must not erase map entries: erasing the one being visited would invalidate the
// loop's iterator. The local slot may be empty and is tested, while map entries are taken to hold
// a player. There is no early stop, so a search has to remember its first hit.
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

// The order matters: the player leaves the dead-object list while its address is still valid, then
// releases what it holds, then is deleted. The pointer is null afterwards, so a second call does
// nothing.
void CPlayerManager::Destroy(std::unique_ptr<CActorPlayer>* player) {
  if (*player == nullptr) return;
  // A buried player leaves the dead-object list with its owner.
  if (CDeadObjMng* dead = CDeadObjMng::GetSingleton()) dead->Remove(player->get());
  (*player)->Release();
  player->reset();
}

void CPlayerManager::Release() {
  // The global local-player pointer is cleared before the object goes, so it can't dangle, and
  // only if it still names this manager's player.
  if (m_pLocalPlayer != nullptr && CActorPlayer::GetLocalPlayer() == m_pLocalPlayer.get()) {
    CActorPlayer::SetLocalPlayer(nullptr);
  }
  Destroy(&m_pLocalPlayer);
  // Destroying empties the pointers but leaves the entries in place, so the loops stay valid; the
  // maps are cleared afterwards. A repeated Release finds nothing left to do.
  for (auto& entry : m_mapRemotePlayers) Destroy(&entry.second);
  for (auto& entry : m_mapAIPlayers) Destroy(&entry.second);
  m_mapRemotePlayers.clear();
  m_mapAIPlayers.clear();
}

namespace {

// The build of a new player; a failure is logged and the player released.
bool BuildPlayer(CActorPlayer* player, const SPlayerInit& init, const char* failure) {
  // Only a negative result is a failure. The caller still owns a failed player and deletes it when
  // its unique_ptr goes out of scope.
  if (player->Build(&init) >= 0) return true;
  GameLog("%s", failure);
  player->Release();
  return false;
}

}  // namespace

CActorPlayer* CPlayerManager::CreatePlayer(const SPlayerInit* init, int kind) {
  if (init == nullptr) return nullptr;
  if (kind == kAIPlayerActor) {
    // AI fighters are made with their brains, which the AI subsystem brings.
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    if (battle == nullptr || !battle->MakeAIPlayer(*init)) return nullptr;
    // The battle reports only success or failure, so the new fighter is looked up by its uid among
    // the registered AI players. If none carries it, the result is null even though the battle
    // reported success.
    for (const auto& entry : m_mapAIPlayers) {
      if (static_cast<int64_t>(entry.second->GetPlayerInfo().m_uUserId) == init->m_nUid) return entry.second.get();
    }
    return nullptr;
  }
  if (kind == kRemotePlayerActor) {
    auto player = std::make_unique<CNetActorPlayer>();
    if (!BuildPlayer(player.get(), *init, "创建镜像角色失败！！\n")) return nullptr;
    CNetActorPlayer* made = player.get();
    // The raw pointer was taken before the move and is returned only when the registry kept the
    // player; after a refusal it would point to a deleted object.
    return AddRemotePlayer(std::move(player)) != 0 ? made : nullptr;
  }
  if (kind != kLocalPlayerActor || m_pLocalPlayer != nullptr) return nullptr;
  auto player = std::make_unique<CActorPlayer>();
  if (!BuildPlayer(player.get(), *init, "创建本地角色失败！！\n")) return nullptr;
  m_pLocalPlayer = std::move(player);
  // The slot and the global pointer are both set before the enter message is built from the
  // finished player. A failed build returns earlier, so no message goes out for it.
  CActorPlayer::SetLocalPlayer(m_pLocalPlayer.get());
  SSyncPlayerEnterGameMsg entered;
  MakeEnterGameMsg(*m_pLocalPlayer, *init, &entered);
  SendSyncMsg(entered, -1);
  return m_pLocalPlayer.get();
}

CActorPlayer* CPlayerManager::GetPlayerByNetId(int32_t netId) const {
  if (m_pLocalPlayer != nullptr && m_pLocalPlayer->GetObjectId() == netId) return m_pLocalPlayer.get();
  CActorPlayer* remote = GetRemotePlayer(netId);
  return remote != nullptr ? remote : GetAIPlayer(netId);
}

int32_t CPlayerManager::GetNetId(const CActorPlayer* player) const {
  if (player == nullptr) return -1;
  if (player == m_pLocalPlayer.get()) return player->GetObjectId();
  for (const PlayerMap* players : {&m_mapRemotePlayers, &m_mapAIPlayers}) {
    for (const auto& entry : *players) {
      // The map key is returned, not the player's object id. A mirror registered by
      // CreateRemotePlayer under 5 whose object id is 9 gives 5, the id that GetRemotePlayer finds
      // it by.
      if (entry.second.get() == player) return entry.first;
    }
  }
  return -1;
}

CActorPlayer* CPlayerManager::GetPlayerByUid(int64_t uid) const {
  CActorPlayer* found = nullptr;
  ForEachPlayer([&](CActorPlayer* player) {
    // The null test keeps the first match, since the walk goes on through the remaining players.
    if (found == nullptr && static_cast<int64_t>(player->GetPlayerInfo().m_uUserId) == uid) found = player;
  });
  return found;
}

namespace {

// Stricter than the living filter of CollectTeam, which tests only IsDead. A player that is not
// marked dead but whose life state is not kAlive appears in the living list yet is left out of the
// living count.
bool IsLiving(const CActorPlayer& player) { return player.GetLifeState() == CActorPlayer::kAlive && !player.IsDead(); }

}  // namespace

int CPlayerManager::CountTeamPlayers(int32_t team) const {
  int count = 0;
  ForEachPlayer([&](CActorPlayer* player) { count += player->GetTeam() == team ? 1 : 0; });
  return count;
}

int CPlayerManager::CountLivingTeamPlayers(int32_t team) const {
  int count = 0;
  ForEachPlayer([&](CActorPlayer* player) { count += player->GetTeam() == team && IsLiving(*player) ? 1 : 0; });
  return count;
}

void CPlayerManager::CollectTeam(int32_t team, bool livingOnly, std::vector<CActorPlayer*>* out) const {
  out->clear();
  auto take = [&](CActorPlayer* player) {
    if (player->GetTeam() == team && (!livingOnly || !player->IsDead())) out->push_back(player);
  };
  // Remote players come first here, unlike the frame order.
  for (const auto& entry : m_mapRemotePlayers) take(entry.second.get());
  if (m_pLocalPlayer != nullptr) take(m_pLocalPlayer.get());
  for (const auto& entry : m_mapAIPlayers) take(entry.second.get());
}

void CPlayerManager::GetTeamPlayers(int32_t team, std::vector<CActorPlayer*>* out) const {
  CollectTeam(team, false, out);
}

void CPlayerManager::GetLivingTeamPlayers(int32_t team, std::vector<CActorPlayer*>* out) const {
  CollectTeam(team, true, out);
}

int CPlayerManager::SetVIP(int32_t netId) {
  CActorPlayer* vip = GetPlayerByNetId(netId);
  // An unknown id ends here, before any flag changes, so the team keeps the VIP it had.
  if (vip == nullptr) return 0;
  const int32_t team = vip->GetTeam();
  // The whole team is cleared first, the chosen player included, and then the one flag is set. If
  // player 3 is VIP and 7 of the same team is chosen, 3 loses the flag and CountVIPs gives 1.
  // Other teams are not touched.
  ForEachPlayer([team](CActorPlayer* player) {
    if (player->GetTeam() == team) player->SetVIP(false);
  });
  vip->SetVIP(true);
  return 1;
}

int CPlayerManager::CountVIPs(int32_t team) const {
  int count = 0;
  ForEachPlayer([&](CActorPlayer* player) { count += player->GetTeam() == team && player->IsVIP() ? 1 : 0; });
  return count;
}

CActorPlayer* CPlayerManager::GetVIP(int32_t team) const {
  std::vector<CActorPlayer*> players;
  GetTeamPlayers(team, &players);
  for (CActorPlayer* player : players) {
    if (player->IsVIP()) return player;
  }
  return nullptr;
}

void CPlayerManager::KillAllAIPlayers() {
  for (const auto& entry : m_mapAIPlayers) {
    // Those already marked dead are skipped, so they don't die a second time.
    if (!entry.second->IsDead()) entry.second->Suicide(1);
  }
}

void CPlayerManager::NotifyRageStateBegin() {
  ForEachPlayer([](CActorPlayer* player) {
    if (CBaseWeapon* weapon = player->GetCurrentWeapon()) weapon->StopWeaponSounds();
  });
}

void CPlayerManager::NotifyRageStateEnd() {}

CNetActorPlayer* CPlayerManager::CreateRemotePlayer(int32_t netId, const SPlayerInit& init) {
  // The id is checked before the costly build, and the player is then kept under this caller's id,
  // whereas AddRemotePlayer uses the player's own object id.
  if (netId < 0 || m_mapRemotePlayers.count(netId) != 0) return nullptr;
  auto player = std::make_unique<CNetActorPlayer>();
  if (!BuildPlayer(player.get(), init, "创建镜像角色失败！！\n")) return nullptr;
  CNetActorPlayer* made = player.get();
  m_mapRemotePlayers[netId] = std::move(player);
  return made;
}

CNetActorPlayer* CPlayerManager::GetRemotePlayer(int32_t netId) const {
  const auto found = m_mapRemotePlayers.find(netId);
  // The downcast holds because both places that insert into this map take a CNetActorPlayer.
  return found != m_mapRemotePlayers.end() ? static_cast<CNetActorPlayer*>(found->second.get()) : nullptr;
}

int32_t CPlayerManager::GetRemotePlayerIdBySession(int32_t session) const {
  for (const auto& entry : m_mapRemotePlayers) {
    if (entry.second->GetOwnerSession() == session) return entry.first;
  }
  return -1;
}

int CPlayerManager::AddRemotePlayer(std::unique_ptr<CNetActorPlayer> player) {
  if (player == nullptr) return 0;
  const int32_t netId = player->GetObjectId();
  // Without a runtime id (the id table was full) it has no net id either.
  if (netId < 0 || m_mapRemotePlayers.count(netId) != 0) {
    // Nobody else would own it.
    player->Release();
    return 0;
  }
  m_mapRemotePlayers[netId] = std::move(player);
  return 1;
}

int CPlayerManager::AddAIPlayer(std::unique_ptr<CActorPlayer> player) {
  if (player == nullptr) return 0;
  // The id is read into a local before the move below; argument evaluation order is unspecified,
  // so reading it from the player inside that call could meet an emptied pointer.
  const int32_t netId = player->GetObjectId();
  if (netId < 0) {
    player->Release();
    return 0;
  }
  return AddAIPlayer(netId, std::move(player)) != nullptr ? 1 : 0;
}

// Finds the entry by address, not by id, so it works whatever key the player is under. It returns
// right after the erase, which invalidates the iterator, and the caller's pointer is dead from
// then on. Success is 0 here, while the add methods return 1.
int CPlayerManager::DeletePlayer(PlayerMap* players, CActorPlayer* player) {
  for (auto entry = players->begin(); entry != players->end(); ++entry) {
    if (entry->second.get() != player) continue;
    Destroy(&entry->second);
    players->erase(entry);
    return 0;
  }
  return 1;
}

int CPlayerManager::DeleteRemotePlayer(CActorPlayer* player) {
  return player != nullptr ? DeletePlayer(&m_mapRemotePlayers, player) : 1;
}

int CPlayerManager::DeleteAIPlayer(CActorPlayer* player) {
  return player != nullptr ? DeletePlayer(&m_mapAIPlayers, player) : 1;
}

int CPlayerManager::RemoveLeftPlayer(int32_t netId) {
  CNetActorPlayer* player = GetRemotePlayer(netId);
  if (player == nullptr) return 1;
  // The dead flag is added to the existing flags. The map entry is not erased here, so while it
  // remains the team count includes the player and CreateRemotePlayer refuses its id.
  player->SetLivingFlags(player->GetLivingFlags() | CLivingObj::kFlagDead);
  player->Bury();
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->RemoveRulesPlayer(netId);
  return 0;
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
  // The tests run left to right, so the report is used only after it was read successfully. The
  // victim named must be the sender's own player: a notice sent by the device of player 4 that
  // names 5 is refused.
  if (victim == nullptr || !ReadDeadBroadcast(body, size, &report) || report.m_nVictimId != victim->GetObjectId()) {
    GameLog("Error: death notice of %u bytes from player %d refused\n", unsigned{size}, int{senderNetId});
    return 0;
  }
  if (IPlayerLifeServices* life = g_PlayerNeighbours.life) life->AddKillNotice(report);
  // The kill itself reaches the killer through the victim's death; an
  // assist is counted only from here.
  CActorPlayer* helper =
      report.m_nKind == 1 ? dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(static_cast<CRID>(report.m_nKillerId))) : nullptr;
  // For kind 1 the killer id names the helper. The cast gives null when that object is gone or is
  // not a player, and a victim is not credited with an assist in its own death.
  if (helper != nullptr && helper != victim) helper->OnRemoteKill(victim->GetCRID());
  return 1;
}

CActorPlayer* CPlayerManager::AddAIPlayer(int32_t netId, std::unique_ptr<CActorPlayer> player) {
  if (player == nullptr) return nullptr;
  if (m_mapAIPlayers.count(netId) != 0) {
    // Ownership came in with the call, so a refused player is destroyed here and the one already
    // registered stays as it was.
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

// One body serves both list types, because a CActorPlayer pointer converts implicitly to its
// CLivingObj base. The list is not cleared, so a caller can gather remote and AI players into one
// list with two calls.
template <class Players, class Object>
void AppendPlayers(const Players& players, std::vector<Object*>* out) {
  for (const auto& entry : players) out->push_back(entry.second.get());
}

}  // namespace

void CPlayerManager::GetRemotePlayers(std::vector<CActorPlayer*>* out) const { AppendPlayers(m_mapRemotePlayers, out); }

void CPlayerManager::GetAIPlayers(std::vector<CActorPlayer*>* out) const { AppendPlayers(m_mapAIPlayers, out); }

void CPlayerManager::GetRemotePlayers(std::vector<CLivingObj*>* out) const { AppendPlayers(m_mapRemotePlayers, out); }

void CPlayerManager::GetAIPlayers(std::vector<CLivingObj*>* out) const { AppendPlayers(m_mapAIPlayers, out); }

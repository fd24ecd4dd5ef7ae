/*
 * Connects the support system to the running battle: players, save records, strike data, effects,
 * blasts and room messages. Most methods forward to a global function or a singleton, and where
 * the store, room, game system or manager can be absent they answer with null, -1 or false, or do
 * nothing. The player lookups go through Describe, which fills a plain SSupportPlayer, so callers
 * work with values instead of a live object.
 */
#include "ai/support/CMilitarySupportHost.h"

#include "Actor/src/object/GameObjType.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/WorldMessages.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "ai/manager/CAIManager.h"

namespace {

// A dynamic_cast of null gives null, so a lookup that found nothing and an object that is not a
// player both return false with the output untouched. That is why callers can pass a lookup's
// result straight in.
bool Describe(CLivingObj* object, SSupportPlayer* out) {
  auto* player = dynamic_cast<CActorPlayer*>(object);
  if (player == nullptr) return false;
  const SPlayerInfo& info = player->GetPlayerInfo();
  out->m_nObjectId = player->GetObjectId();
  out->m_nCamp = player->GetTeam();
  out->m_nLevel = player->GetLevel();
  out->m_bLocal = player->IsLocalPlayer();
  out->m_bBot = player->GetType() == GAMEOBJ_TYPE_AI_PLAYER;
  out->m_sTitle = info.m_szTitle;
  out->m_sNickname = info.m_szNickname;
  return true;
}

}  // namespace

// The leading :: is needed, since the bare name would find this method again and recurse without
// end.
bool CMilitarySupportHost::IsInBattle() { return ::IsInBattle(); }

void CMilitarySupportHost::PlaySound(const char* fileName) {
  ::PlaySound(Engine::HashName(fileName), 0, 0, kUseEffectsVolume, 0, 0);
}

// The line is passed as an argument to a fixed format, so a percent sign in it is printed as text.
void CMilitarySupportHost::Print(const char* line) { ConsolePrintf(IDebugConsole::Get(), 1, "%s", line); }

SWebSavePlayerData* CMilitarySupportHost::GetRecord(int64_t uid) {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetPlayerDataPtr(uid) : nullptr;
}

int64_t CMilitarySupportHost::GetMyUid() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyUid() : -1;
}

bool CMilitarySupportHost::FindPlayerByUid(int64_t uid, SSupportPlayer* out) {
  return Describe(::GetPlayerByUid(uid), out);
}

bool CMilitarySupportHost::GetLocalPlayer(SSupportPlayer* out) { return Describe(CActorPlayer::GetLocalPlayer(), out); }

bool CMilitarySupportHost::FindSendersPlayer(int32_t senderNetId, int32_t objectId, SSupportPlayer* out) {
  CLivingObj* player = GetPlayerByID(senderNetId);
  // The claimed object must be the sender's own: if player 3 names the object of player 4, the ids
  // differ and the lookup fails. The null test has to stay ahead of GetCRID.
  return player != nullptr && static_cast<int32_t>(player->GetCRID()) == objectId && Describe(player, out);
}

int CMilitarySupportHost::GetCampRelation(int a, int b) { return ::GetCampRelation(a, b); }

bool CMilitarySupportHost::ReadStrikeRow(int32_t rowId, SBlastPara* blast, float* leadTime) {
  CGameSystem* system = ActiveGameSystem();
  SDummyDesc desc;
  // On failure neither output is written. On success only radius, damage and falloff change, so
  // the caller must supply whatever else the blast needs.
  if (system == nullptr || FillDummyDesc(system->GetTableMng(), rowId, &desc) < 0) return false;
  blast->m_fRadius = desc.m_fBlastRadius;
  blast->m_nDamage = desc.m_nBlastDamage;
  blast->m_fFalloff = desc.m_fFalloff;
  *leadTime = desc.m_fFuseTime;
  return true;
}

void CMilitarySupportHost::GetStrikeTargetPoint(float* out, int kind) { ::GetStrikeTargetPoint(out, kind); }

void CMilitarySupportHost::SpawnEffect(int type, const float* point) {
  if (CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton()) {
    // The point must hold three floats; the remaining three arguments are fixed at zero.
    effects->Spawn(type, point[0], point[1], point[2], 0.0f, 0.0f, 0.0f);
  }
}

void CMilitarySupportHost::Explode(const SBlastPara& blast) { blast.Explode(0); }

void CMilitarySupportHost::SendBlast(const SBlastPara& blast) { ::SendBlast(blast); }

void CMilitarySupportHost::SendToAll(uint16_t id, const std::vector<uint8_t>& body) {
  // Without a room the message is dropped and the caller is not told.
  if (IRoomServices* room = g_GameNeighbours.room) {
    room->SendGameMessage(id, body.data(), static_cast<uint32_t>(body.size()), -1);
  }
}

void CMilitarySupportHost::ShowStrikeNotice(int noticeId, const std::string& title, const std::string& nickname) {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr) return;
  // The notice id serves twice: its decimal text is the label key, so 120 looks up "120", and the
  // number itself goes to the room with the finished text.
  const std::string format = GetLabelText(std::to_string(noticeId).c_str());
  // Title comes first and nickname second, an order the label's placeholders depend on. The count
  // passed to CheckedFormat must match this array.
  const CFormatArg args[] = {title, nickname};
  std::string text;
  CheckedFormat(&text, format.c_str(), args, 2);
  room->AddBattleNotice(noticeId, text.c_str());
}

bool CMilitarySupportHost::HasOwnedUAV(int type, int32_t ownerId) {
  CAIManager* monsters = CAIManager::GetSingleton();
  // Without an AI manager no UAV counts as living, so this test does not hold back a bot's call.
  return monsters != nullptr && monsters->HasOwnedMonster(type, ownerId);
}

// The record is dereferenced unchecked, so callers must rule out null first, as
// CBotSupports::CallUAV does. That caller reads a negative result as a failed launch.
int32_t CMilitarySupportHost::LaunchUAV(SWebSavePlayerData* record, int type) { return record->CallUnitInBattle(type); }

int32_t CMilitarySupportHost::Random() { return Engine::NextRandom(); }

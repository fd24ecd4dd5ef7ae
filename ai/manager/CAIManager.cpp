/*
 * Keeps the battle's monsters in a map keyed by runtime id and drives their frames, deaths and
 * network messages. Local creation and received create messages both end in NewMonster, which
 * builds through the factory, stores an entry and announces the monster unless it came from the
 * network. Update and the mirror messages then ask IsMirror which side simulates the monster:
 * mirrors take remote steps and accept state messages from their controller, the others run their
 * own life and logic steps. Entries hold plain pointers, so a monster must leave the map before
 * its memory goes.
 */
#include "ai/manager/CAIManager.h"

#include <cmath>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "ai/manager/AIMessages.h"
#include "ai/manager/IMonsterFactory.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/MonsterMessages.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterInit.h"
#include "ai/waves/CZombieGenerator.h"

namespace {

// A killed message's record and victim.
struct SAIBeKilled {
  SDamagePara m_Record;
  int32_t m_nRuntimeId = -1;
};

// The monster each AI message names.
int32_t RuntimeIdOf(const SSyncAIMonsterMoveStateMsg& m) { return m.m_nSender; }
int32_t RuntimeIdOf(const SSyncAIDamageAffirmMsg& m) { return m.m_nId; }
// Other message types name their monster in m_nRuntimeId. The plain overloads above win over this
// template for their exact types, so a record with a differently named id field needs an overload
// of its own.
template <class T>
int32_t RuntimeIdOf(const T& m) {
  return m.m_nRuntimeId;
}

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDegreesToRadians = 0.01745329251994329577f;
constexpr int kLastTeam = 3;

// The player id a session id has in the room; -1 when unknown.
int32_t PlayerIdOf(uint32_t psid) {
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room no id resolves. The -1 equals an invalid sender's id, so callers that compare
  // the two test for a negative sender first.
  return room != nullptr ? room->GetPlayerIdByPSID(psid) : -1;
}

// A uniform yaw in [0, 2π) from the engine's random source.
float RandomYaw() {
  // The mask keeps 31 bits, so the divisor 2^31 maps a draw of 0x40000000 to 0.5 and thus a yaw of
  // π.
  const double draw = double(uint32_t(Engine::NextRandom()) & 0x7FFFFFFFu) / 2147483648.0;
  return static_cast<float>(draw * kTwoPi);
}

}  // namespace

CAIManager::CAIManager(IMonsterFactory* factory) : CSingleton<CAIManager>(this), m_pFactory(factory) {}

CAIManager::~CAIManager() { DestroyAllMonsters(); }

int32_t CAIManager::Initialise() {
  ClearRegistry();
  return 0;
}

CLivingObj* CAIManager::NewMonster(const SMonsterInit& init, bool fromNetwork, CRID crid, int team) {
  // Preset to a failure so the log line below has a status even when there is no factory to fill
  // it in.
  int32_t status = static_cast<int32_t>(0x80004005u);
  CLivingObj* monster = m_pFactory != nullptr ? m_pFactory->CreateMonster(init, crid, &status) : nullptr;
  // A built monster is turned away when it has no runtime id, when its id differs from a requested
  // one, or when the id is already a key here; storing it would overwrite the other monster's
  // entry and lose its pointer.
  if (monster != nullptr && (monster->GetCRID() == kNoCRID || (crid != kNoCRID && monster->GetCRID() != crid) ||
                             m_Monsters.count(static_cast<int32_t>(monster->GetCRID())) != 0)) {
    // A monster that cannot be kept under its id is no monster of ours.
    monster->Release();
    delete monster;
    monster = nullptr;
  }
  if (monster == nullptr) {
    GetConsole()->Print(1, "Failed : pMonster->Build() failed(hr=%d) in CAIManager::NewMonster...\n", int{status});
    return nullptr;
  }
  // A team outside 0 to 3 becomes 0, so 5 is kept as 0. The corrected value is also what gets
  // announced, so mirrors start on the same team.
  const int kept = team >= 0 && team <= kLastTeam ? team : 0;
  monster->SetTeam(kept);
  SEntry entry;
  entry.m_pMonster = monster;
  entry.m_uAIOwner = static_cast<uint32_t>(init.GetAIOwner());
  // Rebuilds the compound id: monster 120 at sub-level 3 is kept as 1203.
  entry.m_nMonsterId = init.m_nMonsterId * 10 + init.m_nSubLevel;
  entry.m_nOwnerPlayer = init.m_nOwnerPlayerId;
  // The id is read back from the monster because with kNoCRID the factory picks it; the
  // announcement needs the final one.
  const int32_t id = static_cast<int32_t>(monster->GetCRID());
  m_Monsters[id] = entry;
  if (!fromNetwork) {
    SAICreateMonster message;
    message.m_Init = init;
    message.m_uRuntimeId = static_cast<uint32_t>(id);
    message.m_byTeam = static_cast<uint8_t>(kept);
    SendAICreateMonster(message);
  }
  return monster;
}

CLivingObj* CAIManager::CreateMonster(const float* position, float yaw, int32_t compoundId, uint32_t aiOwner, int team,
                                      int32_t ownerPlayer) {
  SMonsterInit init;
  if (!SplitMonsterId(compoundId, &init.m_nMonsterId, &init.m_nSubLevel)) {
    GetConsole()->Print(1, "Failed : CAIManager::CreateMonster(), invalid monster id %d\n", int{compoundId});
    return nullptr;
  }
  SMonsterDesc desc;
  CGameSystem* system = ActiveGameSystem();
  const CTableMng* tables = system != nullptr ? system->GetTableMng() : nullptr;
  // A negative result means no description was read, and the monster gets 100 hit points. The
  // record starts with HP equal to maximum HP.
  const float hp = FillMonsterDesc(tables, init.m_nMonsterId, &desc) >= 0 ? desc.m_fHP : 100.0f;
  init.m_fHP = hp;
  init.m_fMaxHP = hp;
  for (int i = 0; i < 3; ++i) init.m_vStartPoint[i] = position != nullptr ? position[i] : 0.0f;
  init.m_fYaw = yaw;
  init.SetAIOwner(static_cast<int32_t>(aiOwner));
  init.m_nOwnerPlayerId = ownerPlayer;
  return NewMonster(init, false, kNoCRID, team);
}

CLivingObj* CAIManager::CreateMonsterAtWaypoint(const SDesignWaypoint* waypoint, int32_t compoundId, bool skipHostCheck,
                                                int team, int32_t ownerPlayer) {
  if (!skipHostCheck && !IsBattleHost()) return nullptr;
  float yaw = RandomYaw();
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  const float* position = origin;
  if (waypoint != nullptr) {
    position = waypoint->m_Position;
    if (waypoint->m_Args.size() > 1) {
      const float degrees = GetWaypointFloatArg(*waypoint, 1);
      // A negative, NaN or infinite angle leaves the random yaw in place; 90 degrees becomes about
      // 1.571 radians.
      if (degrees >= 0.0f && std::isfinite(degrees)) yaw = degrees * kDegreesToRadians;
    }
  }
  return CreateMonster(position, yaw, compoundId, GetLocalPSID(), team, ownerPlayer);
}

CLivingObj* CAIManager::GetMonster(int32_t runtimeId) const {
  const auto found = m_Monsters.find(runtimeId);
  return found != m_Monsters.end() ? found->second.m_pMonster : nullptr;
}

void CAIManager::GetMonsters(std::vector<CLivingObj*>* list) const {
  if (list == nullptr) return;
  for (const auto& entry : m_Monsters) list->push_back(entry.second.m_pMonster);
}

CAIManager::SEntry* CAIManager::FindEntry(const CLivingObj* monster) {
  if (monster == nullptr) return nullptr;
  const auto found = m_Monsters.find(static_cast<int32_t>(const_cast<CLivingObj*>(monster)->GetCRID()));
  // The pointer is compared too, since an id alone could lead to another monster's entry.
  if (found != m_Monsters.end() && found->second.m_pMonster == monster) return &found->second;
  // The dead-object list unregisters a monster (its runtime id gone) before
  // the registry hears of it: found by address then.
  for (auto& entry : m_Monsters) {
    if (entry.second.m_pMonster == monster) return &entry.second;
  }
  return nullptr;
}

const CAIManager::SEntry* CAIManager::FindEntry(const CLivingObj* monster) const {
  return const_cast<CAIManager*>(this)->FindEntry(monster);
}

int32_t CAIManager::GetMonsterId(const CLivingObj* monster) const {
  const SEntry* entry = FindEntry(monster);
  return entry != nullptr ? entry->m_nMonsterId : -1;
}

int32_t CAIManager::GetOwnerPlayer(const CLivingObj* monster) const {
  const SEntry* entry = FindEntry(monster);
  return entry != nullptr ? entry->m_nOwnerPlayer : -1;
}

bool CAIManager::IsMirror(const SEntry& entry) const {
  // The brain knows best once it exists: the host takes over the brains of
  // a player who left.
  if (entry.m_pMonster->GetAI() != nullptr) return entry.m_pMonster->IsRemoteAI();
  return entry.m_uAIOwner != GetLocalPSID();
}

bool CAIManager::IsMirror(const CLivingObj* monster) const {
  const SEntry* entry = FindEntry(monster);
  return entry != nullptr && IsMirror(*entry);
}

uint32_t CAIManager::GetController(const SEntry& entry) const {
  // Follows the same preference as IsMirror, the brain before the stored owner, so after a
  // takeover a message is checked against the device that now runs the monster.
  IAIBrain* brain = entry.m_pMonster->GetAI();
  return brain != nullptr ? brain->GetOwnerPSID() : entry.m_uAIOwner;
}

void CAIManager::Update(float dt, bool skip) {
  if (skip) return;
  m_Ids.clear();
  // Ids are copied first because a step may add or remove entries, which could break a walk over
  // the map itself. A monster added during the frame is first stepped in the next one, and one
  // removed before its turn is skipped by the lookup below.
  for (const auto& entry : m_Monsters) m_Ids.push_back(entry.first);
  for (int32_t id : m_Ids) {
    auto found = m_Monsters.find(id);
    if (found == m_Monsters.end()) continue;
    CLivingObj* monster = found->second.m_pMonster;
    // Taken once per frame so the life step and the logic step treat the monster alike even if its
    // controller changes in between.
    const bool mirror = IsMirror(found->second);
    monster->MoveStep(dt);
    if (mirror) {
      monster->RemoteAIFrame(dt);
    } else {
      monster->UpdateLifeState(dt);
    }
    monster->PostLifeStep(dt);
    if (mirror) {
      if (m_pFactory != nullptr) m_pFactory->RemoteLogicFrame(monster, dt);
    } else {
      monster->LogicFrame(dt);
    }
    // The steps may have let the dead-object list take it.
    found = m_Monsters.find(id);
    // The lookup must succeed before the monster is touched, because a removed one may already be
    // deleted. A dead monster can pass here in many frames, but TellGenerator clears the pointer,
    // so the generator hears once.
    if (found != m_Monsters.end() && monster->IsDead()) TellGenerator(&found->second);
  }
}

void CAIManager::KillAllMonsters() {
  for (auto& entry : m_Monsters) {
    if (!entry.second.m_pMonster->IsDead()) entry.second.m_pMonster->Suicide(1);
  }
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) {
    std::vector<CLivingObj*> bots;
    battle->GetAIPlayers(&bots);
    for (CLivingObj* bot : bots) {
      if (bot != nullptr && !bot->IsDead()) bot->Suicide(1);
    }
  }
}

void CAIManager::SuicideOwnedMonsters(int type, int32_t ownerPlayer, int32_t spare, bool reset) {
  for (auto& entry : m_Monsters) {
    CLivingObj* monster = entry.second.m_pMonster;
    // The spare is compared with the map key, so it is a runtime id; a value no monster has spares
    // none.
    if (entry.first == spare || entry.second.m_nOwnerPlayer != ownerPlayer || monster->GetMonsterType() != type) {
      continue;
    }
    if (!monster->IsDead()) monster->Suicide(0);
    // Outside the death test, so a matching monster that was already dead has its brain reset as
    // well.
    if (reset && m_pFactory != nullptr) m_pFactory->ResetBrain(monster);
  }
}

bool CAIManager::HasOwnedMonster(int type, int32_t ownerPlayer) const {
  for (const auto& entry : m_Monsters) {
    if (entry.second.m_nOwnerPlayer == ownerPlayer && entry.second.m_pMonster->GetMonsterType() == type) return true;
  }
  return false;
}

void CAIManager::SetGenerator(const CLivingObj* monster, CZombieGenerator* generator) {
  if (SEntry* entry = FindEntry(monster)) entry->m_pGenerator = generator;
}

CZombieGenerator* CAIManager::GetGenerator(const CLivingObj* monster) const {
  const SEntry* entry = FindEntry(monster);
  return entry != nullptr ? entry->m_pGenerator : nullptr;
}

void CAIManager::ForgetGenerator(const CZombieGenerator* generator) {
  // The entries hold raw generator pointers that TellGenerator later calls through, so this must
  // run before a generator is destroyed.
  for (auto& entry : m_Monsters) {
    if (entry.second.m_pGenerator == generator) entry.second.m_pGenerator = nullptr;
  }
}

void CAIManager::TellGenerator(SEntry* entry) {
  CZombieGenerator* generator = entry->m_pGenerator;
  // Cleared before the call, so a nested report of the same death finds no generator and cannot
  // count it twice.
  entry->m_pGenerator = nullptr;
  if (generator != nullptr) generator->OnMonsterDied();
}

void CAIManager::OnMonsterDied(const CLivingObj* monster) {
  if (SEntry* entry = FindEntry(monster)) TellGenerator(entry);
}

void CAIManager::OnSpawnedMonsterDied(CMonster* monster) { OnMonsterDied(monster); }

int CAIManager::RemoveMonster(const CLivingObj* monster) {
  SEntry* entry = FindEntry(monster);
  if (entry == nullptr) return 1;
  // The generator is told while the entry still exists, which covers a monster removed before
  // Update or a death report reached it.
  TellGenerator(entry);
  // Searches by the entry's address rather than by runtime id, because the monster may have lost
  // its id by now. Map entries keep their addresses when others are added or removed.
  for (auto it = m_Monsters.begin(); it != m_Monsters.end(); ++it) {
    if (&it->second == entry) {
      m_Monsters.erase(it);
      break;
    }
  }
  return 0;
}

void CAIManager::DestroyAllMonsters() {
  std::map<int32_t, SEntry> monsters;
  // After the swap the registry is already empty, so a RemoveMonster call made during Release
  // finds nothing, returns 1 and cannot disturb this loop. Generators are not told of these
  // monsters by the loop.
  monsters.swap(m_Monsters);
  for (auto& entry : monsters) {
    entry.second.m_pMonster->Release();
    delete entry.second.m_pMonster;
  }
}

void CAIManager::StopAllWeaponEffects() {
  if (m_pFactory == nullptr) return;
  for (auto& entry : m_Monsters) m_pFactory->StopWeaponEffects(entry.second.m_pMonster);
}

// Calls apply only after the body is decoded and the sender accepted, so a refused message changes
// nothing on the monster. RuntimeIdOf picks the id field by message type.
template <class T, class Read, class Apply>
int CAIManager::OnMirrorMessage(int32_t senderNetId, const uint8_t* body, uint32_t size, const char* name,
                                const Read& read, const Apply& apply) {
  T message;
  if (!read(body, size, &message)) {
    GameLog("Error: %s of %u bytes from player %d refused: malformed body", name, size, int{senderNetId});
    return kMessageRefused;
  }
  SEntry* entry = FindMirrorFrom(senderNetId, RuntimeIdOf(message), name);
  if (entry == nullptr) return kMessageRefused;
  apply(entry->m_pMonster, message);
  return kMessageApplied;
}

int CAIManager::OnAIMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  switch (id) {
    case kMsgAICreateMonster:
      return OnCreateMonster(senderNetId, body, size);
    case kMsgAIScriptCommand:
      // Nothing in the game sends script commands: one that arrives is forged.
      GameLog("Error: TSMI_SYNC_AI_SCRIPT_CMD of %u bytes from player %d dropped: no device sends it", size,
              int{senderNetId});
      return kMessageRefused;
    case kMsgAIMoveState:
      return OnMirrorMessage<SSyncAIMonsterMoveStateMsg>(
          senderNetId, body, size, "TSMI_SYNC_AI_MONSTER_MOVESTATE", ReadMonsterMoveStateBody,
          [&](CLivingObj* monster, const SSyncAIMonsterMoveStateMsg& state) {
            if (m_pFactory != nullptr) m_pFactory->OnMoveStateReceived(monster, state);
          });
    case kMsgAIActionEvent:
      return OnMirrorMessage<SAIActionEvent>(
          senderNetId, body, size, "TSMI_SYNC_AI_ACTION_EVENT", ReadAIActionEventBody,
          [&](CLivingObj* monster, const SAIActionEvent& event) {
            const bool start = event.m_byEvent == SAIActionEvent::kStart;
            if (m_pFactory != nullptr) {
              // The reader has already limited the event to 1 or 2. A stop carries no target, so
              // -1 is passed.
              m_pFactory->OnActionEvent(monster, event.m_byEvent, event.m_byMelee != 0, start ? event.m_nTarget : -1);
            }
          });
    case kMsgRequireAIDamage:
      // This message takes its own path because it is aimed at the device that simulates the
      // monster, a case FindMirrorFrom refuses.
      return OnRequireAIDamage(senderNetId, body, size) == 1 ? kMessageApplied : kMessageRefused;
    case kMsgAIDamageAffirm:
      return OnMirrorMessage<SSyncAIDamageAffirmMsg>(senderNetId, body, size, "TSMI_SYNC_AI_DAMAGE_AFFIRM",
                                                     ReadMonsterDamageAffirmBody,
                                                     [](CLivingObj* monster, const SSyncAIDamageAffirmMsg& affirm) {
                                                       monster->SetHP(affirm.m_fHP);
                                                       monster->SetBeHit(affirm.m_fRatio);
                                                     });
    case kMsgAIBeKilled:
      return OnMirrorMessage<SAIBeKilled>(
          senderNetId, body, size, "TSMI_SYNC_AI_BE_KILLED",
          [](const uint8_t* data, uint32_t length, SAIBeKilled* killed) {
            return ReadMonsterKilledBody(data, length, &killed->m_Record, &killed->m_nRuntimeId);
          },
          [](CLivingObj* monster, const SAIBeKilled& killed) {
            // A mirror that is already dead ignores the message, so a repeated one does not run
            // OnDeath twice.
            if (!monster->IsDead()) monster->OnDeath(killed.m_Record);
          });
    case kMsgAISuicide:
      // The death Suicide gives, without telling the others again.
      return OnMirrorMessage<SAISuicide>(senderNetId, body, size, "TSMI_SYNC_AI_SUICIDE", ReadAISuicideBody,
                                         [](CLivingObj* monster, const SAISuicide& suicide) {
                                           monster->Die(monster->GetDeathDelay(suicide.m_byInstant), 2);
                                         });
    default:
      GameLog("Error: game message %u is no AI message", unsigned{id});
      return kMessageRefused;
  }
}

CAIManager::SEntry* CAIManager::FindMirrorFrom(int32_t senderNetId, int32_t runtimeId, const char* message) {
  const auto found = m_Monsters.find(runtimeId);
  if (found == m_Monsters.end()) {
    CGameObj* object = GameObj_GetPtr(static_cast<CRID>(runtimeId));
    if (object != nullptr && !object->IsLivingObj()) {
      LogNotLivingObj("LivingObj_GetPtr", static_cast<CRID>(runtimeId));
    } else {
      GameLog("Error: %s for %d refused: no monster has the id", message, int{runtimeId});
    }
    return nullptr;
  }
  SEntry& entry = found->second;
  if (!IsMirror(entry)) {
    GameLog("Error: %s for %d refused: the monster runs here", message, int{runtimeId});
    return nullptr;
  }
  // The sign test matters: PlayerIdOf gives -1 for an unknown controller, which would otherwise
  // match a sender of -1.
  if (senderNetId < 0 || PlayerIdOf(GetController(entry)) != senderNetId) {
    GameLog("Error: %s for %d refused: player %d does not control it", message, int{runtimeId}, int{senderNetId});
    return nullptr;
  }
  return &entry;
}

int CAIManager::OnCreateMonster(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SAICreateMonster message;
  if (!ReadAICreateMonsterBody(body, size, &message)) {
    GameLog("Error: TSMI_SYNC_AI_CREATE_MONSTER of %u bytes from player %d refused: malformed body", size,
            int{senderNetId});
    return kMessageRefused;
  }
  const uint32_t owner = static_cast<uint32_t>(message.m_Init.GetAIOwner());
  const CRID crid = message.m_uRuntimeId;
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room the owner's player lookup also gives -1, so a sender of 0 or more fails the
  // comparison below and nothing is created.
  const int seat = room != nullptr ? room->GetPlayerSeat(senderNetId) : -1;
  // Only the AI owner announces its monsters, under ids of its own seat.
  if (senderNetId < 0 || owner == GetLocalPSID() || PlayerIdOf(owner) != senderNetId || !IsSeatAreaCRID(crid, seat)) {
    GameLog("Error: TSMI_SYNC_AI_CREATE_MONSTER for %u from player %d refused: not its owner or not its id", crid,
            int{senderNetId});
    return kMessageRefused;
  }
  // Both are asked: the object registry covers ids used by objects that are not monsters, and the
  // map covers a monster that was unregistered but has not been removed yet.
  if (m_Monsters.count(static_cast<int32_t>(crid)) != 0 || GameObj_GetPtr(crid) != nullptr) {
    GameLog("Error: TSMI_SYNC_AI_CREATE_MONSTER for %u refused: the id is taken", crid);
    return kMessageRefused;
  }
  return NewMonster(message.m_Init, true, crid, message.m_byTeam) != nullptr ? kMessageApplied : kMessageRefused;
}


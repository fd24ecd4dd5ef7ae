/*
 * Loads a fixed set of effect actors for each type before they are needed and replays them during
 * the battle. Init copies the type table into m_Types, then fills m_Pools; until it has run the
 * pools are empty and Spawn returns 0. Spawn picks one entity of a pool and plays it, Step
 * advances the entities, and StopAll halts a type without freeing anything. The pools own their
 * entities until Clear deletes them.
 */
#include "Actor/src/world/CEffectEntitySystem.h"

#include <cfloat>
#include <cstdio>

#include "Actor/src/world/CActorEffectEntity.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameSystem.h"

namespace {

constexpr int kMarkerPoolSize = 16;
constexpr int kDebugTypes = 4;

struct SType {
  const char* file;
  // A pointer rather than a value, so that Init picks up the setting as it stands when it runs,
  // not as it was when this table was set up.
  const int32_t* size;  // null: the markers' fixed size
};

// A row's position is its effect type, so the order must match the header's enum: row 15 is the
// tracer and row 23 the kinetic strike.
const SType kTypes[CEffectEntitySystem::kTypeCount] = {
    {"fx_hitmark_test_flag01.actor", nullptr},
    {"fx_hitmark_test_flag02.actor", nullptr},
    {"fx_hitmark_test_flag03.actor", nullptr},
    {"fx_hitmark_test_flag04.actor", nullptr},
    {"fx_hitmark_bullet.actor", &g_GameSettings.i_BulletMarkMaxNum},
    {"fx_hitmark_bulletblood.actor", &g_GameSettings.i_BloodMarkMaxNum},
    {"bomb.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"fx_hitspark_meat.actor", &g_GameSettings.i_BloodSpurtMaxNum},
    {"fx_hitspark_uav.actor", &g_GameSettings.i_BloodSpurtMaxNum},
    {"fx_hitspark_meat_hexie.actor", &g_GameSettings.i_BloodSpurtMaxNum},
    {"fx_bloodground.actor", &g_GameSettings.i_BloodGroundMaxNum},
    {"fx_bullettime_track_line.actor", &g_GameSettings.i_BulletTraceMaxNum},
    {"fx_bullettime_track_screw.actor", &g_GameSettings.i_BulletTraceMaxNum},
    {"fx_hitspark_meat_gs.actor", &g_GameSettings.i_BloodSpurt_Gs_MaxNum},
    {"fx_hitspark_meat_gs_hexie.actor", &g_GameSettings.i_BloodSpurt_Gs_MaxNum},
    {"fx_bullettime_track_normal.actor", &g_GameSettings.i_BulletTraceMaxNum},
    {"pd_grenade_he_blast.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_alarmbomb_blast.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"fx_hitmark_blast.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_blast_rocket.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_blast_air_strike.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_blast_bomber.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_blast_FireGrenade.actor", &g_GameSettings.i_BlastMarkMaxNum},
    {"pd_kinetic_strike_blast.actor", &g_GameSettings.i_BlastMarkMaxNum},
};

// The cast turns a negative type into a huge number, so one comparison covers both ends: -1
// becomes 4294967295, which is not below 24.
bool IsType(int type) { return static_cast<unsigned>(type) < static_cast<unsigned>(CEffectEntitySystem::kTypeCount); }

}  // namespace

CEffectEntitySystem::CEffectEntitySystem() : CSingleton<CEffectEntitySystem>(this) {}

CEffectEntitySystem::~CEffectEntitySystem() { Clear(); }

void CEffectEntitySystem::Init() {
  m_Types.clear();
  for (int type = 0; type < kTypeCount; ++type) {
    SEntry entry;
    entry.m_nPoolSize = kTypes[type].size != nullptr ? *kTypes[type].size : kMarkerPoolSize;
    std::snprintf(entry.m_szActorFile, sizeof entry.m_szActorFile, "%s", kTypes[type].file);
    m_Types[type] = entry;
  }
  for (int type = 0; type < kTypeCount; ++type) {
    const auto found = m_Types.find(type);
    if (found == m_Types.end()) continue;
    // A size of 0 or less leaves the pool empty, and Spawn then returns 0 for that type.
    for (int i = 0; i < found->second.m_nPoolSize; ++i) {
      auto* entity = new CActorEffectEntity();
      entity->Load(type);
      m_Pools[type].push_back(entity);
    }
  }
}

void CEffectEntitySystem::Clear() {
  for (std::vector<CActorEffectEntity*>& pool : m_Pools) {
    for (CActorEffectEntity* entity : pool) delete entity;
    pool.clear();
  }
  m_Types.clear();
}

int CEffectEntitySystem::Spawn(int type, float x, float y, float z, float dx, float dy, float dz) {
  if (!IsType(type)) return 0;
  const std::vector<CActorEffectEntity*>& pool = m_Pools[type];
  if (pool.empty()) return 0;
  if (type == kEffectKineticStrike) {
    dx = 0.0f;
    dy = 0.0f;
    dz = 1.0f;
  }
  CActorEffectEntity* taken = nullptr;
  CActorEffectEntity* oldest = nullptr;
  float oldestStart = FLT_MAX;
  for (CActorEffectEntity* entity : pool) {
    // The first idle entity ends the search, so the oldest one matters only after the whole pool
    // has proved busy.
    if (entity->IsAnySkillPlaying() == 0) {
      taken = entity;
      break;
    }
    // Busy entities started at 12.0, 9.5 and 11.0 leave the second as the oldest. The strict
    // comparison keeps the earlier entity on a tie.
    if (entity->GetStartTime() < oldestStart) {
      oldestStart = entity->GetStartTime();
      oldest = entity;
    }
  }
  if (taken == nullptr) {
    if (oldest == nullptr) return 0;
    taken = oldest;
    if (taken->IsAnySkillPlaying() != 0) taken->StopAllSkills(true);
  }
  const float position[3] = {x, y, z};
  const float direction[3] = {dx, dy, dz};
  taken->Play(position, direction);
  return 1;
}

void CEffectEntitySystem::StopAll(int type) {
  if (!IsType(type)) return;
  for (CActorEffectEntity* entity : m_Pools[type]) {
    if (entity->IsAnySkillPlaying() != 0) entity->StopAllSkills(true);
  }
}

void CEffectEntitySystem::Step(float dt) {
  const bool debug = ActiveGameSystem()->GetDebugMode() != 0;
  for (int type = debug ? 0 : kDebugTypes; type < kTypeCount; ++type) {
    for (CActorEffectEntity* entity : m_Pools[type]) entity->Update(dt);
  }
}

const char* CEffectEntitySystem::GetActorFile(int type) const {
  const auto found = m_Types.find(type);
  return found != m_Types.end() ? found->second.m_szActorFile : nullptr;
}

const std::vector<CActorEffectEntity*>& CEffectEntitySystem::GetPool(int type) const {
  // The method returns a reference, so an unknown type needs an empty list that outlives the call.
  static const std::vector<CActorEffectEntity*> kNone;
  return IsType(type) ? m_Pools[type] : kNone;
}

/*
 * Runs one dropped item as a small state machine. Build registers the id, stores the record, reads
 * the table row, loads the actor and asks for the waiting state. UpdateTimers then adds up frame
 * time and calls SetState when a delay has passed. SetState ties each state to its visibility and
 * timers and, on the host, broadcasts the result; elsewhere an unforced call is ignored, so the
 * state there moves only by forced calls.
 */
#include "Actor/src/world/CActorDropItem.h"

#include <string>

#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

constexpr size_t kTextBytes = 260;

IWaveSystem* Waves() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetWaveSystem() : nullptr;
}

}  // namespace

CActorDropItem::~CActorDropItem() { Release(); }

void CActorDropItem::Release() {
  m_fStateTimer = 0.0f;
  m_fAppearTimer = 0.0f;
  m_nState = kStateNone;
  m_Init.Reset();
  m_Desc = SDropItemDesc();
}

int32_t CActorDropItem::Build(const SActorDropItemInit& init, CRID crid) {
  if (crid == kNoCRID) {
    if (GameObj_AddGenID(this, CRID_AREA_HOST) == kNoCRID) return kGameObjFail;
  } else if (GameObj_AddWithID(this, crid) < 0 || GetCRID() != crid) {
    // Under another id the host's later messages would miss the item.
    return kGameObjFail;
  }
  // Has to come before the record is stored, because it resets m_Init. It also leaves state none,
  // which is what remains off the host, where the unforced SetState below does nothing.
  Release();
  m_Init = init;
  CGameSystem* system = ActiveGameSystem();
  if (FillDropItemDesc(system->GetTableMng(), m_Init.m_nDropID, &m_Desc) < 0) return kGameObjFail;
  if (!system->LoadActorFile(this, m_Desc.m_szFileName, nullptr)) return kGameObjFail;
  SetPosition(m_Init.m_vPos);
  SetYaw(m_Init.m_fYaw);
  SetState(kStateWaiting, false);
  return 0;
}

void CActorDropItem::Show(bool shown) {
  SetAllMeshesVisible(shown ? 1 : 0, -1);
  if (Engine::CSceneNode* node = GetSceneNode()) node->SetVisible(shown ? 1 : 0, 1);
}

void CActorDropItem::Announce() {
  IGameUIBridge* ui = g_GameNeighbours.ui;
  std::string format;
  std::string name;
  if (ui == nullptr || !GetStringText(kTextAppeared, 1, &format, kTextBytes) ||
      !GetStringText(m_Desc.m_nNameTextID, 1, &name, kTextBytes)) {
    return;
  }
  std::string text;
  // A format that does not take the one name shows the name alone.
  if (!CheckedFormat(&text, format.c_str(), {name}, kTextBytes)) text = name;
  ui->ShowFloatText(text.c_str());
}

void CActorDropItem::SetState(int32_t state, bool forced) {
  const bool host = IsDropHost();
  if (!forced && !host) return;
  m_nState = state;
  switch (state) {
    case kStateWaiting:
      Show(false);
      m_fAppearTimer = 0.0f;
      break;
    case kStateAvailable:
      Show(true);
      m_fAppearTimer = 0.0f;
      if (m_Init.m_bWaveBound) Announce();
      break;
    case kStateTaken:
      Show(false);
      // The respawn wait starts from zero. With a respawn time of 10 the timer stands at 10 or
      // more when the item returns; without this reset a second pick-up would bring it back on the
      // next update.
      m_fStateTimer = 0.0f;
      break;
    case kStateAvailableAgain:
      Show(true);
      break;
    default:
      break;
  }
  // Sent after the switch, so the message carries the timers as the new state has set them.
  if (host) BroadcastState();
}

void CActorDropItem::UpdateTimers(float dt) {
  switch (m_nState) {
    case kStateWaiting: {
      IWaveSystem* waves = Waves();
      // A wave-bound item does not count its delay outside its own wave: with wave 3 and a delay
      // of 2 it appears about 2 seconds into wave 3. Without a wave system, or with no waves, the
      // delay runs from the start.
      if (m_Init.m_bWaveBound && waves != nullptr && waves->HasWaves() && waves->GetCurrentWave() != m_Init.m_nWave) {
        return;
      }
      m_fAppearTimer += dt;
      if (m_fAppearTimer >= m_Init.m_fAppearDelay) SetState(kStateAvailable, false);
      break;
    }
    case kStateAvailable:
      // For an item that does not respawn this is its age, which CDropItemSystem::Update compares
      // with m_fReSpawnTime to let it vanish.
      if (!m_Init.m_bReSpawn) m_fStateTimer += dt;
      break;
    case kStateTaken:
      if (!m_Init.m_bReSpawn) break;
      m_fStateTimer += dt;
      if (m_fStateTimer >= m_Init.m_fReSpawnTime) SetState(kStateAvailableAgain, false);
      break;
    default:
      break;
  }
}

void CActorDropItem::BroadcastInit() {
  if (IsDropHost()) SendDropItemInit(static_cast<int32_t>(GetCRID()), m_Init);
}

void CActorDropItem::BroadcastState() {
  if (IsDropHost()) SendDropItemState(static_cast<int32_t>(GetCRID()), m_nState, m_fStateTimer, m_fAppearTimer);
}

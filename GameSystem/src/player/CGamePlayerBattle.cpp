/*
 * Answers a fighter's questions about the battle and passes its requests on to the game system,
 * the room, the sound system and the renderer. The object keeps no state beyond one borrowed
 * system pointer, so each answer is read fresh when asked. Calls through that pointer test it
 * first and fall back to a neutral value: 0, false, null or a scale of 1. Input mode, room
 * records, sounds and the console come from globals instead and work without the system. Looping
 * sounds are the one exchange with an order: the handle from the start call is what the move and
 * stop calls take.
 */
#include "GameSystem/src/player/CGamePlayerBattle.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

int CGamePlayerBattle::LoadActorFile(CActor* actor, const char* file) {
  return m_pSystem != nullptr ? m_pSystem->LoadActorFile(actor, file, nullptr) : 0;
}

const CTableMng* CGamePlayerBattle::GetTables() { return m_pSystem != nullptr ? m_pSystem->GetTableMng() : nullptr; }

// Without a level design nothing is locked; with one, any nonzero script value locks, negative
// ones too.
bool CGamePlayerBattle::IsMovementLocked() {
  const CLevelDesign* design = GetLevelDesign();
  return design != nullptr && design->GetScriptValueB() != 0;
}

// For another player, out is written only when the room knows the uid, and the result says so. For
// the local uid the answer is true even without a room: the record then carries the uid and its
// default fields.
bool CGamePlayerBattle::FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) {
  const CWebSaveSystem* store = GetWebSaveSystem();
  IRoomServices* room = g_GameNeighbours.room;
  SPlayerRoomRecord record;
  record.m_nUid = uid;
  // The room's record gives the names, and another player's mirror takes
  // that player's own seat (so its runtime id) and team.
  const bool inRoom = room != nullptr && room->GetRoomPlayerRecord(uid, &record);
  // With no save store the local uid is unknown, so every uid is handled as another player's.
  if (store == nullptr || uid != store->GetMyUid()) {
    if (inRoom) *out = record;
    return inRoom;
  }
  int32_t team = 0;
  int32_t seat = 0;
  // The local team and seat are laid over whatever the room's record gave, and only when the room
  // reports them; otherwise the record's own values stand.
  if (room != nullptr && room->GetLocalRoomPlayer(&team, &seat)) {
    record.m_nTeam = team;
    record.m_nSlot = seat;
  }
  *out = record;
  return true;
}

bool CGamePlayerBattle::IsRealTimeOnlineMode() { return m_pSystem != nullptr && m_pSystem->IsRealTimeOnlineMode(); }

float CGamePlayerBattle::GetTimeScale() { return m_pSystem != nullptr ? m_pSystem->GetTimeScale() : 1.0f; }

void CGamePlayerBattle::EaseTimeScale(float target, float seconds) {
  if (m_pSystem != nullptr) m_pSystem->StartTimeScaleEasing(target, seconds);
}

// The grey screen is the system's rage effect ramp, so a call here and the rage effect drive the
// same value.
void CGamePlayerBattle::EaseGreyScreen(float target, float seconds) {
  if (m_pSystem != nullptr) m_pSystem->StartRageEffectRamp(target, seconds);
}

bool CGamePlayerBattle::IsKillCameraRunning() { return CSlowCameraSystem::IsShowRunning(); }

// A stored scale of 0 counts as unset and gives 1, so the result is never zero.
float CGamePlayerBattle::GetDipScale() {
  const SDevParams* device = m_pSystem != nullptr ? m_pSystem->GetDevParams() : nullptr;
  return device != nullptr && device->dipScale != 0.0f ? device->dipScale : 1.0f;
}

// Both outputs are written in every case. Without a UI config the defaults of SOperation apply,
// and without device parameters the phone values are chosen over the pad ones.
void CGamePlayerBattle::GetMoveLimits(int32_t* walk, int32_t* run) {
  const CUICfgSystem* ui = m_pSystem != nullptr ? m_pSystem->GetUICfgSystem() : nullptr;
  const CUICfgSystem::SOperation operation = ui != nullptr ? ui->m_Operation : CUICfgSystem::SOperation();
  const SDevParams* device = m_pSystem != nullptr ? m_pSystem->GetDevParams() : nullptr;
  const bool phone = device == nullptr || device->phone != 0;
  *walk = phone ? operation.n_MoveUI_Lwalk_Phone : operation.n_MoveUI_Lwalk_Pad;
  *run = phone ? operation.n_MoveUI_Lrun_Phone : operation.n_MoveUI_Lrun_Pad;
}

void CGamePlayerBattle::DrawEnemyMarker(float x, float y) {
  static const uint32_t solution = Engine::HashName("Default");
  static const uint32_t passGroup = Engine::HashName("UI");
  static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const CUICfgSystem* ui = m_pSystem != nullptr ? m_pSystem->GetUICfgSystem() : nullptr;
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine != nullptr ? engine->GetRenderSystem() : nullptr;
  Engine::CResourceManager* materials =
      engine != nullptr ? engine->GetResourceManager(Engine::kManagerMaterial) : nullptr;
  // A non-null ui also proves m_pSystem non-null, which is why the later GetDevParams call needs
  // no test of its own.
  if (ui == nullptr || device == nullptr || materials == nullptr) return;
  const SUITexRect& rect = ui->m_Operation.m_EnemyMarker;
  if (rect.m_fTexWidth <= 0.0f || rect.m_fTexHeight <= 0.0f || rect.m_fRight <= rect.m_fLeft) return;
  const Engine::CMaterialPtr material(materials->GetResource(rect.m_uMaterial));
  if (material.IsNull()) return;
  const SDevParams* params = m_pSystem->GetDevParams();
  const float s = params != nullptr ? params->spriteScale : 1.0f;
  // The marker is centred 10 units right of and 40 above the given point, scaled with the sprite.
  // With s = 2, a point at (100, 200) gives the centre (120, 120), and a rect 40 wide reaches from
  // x = 80 to 160.
  const float cx = x + 10.0f * s;
  const float cy = y - 40.0f * s;
  const float hw = 0.5f * (rect.m_fRight - rect.m_fLeft) * s;
  const float hh = 0.5f * (rect.m_fBottom - rect.m_fTop) * s;
  float uv[4];
  rect.GetTexCoords(uv);
  device->DrawTexturedRect(cx - hw, cy - hh, cx + hw, cy + hh, white, uv[0], uv[1], uv[2], uv[3], material.Get(),
                           solution, passGroup);
}

int CGamePlayerBattle::GetInputMode() { return g_GameOption.GetInputMode(); }

void CGamePlayerBattle::TouchDeltaToAngles(float dx, float dy, float* dPitch, float* dYaw) {
  DragToAimAngles(dx, dy, dPitch, dYaw);
}

void CGamePlayerBattle::PlaySound2D(const char* name) {
  if (name != nullptr) PlaySound(Engine::HashName(name), 0, 0, kUseEffectsVolume, 0, 0);
}

// Returns the raw channel value as the handle, with 0 for a null name; the move and stop calls
// ignore 0. A position picks the 3D call, and a null one plays the sound unplaced.
uint64_t CGamePlayerBattle::StartLoopSound(const char* name, const float* position) {
  if (name == nullptr) return 0;
  const uint32_t hash = Engine::HashName(name);
  const platform::SAudioChannel channel = position != nullptr ? PlaySound3D(hash, position, 0, 1, kUseEffectsVolume, 0)
                                                              : PlaySound(hash, 0, 1, kUseEffectsVolume, 0, 0);
  return channel.value;
}

void CGamePlayerBattle::MoveLoopSound(uint64_t handle, const float* position) {
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  if (handle != 0 && position != nullptr && sounds != nullptr) {
    sounds->SetChannelPosition(platform::SAudioChannel{handle}, position);
  }
}

void CGamePlayerBattle::StopLoopSound(uint64_t handle) {
  if (handle != 0) StopSound(platform::SAudioChannel{handle});
}

void CGamePlayerBattle::Print(const char* text) {
  // The text goes in as an argument of "%s", so percent signs in it are printed and not read as
  // format codes.
  if (text != nullptr) ConsolePrintf(IDebugConsole::Get(), 1, "%s", text);
}

/*
 * Forwards scripted and drop-related requests to the bound fighter, turning null fighters or items
 * into a harmless result such as 0, false or kPickNone. A drop is first boiled down to a
 * description by CActorPlayer::DescribeDrop, and the fighter decides on that description alone.
 * HoldsDrop instead starts from a drop id and needs the battle's tables to resolve it.
 */
#include "GameSystem/src/player/fighter/CPlayerControl.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"

namespace {

// Without a battle there is no console to print to, so the call passes silently.
void PrintUnsupported(const char* what) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (battle != nullptr) battle->Print(what);
}

}  // namespace

bool CPlayerControl::IsJumping() { return m_pPlayer != nullptr && m_pPlayer->IsJumping(); }

int CPlayerControl::GetPickUpKind(CActorDropItem* item) {
  if (m_pPlayer == nullptr || item == nullptr) return kPickNone;
  const CActorPlayer::SPickUpDrop drop = CActorPlayer::DescribeDrop(*item);
  return m_pPlayer->GetPickUpKind(&drop);
}

int CPlayerControl::PickUpItem(CActorDropItem* item) {
  if (m_pPlayer == nullptr || item == nullptr) return 0;
  return m_pPlayer->PickUp(CActorPlayer::DescribeDrop(*item));
}

int CPlayerControl::PickUpWeapon(CActorDropItem* item) {
  if (m_pPlayer == nullptr || item == nullptr) return 0;
  return m_pPlayer->PickUpWeapon(CActorPlayer::DescribeDrop(*item));
}

// Ammo takes the general pick-up path, so the kind of drop is told from its description and not
// from the method called.
int CPlayerControl::PickUpAmmo(CActorDropItem* item) { return PickUpItem(item); }

bool CPlayerControl::CanPickUp(CActorDropItem* item) {
  return m_pPlayer != nullptr && item != nullptr && m_pPlayer->CanPickUp(CActorPlayer::DescribeDrop(*item));
}

// Answers from the drop's table row and the fighter's guns. An unreadable row or a drop of another
// type counts as not held.
bool CPlayerControl::HoldsDrop(int32_t dropId) {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  if (m_pPlayer == nullptr || battle == nullptr) return false;
  SDropItemDesc desc;
  if (FillDropItemDesc(battle->GetTables(), dropId, &desc) < 0 || desc.m_nType != SDropItemDesc::kTypeWeapon) {
    return false;
  }
  // Column 8 of a weapon drop is its gun.
  return m_pPlayer->HoldsEquipId(static_cast<uint32_t>(desc.m_anCol8[0]));
}

void CPlayerControl::StartFire() {
  if (m_pPlayer != nullptr) m_pPlayer->StartFire();
}

void CPlayerControl::StopFire() {
  if (m_pPlayer != nullptr) m_pPlayer->StopFire();
}

// Teleport sets the look as well as the place, so the current angles are read first and handed
// back. Mind the order: GetLookAngles fills pitch then yaw, while Teleport takes yaw then pitch.
void CPlayerControl::SetPosition(const float* position) {
  if (m_pPlayer == nullptr || position == nullptr) return;
  float pitch = 0.0f;
  float yaw = 0.0f;
  m_pPlayer->GetLookAngles(&pitch, &yaw);
  m_pPlayer->Teleport(position, yaw, pitch);
}

void CPlayerControl::StartViewTurn(float, float) { PrintUnsupported("The fighter has no scripted view turn yet\n"); }

void CPlayerControl::SetViewTurnSpeed(float) { PrintUnsupported("The fighter has no scripted view turn yet\n"); }

void CPlayerControl::AddViewAngles(float pitchDelta, float yawDelta) {
  if (m_pPlayer != nullptr) m_pPlayer->Rotate(pitchDelta, yawDelta);
}

void CPlayerControl::SetMoveCapture(bool) { PrintUnsupported("The fighter has no input capture yet\n"); }

void CPlayerControl::SetRotateCapture(bool) { PrintUnsupported("The fighter has no input capture yet\n"); }

void CPlayerControl::SetCaptureMode(int32_t) { PrintUnsupported("The fighter has no input capture yet\n"); }

/*
 * Owns the map of dropped items and steps it each frame: first pick-ups of owned items, then the
 * timed scan around the local player, then the items' own timers, and last, on the host, the
 * removal of one finished item. Automatic and explicit pick-ups meet in TryPickUp, which acts at
 * once on the host and sends a request elsewhere. The host replies through AnswerPickUpRequest,
 * and the asking device finishes in ConfirmPickUp. Pick-ups can change the map, so they are not
 * made while iterating over it.
 */
#include "Actor/src/world/CDropItemSystem.h"

#include <new>

#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// An item that does not respawn and whose m_fReSpawnTime is no larger than this does not expire
// with age; it stays until taken.
constexpr float kNeverVanishes = 0.0001f;

IPlayerControl* LocalPlayer() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetLocalPlayerControl() : nullptr;
}

bool IsTaken(const CActorDropItem& item) { return item.GetState() == CActorDropItem::kStateTaken; }

// The pick-up of the kind; 0 for kind 0 or an unknown kind.
int PerformPickUp(IPlayerControl* player, CActorDropItem* item, int kind) {
  switch (kind) {
    case IPlayerControl::kPickItem:
      return player->PickUpItem(item);
    case IPlayerControl::kPickWeaponFree:
    case IPlayerControl::kPickWeaponSwap:
      return player->PickUpWeapon(item);
    case IPlayerControl::kPickAmmo:
      return player->PickUpAmmo(item);
    default:
      return 0;
  }
}

}  // namespace

CDropItemSystem::CDropItemSystem() : CSingleton<CDropItemSystem>(this) {}

CDropItemSystem::~CDropItemSystem() { DestroyAll(); }

void CDropItemSystem::Init() {
  // The guard protects live items: clear drops the pointers without deleting, so a second run
  // would leak them. DestroyAll lowers the flag again.
  if (m_bInitialised) return;
  m_Items.clear();
  m_fScanTimer = g_GameSettings.f_AutoPickupCheckInterval;
  m_bInitialised = 1;
}

void CDropItemSystem::DestroyAll() {
  std::map<CRID, CActorDropItem*> items;
  // Empties the member map before the first delete, so a lookup made during a destructor finds
  // nothing rather than a dying item.
  items.swap(m_Items);
  for (auto& entry : items) delete entry.second;
  m_bInitialised = 0;
}

CActorDropItem* CDropItemSystem::Find(CRID crid) const {
  const auto found = m_Items.find(crid);
  return found != m_Items.end() ? found->second : nullptr;
}

int CDropItemSystem::Spawn(const SActorDropItemInit& init, CRID crid) {
  if (init.m_nDropID < 0) return 0;
  // Has to precede Build, which registers the new item under the same id. On the host the removal
  // is also announced before the new record goes out.
  Destroy(crid);
  auto* item = new (std::nothrow) CActorDropItem();
  if (item == nullptr) {
    GetConsole()->Print(1, "Failed : CDropItemSystem::Spawn...\n");
    return 0;
  }
  const SActorDropItemInit copy = init;
  if (item->Build(copy, crid) < 0) {
    delete item;
    return 0;
  }
  // Keyed by the id the item really received, since crid may be kNoCRID.
  m_Items[item->GetCRID()] = item;
  item->BroadcastInit();
  return 1;
}

void CDropItemSystem::Delete(std::map<CRID, CActorDropItem*>::iterator it) {
  CActorDropItem* item = it->second;
  m_Items.erase(it);
  delete item;
}

void CDropItemSystem::Destroy(CRID crid) {
  const auto found = m_Items.find(crid);
  if (found == m_Items.end()) return;
  Delete(found);
  // The id was passed by value, so it is still good here even if the caller took it from the entry
  // just erased.
  if (IsDropHost()) SendDestroyDropItem(static_cast<int32_t>(crid));
}

void CDropItemSystem::Update(float dt) {
  if (m_Items.empty()) {
    m_nCandidate = -1;
    return;
  }
  CLevelDesign* design = GetLevelDesign();
  if (design != nullptr && design->GetScriptValueA() != 0) {
    std::vector<CRID> due;
    for (auto& entry : m_Items) {
      CActorDropItem* item = entry.second;
      if (IsTaken(*item) || item->GetInit().m_pOwner == nullptr) continue;
      item->GetInit().m_fOwnerDelay -= dt;
      // The delay stays below zero afterwards, so an item that could not be taken, for instance
      // because the player was jumping, is tried again on the next update.
      if (item->GetInit().m_fOwnerDelay < 0.0f) due.push_back(entry.first);
    }
    // A pick-up may drop another item into the map: the ids are taken first.
    for (CRID crid : due) TryPickUp(crid, false);
  }
  m_fScanTimer -= dt;
  if (m_fScanTimer < 0.001f) {
    m_fScanTimer = g_GameSettings.f_AutoPickupCheckInterval;
    // The candidate lasts from one scan to the next; the scan sets it again through TryPickUp if a
    // weapon to swap is still the nearest item.
    m_nCandidate = -1;
    PickNearest(-1, false);
  }
  std::vector<CRID>& ids = m_UpdateIds;
  ids.clear();
  for (const auto& entry : m_Items) ids.push_back(entry.first);
  for (CRID crid : ids) {
    // Each id is looked up again, so an item that left the map earlier in this loop is skipped.
    if (CActorDropItem* item = Find(crid)) {
      item->UpdateTimers(dt);
      item->CActor::Update(dt);
    }
  }
  if (!IsDropHost()) return;
  for (const auto& entry : m_Items) {
    const CActorDropItem& item = *entry.second;
    // A respawning item stays in the map while taken, because UpdateTimers brings it back. For the
    // others m_fReSpawnTime serves as the vanish time: with 30, an item goes once it has been
    // available for more than 30 seconds.
    if (item.GetInit().m_bReSpawn) continue;
    const float vanish = item.GetInit().m_fReSpawnTime;
    const bool expired =
        item.GetState() == CActorDropItem::kStateAvailable && vanish > kNeverVanishes && item.GetStateTimer() > vanish;
    if (IsTaken(item) || expired) {
      Destroy(entry.first);
      // Destroy has erased the entry the loop stands on, so going on would use a dead iterator.
      // Other finished items wait for later updates.
      return;
    }
  }
}

int CDropItemSystem::TryPickUp(CRID crid, bool explicitly) {
  IPlayerControl* player = LocalPlayer();
  if (player == nullptr || player->IsJumping()) return 0;
  CActorDropItem* item = Find(crid);
  if (item == nullptr || !item->IsAvailable()) return 0;
  const int kind = player->GetPickUpKind(item);
  if (kind == IPlayerControl::kPickNone) return 0;
  const bool owned = item->GetInit().m_pOwner != nullptr;
  if (kind == IPlayerControl::kPickWeaponSwap && !explicitly) {
    if (!player->HoldsDrop(item->GetInit().m_nDropID)) m_nCandidate = item->GetInit().m_nDropID;
    // An owned item is used up even though it was only offered; left available, it would be tried
    // again on every update. The same holds below when its pick-up fails.
    if (owned && IsDropHost()) item->SetState(CActorDropItem::kStateTaken, false);
    return 0;
  }
  if (!IsDropHost()) {
    if (player->CanPickUp(item)) SendHostPickupItem(static_cast<int32_t>(crid));
    // Nothing has been picked up yet, so the result is 0 even when a request was sent; the item is
    // taken in ConfirmPickUp if the host agrees.
    return 0;
  }
  const int result = PerformPickUp(player, item, kind);
  if (result != 0 || owned) item->SetState(CActorDropItem::kStateTaken, false);
  return result;
}

int CDropItemSystem::PickNearest(int32_t dropType, bool explicitly) {
  const float reach = g_GameSettings.f_Default_PickupDist;
  CRID best = kNoCRID;
  // Distances are compared as squares, so the reach is squared as well. With a reach of 100, an
  // item 60 away in x and 80 in z gives 3600 + 6400 = 10000 and still counts, as the limit is
  // inclusive.
  float bestDistance = reach * reach;
  bool found = false;
  for (const auto& entry : m_Items) {
    const CActorDropItem& item = *entry.second;
    if (IsTaken(item) || item.GetInit().m_pOwner != nullptr) continue;
    if (dropType != -1 && item.GetDesc().m_nType != dropType) continue;
    const float* position = item.GetPositionRef();
    const float distance = GetLocalPlayerDistanceSq(position[0], position[2]);
    if (distance > reach * reach) continue;
    // The found flag lets the first item in even when it lies exactly at the limit, where the
    // smaller-than test alone would fail. On a tie the lower id stays, since the map runs in
    // ascending order.
    if (!found || distance < bestDistance) {
      best = entry.first;
      bestDistance = distance;
      found = true;
    }
  }
  return found ? TryPickUp(best, explicitly) : 0;
}

int CDropItemSystem::ConfirmPickUp(CRID crid) {
  IPlayerControl* player = LocalPlayer();
  CActorDropItem* item = Find(crid);
  if (player == nullptr || item == nullptr) return 0;
  // Availability is not tested again, because the host has already decided. The state is not
  // touched either; it follows with the host's state message.
  return PerformPickUp(player, item, player->GetPickUpKind(item));
}

void CDropItemSystem::ApplyState(CRID crid, int32_t state, float stateTimer, float appearTimer) {
  CActorDropItem* item = Find(crid);
  if (item == nullptr) return;
  item->SetState(state, true);
  // Has to follow SetState, which zeroes timers for some states: an item sent as waiting with 1.5
  // seconds already counted would otherwise start again from 0.
  item->SetTimers(stateTimer, appearTimer);
}

void CDropItemSystem::AnswerPickUpRequest(int32_t playerNetId, CRID crid) {
  if (!Exists(crid)) {
    SendDestroyDropItem(static_cast<int32_t>(crid));
    return;
  }
  if (!IsAvailable(crid)) return;
  SendPlayerPickupItem(playerNetId, static_cast<int32_t>(crid));
  // Once the item is taken IsAvailable turns false, so a second player's request for it gets no
  // grant.
  SetItemState(crid, CActorDropItem::kStateTaken);
}

bool CDropItemSystem::IsAvailable(CRID crid) const {
  const CActorDropItem* item = Find(crid);
  return item != nullptr && item->IsAvailable();
}

void CDropItemSystem::SetItemState(CRID crid, int32_t state) {
  if (CActorDropItem* item = Find(crid)) item->SetState(state, true);
}

bool CDropItemSystem::GetInit(int32_t dropId, SActorDropItemInit* init) const {
  for (const auto& entry : m_Items) {
    if (entry.second->GetInit().m_nDropID != dropId) continue;
    // A null init turns the call into a plain test for presence.
    if (init != nullptr) *init = entry.second->GetInit();
    return true;
  }
  return false;
}

void CDropItemSystem::BroadcastAllInits() {
  // A joining device needs the records before the states, since ApplyState ignores an id that it
  // has not built yet.
  for (auto& entry : m_Items) entry.second->BroadcastInit();
}

void CDropItemSystem::BroadcastAllStates() {
  for (auto& entry : m_Items) entry.second->BroadcastState();
}

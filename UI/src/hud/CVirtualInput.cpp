/*
 * Links touches to named keys through two pointers that must agree: a slot names its key and that
 * key names its slot. TouchBegan makes the pair, TouchMoved feeds points into the slot, and
 * ReleaseSlot turns the finished touch into flags on the key before freeing the slot. Update ages
 * those flags, so it has to run after the frame's touches and before the queries that read them. A
 * slot can be in use without a key, when its touch hit none or lost the one it had.
 */
#include "UI/src/hud/CVirtualInput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

float GameClock() { return GetGameTime(); }

}  // namespace

CVirtualInput::CVirtualInput(Clock clock)
    : CSingleton<CVirtualInput>(this), m_Clock(clock != nullptr ? clock : GameClock) {
  ResetAll();
}

CVirtualInput::~CVirtualInput() = default;

CVirtualInput::SVirtualKey* CVirtualInput::Key(uint32_t nameHash) {
  const auto found = m_Keys.find(nameHash);
  return found != m_Keys.end() ? found->second.get() : nullptr;
}

const CVirtualInput::SVirtualKey* CVirtualInput::FindKey(uint32_t nameHash) const {
  const auto found = m_Keys.find(nameHash);
  return found != m_Keys.end() ? found->second.get() : nullptr;
}

void CVirtualInput::AddKey(const char* name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (name == nullptr) return;
  const uint32_t hash = Engine::HashName(name);
  SVirtualKey* key = Key(hash);
  if (key == nullptr) {
    auto made = std::make_unique<SVirtualKey>();
    // Only the stored name is cut; the hash above covers the whole name, so lookups by full name
    // still match.
    made->m_sName.assign(name, std::min(std::strlen(name), kMaxNameLength));
    made->m_uNameHash = hash;
    // The order number is given once: adding an existing name again moves its rectangle but not
    // its rank among overlapping keys.
    made->m_uOrder = m_uNextOrder++;
    key = made.get();
    m_Keys[hash] = std::move(made);
  }
  key->m_nLeft = left;
  key->m_nTop = top;
  key->m_nRight = right;
  key->m_nBottom = bottom;
}

void CVirtualInput::DetachKey(SVirtualKey* key) {
  // A key taken over by a later touch must not stay named by the earlier
  // slot, so every slot is looked at, not only the key's own.
  for (STouchSlot& slot : m_Slots) {
    if (slot.m_pKey == key) slot.m_pKey = nullptr;
  }
  key->m_pTouch = nullptr;
}

void CVirtualInput::RemoveKey(const char* name) {
  if (name == nullptr) return;
  const auto found = m_Keys.find(Engine::HashName(name));
  if (found == m_Keys.end()) return;
  // Must come before the erase, which frees the key the slot still points to. The slot keeps its
  // touch id, so it stays taken until that touch ends.
  DetachKey(found->second.get());
  m_Keys.erase(found);
}

void CVirtualInput::RemoveAllKeys() {
  for (STouchSlot& slot : m_Slots) slot.m_pKey = nullptr;
  m_Keys.clear();
}

void CVirtualInput::SetKeyRect(uint32_t nameHash, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SVirtualKey* key = Key(nameHash);
  if (key == nullptr) return;
  key->m_nLeft = left;
  key->m_nTop = top;
  key->m_nRight = right;
  key->m_nBottom = bottom;
}

// Disabling does not let go of a touch already on the key. Its hold time merely stands still in
// Update and goes on from there once the key is enabled again.
void CVirtualInput::SetKeyEnabled(uint32_t nameHash, int on) {
  if (SVirtualKey* key = Key(nameHash)) key->m_bEnabled = on;
}

CVirtualInput::STouchSlot* CVirtualInput::SlotOf(int32_t touchId) {
  // -1 marks a free slot, so searching for it would return an unused one.
  if (touchId == -1) return nullptr;
  for (STouchSlot& slot : m_Slots) {
    if (slot.m_nTouchId == touchId) return &slot;
  }
  return nullptr;
}

void CVirtualInput::TouchBegan(int32_t x, int32_t y, int32_t touchId) {
  STouchSlot* slot = nullptr;
  for (STouchSlot& candidate : m_Slots) {
    if (candidate.m_nTouchId == -1) {
      slot = &candidate;
      break;
    }
  }
  // With all slots taken the touch is dropped, and its later moves and end find no slot.
  if (slot == nullptr) return;
  slot->m_nTouchId = touchId;
  slot->m_nStartX = slot->m_nCurrentX = slot->m_nPreviousX = x;
  slot->m_nStartY = slot->m_nCurrentY = slot->m_nPreviousY = y;
  slot->m_nMovesSinceBegan = slot->m_nMovesThisFrame = 0;
  slot->m_pKey = nullptr;

  SVirtualKey* chosen = nullptr;
  for (const auto& entry : m_Keys) {
    SVirtualKey* key = entry.second.get();
    if (!key->m_bEnabled) continue;
    // Edges do not count: with left 10 and right 20, x = 10 misses and x = 11 hits.
    if (!(key->m_nLeft < x && x < key->m_nRight && key->m_nTop < y && y < key->m_nBottom)) continue;
    // The map runs in hash order, so overlapping keys are decided by order number, not by position
    // in the loop.
    if (chosen == nullptr || key->m_uOrder > chosen->m_uOrder) chosen = key;
  }
  if (chosen == nullptr) return;
  // The earlier touch loses the key without a release being reported; its slot lives on keyless,
  // so its end no longer affects the key.
  if (chosen->m_pTouch != nullptr) DetachKey(chosen);
  slot->m_pKey = chosen;
  chosen->m_pTouch = slot;
  chosen->m_bPressed = chosen->m_bPressedMarker = 1;
  chosen->m_bReleased = chosen->m_bClicked = 0;
  chosen->m_fPressTime = m_Clock();
  chosen->m_fHoldTime = 0.0f;
}

void CVirtualInput::TouchMoved(int32_t x, int32_t y, int32_t touchId) {
  STouchSlot* slot = SlotOf(touchId);
  if (slot == nullptr) return;
  // Only the first move of a frame saves the previous point, so several moves add up: from 100 to
  // 104 and then 110 gives a movement of 10.
  if (slot->m_nMovesThisFrame == 0) {
    slot->m_nPreviousX = slot->m_nCurrentX;
    slot->m_nPreviousY = slot->m_nCurrentY;
  }
  ++slot->m_nMovesThisFrame;
  slot->m_nCurrentX = x;
  slot->m_nCurrentY = y;
  if (slot->m_pKey != nullptr) {
    // The first move after the touch began does not count as movement. If it is the only one that
    // frame, Update levels the previous point and GetTouchMove gives 0.
    slot->m_pKey->m_bMoved = slot->m_nMovesSinceBegan != 0 ? 1 : 0;
    ++slot->m_nMovesSinceBegan;
  }
}

void CVirtualInput::TouchEnded(int32_t, int32_t, int32_t touchId) {
  if (STouchSlot* slot = SlotOf(touchId)) ReleaseSlot(slot);
}

void CVirtualInput::ReleaseSlot(STouchSlot* slot) {
  if (SVirtualKey* key = slot->m_pKey) {
    const int32_t dx = slot->m_nCurrentX - slot->m_nStartX;
    const int32_t dy = slot->m_nCurrentY - slot->m_nStartY;
    const int32_t range = g_GameSettings.n_ClickPixelRage;
    key->m_bReleased = 1;
    // A click needs a press shorter than the click time and an offset within range on each axis
    // separately. With a range of 10, going from (100, 100) to (108, 95) passes with 8 and -5.
    key->m_bClicked = (m_Clock() - key->m_fPressTime < g_GameSettings.f_ClickT) && std::abs(dx) <= range &&
                              std::abs(dy) <= range
                          ? 1
                          : 0;
    key->m_bPressed = 0;
    // Keeps the release and click flags through the next Update, which would otherwise clear them
    // before being read.
    key->m_bReleasedMarker = 1;
    key->m_nLastDragX = dx;
    key->m_nLastDragY = dy;
    key->m_pTouch = nullptr;
  }
  // Wipes the start and current points, so the drag has to be copied to the key first.
  FreeSlot(slot);
}

void CVirtualInput::FreeSlot(STouchSlot* slot) { *slot = STouchSlot(); }

void CVirtualInput::Update(float step) {
  for (const auto& entry : m_Keys) {
    SVirtualKey* key = entry.second.get();
    STouchSlot* slot = key->m_pTouch;
    if (slot != nullptr) {
      slot->m_nMovesThisFrame = 0;
      // No counted move since the last Update: levelling the points stops an old movement from
      // being reported again for a resting finger.
      if (!key->m_bMoved) {
        slot->m_nPreviousX = slot->m_nCurrentX;
        slot->m_nPreviousY = slot->m_nCurrentY;
      }
    }
    key->m_bHeld = 0;
    if (!key->m_bEnabled) {
      key->m_bPressed = key->m_bReleased = key->m_bClicked = 0;
      continue;
    }
    // The first Update after an event finds the marker set and keeps the flag; clearing the marker
    // below lets the second Update drop it.
    if (!key->m_bReleasedMarker) key->m_bReleased = key->m_bClicked = 0;
    if (!key->m_bPressedMarker) key->m_bPressed = 0;
    key->m_bPressedMarker = key->m_bReleasedMarker = key->m_bMoved = 0;
    if (slot != nullptr) {
      key->m_fHoldTime += step;
      // Strictly greater: with a hold time of 0.5 and steps of 0.25, the key is held from the
      // third update (0.75), not the second.
      key->m_bHeld = key->m_fHoldTime > g_GameSettings.f_HoldT ? 1 : 0;
    }
  }
}

// Unlike ReleaseAll, this reports no release. Keys keep their rectangles and order but must be
// enabled again, and a finger still down is ignored until it touches anew.
void CVirtualInput::ResetAll() {
  for (const auto& entry : m_Keys) {
    SVirtualKey* key = entry.second.get();
    key->m_pTouch = nullptr;
    key->m_fHoldTime = 0.0f;
    key->m_bHeld = key->m_bPressed = key->m_bReleased = key->m_bClicked = 0;
    key->m_bEnabled = key->m_bMoved = key->m_bPressedMarker = key->m_bReleasedMarker = 0;
    key->m_nLastDragX = key->m_nLastDragY = 0;
    key->m_fPressTime = -1.0f;
  }
  for (STouchSlot& slot : m_Slots) FreeSlot(&slot);
}

void CVirtualInput::ReleaseAll() {
  for (const auto& entry : m_Keys) {
    SVirtualKey* key = entry.second.get();
    // Every key a touch holds, also one between its press frame and the hold
    // time, which is neither pressed nor held then.
    if (key->m_pTouch != nullptr) ReleaseSlot(key->m_pTouch);
  }
}

int CVirtualInput::IsPressed(uint32_t nameHash) const {
  const SVirtualKey* key = FindKey(nameHash);
  return key != nullptr ? key->m_bPressed : 0;
}

int CVirtualInput::IsHeld(uint32_t nameHash) const {
  const SVirtualKey* key = FindKey(nameHash);
  return key != nullptr ? key->m_bHeld : 0;
}

int CVirtualInput::IsReleased(uint32_t nameHash) const {
  const SVirtualKey* key = FindKey(nameHash);
  return key != nullptr ? key->m_bReleased : 0;
}

int CVirtualInput::IsClicked(uint32_t nameHash) const {
  const SVirtualKey* key = FindKey(nameHash);
  return key != nullptr ? key->m_bClicked : 0;
}

void CVirtualInput::GetTouchPosition(uint32_t nameHash, int32_t* x, int32_t* y) const {
  const SVirtualKey* key = FindKey(nameHash);
  const STouchSlot* slot = key != nullptr ? key->m_pTouch : nullptr;
  *x = slot != nullptr ? slot->m_nCurrentX : 0;
  *y = slot != nullptr ? slot->m_nCurrentY : 0;
}

void CVirtualInput::GetTouchMove(uint32_t nameHash, int32_t* x, int32_t* y) const {
  const SVirtualKey* key = FindKey(nameHash);
  const STouchSlot* slot = key != nullptr ? key->m_pTouch : nullptr;
  *x = slot != nullptr ? slot->m_nCurrentX - slot->m_nPreviousX : 0;
  *y = slot != nullptr ? slot->m_nCurrentY - slot->m_nPreviousY : 0;
}

void CVirtualInput::GetTouchDrag(uint32_t nameHash, int32_t* x, int32_t* y) const {
  *x = *y = 0;
  const SVirtualKey* key = FindKey(nameHash);
  if (key == nullptr) return;
  // A live touch wins over the stored drag, which stays readable after release until the next
  // release or ResetAll overwrites it.
  if (const STouchSlot* slot = key->m_pTouch) {
    *x = slot->m_nCurrentX - slot->m_nStartX;
    *y = slot->m_nCurrentY - slot->m_nStartY;
  } else {
    *x = key->m_nLastDragX;
    *y = key->m_nLastDragY;
  }
}

void CVirtualInput::DrawDebug(uint32_t solutionHash, uint32_t passGroupHash) const {
  CGameSystem* system = ActiveGameSystem();
  if (system == nullptr || !system->GetDebugMode()) return;
  static const float kYellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
  // Frames are drawn in hash order, so the one on top is not necessarily the key that would take a
  // touch.
  for (const auto& entry : m_Keys) {
    const SVirtualKey* key = entry.second.get();
    if (!key->m_bEnabled) continue;
    DrawScreenFrame(key->m_nLeft, key->m_nTop, key->m_nRight, key->m_nBottom, kYellow, solutionHash, passGroupHash);
  }
}

#pragma once
// Raw touches turned into the state of named on-screen keys. HUD elements
// register rectangles (HUD points) under their layout controls' names; the
// game system feeds every touch began, moved and ended into it and updates it
// once per frame before the current state; elements then read per-key flags:
// pressed this frame, held, released this frame, clicked, and the touch's
// position and movement.
//
// Of the enabled keys whose rectangle strictly contains a new touch, the key
// added last takes it. Edge flags (pressed, released, clicked) are kept by a
// marker through the first update after the event, so each is seen for
// exactly one frame. A new key is disabled until its element enables it.
//
// One instance at a time (CSingleton); main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "GameSystem/src/system/CSingleton.h"

class CVirtualInput : public CSingleton<CVirtualInput> {
 public:
  static constexpr int kTouchSlotCount = 16;
  static constexpr size_t kMaxNameLength = 259;

  struct STouchSlot;

  struct SVirtualKey {
    STouchSlot* m_pTouch = nullptr;
    std::string m_sName;
    uint32_t m_uNameHash = 0;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nRight = 0;
    int32_t m_nBottom = 0;
    uint32_t m_uOrder = 0;
    float m_fHoldTime = 0.0f;
    int32_t m_bHeld = 0;
    int32_t m_bPressed = 0;
    int32_t m_bPressedMarker = 0;
    int32_t m_bReleased = 0;
    int32_t m_bReleasedMarker = 0;
    float m_fPressTime = -1.0f;
    int32_t m_bClicked = 0;
    int32_t m_bEnabled = 0;
    int32_t m_bMoved = 0;
    int32_t m_nLastDragX = 0;
    int32_t m_nLastDragY = 0;
  };

  struct STouchSlot {
    SVirtualKey* m_pKey = nullptr;
    int32_t m_nStartX = -1;
    int32_t m_nStartY = -1;
    int32_t m_nCurrentX = -1;
    int32_t m_nCurrentY = -1;
    int32_t m_nPreviousX = -1;
    int32_t m_nPreviousY = -1;
    int32_t m_nTouchId = -1;
    int32_t m_nMovesSinceBegan = 0;
    int32_t m_nMovesThisFrame = 0;
  };

  // The game clock the press times are taken from (seconds).
  using Clock = float (*)();

  // The clock defaults to the game system's.
  explicit CVirtualInput(Clock clock = nullptr);
  ~CVirtualInput() override;

  // A null name does nothing; an existing key only gets the rectangle;
  // otherwise a new, disabled key with the next order number.
  void AddKey(const char* name, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Every touch slot naming the key lets go of it first.
  void RemoveKey(const char* name);
  void RemoveAllKeys();
  // Nothing for a hash without a key.
  void SetKeyRect(uint32_t nameHash, int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetKeyEnabled(uint32_t nameHash, int on);

  // Points already in HUD coordinates.
  void TouchBegan(int32_t x, int32_t y, int32_t touchId);
  void TouchMoved(int32_t x, int32_t y, int32_t touchId);
  // The end point is not used: the last moved point counts.
  void TouchEnded(int32_t x, int32_t y, int32_t touchId);

  void Update(float step);
  // The clock's time now: the time the keys' presses are measured in.
  float GetTime() const { return m_Clock(); }
  // Every key's state cleared (and disabled), every slot freed.
  void ResetAll();
  // Releases the touch of every pressed or held key as if it had ended.
  void ReleaseAll();

  // 0 or (0, 0) for a hash without a key.
  int IsPressed(uint32_t nameHash) const;
  int IsHeld(uint32_t nameHash) const;
  int IsReleased(uint32_t nameHash) const;
  int IsClicked(uint32_t nameHash) const;
  // The holding touch's current point; (0, 0) when not held.
  void GetTouchPosition(uint32_t nameHash, int32_t* x, int32_t* y) const;
  // This frame's movement of the holding touch; (0, 0) when not held.
  void GetTouchMove(uint32_t nameHash, int32_t* x, int32_t* y) const;
  // Movement since the touch began; when not held, the drag kept at release.
  void GetTouchDrag(uint32_t nameHash, int32_t* x, int32_t* y) const;

  // Outlines of the enabled keys in yellow, while the game's debug switch is
  // on.
  void DrawDebug(uint32_t solutionHash, uint32_t passGroupHash) const;

  const SVirtualKey* FindKey(uint32_t nameHash) const;
  size_t GetKeyCount() const { return m_Keys.size(); }
  const STouchSlot& GetSlot(int index) const { return m_Slots[index]; }

 private:
  SVirtualKey* Key(uint32_t nameHash);
  STouchSlot* SlotOf(int32_t touchId);
  void ReleaseSlot(STouchSlot* slot);
  static void FreeSlot(STouchSlot* slot);
  // Every slot naming the key lets go of it.
  void DetachKey(SVirtualKey* key);

  Clock m_Clock;
  std::map<uint32_t, std::unique_ptr<SVirtualKey>> m_Keys;
  STouchSlot m_Slots[kTouchSlotCount];
  uint32_t m_uNextOrder = 0;
};

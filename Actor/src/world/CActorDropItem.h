#pragma once
// An item lying in the battle world for players to pick up (type 255): a
// weapon dropped by a player, a killed monster's drop or a pick-up the level
// script planted. Its states: 0 none (on other devices until the host's
// state arrives), 1 waiting (hidden until its appear delay, or its wave, has
// come), 2 available (shown; a wave-bound item is announced), 3 taken
// (hidden), 4 available again after the respawn delay. Only the host changes
// the state on its own, and broadcasts every change; other devices follow
// the host's messages. Owned by CDropItemSystem. Main thread only.
#include <cstdint>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"

class CActorDropItem : public CActor {
 public:
  enum EState { kStateNone = 0, kStateWaiting = 1, kStateAvailable = 2, kStateTaken = 3, kStateAvailableAgain = 4 };
  // The announcement of a wave-bound item: a format with the item's name.
  static constexpr int kTextAppeared = 10007;

  CActorDropItem() = default;
  ~CActorDropItem() override;

  // Timers, state, init record and row reset; the loaded actor stays.
  void Release() override;
  uint8_t GetType() override { return GAMEOBJ_TYPE_OTHER; }
  using CActor::Build;
  // Registered under the id (a generated host id for kNoCRID), then the
  // record, the row and its actor file, the placement, and the waiting
  // state: 0; 0x80004005 when the id, row or actor cannot be had.
  int32_t Build(const SActorDropItemInit& init, CRID crid);
  // Nothing unless forced or on the host; then the state with its
  // visibility and timers (see the class comment), and on the host the
  // broadcast.
  void SetState(int32_t state, bool forced);
  // The per-item timers: the appear delay, the vanish time, the respawn.
  void UpdateTimers(float dt);
  // On the host with a local player: game message 104 (id and record),
  // resp. 105 (id, state, both timers), to every device.
  void BroadcastInit();
  void BroadcastState();

  int32_t GetState() const { return m_nState; }
  float GetStateTimer() const { return m_fStateTimer; }
  float GetAppearTimer() const { return m_fAppearTimer; }
  void SetTimers(float stateTimer, float appearTimer) {
    m_fStateTimer = stateTimer;
    m_fAppearTimer = appearTimer;
  }
  const SActorDropItemInit& GetInit() const { return m_Init; }
  SActorDropItemInit& GetInit() { return m_Init; }
  const SDropItemDesc& GetDesc() const { return m_Desc; }
  // States 2 and 4.
  bool IsAvailable() const { return m_nState == kStateAvailable || m_nState == kStateAvailableAgain; }

 private:
  void Show(bool shown);
  void Announce();

  float m_fStateTimer = 0.0f;
  float m_fAppearTimer = 0.0f;
  SActorDropItemInit m_Init;
  int32_t m_nState = kStateNone;
  SDropItemDesc m_Desc;
};

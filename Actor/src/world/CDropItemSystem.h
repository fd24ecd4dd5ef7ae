#pragma once
// The battle's dropped items by runtime id (owned): it spawns and destroys
// them, runs their timers, scans around the local player for automatic
// pick-ups and keeps the candidate weapon the pick-weapon button offers.
// The host is the authority: only the host changes states, destroys expired
// items and grants pick-ups; another device asks the host (game message 301)
// and follows its messages (DropItemMessages.h). One system lives from
// battle entry to battle exit (GetSingleton is null outside); it is the
// battle state's drops subsystem. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "Actor/src/world/CActorDropItem.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CDropItemSystem : public CSingleton<CDropItemSystem>, public IBattleSubsystem {
 public:
  CDropItemSystem();
  // Deletes what it still holds.
  ~CDropItemSystem() override;

  // Once per battle: the map forgotten (nothing deleted), the scan timer
  // set, initialised.
  void Init();
  // Every item deleted; not initialised.
  void DestroyAll();
  // An item built from a copy of the record under the id (a generated host
  // id for kNoCRID), replacing an item of that id, and announced: 1; 0 for
  // a negative drop id or a build that fails.
  int Spawn(const SActorDropItemInit& init, CRID crid);
  // The item goes; the host announces it (106). Nothing for an unknown id.
  void Destroy(CRID crid);
  // The owned items' automatic pick-ups, the scan, every item's frame and,
  // on the host, at most one expired item destroyed. The game-mode rules
  // call it in their playing state; a battle without rules calls it every
  // frame.
  void Update(float dt) override;
  // The local player takes the item, or on another device asks the host;
  // a weapon swap not asked for explicitly becomes the candidate instead.
  // Non-zero when something was picked up here.
  int TryPickUp(CRID crid, bool explicitly);
  // TryPickUp of the nearest item (horizontally, within
  // "f_Default_PickupDist") that is not taken, has no owner and has the drop
  // type (any for -1); 0 when there is none.
  int PickNearest(int32_t dropType, bool explicitly);
  // The host granted the pick-up (203): the local player takes the item by
  // its kind. 0 for an unknown id or kind 0.
  int ConfirmPickUp(CRID crid);
  // The host's state (105), forced, with its timers.
  void ApplyState(CRID crid, int32_t state, float stateTimer, float appearTimer);
  // The host's answer to a player's 301: 203 to the player and the item
  // taken when it is available; 106 to every device when it is gone.
  void AnswerPickUpRequest(int32_t playerNetId, CRID crid);

  bool IsAvailable(CRID crid) const;
  bool Exists(CRID crid) const { return Find(crid) != nullptr; }
  void SetItemState(CRID crid, int32_t state);
  // The record of the first item (by id) with the drop id; false when none.
  bool GetInit(int32_t dropId, SActorDropItemInit* init) const;
  // For players joining a running match (host only).
  void BroadcastAllInits();
  void BroadcastAllStates();
  int32_t GetCandidate() const { return m_nCandidate; }
  CActorDropItem* Find(CRID crid) const;
  const std::map<CRID, CActorDropItem*>& GetItems() const { return m_Items; }
  int IsInitialised() const { return m_bInitialised; }

  // IBattleSubsystem.
  int32_t Initialise() override {
    Init();
    return 0;
  }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyAll(); }

 private:
  void Delete(std::map<CRID, CActorDropItem*>::iterator it);

  int32_t m_bInitialised = 0;
  std::map<CRID, CActorDropItem*> m_Items;
  float m_fScanTimer = 0.0f;
  int32_t m_nCandidate = -1;
  // The ids an update steps, kept from frame to frame.
  std::vector<CRID> m_UpdateIds;
};

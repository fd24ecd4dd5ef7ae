#pragma once
// The battle's monster factory and registry: it makes every monster (level
// scripts, generators, summoned units, the debug console, another device's
// create message), keeps them by runtime id, steps them every frame in
// ascending id order and forgets them when the dead-object list releases
// them. Monsters are made through the monster factory seam and held as
// living objects.
//
// A monster runs on one device, its AI owner (the session id in its init
// record; the host for level monsters). Every other device holds a mirror
// driven by the AI messages 501 to 508, which arrive through OnAIMessage
// with the sender the message header names. A message must come from the
// device that controls the monster it names (for 501 the record's AI
// owner; for 505 any device, the monster being simulated here) and carry
// values in range; anything else is logged and dropped. Script commands
// (502) have no sender in the game and are always dropped.
//
// One manager lives from battle entry to battle exit (GetSingleton is null
// outside); it is the battle state's AI subsystem. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "Actor/src/object/CRID.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "ai/monster/IMonsterSpawner.h"

class CLivingObj;
class CMonster;
class CZombieGenerator;
class IMonsterFactory;
struct SDesignWaypoint;
struct SMonsterInit;

class CAIManager : public CSingleton<CAIManager>, public IBattleSubsystem, public IMonsterSpawner {
 public:
  // Results of OnAIMessage.
  enum EMessageResult {
    kMessageApplied = 1,
    kMessageRefused = 0,  // malformed, out of range, wrong sender or target
  };

  explicit CAIManager(IMonsterFactory* factory);
  ~CAIManager() override;

  // Builds the monster through the factory and keeps it under its runtime
  // id with the team (0..3, else 0). Null, nothing kept and the failure
  // logged, when the build fails. Unless it came from the network, the new
  // monster is announced to the other devices (501).
  CLivingObj* NewMonster(const SMonsterInit& init, bool fromNetwork, CRID crid, int team);
  // A record at the place with the description's hit points (100 without
  // a row) for the compound id (description id × 10 + sub-level), then
  // NewMonster. Null for a negative compound id.
  CLivingObj* CreateMonster(const float* position, float yaw, int32_t compoundId, uint32_t aiOwner, int team,
                            int32_t ownerPlayer);
  // Only on the host unless skipHostCheck. The waypoint's place (none: the
  // origin), the yaw of its second argument in degrees when that is 0 or
  // more, else a random yaw in [0, 2π); this device is the AI owner.
  CLivingObj* CreateMonsterAtWaypoint(const SDesignWaypoint* waypoint, int32_t compoundId, bool skipHostCheck, int team,
                                      int32_t ownerPlayer);

  CLivingObj* GetMonster(int32_t runtimeId) const;
  int GetCount() const { return static_cast<int>(m_Monsters.size()); }
  // Every kept monster in ascending id order.
  void GetMonsters(std::vector<CLivingObj*>* list) const;
  // The compound monster id and owner player id of a kept monster; -1 for
  // anything else.
  int32_t GetMonsterId(const CLivingObj* monster) const;
  int32_t GetOwnerPlayer(const CLivingObj* monster) const;
  // The monster runs on another device.
  bool IsMirror(const CLivingObj* monster) const;

  // Unless skip, each monster in id order: move step, the life-state step
  // (a mirror's remote frame), the post step, the logic frame (a mirror's
  // through the factory). A monster found dead tells its generator.
  void Update(float dt, bool skip);
  // Every living monster, then every living AI player, dies at once.
  void KillAllMonsters();
  // Living monsters of the type and owner, other than spare, die (not at
  // once); with reset each one's brain is reset.
  void SuicideOwnedMonsters(int type, int32_t ownerPlayer, int32_t spare, bool reset);
  // Any kept monster of the type and owner, dead or alive.
  bool HasOwnedMonster(int type, int32_t ownerPlayer) const;

  // The generator that spawned a kept monster; it hears of the monster's
  // death once (OnMonsterDied, or the update that finds it dead).
  void SetGenerator(const CLivingObj* monster, CZombieGenerator* generator);
  CZombieGenerator* GetGenerator(const CLivingObj* monster) const;
  void ForgetGenerator(const CZombieGenerator* generator);
  // The monster's death: its generator is told and forgotten.
  void OnMonsterDied(const CLivingObj* monster);
  // IMonsterSpawner: the monsters the factory makes report here.
  void OnSpawnedMonsterDied(CMonster* monster) override;

  // The dead-object list released the monster (it deletes it): 0 when it
  // was kept (its entry goes), 1 otherwise.
  int RemoveMonster(const CLivingObj* monster);
  // Every monster released and deleted; the registry empty.
  void DestroyAllMonsters();
  // The registry emptied without deleting anything.
  void ClearRegistry() { m_Monsters.clear(); }
  void StopAllWeaponEffects();

  // An AI message (501 to 508) from the sender's net id.
  int OnAIMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);

  // IBattleSubsystem: a fresh registry; the frame; nothing drawn; every
  // monster destroyed.
  int32_t Initialise() override;
  void Update(float dt) override { Update(dt, false); }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyAllMonsters(); }

 private:
  struct SEntry {
    CLivingObj* m_pMonster = nullptr;
    uint32_t m_uAIOwner = 0;
    int32_t m_nMonsterId = -1;
    int32_t m_nOwnerPlayer = -1;
    CZombieGenerator* m_pGenerator = nullptr;
  };

  SEntry* FindEntry(const CLivingObj* monster);
  const SEntry* FindEntry(const CLivingObj* monster) const;
  bool IsMirror(const SEntry& entry) const;
  // The session id of the device that now runs the monster's brain.
  uint32_t GetController(const SEntry& entry) const;
  // The kept monster of the id when the sender controls it and this device
  // holds a mirror; null (logged) otherwise.
  SEntry* FindMirrorFrom(int32_t senderNetId, int32_t runtimeId, const char* message);
  void TellGenerator(SEntry* entry);

  int OnCreateMonster(int32_t senderNetId, const uint8_t* body, uint32_t size);
  // A message for a mirror (503, 504, 506 to 508): read whole into a T
  // (which names the monster in m_nRuntimeId), the sender checked, then
  // applied to the entry.
  template <class T, class Read, class Apply>
  int OnMirrorMessage(int32_t senderNetId, const uint8_t* body, uint32_t size, const char* name, const Read& read,
                      const Apply& apply);

  IMonsterFactory* m_pFactory;
  std::map<int32_t, SEntry> m_Monsters;
  std::vector<int32_t> m_Ids;
};

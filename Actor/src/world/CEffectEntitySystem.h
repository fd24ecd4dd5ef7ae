#pragma once
// The battle's pooled world effects: bullet marks, blood, blast flashes,
// bullet-time tracers and explosions. Each of the 24 effect types has a pool
// of actors loaded from its actor file when the battle's scene has loaded
// (Init); playing an effect takes an idle entity of its pool or, when all
// are busy, restarts the one started longest ago. Nothing is made or loaded
// while the battle runs, so at most a pool's size of one type shows at a
// time.
//
// Pool sizes come from the "EffectEntitySystem" section of "Game.xml";
// types 0 to 3 are test markers of 16 each that only animate in debug mode.
// One system lives from battle entry to battle exit (GetSingleton is null
// outside); it is the battle state's world-effects subsystem. Main thread
// only.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CActorEffectEntity;

class CEffectEntitySystem : public CSingleton<CEffectEntitySystem>, public IBattleSubsystem {
 public:
  static constexpr int kTypeCount = 24;
  static constexpr int kFileNameSize = 260;
  // Effect types named elsewhere.
  enum {
    kEffectBulletTimeLine = 11,
    kEffectBulletTimeScrew = 12,
    kEffectTracer = 15,
    kEffectGrenadeBlast = 16,
    kEffectAlarmBombBlast = 17,
    kEffectBlastGroundMark = 18,
    kEffectKineticStrike = 23,
  };

  struct SEntry {
    int32_t m_nPoolSize = 0;
    char m_szActorFile[kFileNameSize] = {};
  };

  CEffectEntitySystem();
  // Frees the table and the pools' lists (Clear deletes the entities).
  ~CEffectEntitySystem() override;

  // The type table from the settings, then every type's pool filled with
  // its size of loaded entities (the pools are not emptied first).
  void Init();
  // Deletes every entity and empties the pools and the table.
  void Clear();
  // 1 when an effect of the type started at the point along the direction
  // (type 23 always faces +z); 0 for a type outside 0..23 or an empty pool.
  int Spawn(int type, float x, float y, float z, float dx, float dy, float dz);
  // Stops every playing entity of the type.
  void StopAll(int type);
  // Pools 0 to 3 only in debug mode, then pools 4 to 23.
  void Step(float dt);

  // The type's actor file, null without an entry.
  const char* GetActorFile(int type) const;
  const std::vector<CActorEffectEntity*>& GetPool(int type) const;

  // IBattleSubsystem: Init waits for the scene, Release is Clear.
  int32_t Initialise() override { return 0; }
  void Update(float dt) override { Step(dt); }
  void DrawOverlay(float, int) override {}
  void Release() override { Clear(); }

 private:
  std::vector<CActorEffectEntity*> m_Pools[kTypeCount];
  std::map<int32_t, SEntry> m_Types;
};

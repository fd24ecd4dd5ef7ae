#pragma once
// What spawned a monster (a zombie generator) as the monster reaches it: it
// hears once when its monster dies. Main thread only.
class CMonster;

class IMonsterSpawner {
 public:
  virtual ~IMonsterSpawner() = default;
  virtual void OnSpawnedMonsterDied(CMonster* monster) = 0;
};

#pragma once
// The parts of the battle a fighter reaches that are built elsewhere; each
// stays null until whoever builds it installs it, and the fighter does
// without (Build needs the battle). Not owned. Main thread only.
class IBattleServices;
class IPlayerBattle;
class IPlayerCamera;
class IPlayerInteractPoints;
class IRevivePoints;
class IPlayerLifeServices;

struct SPlayerNeighbours {
  IPlayerBattle* battle = nullptr;
  IPlayerCamera* camera = nullptr;
  IPlayerInteractPoints* points = nullptr;
  IBattleServices* services = nullptr;
  IRevivePoints* revivePoints = nullptr;
  IPlayerLifeServices* life = nullptr;
};

extern SPlayerNeighbours g_PlayerNeighbours;

#pragma once
// The parts of the game the game system, the option record and the sound
// functions call that live elsewhere: the shell's platform bridge and the
// subsystems still to be built. Each is installed by whoever builds it (the
// shell installs the platform bridge) and stays null until then; every user
// checks for null and does without. Not owned. Main thread only.
class IBattleNeighbours;
class IBattleWorld;
class IDefaultKeyMap;
class IGamePlatformBridge;
class IGameReporting;
class IGameServerRequests;
class IGameUIBridge;
class IGunMeasures;
class IHudInput;
class IKillProgress;
class IPlayerPreview;
class IPlayerRecordStore;
class IRecordBattle;
class IRoomServices;

struct SGameNeighbours {
  IGamePlatformBridge* platform = nullptr;
  IDefaultKeyMap* defaultKeyMap = nullptr;
  IPlayerRecordStore* playerRecords = nullptr;
  IBattleNeighbours* battle = nullptr;
  IBattleWorld* battleWorld = nullptr;
  IGameUIBridge* ui = nullptr;
  IHudInput* hud = nullptr;
  IRoomServices* room = nullptr;
  IPlayerPreview* preview = nullptr;
  IKillProgress* killProgress = nullptr;
  IGameServerRequests* serverRequests = nullptr;
  IGameReporting* reporting = nullptr;
  IRecordBattle* recordBattle = nullptr;
  IGunMeasures* gunMeasures = nullptr;
};

extern SGameNeighbours g_GameNeighbours;

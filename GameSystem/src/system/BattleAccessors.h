#pragma once
// How every part of the game reaches the game system, the battle state, the
// rules, the current camera and scene, the game modes, the server clock and
// the room seat without pointers of its own. Each is a short chain tested
// for null at every link: when a link is absent the function gives the
// absent value named (null, false, -1) and never fails. Main thread only.
#include <cstdint>
#include <vector>

namespace Engine {
class CCamera3D;
class CSceneManager;
}  // namespace Engine
class CGameState;
class CLevelDesign;
class IPlayerPreview;

// The battle state the game system keeps; null in the lobby.
CGameState* GetBattleState();
bool IsInBattle();
// The 3D player preview; null when none is installed.
IPlayerPreview* GetUI3DPlayerState();
CLevelDesign* GetLevelDesign();
// The current state's camera; its scene manager; that manager's camera.
Engine::CCamera3D* GetCurrentCamera();
Engine::CSceneManager* GetCurrentSceneManager();
Engine::CCamera3D* GetSceneCamera();

// The system clock plus the server's offset (0 before the first
// SetServerTime), in seconds.
int64_t GetServerTime();
// Keeps server seconds − the system clock.
void SetServerTime(int64_t serverSeconds);
// The system clock's seconds that the two above read; null restores
// time(). Tests move it with their frames so that server seconds follow.
using ServerWallClock = int64_t (*)();
void SetServerWallClock(ServerWallClock clock);
// This device decides for the battle: it hosts the room, or there is no
// room (an offline battle hosts itself).
bool IsBattleHost();
// The sender is the room's host; never without a room or for sender -1.
bool IsFromRoomHost(int32_t senderNetId);
// The runtime-id area of this device's room seat (3 + seat 0..11); -1
// without a room or seat.
int GetLocalSeatArea();

// Rules and modes.
bool IsCompetitionType(int rulesType);
bool IsTrainingRules();
// Rules exist and are not in state 3 (playing).
bool IsRulesNotPlaying();
// A battle runs, its rules are playing, the game is not paused and no
// screen that takes the input is open.
bool IsBattleInputEnabled();
bool IsLevelTargetMonster(int32_t monsterId);
// The net id of a monster, drawn uniformly, whose id is the level's target
// monster; -1 when none.
int32_t PickRandomTargetMonster();
// The level's game mode is 301 or 302.
bool IsRealTimeLevel(int levelId);
// The real-time session is logged in and no battle runs, or the battle is a
// real-time one.
bool IsRealTimeNetGameRunning();
// The mode's switch in "Game.xml"; any other id is closed.
bool IsMPCompetitionModeOpen(int modeId);
// The rules ids offered under a game mode, in order; empty for others.
void GetCompetitionModeList(int gameMode, std::vector<int>* list);

// The game's uniform draw from low..high (a draw above high gives low):
// low + ⌊(high − low + 1) × r × (2^31 + 1) / 2^62⌋ with r from the engine's
// random source, in 64-bit arithmetic.
int PickUniformIndex(int low, int high);

int64_t DaysToSeconds(int days);
// The integer after the first "." of the bundle's short version; 0 without.
int GetAppMinorVersion();
// 1 below 10, 2 below 20, 3 below 30, 4 below 40, else 5.
int LevelBracket(int level);
// 10, 20, 30, 40 for the same brackets, else 50.
int LevelBracketCap(int level);

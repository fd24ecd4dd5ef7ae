/*
 * Answers short questions about the running battle, the room, the rules and the server clock by
 * following pointers from the active game system or from g_GameNeighbours at the moment of the
 * call. Battle state, rules type and room are looked up afresh each time, so a hook installed or
 * removed between two calls is seen by the next one. What persists here is the server clock (an
 * offset plus an optional clock function), which GetServerTime, SetServerTime and
 * SetServerWallClock share, and a scratch list for the monster draw. The rest is tables and plain
 * arithmetic.
 */
#include "GameSystem/src/system/BattleAccessors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

constexpr int kRulesPlaying = 3;
int64_t g_nServerTimeOffset = 0;
ServerWallClock g_pServerWallClock = nullptr;

int64_t WallSeconds() {
  return g_pServerWallClock != nullptr ? g_pServerWallClock() : static_cast<int64_t>(std::time(nullptr));
}

IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }

// -1 stands for no battle hook, so callers test for a value of at least 0 before they trust the
// type or call Battle() again.
int RulesType() { return Battle() != nullptr ? Battle()->GetRulesType() : -1; }

CGameStateBase* CurrentState() {
  CGameStateManager* states = ActiveGameSystem()->GetStateManager();
  return states != nullptr ? states->GetCurrentState() : nullptr;
}

// Ties a mode id to a member of SGameSettings. The member pointer is applied to g_GameSettings at
// lookup, so a setting changed at run time counts from the next query.
struct SModeSwitch {
  int mode;
  int32_t SGameSettings::*flag;
};
const SModeSwitch kModeSwitches[] = {
    {100, &SGameSettings::b_MP_CompetitionMode_DM_Open},
    {101, &SGameSettings::b_MP_CompetitionMode_TDM_Open},
    {102, &SGameSettings::b_MP_CompetitionMode_Conquer_Open},
    {103, &SGameSettings::b_MP_CompetitionMode_CTF_Open},
    {104, &SGameSettings::b_MP_CompetitionMode_DE_Open},
    {105, &SGameSettings::b_MP_CompetitionMode_VIP_Open},
    {106, &SGameSettings::b_MP_CompetitionMode_Infect_Open},
    {107, &SGameSettings::b_MP_CompetitionMode_Protect_Open},
    {108, &SGameSettings::b_MP_CompetitionMode_TeamKill_Open},
    {201, &SGameSettings::b_MP_CompetitionMode_Survive_Open},
    {202, &SGameSettings::b_MP_CompetitionMode_Kill_Open},
    {203, &SGameSettings::b_MP_CompetitionMode_Boss_Open},
    {204, &SGameSettings::b_MP_CompetitionMode_Escape_Open},
    {205, &SGameSettings::b_MP_CompetitionMode_Defense_Open},
    {209, &SGameSettings::b_MP_CompetitionMode_PassWave_Open},
    {212, &SGameSettings::b_MP_CompetitionMode_KillTarget_Open},
};

}  // namespace

// The cast gives null both for no state and for a state of another class, which is why IsInBattle
// needs no further test.
CGameState* GetBattleState() { return dynamic_cast<CGameState*>(ActiveGameSystem()->GetBattleState()); }

bool IsInBattle() { return GetBattleState() != nullptr; }

IPlayerPreview* GetUI3DPlayerState() { return g_GameNeighbours.preview; }

CLevelDesign* GetLevelDesign() {
  CGameState* state = GetBattleState();
  return state != nullptr ? state->GetLevelDesign() : nullptr;
}

Engine::CCamera3D* GetCurrentCamera() {
  CGameStateBase* state = CurrentState();
  return state != nullptr ? state->GetCamera() : nullptr;
}

// Starts from the state that is current, not from GetBattleState: while another kind of state is
// current the cast fails and the result is null, even if a battle state is still kept.
Engine::CSceneManager* GetCurrentSceneManager() {
  auto* state = dynamic_cast<CGameState*>(CurrentState());
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CSceneSystem* scenes = engine != nullptr ? engine->GetSceneSystem() : nullptr;
  if (state == nullptr || scenes == nullptr) return nullptr;
  return scenes->GetSceneManager(static_cast<uint32_t>(state->GetSceneManagerID()));
}

// The scene manager's own camera. It can differ from GetCurrentCamera, since CGameState::GetCamera
// prefers the battle world's main camera when there is one.
Engine::CCamera3D* GetSceneCamera() {
  Engine::CSceneManager* manager = GetCurrentSceneManager();
  return manager != nullptr ? manager->GetCamera() : nullptr;
}

int64_t GetServerTime() { return WallSeconds() + g_nServerTimeOffset; }

void SetServerTime(int64_t serverSeconds) { g_nServerTimeOffset = serverSeconds - WallSeconds(); }

void SetServerWallClock(ServerWallClock clock) {
  // Server time is read through the old clock before the swap and the offset is then rebuilt on
  // the new one, so server time does not jump. With an old clock at 1000 and an offset of 50, now
  // is 1050; a new clock at 10 gets the offset 1040. Swapping first would lose the 1050.
  const int64_t now = GetServerTime();
  g_pServerWallClock = clock;
  SetServerTime(now);
}

bool IsBattleHost() {
  IRoomServices* room = g_GameNeighbours.room;
  return room == nullptr || room->IsHost();
}

bool IsFromRoomHost(int32_t senderNetId) {
  IRoomServices* room = g_GameNeighbours.room;
  // The test for -1 keeps an unset sender from matching a host id that is itself -1.
  return room != nullptr && senderNetId != -1 && room->GetHostNetId() == senderNetId;
}

int GetLocalSeatArea() {
  IRoomServices* room = g_GameNeighbours.room;
  const int seat = room != nullptr ? room->GetLocalSeat() : -1;
  // Seat 0 gives area 3 and seat 11 gives area 14; a seat outside 0..11 counts as no seat.
  return seat >= 0 && seat <= 11 ? 3 + seat : -1;
}

bool IsCompetitionType(int rulesType) {
  const int type = RulesType();
  // Without the first test, asking for type -1 would answer true whenever there are no rules.
  return type >= 0 && type == rulesType;
}

bool IsTrainingRules() { return IsInBattle() && RulesType() == 0; }

// A type of at least 0 implies that Battle() is set, so the order of the two tests guards the
// second call.
bool IsRulesNotPlaying() { return RulesType() >= 0 && Battle()->GetRulesState() != kRulesPlaying; }

bool IsBattleInputEnabled() {
  if (!IsInBattle() || RulesType() < 0 || Battle()->GetRulesState() != kRulesPlaying) return false;
  if (!ActiveGameSystem()->IsNotPaused()) return false;
  IGameUIBridge* ui = g_GameNeighbours.ui;
  // Without a UI hook there is no screen to take the input, so it stays enabled.
  return ui == nullptr || !ui->IsBattleInputBlocked();
}

bool IsLevelTargetMonster(int32_t monsterId) {
  const SLevelInfoDesc* level = Battle() != nullptr ? Battle()->GetRulesLevelInfo() : nullptr;
  return level != nullptr && level->m_nTargetMonsterId == monsterId;
}

int32_t PickRandomTargetMonster() {
  IBattleNeighbours* battle = Battle();
  if (battle == nullptr || !battle->HasAIManager()) return -1;
  const SLevelInfoDesc* level = battle->GetRulesLevelInfo();
  const int32_t target = level != nullptr ? level->m_nTargetMonsterId : -1;
  // Main thread only: one list serves every call without allocating.
  static std::vector<CLivingObj*> found;
  found.clear();
  battle->GetMonsters(&found);
  // The list is narrowed to the target's monsters first and one index is drawn afterwards, so each
  // match has the same chance wherever it stands in the list.
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&](CLivingObj* monster) { return battle->GetMonsterId(monster) != target; }),
              found.end());
  if (found.empty()) return -1;
  return static_cast<int32_t>(found[static_cast<size_t>(PickUniformIndex(0, int(found.size()) - 1))]->GetCRID());
}

bool IsRealTimeLevel(int levelId) {
  SLevelInfoDesc desc;
  // A negative result means that desc was not filled, so its game mode must not be read.
  if (FillLevelInfoDesc(ActiveGameSystem()->GetTableMng(), levelId, &desc) < 0) return false;
  return desc.m_eGameMode == CGameSystem::kModeMultiPlayerVS ||
         desc.m_eGameMode == CGameSystem::kModeMultiPlayerCooperation;
}

bool IsRealTimeNetGameRunning() {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || !room->IsSessionLoggedIn()) return false;
  // Outside a battle the login alone is enough; inside one the mode decides, so an offline battle
  // gives false even while the session is logged in.
  return !IsInBattle() || ActiveGameSystem()->IsRealTimeOnlineMode();
}

bool IsMPCompetitionModeOpen(int modeId) {
  for (const SModeSwitch& entry : kModeSwitches) {
    if (entry.mode == modeId) return g_GameSettings.*entry.flag != 0;
  }
  return false;
}

// The argument is a game mode and the entries are rules ids. The two number ranges overlap (101 is
// used as both), so they must not be mixed. The mode switches are not applied here; a caller that
// wants open modes only has to ask IsMPCompetitionModeOpen for each id.
void GetCompetitionModeList(int gameMode, std::vector<int>* list) {
  if (list == nullptr) return;
  list->clear();
  switch (gameMode) {
    case 0:
      *list = {1, 5};
      break;
    case 101:
      *list = {2, 1, 5, 3, 9, 12, 6};
      break;
    case 201:
      *list = {11};
      break;
    case 202:
      *list = {10};
      break;
    case 203:
      *list = {13};
      break;
    case 301:
      *list = {101, 100, 103, 102, 105, 104, 106, 107, 108};
      break;
    case 302:
      *list = {1, 5, 4};
      break;
    default:
      break;
  }
}

int PickUniformIndex(int low, int high) {
  // An empty range returns before a number is taken, so it leaves the random sequence where it
  // was; a range of one value still takes a number.
  if (high < low) return low;
  const uint64_t r = static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu;
  const uint64_t span = static_cast<uint64_t>(int64_t{high} - low + 1);
  // Up to 2^94 before the shift: 128-bit arithmetic.
  const unsigned __int128 product =
      static_cast<unsigned __int128>(span) * r * ((static_cast<unsigned __int128>(1) << 31) + 1);
  // The shift keeps the whole part of the scaled draw. For 0..3 the span is 4: r = 2^30 gives 2,
  // and the largest r, 2^31 - 1, gives 4 × (2^62 - 1) / 2^62, just under 4, so 3.
  const int64_t index = int64_t{low} + static_cast<int64_t>(product >> 62);
  return index > high ? low : static_cast<int>(index);
}

// Widened before the product, because 24856 days already exceed what 32 signed bits hold in
// seconds.
int64_t DaysToSeconds(int days) { return int64_t{days} * 86400; }

int GetAppMinorVersion() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* version = platform != nullptr ? platform->GetBundleShortVersion() : nullptr;
  const char* dot = version != nullptr ? std::strchr(version, '.') : nullptr;
  // atoi stops at the next character that is no digit, so "1.12.3" gives 12.
  return dot != nullptr ? std::atoi(dot + 1) : 0;
}

int LevelBracket(int level) {
  if (level < 10) return 1;
  if (level < 20) return 2;
  if (level < 30) return 3;
  if (level < 40) return 4;
  return 5;
}

// The cap is the first level of the next bracket: level 9 gives 10, but level 10 gives 20. From 40
// up it stays at 50, even for levels above 50.
int LevelBracketCap(int level) {
  if (level < 10) return 10;
  if (level < 20) return 20;
  if (level < 30) return 30;
  if (level < 40) return 40;
  return 50;
}

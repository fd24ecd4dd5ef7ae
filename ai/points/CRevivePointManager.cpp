/*
 * Stores the spawn points, areas and single points of a level and picks one for a fighter who
 * enters or returns. A request goes from GetRevivePoint or ReservePointId through ReservePoint,
 * which reads the modes, to ReservePointFor, which collects the blockers, picks a list and chooses
 * an id by seat or by a random search. The chosen point's timer is then set, and later searches
 * pass it over until Update has run the timer down. Points must be added before the first request,
 * which otherwise finds nothing.
 */
#include "ai/points/CRevivePointManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr int32_t kTeamRed = 1;
constexpr int32_t kTeamBlue = 2;
// Not the same number as kKindSingle, which is 4. Red and blue do match their kinds, which lets a
// team be passed as a kind.
constexpr int32_t kTeamSingle = 3;
// A timer at or below this counts as free, both for the countdown in Update and for the search in
// FreeChoice.
constexpr float kIdle = 0.001f;

// Game modes: offline and campaign choose among the single points; the
// versus modes may send a team to the other's points.
bool IsSinglePlayMode(int32_t gameMode) { return gameMode == 0 || gameMode == 101; }
bool IsVersusMode(int32_t gameMode) { return gameMode == 201 || gameMode == 202 || gameMode == 301; }
constexpr int32_t kDeathMatch = 100;
bool IsBaseRulesMode(int32_t competitionMode) {
  return competitionMode == 10 || competitionMode == 11 || competitionMode == 101 || competitionMode == 105;
}

SRevivePoint MakePoint(int32_t id, float x, float y, float z, float facing, int32_t team) {
  SRevivePoint point;
  point.m_nId = id;
  point.m_afPosition[0] = x;
  // The raise is added once, here, so stored positions are already lifted: a waypoint at y 10 is
  // kept at 22.8 and must not be raised again by the reader.
  point.m_afPosition[1] = y + CRevivePointManager::kPointRaise;
  point.m_afPosition[2] = z;
  point.m_fFacing = facing;
  point.m_nTeam = team;
  return point;
}

// "<head>%d，路点ID为[" with one "%d，" per id and "]\n", or "<head>0\n".
template <class List, class IdOf>
void LogIds(const char* head, const List& list, IdOf idOf) {
  std::string line = head;
  if (list.empty()) {
    GameLog("%s0\n", head);
    return;
  }
  char number[32];
  std::snprintf(number, sizeof number, "%d，路点ID为[", static_cast<int>(list.size()));
  line += number;
  for (const auto& entry : list) {
    std::snprintf(number, sizeof number, "%d，", static_cast<int>(idOf(entry)));
    line += number;
  }
  line += "]\n";
  GameLog("%s", line.c_str());
}

// An empty team gives 0 instead of a division by zero, and so falls below any positive minimum
// share.
float Share(int inside, int total) { return total > 0 ? static_cast<float>(inside) / static_cast<float>(total) : 0.0f; }

void AddFighter(CLivingObj* living, std::vector<CRevivePointManager::SFighter>* out) {
  // Callers pass the result of a cast or raw list entries unchecked and rely on null being dropped
  // here.
  if (living == nullptr) return;
  CRevivePointManager::SFighter fighter;
  const float* position = living->GetPositionRef();
  for (int k = 0; k < 3; ++k) fighter.m_afPosition[k] = position[k];
  fighter.m_nTeam = living->GetTeam();
  fighter.m_bDead = living->IsDead();
  out->push_back(fighter);
}

}  // namespace

bool SReviveArea::Contains(const float* position) const {
  for (int k = 0; k < 3; ++k) {
    if (position[k] < m_afMinimum[k] || position[k] > m_afMaximum[k]) return false;
  }
  return true;
}

CRevivePointManager::CRevivePointManager() : CSingleton<CRevivePointManager>(this) {
  g_PlayerNeighbours.revivePoints = this;
}

CRevivePointManager::~CRevivePointManager() {
  // Cleared only if it still points here, so that destroying this manager does not unhook another
  // one installed since.
  if (g_PlayerNeighbours.revivePoints == this) g_PlayerNeighbours.revivePoints = nullptr;
}

// Points of a team other than red or blue are dropped silently; single points come in through
// AddSinglePoint.
void CRevivePointManager::AddTeamPoint(int32_t id, float x, float y, float z, float facing, int32_t team) {
  if (team == kTeamRed) {
    m_RedPoints.push_back(MakePoint(id, x, y, z, facing, team));
  } else if (team == kTeamBlue) {
    m_BluePoints.push_back(MakePoint(id, x, y, z, facing, team));
  }
}

void CRevivePointManager::AddSinglePoint(int32_t id, float x, float y, float z, float facing) {
  m_SinglePoints.push_back(MakePoint(id, x, y, z, facing, kTeamSingle));
}

void CRevivePointManager::AddTeamArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) {
  if (minimum == nullptr || maximum == nullptr) return;
  for (const SReviveArea& area : m_Areas) {
    // The first area planted for a team stays; later ones for the same team are ignored.
    if (area.m_nTeam == team) return;
  }
  SReviveArea area;
  area.m_nTeam = team;
  for (int k = 0; k < 3; ++k) {
    area.m_afMinimum[k] = minimum[k];
    area.m_afMaximum[k] = maximum[k];
  }
  area.m_nWaypointId = waypointId;
  m_Areas.push_back(area);
}

void CRevivePointManager::LogTeamPoints() {
  const auto pointId = [](const SRevivePoint& point) { return point.m_nId; };
  const auto areaId = [](const SReviveArea* area) { return area->m_nWaypointId; };
  LogIds("红队出生点数量为", m_RedPoints, pointId);
  LogIds("蓝队出生点数量为", m_BluePoints, pointId);
  // These hold pointers into m_Areas, valid only because the list does not change before they are
  // logged.
  std::vector<const SReviveArea*> red;
  std::vector<const SReviveArea*> blue;
  for (const SReviveArea& area : m_Areas) (area.m_nTeam == kTeamRed ? red : blue).push_back(&area);
  LogIds("红队出生区域数量为", red, areaId);
  LogIds("蓝队出生区域数量为", blue, areaId);
}

void CRevivePointManager::LogSinglePoints() {
  GameLog("单人复活点%d个\n", static_cast<int>(m_SinglePoints.size()));
}

// Only the battle host counts the reservations down. From 3 s with steps of 0.5 s, the sixth
// update brings the timer to 0, below the idle limit, and it is set to -1.
void CRevivePointManager::Update(float dt) {
  if (!IsBattleHost()) return;
  for (std::vector<SRevivePoint>* list : {&m_RedPoints, &m_BluePoints, &m_SinglePoints}) {
    for (SRevivePoint& point : *list) {
      if (point.m_fTimer <= kIdle) continue;
      point.m_fTimer -= dt;
      if (point.m_fTimer < kIdle) point.m_fTimer = -1.0f;
    }
  }
}

// Ids should be unique across the three lists, since a choice is handed on as an id alone and the
// first match is taken, red before blue before single. The pointer leads into a vector, so adding
// a point may invalidate it.
SRevivePoint* CRevivePointManager::FindPoint(int32_t id) {
  for (std::vector<SRevivePoint>* list : {&m_RedPoints, &m_BluePoints, &m_SinglePoints}) {
    for (SRevivePoint& point : *list) {
      if (point.m_nId == id) return &point;
    }
  }
  return nullptr;
}

std::vector<SRevivePoint>* CRevivePointManager::ListOfKind(int kind) {
  switch (kind) {
    case kKindRed:
      return &m_RedPoints;
    case kKindBlue:
      return &m_BluePoints;
    case kKindSingle:
      return &m_SinglePoints;
    // Any other kind, including team number 3, has no list; the choosers turn that into -1.
    default:
      return nullptr;
  }
}

std::vector<CRevivePointManager::SFighter> CRevivePointManager::CollectFighters() {
  std::vector<SFighter> fighters;
  // An installed source replaces the battle's players completely. The monsters are still added by
  // CollectBlockers.
  if (m_FighterSource) {
    m_FighterSource(&fighters);
    return fighters;
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || !battle->HasPlayerManager()) return fighters;
  AddFighter(dynamic_cast<CLivingObj*>(battle->GetLocalPlayer()), &fighters);
  std::vector<CLivingObj*> others;
  battle->GetRemotePlayers(&others);
  battle->GetAIPlayers(&others);
  for (CLivingObj* other : others) AddFighter(other, &fighters);
  return fighters;
}

std::vector<CRevivePointManager::SFighter> CRevivePointManager::CollectBlockers(int32_t team) {
  std::vector<SFighter> blockers = CollectFighters();
  // Only a living fighter of the other side keeps one from a point: a body
  // or a team mate near it made every point busy, and all revived on the
  // first, beside their enemies.
  blockers.erase(std::remove_if(blockers.begin(), blockers.end(),
                                [team](const SFighter& fighter) {
                                  return fighter.m_bDead || GetCampRelation(fighter.m_nTeam, team) == kRelationFriendly;
                                }),
                 blockers.end());
  // A fighter revived among the monsters that killed him dies again before
  // he can act.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || !battle->HasAIManager()) return blockers;
  std::vector<CLivingObj*> monsters;
  battle->GetMonsters(&monsters);
  for (CLivingObj* monster : monsters) {
    if (monster == nullptr || monster->IsDead() || GetCampRelation(monster->GetTeam(), team) == kRelationFriendly) {
      continue;
    }
    AddFighter(monster, &blockers);
  }
  return blockers;
}

// Walks the list once from a random start and takes the first point that is neither reserved nor
// blocked. If none passes, the first point of the list is given anyway, so a list with points
// never refuses a fighter.
int32_t CRevivePointManager::FreeChoice(const std::vector<SRevivePoint>& list, const std::vector<SFighter>& fighters) {
  if (list.empty()) return -1;
  const size_t count = list.size();
  // A lone point is given without looking at its timer or at the fighters near it.
  if (count == 1) return list[0].m_nId;
  // Scales a draw below 2^31 to an index: with 4 points, a draw of 1610612736 is three quarters of
  // the range and starts at 3, and the walk then goes 3, 0, 1, 2. The line after catches a draw
  // that would land past the end.
  size_t start = static_cast<size_t>(static_cast<double>(count) * Engine::NextRandom() / 2147483648.0);
  if (start >= count) start = 0;
  const float radius = g_GameSettings.f_RevivePointCheckRadius;
  const float radius2 = radius * radius;
  for (size_t step = 0; step < count; ++step) {
    const SRevivePoint& point = list[(start + step) % count];
    if (point.m_fTimer > kIdle) continue;
    bool blocked = false;
    for (const SFighter& fighter : fighters) {
      float d2 = 0.0f;
      for (int k = 0; k < 3; ++k) {
        const float d = fighter.m_afPosition[k] - point.m_afPosition[k];
        d2 += d * d;
      }
      // Squared distances avoid a root. A fighter exactly at the radius does not block. Height
      // counts, and the point is raised, so a fighter whose position is the waypoint itself is
      // 12.8 away.
      if (d2 < radius2) {
        blocked = true;
        break;
      }
    }
    if (!blocked) return point.m_nId;
  }
  return list[0].m_nId;
}

int32_t CRevivePointManager::ChooseFromKind(int kind, const std::vector<SFighter>& fighters) {
  const std::vector<SRevivePoint>* list = ListOfKind(kind);
  return list != nullptr ? FreeChoice(*list, fighters) : -1;
}

// A seat that maps to an existing point gets it even when it is reserved or blocked; only a seat
// past the end of the list falls back to the free search. The seat must not be negative, which
// ReservePointFor checks.
int32_t CRevivePointManager::ChooseBySeat(int kind, int32_t seat, const std::vector<SFighter>& fighters) {
  const std::vector<SRevivePoint>* list = ListOfKind(kind);
  if (list == nullptr) return -1;
  // Two seats share a point: seats 0..5 give 0, 1, 1, 2, 2, 3.
  const size_t index = kind == kKindSingle ? static_cast<size_t>(seat) : static_cast<size_t>(seat * 0.5 + 0.6);
  if (index < list->size()) return (*list)[index].m_nId;
  return FreeChoice(*list, fighters);
}

// Judges by the red area alone, for both teams: the result is one verdict, and if it is "taken",
// red and blue trade places. Dead fighters are not counted, and without a red area nobody is
// moved.
int32_t CRevivePointManager::SwapTeamIfBaseTaken(int32_t gameMode, int32_t team) {
  if (!IsVersusMode(gameMode)) return team;
  const SReviveArea* area = nullptr;
  for (const SReviveArea& candidate : m_Areas) {
    if (candidate.m_nTeam == kTeamRed) {
      area = &candidate;
      break;
    }
  }
  if (area == nullptr) return team;
  int redIn = 0, redOut = 0, blueIn = 0, blueOut = 0;
  for (const SFighter& fighter : CollectFighters()) {
    if (fighter.m_bDead) continue;
    const bool inside = area->Contains(fighter.m_afPosition);
    if (fighter.m_nTeam == kTeamRed) {
      ++(inside ? redIn : redOut);
    } else if (fighter.m_nTeam == kTeamBlue) {
      ++(inside ? blueIn : blueOut);
    }
  }
  const int redTotal = redIn + redOut;
  const int blueTotal = blueIn + blueOut;
  const float p = g_GameSettings.f_PVP_ReviveRulesPlayerScale;
  bool taken;
  // Blue inside with no living red there decides at once, before the minimum shares are looked at.
  if (redIn == 0 && blueIn > 0) {
    // Both teams need at least the share p of their living members inside before the head counts
    // are compared. With p 0.25, red 2 of 4 inside and blue 3 of 4, both pass and 3 > 2 makes the
    // area taken, so team 1 gets 2.
    taken = true;
  } else if (Share(redIn, redTotal) < p || Share(blueIn, blueTotal) < p) {
    taken = false;
  } else {
    taken = blueIn > redIn;
  }
  // The second test looks at those outside: the area also counts as taken when all living blue are
  // inside while some red are out, or, with both shares outside large enough, when more red than
  // blue are out.
  if (!taken) {
    if (blueOut == 0 && redOut > 0) {
      taken = true;
    } else if (Share(redOut, redTotal) < p || Share(blueOut, blueTotal) < p) {
      taken = false;
    } else {
      taken = redOut > blueOut;
    }
  }
  if (!taken) return team;
  if (team == kTeamRed) return kTeamBlue;
  if (team == kTeamBlue) return kTeamRed;
  return team;
}

SRevivePoint* CRevivePointManager::ReservePointFor(int32_t gameMode, int32_t competitionMode, int32_t team,
                                                   int32_t seat) {
  // Collected with the fighter's own team, before any swap, so a fighter sent to the other side's
  // points is still kept away from his own enemies.
  const std::vector<SFighter> fighters = CollectBlockers(team);
  int32_t id;
  // The order of these cases matters: single play ignores the seat, and a given seat comes before
  // the base rules, so a seated fighter is never sent to the other team's points.
  if (IsSinglePlayMode(gameMode)) {
    id = FreeChoice(m_SinglePoints, fighters);
  } else if (seat >= 0) {
    id = ChooseBySeat(competitionMode == kDeathMatch ? kKindSingle : team, seat, fighters);
  } else if (competitionMode == kDeathMatch) {
    id = FreeChoice(m_SinglePoints, fighters);
  } else if (IsBaseRulesMode(competitionMode)) {
    id = ChooseFromKind(SwapTeamIfBaseTaken(gameMode, team), fighters);
  } else {
    id = ChooseFromKind(team, fighters);
  }
  if (id == -1) return nullptr;
  SRevivePoint* point = FindPoint(id);
  // Reserved on every successful choice, including a seat's fixed point or the fallback of a full
  // list, which restarts a timer still running.
  if (point != nullptr) point->m_fTimer = kReserveTime;
  return point;
}

SRevivePoint* CRevivePointManager::ReservePoint(int32_t team, int32_t seat) {
  const CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return nullptr;
  const SLevelInfoDesc& info = design->GetLevelInfo();
  return ReservePointFor(info.m_eGameMode, info.m_nCompetitionMode, team, seat);
}

// Each successful call reserves a point, so it should be made once per revival. The position must
// not be null, the facing may be; on failure neither is written.
bool CRevivePointManager::GetRevivePoint(float* position, float* facing, int32_t team, int32_t seat) {
  const SRevivePoint* point = ReservePoint(team, seat);
  if (point == nullptr) return false;
  for (int k = 0; k < 3; ++k) position[k] = point->m_afPosition[k];
  if (facing != nullptr) *facing = point->m_fFacing;
  return true;
}

int32_t CRevivePointManager::ReservePointId(int32_t team, int32_t seat) {
  const SRevivePoint* point = ReservePoint(team, seat);
  return point != nullptr ? point->m_nId : -1;
}

// A plain lookup for a point already chosen: it neither checks nor sets the reservation.
bool CRevivePointManager::GetPointById(int32_t id, float* position, float* facing) {
  const SRevivePoint* point = FindPoint(id);
  if (point == nullptr) return false;
  for (int k = 0; k < 3; ++k) position[k] = point->m_afPosition[k];
  if (facing != nullptr) *facing = point->m_fFacing;
  return true;
}

#pragma once
// Where fighters enter a battle and come back after death: the red and blue
// spawn points, one spawn area per team and the single revive points of
// single-player and death-match play. The level loader plants them once;
// fighters and the host's answer to revive-point requests reserve them. A
// point handed out is kept from others for 3 s, and a point a fighter or a
// monster of the other side stands near is passed over; in the versus
// modes a team whose spawn area is overrun is sent to the other team's
// points.
// Lives with the battle (its revive-point slot) and installs itself in
// g_PlayerNeighbours.revivePoints. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "GameSystem/src/player/IRevivePoints.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

struct SRevivePoint {
  int32_t m_nId = -1;
  // y stands 12.8 above the waypoint.
  float m_afPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_fFacing = 0.0f;
  // 1 red, 2 blue, 3 single.
  int32_t m_nTeam = 0;
  // -1 free; 3.0 when just handed out.
  float m_fTimer = -1.0f;
};

struct SReviveArea {
  int32_t m_nTeam = 0;
  float m_afMinimum[3] = {0.0f, 0.0f, 0.0f};
  float m_afMaximum[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_nWaypointId = -1;

  // Each coordinate within [minimum, maximum], both ends included.
  bool Contains(const float* position) const;
};

class CRevivePointManager : public CSingleton<CRevivePointManager>,
                            public IRevivePoints,
                            public IBattleSubsystem {
 public:
  // Kinds of the lists the choice draws from.
  enum { kKindRed = 1, kKindBlue = 2, kKindSingle = 4 };
  static constexpr float kPointRaise = 12.8f;
  static constexpr float kReserveTime = 3.0f;

  // What the choice needs to know of a fighter of the battle.
  struct SFighter {
    float m_afPosition[3] = {0.0f, 0.0f, 0.0f};
    int32_t m_nTeam = 0;
    bool m_bDead = false;
  };
  using FighterSource = std::function<void(std::vector<SFighter>*)>;

  CRevivePointManager();
  ~CRevivePointManager() override;

  // The fighters the choice looks at; by default the battle's players
  // (the local one, the remote ones and the bots).
  void SetFighterSource(FighterSource source) { m_FighterSource = std::move(source); }

  // IRevivePoints.
  void AddTeamPoint(int32_t id, float x, float y, float z, float facing, int32_t team) override;
  void AddSinglePoint(int32_t id, float x, float y, float z, float facing) override;
  void AddTeamArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) override;
  void LogTeamPoints() override;
  void LogSinglePoints() override;
  bool GetRevivePoint(float* position, float* facing, int32_t team, int32_t seat) override;
  int32_t ReservePointId(int32_t team, int32_t seat) override;
  bool GetPointById(int32_t id, float* position, float* facing) override;

  // The first point with the id in the red, blue and single lists; null
  // when none.
  SRevivePoint* FindPoint(int32_t id);
  // A point for the current level design's modes, reserved for 3 s; null
  // without a level design or a point.
  SRevivePoint* ReservePoint(int32_t team, int32_t seat);
  // The same for the given game mode and competition mode.
  SRevivePoint* ReservePointFor(int32_t gameMode, int32_t competitionMode, int32_t team, int32_t seat);
  // The team (1, 2) swapped when its spawn area is overrun; only in the
  // game modes 201, 202 and 301.
  int32_t SwapTeamIfBaseTaken(int32_t gameMode, int32_t team);

  const std::vector<SRevivePoint>& GetRedPoints() const { return m_RedPoints; }
  const std::vector<SRevivePoint>& GetBluePoints() const { return m_BluePoints; }
  const std::vector<SRevivePoint>& GetSinglePoints() const { return m_SinglePoints; }
  const std::vector<SReviveArea>& GetAreas() const { return m_Areas; }

  // IBattleSubsystem: the reservation timers run down on the host.
  int32_t Initialise() override { return 0; }
  void Update(float dt) override;
  void DrawOverlay(float, int) override {}
  void Release() override {}

 private:
  std::vector<SRevivePoint>* ListOfKind(int kind);
  // The id chosen freely in the list; -1 for an empty one.
  int32_t FreeChoice(const std::vector<SRevivePoint>& list, const std::vector<SFighter>& fighters);
  int32_t ChooseFromKind(int kind, const std::vector<SFighter>& fighters);
  int32_t ChooseBySeat(int kind, int32_t seat, const std::vector<SFighter>& fighters);
  std::vector<SFighter> CollectFighters();
  // The fighters, and the living monsters not friendly to the team: what
  // keeps a fighter from a point.
  std::vector<SFighter> CollectBlockers(int32_t team);

  std::vector<SRevivePoint> m_RedPoints;
  std::vector<SRevivePoint> m_BluePoints;
  std::vector<SReviveArea> m_Areas;
  std::vector<SRevivePoint> m_SinglePoints;
  FighterSource m_FighterSource;
};

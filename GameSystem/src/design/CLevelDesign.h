#pragma once
// The game's level design: a CGameDesign that registers the script actions,
// keeps the level's record from the level table, obtains its design actors
// from the game system, keeps the sounds its scripts started, and evaluates
// the triggers every frame with the local player taking part.
//
// Trigger flag bits: 0 active (cleared when it fires); 1 the local player
// takes part in the area tests (inside an enter test it is reported to the
// rules); 2 design actors take part (in the leave test only those with a
// zero trigger filter); 3/4 the timer fires/gates; 5/6 someone inside
// fires/gates; 7/8 someone outside fires/gates; 9/10 the condition script
// returning 1 fires/gates. Gates join with AND; a firing bit suffices
// alone. Firing runs the trigger's script once with the one found.
//
// Waypoint queries (CLevelDesignWaypoints.cpp) look among the path points
// (kind 1000) and monster spawn points (2002), the candidates: the nearest
// to a point raised by a height offset, the first in file order among
// equally near ones, optionally with a clear line (IsLineClear) to it.
// Clear lines are tested nearest first and the first clear one wins, so a
// search costs the rays up to its answer. A coarse grid of cells of about
// 192 units (1 to 20 per axis) keeps up to three candidates per cell for
// the fast query; it is built from the battle map once loaded and holds
// until the next build, but answers nothing once the design's content has
// been replaced.
//
// Planting (CLevelDesignPlant.cpp) turns waypoints into drops (kind 2003),
// team revive points and areas (2004, 2005), single revive points (1000 with
// flag bit 2) and interaction points (2006, with jump targets 2007) for the
// subsystems that own them. Arguments are read by position; an int read
// where the file gave a float (or the other way) converts the value.
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "platform/sound/SAudioChannel.h"

class CLevelDesign : public CGameDesign {
 public:
  // Registers every script action.
  CLevelDesign();
  ~CLevelDesign() override;

  // The stored actor, else one the game system creates (kept when it does).
  CActorBase* GetDesignActor(int32_t id, int value) override;
  // Hands the actor back to the game system, then stops the scripts' sounds.
  void RemoveDesignActor(int32_t id) override;
  int Update(float dt) override;

  // The level record of the first "LevelTable.txt" row naming the design
  // file; 1, or 0 with a log line when no row can fill it.
  int LoadLevelInfo(const char* designFile);
  const SLevelInfoDesc& GetLevelInfo() const { return m_LevelInfo; }

  // Sounds started by scripts, by name hash.
  std::map<uint32_t, platform::SAudioChannel>& GetSounds2D() { return m_Sounds2D; }
  std::map<uint32_t, platform::SAudioChannel>& GetSounds3D() { return m_Sounds3D; }
  // Waypoint queries. The exclusion lists name waypoints by id; null: none.
  using WaypointList = std::vector<const SDesignWaypoint*>;
  static constexpr float kGridCellSize = 192.0f;
  static constexpr int kGridMaxCells = 20;
  static constexpr int kGridCellWaypoints = 3;
  static constexpr int kVisibleAttempts = 5;
  // Whether nothing blocks the segment; IsLineClear unless a test sets
  // another.
  using LineTest = bool (*)(const float* from, const float* to);
  void SetLineTest(LineTest test) { m_pLineTest = test != nullptr ? test : DefaultLineTest; }
  static bool DefaultLineTest(const float* from, const float* to);

  void BuildWaypointGrid();
  const SDesignWaypoint* FindNearestWaypoint(const float* point, float height, const WaypointList* exclude,
                                             bool requireClear);
  const SDesignWaypoint* FindNearestVisibleWaypoint(const float* point, float height);
  const SDesignWaypoint* FindNearestWaypointFast(const float* point, float height, const WaypointList* exclude,
                                                 bool requireClear);
  // A random waypoint's position; false (out unchanged) without waypoints.
  bool GetRandomWaypointPosition(float* out);
  // Every living monster and bot runs to a random exit (kind 1000, flag bit
  // 1): AI commands (3, 1), (5, 0), (6, 0), (4, 0), (2, -1, exit position).
  void SendAllToExits();
  // The grid: built (for the current content), its cell counts and sizes
  // (x, y, z), and a cell's waypoints (empty for a cell without any).
  bool IsWaypointGridBuilt() const;
  void GetWaypointGridCells(int* counts, float* sizes) const;
  WaypointList GetWaypointGridCell(int index);
  int GetWaypointGridCellIndex(const float* point) const;

  // Planting.
  // Every active kind-2003 waypoint with 5 arguments becomes a drop.
  void PlantPreDropItems();
  // The statement's drop (0 item id, 1 waypoint id, 2 vanish time, 3 appear
  // delay) with a random facing, on the host only: SCRIPT_NO_VALUE; 0 when
  // the row cannot be read or is a coin drop.
  int32_t PlantDropItem(const SDesignStatement& statement);
  void PlantTeamRevivePoints();
  void PlantSingleRevivePoints();
  void PlantInteractPoints();

  int GetScriptValueA() const { return m_nScriptValueA; }
  int GetScriptValueB() const { return m_nScriptValueB; }
  void SetScriptValueA(int value) { m_nScriptValueA = value; }
  void SetScriptValueB(int value) { m_nScriptValueB = value; }

 protected:
  bool EnterTest(const SDesignTrigger& trigger, CActorBase** actor) override;
  bool LeaveTest(const SDesignTrigger& trigger, CActorBase** actor) override;

 private:
  void StopScriptSounds();
  // m_Candidates: (squared distance, index) of the candidates not excluded,
  // which NextCandidate then takes nearest first (file order among equals).
  void SortCandidates(const float* from, float height, const WaypointList* exclude);
  bool NextCandidate(int* index);
  bool IsLineClearTo(const float* from, const SDesignWaypoint& waypoint, float height) const;
  // A drop of the row at the waypoint (the vanish flag and time as
  // SActorDropItemInit::SetVanishTime takes them): false after a console
  // line when the row cannot be read or is a coin drop.
  bool PlantDropAt(const SDesignWaypoint& waypoint, int32_t dropId, int vanishFlag, float vanishTime, float appearDelay,
                   int32_t wave, float facing);

  std::map<uint32_t, platform::SAudioChannel> m_Sounds2D;
  std::map<uint32_t, platform::SAudioChannel> m_Sounds3D;
  SLevelInfoDesc m_LevelInfo;
  int m_nScriptValueA = 0;
  int m_nScriptValueB = 0;

  LineTest m_pLineTest = DefaultLineTest;
  // The grid's box, counts and sizes per axis, and its cells' waypoints as
  // indices into the content it was built from.
  float m_GridMin[3] = {0.0f, 0.0f, 0.0f};
  float m_GridMax[3] = {0.0f, 0.0f, 0.0f};
  int m_GridCounts[3] = {0, 0, 0};
  float m_GridSizes[3] = {0.0f, 0.0f, 0.0f};
  std::map<int, std::vector<int>> m_GridCells;
  uint32_t m_uGridGeneration = 0;
  // Kept between searches to spare allocations.
  std::vector<std::pair<float, int>> m_Candidates;
  WaypointList m_VisibleExcluded;
};

#pragma once
// A level design: the string pool, waypoints, triggers and compiled scripts
// read from a design file, the registry of script actions and the script
// interpreter, and the design actors a derived design obtains for its
// waypoints.
//
// The file is little-endian without a magic: an i32 pool length counting
// itself and the zero-terminated strings after it, then i32 counts each
// followed by that many waypoints, 42-byte triggers and scripts. The reader
// refuses a pool shorter than 4 bytes or not ending in 0, string offsets
// outside the pool, negative counts and counts the bytes left cannot hold,
// and records cut short; a section missing entirely at the end reads as
// empty. A refused file leaves the design empty and logs its reason.
//
// Scripts return 0, 1 or SCRIPT_NO_VALUE. Runs nest through calls and
// conditions up to kMaxScriptDepth and kMaxStatementsPerRun, beyond which
// a run gives no value. When
// a script replaces the design's content (loading another file), every run
// and the trigger walk of the old content stop at once without a value.
// Main thread only.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "GameSystem/src/design/SDesignScript.h"
#include "GameSystem/src/design/SDesignTrigger.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/design/SScriptAction.h"

namespace Engine {
class CStream;
}
struct zzip_dir;
typedef struct zzip_dir ZZIP_DIR;
class CActorBase;

class CGameDesign {
 public:
  // Control ops of the interpreter.
  enum : int32_t { kOpBlank = 0, kOpIf = 1, kOpEnd = 3, kOpReturn = 100, kOpCall = 101, kFirstActionId = 10000 };
  static constexpr int kConditionStackSize = 256;
  static constexpr int32_t kTagTrue = 0x10000;
  static constexpr int kMaxScriptDepth = 64;
  // Statements one outermost run may step through, nested runs included:
  // a few scripts whose conditions ask each other would otherwise take
  // ages within the depth cap. Past it the run gives no value.
  static constexpr int32_t kMaxStatementsPerRun = 100000;
  static constexpr int32_t kStartScriptId = 100;

  CGameDesign();
  // Clear.
  virtual ~CGameDesign();
  CGameDesign(const CGameDesign&) = delete;
  CGameDesign& operator=(const CGameDesign&) = delete;

  // The design actor for a waypoint id, made when the design makes them.
  virtual CActorBase* GetDesignActor(int32_t id, int value) = 0;
  virtual void RemoveDesignActor(int32_t id) = 0;
  // The triggers over the design actors only; 0.
  virtual int Update(float dt);
  // Diagnostics of trigger runs and failed action lookups, and of each
  // statement; both empty here.
  virtual void LogV(int isError, const char* format, va_list args);
  virtual void TraceV(const SDesignStatement* statement, int isError, const char* format, va_list args);
  void Log(int isError, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Trace(const SDesignStatement* statement, int isError, const char* format, ...)
      __attribute__((format(printf, 4, 5)));

  // 1, or 0 with the design empty.
  int LoadFromFile(const char* path);
  int LoadFromZip(ZZIP_DIR* package, const char* entry);
  int LoadFromStream(Engine::CStream* stream);
  int LoadFromBytes(const uint8_t* data, size_t size);
  // Removes every design actor (smallest id first) and all loaded content.
  void Clear();
  // Any waypoint, trigger or script.
  bool HasContent() const { return !m_Waypoints.empty() || !m_Triggers.empty() || !m_Scripts.empty(); }

  int GetWaypointCount() const { return static_cast<int>(m_Waypoints.size()); }
  int GetTriggerCount() const { return static_cast<int>(m_Triggers.size()); }
  int GetScriptCount() const { return static_cast<int>(m_Scripts.size()); }
  SDesignWaypoint* GetWaypointByIndex(int index);
  SDesignTrigger* GetTriggerByIndex(int index);
  const SDesignScript* GetScriptByIndex(int index) const;
  // The first with the id in file order, or null.
  SDesignWaypoint* FindWaypoint(int32_t id);
  SDesignTrigger* FindTrigger(int32_t id);
  const SDesignScript* FindScript(int32_t id) const;
  CActorBase* FindDesignActor(int32_t id) const;
  const std::map<int32_t, CActorBase*>& GetDesignActors() const { return m_DesignActors; }
  // The pool's bytes (null when there are none) and their count.
  const char* GetPool() const { return m_Pool.empty() ? nullptr : m_Pool.data(); }
  size_t GetPoolSize() const { return m_Pool.size(); }

  // 1 when stored; 0 for an id below 10000, a null action or handler, or an
  // id that has one already (the first stays). The row is not owned.
  int RegisterAction(const SScriptAction* action);
  int RegisterActions(const SScriptAction* table, size_t count);
  // The handler's result; 0 with a log line when the op has none.
  int32_t CallAction(const SDesignStatement& statement, CActorBase* actor);
  int32_t ExecuteScript(const SDesignScript* script, CActorBase* actor);
  int32_t RunScriptByID(int32_t id, CActorBase* actor);

  // Changes whenever the content is cleared: a run that sees it change
  // stops.
  uint32_t GetContentGeneration() const { return m_uGeneration; }

 protected:
  std::map<int32_t, CActorBase*>& DesignActors() { return m_DesignActors; }
  // One pass over the active triggers in file order (see CLevelDesign for
  // the bits); the area tests are the two below.
  void UpdateTriggers(float dt);
  // Someone counted inside (enter) or outside (leave) the box: true, with
  // the one found in *actor. Here the design actors alone take part: bit 1
  // those with a non-zero trigger filter, bit 2 those with a zero one.
  virtual bool EnterTest(const SDesignTrigger& trigger, CActorBase** actor);
  virtual bool LeaveTest(const SDesignTrigger& trigger, CActorBase** actor);
  // The first active design actor (ascending id) that passes the filter
  // test and is inside (or outside) the box.
  CActorBase* FirstDesignActor(const SDesignTrigger& trigger, bool inside, int filter) const;
  enum { kAnyFilter = 0, kZeroFilter = 1, kNonZeroFilter = 2 };

 private:
  class CReader;
  bool ReadPool(CReader& in);
  bool ReadWaypoints(CReader& in);
  bool ReadTriggers(CReader& in);
  bool ReadScripts(CReader& in);
  bool ReadArgument(CReader& in, bool scriptArgument, SDesignArg* arg);
  int32_t RunStatements(const SDesignScript& script, CActorBase* actor);

  // The design actors as one trigger pass sees them, read once and again
  // after any script ran (which may move them); kept to spare allocations.
  struct SActorSample {
    CActorBase* actor;
    uint32_t filter;
    float position[3];
  };
  void SampleDesignActors() const;

  std::map<int32_t, CActorBase*> m_DesignActors;
  mutable std::vector<SActorSample> m_Samples;
  mutable bool m_bSamplesValid = false;
  std::map<int32_t, const SScriptAction*> m_Actions;
  std::vector<char> m_Pool;
  std::vector<SDesignWaypoint> m_Waypoints;
  std::vector<SDesignTrigger> m_Triggers;
  std::vector<SDesignScript> m_Scripts;
  uint32_t m_uGeneration = 0;
  int m_nRunDepth = 0;
  int32_t m_nStatementsLeft = 0;
};

/*
 * Turns the bytes of a design file into waypoint, trigger and script records and looks them up
 * afterwards. The file and zip loaders go through LoadFromStream to LoadFromBytes, which clears
 * the old content and runs the four section readers in file order over one bounded cursor. The
 * pool comes first because string arguments become pointers into it. A section that cannot be read
 * is logged and ends in Clear, which also removes the design actors and changes the generation
 * that running scripts watch.
 */
#include "GameSystem/src/design/CGameDesign.h"

#include <cstring>
#include <string>

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

const char kSourceFile[] = "GameDesign";
// The smallest record of each kind in the file.
constexpr size_t kMinWaypointBytes = 4 * 3 + 4 * 3 + 4 + 4 + 2;
// Id, reserved word and statement count: a script without statements takes 12 bytes.
constexpr size_t kMinScriptBytes = 4 * 3;
constexpr size_t kMinStatementBytes = 4 * 3;
// An argument whose type carries no value is stored as its type alone.
constexpr size_t kMinArgumentBytes = 4;

}  // namespace

// Little-endian reads that fail, rather than read zeros, past the end.
class CGameDesign::CReader {
 public:
  CReader(const uint8_t* data, size_t size) : m_pData(data), m_uSize(size) {}
  // The position moves only after a length check and so never passes the size; the subtraction
  // cannot wrap.
  size_t Left() const { return m_uSize - m_uPos; }
  bool AtEnd() const { return m_uPos == m_uSize; }
  bool I32(int32_t* value) {
    if (Left() < 4) return false;
    // Assembled byte by byte, so neither the alignment of the data nor the byte order of the host
    // matters.
    const uint8_t* p = m_pData + m_uPos;
    *value = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    m_uPos += 4;
    return true;
  }
  bool F32(float* value) {
    int32_t bits = 0;
    if (!I32(&bits)) return false;
    std::memcpy(value, &bits, sizeof bits);
    return true;
  }
  bool U16(uint16_t* value) {
    if (Left() < 2) return false;
    *value = static_cast<uint16_t>(m_pData[m_uPos] | m_pData[m_uPos + 1] << 8);
    m_uPos += 2;
    return true;
  }
  // Gives a pointer into the caller's bytes, good only while those live, or null with the position
  // unmoved.
  const uint8_t* Take(size_t count) {
    if (Left() < count) return nullptr;
    const uint8_t* p = m_pData + m_uPos;
    m_uPos += count;
    return p;
  }
  // A count that at least `smallest` bytes each of the rest must hold. A
  // section missing entirely at the end counts none.
  bool Count(size_t smallest, size_t* count, const char** error, const char* what) {
    // Inside a record the callers test AtEnd first, so a count missing there is an error and not
    // an empty list.
    if (AtEnd()) {
      *count = 0;
      return true;
    }
    int32_t value = 0;
    // The product is formed in 64 bits so that a huge count cannot wrap past the test. With 100
    // bytes left and 34-byte waypoints, a count of 2 passes (68) and 3 fails (102). This also
    // bounds the resize that follows by the size of the data.
    if (!I32(&value) || value < 0 || static_cast<uint64_t>(value) * smallest > Left()) {
      *error = what;
      return false;
    }
    *count = static_cast<size_t>(value);
    return true;
  }

  // Waypoint and script readers add their general "cut short" text only while this is null, so a
  // more exact reason set deeper down is the one logged.
  const char* m_szError = nullptr;

 private:
  const uint8_t* m_pData;
  size_t m_uSize;
  size_t m_uPos = 0;
};

CGameDesign::CGameDesign() = default;

CGameDesign::~CGameDesign() {
  // A derived design has removed its actors already; what is left is only
  // forgotten here.
  m_DesignActors.clear();
  // With the map empty, the loop in Clear does not run. It would otherwise call RemoveDesignActor,
  // which is pure virtual here and whose override is gone once the base destructor runs.
  Clear();
}

void CGameDesign::LogV(int, const char*, va_list) {}

void CGameDesign::TraceV(const SDesignStatement*, int, const char*, va_list) {}

void CGameDesign::Log(int isError, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogV(isError, format, args);
  va_end(args);
}

void CGameDesign::Trace(const SDesignStatement* statement, int isError, const char* format, ...) {
  va_list args;
  va_start(args, format);
  TraceV(statement, isError, format, args);
  va_end(args);
}

int CGameDesign::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  Engine::LogMessage("Load from file: %s\n", path);
  Engine::CStream stream;
  const char* error = nullptr;
  int line = 0;
  if (!stream.LoadFromFile(path)) {
    error = "Load file data fail.";
    line = __LINE__;
  } else if (!LoadFromStream(&stream)) {
    error = "Load file stream fail.";
    line = __LINE__;
  }
  if (error == nullptr) return 1;
  GameLog("CGameDesign::LoadFromFile Error: %s %s %d", error, kSourceFile, line);
  // Needed when the file itself could not be read: LoadFromBytes has not run then, and earlier
  // content would still be there.
  Clear();
  return 0;
}

int CGameDesign::LoadFromZip(ZZIP_DIR* package, const char* entry) {
  if (package == nullptr || entry == nullptr) return 0;
  Engine::LogMessage("Load from zip: <%s>\n", entry);
  Engine::CStream stream;
  const char* error = nullptr;
  int line = 0;
  if (!stream.LoadFromZip(package, entry)) {
    error = "Load zip fail.";
    line = __LINE__;
  } else if (!LoadFromStream(&stream)) {
    error = "Load stream fail.";
    line = __LINE__;
  }
  if (error == nullptr) return 1;
  GameLog("CGameDesign::LoadFromZip Error: %s %s %d", error, kSourceFile, line);
  Clear();
  return 0;
}

int CGameDesign::LoadFromStream(Engine::CStream* stream) {
  if (stream == nullptr) return 0;
  // GetSize is used as the length from the current pointer, so the position has to be at the start
  // first.
  stream->Seek(0, 0);
  return LoadFromBytes(stream->GetCurrentPointer(), stream->GetSize());
}

int CGameDesign::LoadFromBytes(const uint8_t* data, size_t size) {
  Clear();
  // Null data counts as zero bytes and is refused for want of a pool length. Four bytes holding
  // the length 4 are the shortest input accepted and give an empty design.
  CReader in(data, data != nullptr ? size : 0);
  if (ReadPool(in) && ReadWaypoints(in) && ReadTriggers(in) && ReadScripts(in)) return 1;
  GameLog("CGameDesign::LoadFromStream Error: %s %s %d", in.m_szError != nullptr ? in.m_szError : "Bad data.",
          kSourceFile, __LINE__);
  // Drops the records read before the bad one, so no half-read design remains.
  Clear();
  return 0;
}

bool CGameDesign::ReadPool(CReader& in) {
  int32_t length = 0;
  if (!in.I32(&length) || length < 4 || static_cast<uint64_t>(length) - 4 > in.Left()) {
    in.m_szError = "Bad string pool length.";
    return false;
  }
  // The length includes its own four bytes: 10 means 6 bytes of text, and 4 means no text at all.
  const size_t bytes = static_cast<size_t>(length) - 4;
  if (bytes == 0) return true;
  const uint8_t* pool = in.Take(bytes);
  // A zero as the last byte makes text read from any offset inside the pool end inside it.
  if (pool[bytes - 1] != 0) {
    in.m_szError = "String pool not terminated.";
    return false;
  }
  // Copied, because the argument pointers must outlive the caller's buffer.
  m_Pool.assign(reinterpret_cast<const char*>(pool), reinterpret_cast<const char*>(pool) + bytes);
  return true;
}

bool CGameDesign::ReadArgument(CReader& in, bool scriptArgument, SDesignArg* arg) {
  if (!in.I32(&arg->m_nType)) return false;
  const int32_t type = arg->m_nType;
  // The two record kinds differ here: type 4 is followed by a value in a script statement but
  // stands alone in a waypoint. Taking the wrong rule would shift every later read by four bytes.
  const bool hasValue = scriptArgument ? (type >= 0 && type <= 5) : (type >= 0 && type <= 2);
  if (!hasValue) return true;
  if (!in.I32(&arg->m_nInt)) return false;
  if (type != SDesignArg::kString) return true;
  // With no pool the size is 0 and every offset is refused.
  if (arg->m_nInt < 0 || static_cast<size_t>(arg->m_nInt) >= m_Pool.size()) {
    in.m_szError = "String offset outside the pool.";
    return false;
  }
  // Set once the pool is final: it does not move after ReadPool.
  arg->m_szText = m_Pool.data() + arg->m_nInt;
  return true;
}

bool CGameDesign::ReadWaypoints(CReader& in) {
  size_t count = 0;
  if (!in.Count(kMinWaypointBytes, &count, &in.m_szError, "Bad waypoint count.")) return false;
  m_Waypoints.resize(count);
  for (SDesignWaypoint& waypoint : m_Waypoints) {
    size_t args = 0;
    // The chain reads in file order and stops at the first failure; each later step tests ok, so
    // nothing is sized or filled from a count that was not read.
    bool ok = in.I32(&waypoint.m_nKind) && in.I32(&waypoint.m_nId) && in.I32(&waypoint.m_nScriptId) &&
              in.F32(&waypoint.m_Position[0]) && in.F32(&waypoint.m_Position[1]) && in.F32(&waypoint.m_Position[2]);
    ok = ok && !in.AtEnd() && in.Count(kMinArgumentBytes, &args, &in.m_szError, "Bad waypoint argument count.");
    if (ok) waypoint.m_Args.resize(args);
    for (size_t i = 0; ok && i < args; ++i) ok = ReadArgument(in, false, &waypoint.m_Args[i]);
    size_t links = 0;
    ok = ok && !in.AtEnd() && in.Count(4, &links, &in.m_szError, "Bad waypoint link count.");
    if (ok) waypoint.m_Links.resize(links);
    for (size_t i = 0; ok && i < links; ++i) ok = in.I32(&waypoint.m_Links[i]);
    ok = ok && in.U16(&waypoint.m_uFlags);
    if (!ok) {
      if (in.m_szError == nullptr) in.m_szError = "Waypoint cut short.";
      return false;
    }
  }
  return true;
}

bool CGameDesign::ReadTriggers(CReader& in) {
  size_t count = 0;
  // A record is 4 + 4 + 12 + 4 + 12 + 4 + 2 = 42 bytes and has no variable part, so this one check
  // covers the whole section.
  if (!in.Count(SDesignTrigger::kFileSize, &count, &in.m_szError, "Bad trigger count.")) return false;
  m_Triggers.resize(count);
  for (SDesignTrigger& trigger : m_Triggers) {
    // The count check leaves room for every record.
    in.I32(&trigger.m_nId);
    in.I32(&trigger.m_nScriptId);
    for (float& value : trigger.m_Centre) in.F32(&value);
    in.I32(&trigger.m_nConditionScriptId);
    for (float& value : trigger.m_HalfExtent) in.F32(&value);
    in.F32(&trigger.m_fPeriod);
    in.U16(&trigger.m_uFlags);
    // Not in the file: the timer starts from zero at each load.
    trigger.m_fElapsed = 0.0f;
  }
  return true;
}

bool CGameDesign::ReadScripts(CReader& in) {
  size_t count = 0;
  if (!in.Count(kMinScriptBytes, &count, &in.m_szError, "Bad script count.")) return false;
  m_Scripts.resize(count);
  for (SDesignScript& script : m_Scripts) {
    size_t statements = 0;
    bool ok = in.I32(&script.m_nId) && in.I32(&script.m_nReserved) && !in.AtEnd() &&
              in.Count(kMinStatementBytes, &statements, &in.m_szError, "Bad statement count.");
    if (ok) script.m_Statements.resize(statements);
    for (size_t s = 0; ok && s < statements; ++s) {
      SDesignStatement& statement = script.m_Statements[s];
      size_t args = 0;
      ok = in.I32(&statement.m_nOp) && in.I32(&statement.m_nTag) && !in.AtEnd() &&
           in.Count(kMinArgumentBytes, &args, &in.m_szError, "Bad statement argument count.");
      if (ok) statement.m_Args.resize(args);
      for (size_t i = 0; ok && i < args; ++i) ok = ReadArgument(in, true, &statement.m_Args[i]);
    }
    if (!ok) {
      if (in.m_szError == nullptr) in.m_szError = "Script cut short.";
      return false;
    }
  }
  return true;
}

void CGameDesign::Clear() {
  while (!m_DesignActors.empty()) {
    // Copied out and looked up afresh on each turn, since RemoveDesignActor may erase the entry
    // and invalidate an iterator.
    const int32_t id = m_DesignActors.begin()->first;
    RemoveDesignActor(id);
    // A design that keeps the actor would loop for ever.
    m_DesignActors.erase(id);
  }
  // The registered actions and the run depth are left alone: actions serve the next file too, and
  // runs still on the call stack count the depth down themselves.
  m_Pool.clear();
  m_Pool.shrink_to_fit();
  m_Waypoints.clear();
  m_Waypoints.shrink_to_fit();
  m_Triggers.clear();
  m_Triggers.shrink_to_fit();
  m_Scripts.clear();
  m_Scripts.shrink_to_fit();
  // The samples hold raw actor pointers, which must not outlive the actors removed above.
  m_Samples.clear();
  m_bSamplesValid = false;
  // Clear can be reached from inside a running script; the interpreter and the trigger walk
  // compare this number before touching records again.
  ++m_uGeneration;
}

SDesignWaypoint* CGameDesign::GetWaypointByIndex(int index) {
  // The pointer leads into the vector and holds only until the next Clear or load.
  return index >= 0 && index < GetWaypointCount() ? &m_Waypoints[static_cast<size_t>(index)] : nullptr;
}

SDesignTrigger* CGameDesign::GetTriggerByIndex(int index) {
  return index >= 0 && index < GetTriggerCount() ? &m_Triggers[static_cast<size_t>(index)] : nullptr;
}

const SDesignScript* CGameDesign::GetScriptByIndex(int index) const {
  return index >= 0 && index < GetScriptCount() ? &m_Scripts[static_cast<size_t>(index)] : nullptr;
}

SDesignWaypoint* CGameDesign::FindWaypoint(int32_t id) {
  for (SDesignWaypoint& waypoint : m_Waypoints) {
    if (waypoint.m_nId == id) return &waypoint;
  }
  return nullptr;
}

SDesignTrigger* CGameDesign::FindTrigger(int32_t id) {
  for (SDesignTrigger& trigger : m_Triggers) {
    if (trigger.m_nId == id) return &trigger;
  }
  return nullptr;
}

const SDesignScript* CGameDesign::FindScript(int32_t id) const {
  for (const SDesignScript& script : m_Scripts) {
    if (script.m_nId == id) return &script;
  }
  return nullptr;
}

CActorBase* CGameDesign::FindDesignActor(int32_t id) const {
  // A plain lookup: it neither adds an entry nor makes an actor, unlike GetDesignActor.
  auto found = m_DesignActors.find(id);
  return found != m_DesignActors.end() ? found->second : nullptr;
}

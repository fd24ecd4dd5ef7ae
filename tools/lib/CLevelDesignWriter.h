#pragma once
// Writes level designs: the string pool, waypoints with typed arguments and
// links, 42-byte triggers and compiled scripts, little-endian, in the order
// the game reads them. Scripts are built statement by statement; if, else
// and end become the branch tags the interpreter matches. Strings given as
// arguments go into the pool once each.
//
// The text form (ParseText), one statement a line, '#' starting a comment:
//   waypoint <kind> <id> <script> <x> <y> <z> <flags> [<arg>...] [-> <link>...]
//   trigger <id> <script> <x> <y> <z> <condition> <hx> <hy> <hz> <period> <flags>
//   script <id>            statements until "endscript":
//     if <condition script>   else   end   return <value>   call <script>
//     blank   <action id> [<arg>...]
// Arguments are typed: i:<int>, f:<float>, s:<pool string without spaces>,
// t:<type> (a type that carries no value). Integers and flags may be hex
// (0x...). Every block must be closed.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace tools {

class CLevelDesignWriter {
 public:
  struct SArg {
    int32_t type = 0;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
  };
  static SArg Int(int32_t value);
  static SArg Float(float value);
  static SArg String(const std::string& text);
  // A type that carries no value in the file.
  static SArg Valueless(int32_t type);

  struct SWaypoint {
    int32_t kind = 1000;
    int32_t id = 0;
    int32_t script = -1;
    float position[3] = {0.0f, 0.0f, 0.0f};
    std::vector<SArg> args;
    std::vector<int32_t> links;
    uint16_t flags = 1;
  };
  struct STrigger {
    int32_t id = 0;
    int32_t script = -1;
    float centre[3] = {0.0f, 0.0f, 0.0f};
    int32_t condition = -1;
    float halfExtent[3] = {0.0f, 0.0f, 0.0f};
    float period = 0.0f;
    uint16_t flags = 0;
  };
  struct SStatement {
    int32_t op = 0;
    int32_t tag = 0;
    std::vector<SArg> args;
  };
  struct SScript {
    int32_t id = 0;
    int32_t reserved = 0;
    std::vector<SStatement> statements;
  };

  // Builds one script's statements with their branch tags.
  class CScriptBuilder {
   public:
    explicit CScriptBuilder(int32_t id) { m_Script.id = id; }
    CScriptBuilder& Action(int32_t op, std::vector<SArg> args = {});
    CScriptBuilder& Blank();
    CScriptBuilder& If(int32_t conditionScript);
    // False when no if is open or it has its else already.
    bool Else();
    bool End();
    CScriptBuilder& Return(int32_t value);
    CScriptBuilder& Call(int32_t script);
    // A statement with the tag as given (for tests of the interpreter).
    CScriptBuilder& Raw(int32_t op, int32_t tag, std::vector<SArg> args = {});
    int OpenBlocks() const { return static_cast<int>(m_Blocks.size()); }
    const SScript& Get() const { return m_Script; }

   private:
    int32_t CurrentTag() const;
    struct SBlock {
      int32_t depth;
      bool inElse;
    };
    SScript m_Script;
    std::vector<SBlock> m_Blocks;
  };

  // Ways WriteMalformed breaks a design.
  enum EMalformation {
    kPoolShorterThanItself,   // pool length 3
    kPoolPastEnd,             // pool length beyond the file
    kPoolUnterminated,        // last pool byte not 0
    kStringOutsidePool,       // a string offset past the pool
    kNegativeCount,           // waypoint count -1
    kCountPastEnd,            // more triggers than the bytes hold
    kWaypointCutShort,        // the file ends inside a waypoint
    kScriptCutShort,          // the file ends inside a statement
    kMalformationCount
  };
  static const char* MalformationName(int malformation);

  void AddWaypoint(const SWaypoint& waypoint) { m_Waypoints.push_back(waypoint); }
  void AddTrigger(const STrigger& trigger) { m_Triggers.push_back(trigger); }
  void AddScript(const SScript& script) { m_Scripts.push_back(script); }
  void AddScript(const CScriptBuilder& builder) { m_Scripts.push_back(builder.Get()); }
  // The pool length field alone (an empty pool) and nothing after it when
  // there is nothing to write.
  std::vector<uint8_t> Write() const;
  // A small design broken one way (the writer's content is not used).
  static std::vector<uint8_t> WriteMalformed(EMalformation how);
  bool ParseText(std::istream& in, std::string* error);

  const std::vector<SWaypoint>& GetWaypoints() const { return m_Waypoints; }
  const std::vector<STrigger>& GetTriggers() const { return m_Triggers; }
  const std::vector<SScript>& GetScripts() const { return m_Scripts; }

 private:
  // Offsets of the strings in the pool, the pool bytes.
  void BuildPool(std::map<std::string, int32_t>* offsets, std::vector<uint8_t>* pool) const;

  std::vector<SWaypoint> m_Waypoints;
  std::vector<STrigger> m_Triggers;
  std::vector<SScript> m_Scripts;
};

}  // namespace tools

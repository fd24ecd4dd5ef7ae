/*
 * Serialises waypoints, triggers and scripts into one little-endian binary: a string pool first,
 * then the three lists in that order, each led by its count. Content comes from code, through the
 * Add methods and CScriptBuilder, or from ParseText, which drives the same calls from statements.
 * Write makes two passes over the arguments: BuildPool gives each distinct string an offset, then
 * WriteArg stores those offsets in place of the text. WriteMalformed ignores the stored content
 * and emits small files, each broken in one chosen way.
 */
#include "tools/lib/CLevelDesignWriter.h"

#include <cstring>
#include <sstream>

#include "tools/lib/CStatementReader.h"

namespace tools {

namespace {

// Flag kept above the low 16 bits of a statement's tag, leaving the block depth readable beneath
// it.
constexpr int32_t kTagTrue = 0x10000;
constexpr int32_t kOpIf = 1;
constexpr int32_t kOpEnd = 3;
constexpr int32_t kOpReturn = 100;
constexpr int32_t kOpCall = 101;
constexpr int32_t kTypeFloat = 1;
constexpr int32_t kTypeString = 2;

// Growing output buffer that writes integers byte by byte, lowest first, so the result does not
// depend on the host: 0x01020304 is stored as 04 03 02 01.
class CBytes {
 public:
  void I32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void F32(float value) {
    // Copies the float's bit pattern; a cast would convert the number instead.
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    I32(bits);
  }
  void U16(uint16_t value) {
    m_Bytes.push_back(static_cast<uint8_t>(value));
    m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  void Raw(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
  std::vector<uint8_t>& Get() { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};

// Waypoint arguments carry a value for types 0 to 2, statement arguments
// for 0 to 5.
void WriteArg(CBytes& out, const CLevelDesignWriter::SArg& arg, bool statement,
              const std::map<std::string, int32_t>& offsets) {
  out.I32(arg.type);
  // The type is written in any case, the value only for these types. A type 4 argument thus takes
  // 8 bytes in a statement but 4 in a waypoint, and a reader has to apply the same rule to stay in
  // step.
  const bool hasValue = statement ? (arg.type >= 0 && arg.type <= 5) : (arg.type >= 0 && arg.type <= 2);
  if (!hasValue) return;
  if (arg.type == kTypeFloat) {
    out.F32(arg.floatValue);
  } else if (arg.type == kTypeString) {
    // at() throws for a string missing from the pool, so BuildPool has to visit every argument
    // that Write does.
    out.I32(offsets.at(arg.text));
  } else {
    out.I32(arg.intValue);
  }
}

// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so "010" is 8. Values up to
// UINT32_MAX are taken as bit patterns: "0xFFFFFFFF" becomes -1. The whole word must be used up,
// and the exceptions of stoll for non-numbers and overflow become false.
bool ParseInt(const std::string& word, int32_t* value) {
  try {
    size_t used = 0;
    const long long parsed = std::stoll(word, &used, 0);
    if (used != word.size() || parsed < INT32_MIN || parsed > UINT32_MAX) return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(parsed));
    return true;
  } catch (...) {
    return false;
  }
}

bool ParseFloat(const std::string& word, float* value) {
  try {
    size_t used = 0;
    *value = std::stof(word, &used);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

// A one-letter prefix picks the argument's type: i:5 an integer, f:0.5 a float, s:gate a string,
// t:7 a bare type number. As words are split at white space, a string here cannot contain blanks.
bool ParseArg(const std::string& word, CLevelDesignWriter::SArg* arg) {
  if (word.size() < 2 || word[1] != ':') return false;
  const std::string value = word.substr(2);
  int32_t number = 0;
  switch (word[0]) {
    case 'i': if (!ParseInt(value, &number)) return false; *arg = CLevelDesignWriter::Int(number); return true;
    case 'f': *arg = CLevelDesignWriter::Float(0.0f); return ParseFloat(value, &arg->floatValue);
    case 's': if (value.empty()) return false; *arg = CLevelDesignWriter::String(value); return true;
    case 't': if (!ParseInt(value, &number)) return false; *arg = CLevelDesignWriter::Valueless(number); return true;
    default: return false;
  }
}

}  // namespace

CLevelDesignWriter::SArg CLevelDesignWriter::Int(int32_t value) {
  SArg arg;
  arg.intValue = value;
  return arg;
}

CLevelDesignWriter::SArg CLevelDesignWriter::Float(float value) {
  SArg arg;
  arg.type = kTypeFloat;
  arg.floatValue = value;
  return arg;
}

CLevelDesignWriter::SArg CLevelDesignWriter::String(const std::string& text) {
  SArg arg;
  arg.type = kTypeString;
  arg.text = text;
  return arg;
}

CLevelDesignWriter::SArg CLevelDesignWriter::Valueless(int32_t type) {
  SArg arg;
  arg.type = type;
  return arg;
}

// Gives the tag for a statement at the current position: the depth of the innermost open block,
// with the flag set outside an else branch. Top level gives 0x10000, inside a first if 0x10001,
// after its else 1, and inside an if nested there 0x10002.
int32_t CLevelDesignWriter::CScriptBuilder::CurrentTag() const {
  if (m_Blocks.empty()) return kTagTrue;
  const SBlock& block = m_Blocks.back();
  return block.inElse ? block.depth : (block.depth | kTagTrue);
}

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::Raw(int32_t op, int32_t tag,
                                                                              std::vector<SArg> args) {
  SStatement statement;
  statement.op = op;
  statement.tag = tag;
  statement.args = std::move(args);
  m_Script.statements.push_back(std::move(statement));
  return *this;
}

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::Action(int32_t op, std::vector<SArg> args) {
  return Raw(op, CurrentTag(), std::move(args));
}

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::Blank() { return Raw(0, CurrentTag()); }

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::If(int32_t conditionScript) {
  // The if statement belongs to the surrounding block, so it is written before the new block is
  // pushed; swapped, it would carry its own body's tag.
  Raw(kOpIf, CurrentTag(), {Int(conditionScript)});
  m_Blocks.push_back({static_cast<int32_t>(m_Blocks.size()) + 1, false});
  return *this;
}

// Writes no statement: the else shows only in the tags of what follows. Refused outside a block
// and for a second else in the same one.
bool CLevelDesignWriter::CScriptBuilder::Else() {
  if (m_Blocks.empty() || m_Blocks.back().inElse) return false;
  m_Blocks.back().inElse = true;
  return true;
}

bool CLevelDesignWriter::CScriptBuilder::End() {
  if (m_Blocks.empty()) return false;
  // Popping first gives the end statement the surrounding block's tag, the same one its if
  // received.
  m_Blocks.pop_back();
  Raw(kOpEnd, CurrentTag());
  return true;
}

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::Return(int32_t value) {
  return Action(kOpReturn, {Int(value)});
}

CLevelDesignWriter::CScriptBuilder& CLevelDesignWriter::CScriptBuilder::Call(int32_t script) {
  return Action(kOpCall, {Int(script)});
}

const char* CLevelDesignWriter::MalformationName(int malformation) {
  // Indexed by the EMalformation value, so the names have to keep the enumeration's order.
  static const char* const kNames[kMalformationCount] = {
      "pool-shorter-than-itself", "pool-past-end",    "pool-unterminated",  "string-outside-pool",
      "negative-count",           "count-past-end",   "waypoint-cut-short", "script-cut-short"};
  return malformation >= 0 && malformation < kMalformationCount ? kNames[malformation] : nullptr;
}

// Appends each distinct string once, zero-terminated, and records where it starts. The strings
// "ab", "c", "ab" give offsets 0, 3 and 0 and a pool of 5 bytes.
void CLevelDesignWriter::BuildPool(std::map<std::string, int32_t>* offsets, std::vector<uint8_t>* pool) const {
  auto add = [&](const std::vector<SArg>& args) {
    for (const SArg& arg : args) {
      if (arg.type != kTypeString || offsets->count(arg.text) != 0) continue;
      (*offsets)[arg.text] = static_cast<int32_t>(pool->size());
      pool->insert(pool->end(), arg.text.begin(), arg.text.end());
      pool->push_back(0);
    }
  };
  for (const SWaypoint& waypoint : m_Waypoints) add(waypoint.args);
  for (const SScript& script : m_Scripts) {
    for (const SStatement& statement : script.statements) add(statement.args);
  }
}

std::vector<uint8_t> CLevelDesignWriter::Write() const {
  std::map<std::string, int32_t> offsets;
  std::vector<uint8_t> pool;
  BuildPool(&offsets, &pool);
  CBytes out;
  // The stored size counts its own four bytes: a 5-byte pool is written as 9, an empty one as 4.
  // String offsets, by contrast, start at the pool's first byte.
  out.I32(static_cast<int32_t>(pool.size()) + 4);
  out.Raw(pool);
  // With nothing added, the file is just the 4-byte size and has no counts at all.
  if (m_Waypoints.empty() && m_Triggers.empty() && m_Scripts.empty()) return out.Get();
  out.I32(static_cast<int32_t>(m_Waypoints.size()));
  for (const SWaypoint& waypoint : m_Waypoints) {
    out.I32(waypoint.kind);
    out.I32(waypoint.id);
    out.I32(waypoint.script);
    for (float value : waypoint.position) out.F32(value);
    out.I32(static_cast<int32_t>(waypoint.args.size()));
    for (const SArg& arg : waypoint.args) WriteArg(out, arg, false, offsets);
    out.I32(static_cast<int32_t>(waypoint.links.size()));
    for (int32_t link : waypoint.links) out.I32(link);
    out.U16(waypoint.flags);
  }
  // Triggers take no arguments, which is why BuildPool passes them over.
  out.I32(static_cast<int32_t>(m_Triggers.size()));
  for (const STrigger& trigger : m_Triggers) {
    out.I32(trigger.id);
    out.I32(trigger.script);
    for (float value : trigger.centre) out.F32(value);
    out.I32(trigger.condition);
    for (float value : trigger.halfExtent) out.F32(value);
    out.F32(trigger.period);
    out.U16(trigger.flags);
  }
  out.I32(static_cast<int32_t>(m_Scripts.size()));
  for (const SScript& script : m_Scripts) {
    out.I32(script.id);
    out.I32(script.reserved);
    out.I32(static_cast<int32_t>(script.statements.size()));
    for (const SStatement& statement : script.statements) {
      out.I32(statement.op);
      out.I32(statement.tag);
      out.I32(static_cast<int32_t>(statement.args.size()));
      for (const SArg& arg : statement.args) WriteArg(out, arg, true, offsets);
    }
  }
  return out.Get();
}

std::vector<uint8_t> CLevelDesignWriter::WriteMalformed(EMalformation how) {
  CBytes out;
  switch (how) {
    case kPoolShorterThanItself:
      // The smallest honest size is 4, as it includes this field.
      out.I32(3);
      out.I32(0);
      break;
    case kPoolPastEnd:
      // Claims 64 bytes in a file of 8.
      out.I32(64);
      out.I32(0);
      break;
    case kPoolUnterminated:
      // 4 + 3 matches the bytes present, but no zero ends the string.
      out.I32(7);
      out.Raw({'a', 'b', 'c'});
      break;
    case kStringOutsidePool:
      // The pool is sound, with 4 + 2 bytes, so only the offset 40 further on is wrong.
      out.I32(6);
      out.Raw({'a', 0});
      out.I32(1);  // one waypoint with a string argument at offset 40
      for (int32_t value : {1000, 1, -1}) out.I32(value);
      for (int i = 0; i < 3; ++i) out.F32(0.0f);
      out.I32(1);
      out.I32(kTypeString);
      out.I32(40);
      out.I32(0);
      out.U16(1);
      break;
    case kNegativeCount:
      out.I32(4);
      out.I32(-1);
      break;
    case kCountPastEnd:
      out.I32(4);
      // No waypoints, then 1000 triggers with nothing behind the count.
      out.I32(0);
      out.I32(1000);
      break;
    case kWaypointCutShort:
      out.I32(4);
      out.I32(1);
      // Kind, id and script are there; the file ends where the position should start.
      for (int32_t value : {1000, 7, -1}) out.I32(value);
      break;
    // Also serves any value outside the enumeration. Empty waypoint and trigger lists lead up to
    // one script, whose only statement stops before its tag.
    case kScriptCutShort:
    default:
      out.I32(4);
      out.I32(0);
      out.I32(0);
      out.I32(1);
      for (int32_t value : {100, 0, 1, 100}) out.I32(value);  // id, reserved, one statement: op only
      break;
  }
  return out.Get();
}

// Reads one statement at a time, with inScript deciding which keywords apply. Waypoints and
// triggers are added as they are read, a script only at its endscript; a false return leaves the
// items of earlier statements in place.
bool CLevelDesignWriter::ParseText(std::istream& in, std::string* error) {
  bool inScript = false;
  CScriptBuilder builder(0);
  auto readArgs = [](std::istream& words, std::vector<SArg>* args, std::vector<int32_t>* links) {
    std::string word;
    bool linking = false;
    while (words >> word) {
      // From "->" on, the rest of the line is link ids: "s:gate -> 8 9" is one argument and two
      // links. Script statements pass no link list, so there the arrow goes to ParseArg and is
      // refused.
      if (links != nullptr && word == "->") {
        linking = true;
        continue;
      }
      if (linking) {
        int32_t link = 0;
        if (!ParseInt(word, &link)) return false;
        links->push_back(link);
        continue;
      }
      SArg arg;
      if (!ParseArg(word, &arg)) return false;
      args->push_back(arg);
    }
    return true;
  };
  auto statement = [&](const std::string& keyword, std::istream& words, std::string* message) {
    using R = CStatementReader;
    std::string a, b;
    int32_t number = 0;
    if (inScript) {
      if (keyword == "endscript") {
        // An open if would leave the script without its matching end statement.
        if (builder.OpenBlocks() != 0) {
          *message = "script " + std::to_string(builder.Get().id) + " ends inside an if";
          return R::kBad;
        }
        AddScript(builder);
        inScript = false;
        return R::kOk;
      }
      if (keyword == "else") return builder.Else() ? R::kOk : R::kBad;
      if (keyword == "end") return builder.End() ? R::kOk : R::kBad;
      if (keyword == "blank") {
        builder.Blank();
        return R::kOk;
      }
      if (keyword == "if" || keyword == "return" || keyword == "call") {
        if (!(words >> a) || !ParseInt(a, &number)) return R::kBad;
        if (keyword == "if") builder.If(number);
        if (keyword == "return") builder.Return(number);
        if (keyword == "call") builder.Call(number);
        return R::kOk;
      }
      // Any other keyword in a script has to be a number and is used as the op itself: "200 i:5"
      // is op 200 with one integer. The tag comes from the builder's open blocks.
      if (!ParseInt(keyword, &number)) return R::kUnknown;
      std::vector<SArg> args;
      if (!readArgs(words, &args, nullptr)) return R::kBad;
      builder.Action(number, args);
      return R::kOk;
    }
    if (keyword == "script") {
      if (!(words >> a) || !ParseInt(a, &number)) return R::kBad;
      // Starts afresh with no statements or open blocks; the builder made above with id 0 is never
      // added.
      builder = CScriptBuilder(number);
      inScript = true;
      return R::kOk;
    }
    if (keyword == "waypoint") {
      SWaypoint waypoint;
      std::string w[7];
      int32_t flags = 0;
      for (std::string& word : w) {
        if (!(words >> word)) return R::kBad;
      }
      bool ok = ParseInt(w[0], &waypoint.kind) && ParseInt(w[1], &waypoint.id) && ParseInt(w[2], &waypoint.script);
      for (int i = 0; ok && i < 3; ++i) ok = ParseFloat(w[3 + i], &waypoint.position[i]);
      // Flags are stored in 16 bits, so a larger or negative value is refused instead of being cut
      // by the cast.
      ok = ok && ParseInt(w[6], &flags) && flags >= 0 && flags <= 0xFFFF;
      ok = ok && readArgs(words, &waypoint.args, &waypoint.links);
      if (!ok) return R::kBad;
      waypoint.flags = static_cast<uint16_t>(flags);
      AddWaypoint(waypoint);
      return R::kOk;
    }
    if (keyword == "trigger") {
      STrigger trigger;
      std::string w[11];
      for (std::string& word : w) {
        if (!(words >> word)) return R::kBad;
      }
      int32_t flags = 0;
      // The words follow the order in which Write stores a trigger: id, script, centre (2 to 4),
      // condition (5), half extent (6 to 8), period, flags.
      bool ok = ParseInt(w[0], &trigger.id) && ParseInt(w[1], &trigger.script) && ParseInt(w[5], &trigger.condition);
      for (int i = 0; ok && i < 3; ++i) ok = ParseFloat(w[2 + i], &trigger.centre[i]);
      for (int i = 0; ok && i < 3; ++i) ok = ParseFloat(w[6 + i], &trigger.halfExtent[i]);
      ok = ok && ParseFloat(w[9], &trigger.period) && ParseInt(w[10], &flags) && flags >= 0 && flags <= 0xFFFF;
      if (!ok) return R::kBad;
      trigger.flags = static_cast<uint16_t>(flags);
      AddTrigger(trigger);
      return R::kOk;
    }
    return R::kUnknown;
  };
  if (!CStatementReader::Read(in, statement, error)) return false;
  // Input that ends inside a script is an error, since without endscript the script was never
  // added.
  if (inScript) {
    *error = "script " + std::to_string(builder.Get().id) + " has no endscript";
    return false;
  }
  return true;
}

}  // namespace tools

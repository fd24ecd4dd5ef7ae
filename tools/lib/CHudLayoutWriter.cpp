/*
 * Turns layout statements into a flat list of items, each with its nesting depth, and writes that
 * list out as nested XML. Read checks keyword, parent and attribute values before storing an item,
 * so MakeXml can trust depths and attribute names without checking again. Several sources may be
 * read one after another into the same list, and a source that fails leaves the list as it was.
 * GetBytes feeds both WriteFile and WritePackage, so the two carry the same XML. All failures end
 * up in m_sError.
 */
#include "tools/lib/CHudLayoutWriter.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CStatementReader.h"

namespace tools {

namespace {

// Value kinds of the attributes: a text, one integer, one float, or a list
// of integers (point 2, rectangle 4) or floats (colour 4).
enum EKind { kText, kInt, kFloat, kPoint, kRect, kColour };

// An attribute an item may carry; Read matches the name exactly and hands the kind to CheckValue.
struct SAttribute {
  const char* m_szName;
  EKind m_eKind;
};

// A name must stand in its item's table to be accepted, and is then copied to the XML unchanged.
// Statuses have no table because they take no attributes.
const SAttribute kSceneAttributes[] = {{"position", kPoint},     {"screen_align", kInt},      {"use_left", kInt},
                                       {"position_left", kPoint}, {"screen_align_left", kInt}, {"width", kInt},
                                       {"height", kInt}};
const SAttribute kControlAttributes[] = {{"layer", kFloat},      {"position", kPoint},   {"active_area", kRect},
                                         {"click_func", kText},  {"dclick_func", kText}, {"hold_func", kText}};
const SAttribute kElementAttributes[] = {
    {"layer", kFloat},      {"position", kPoint},       {"text", kText},           {"text_area", kRect},
    {"text_align", kInt},   {"font", kText},            {"text_scale", kFloat},    {"text_color", kColour},
    {"sprite", kText},      {"animation", kText},       {"sprite_scale_x", kFloat}, {"sprite_scale_y", kFloat}};

// Both arrays are indexed by depth, 0 to 3, so their order is the nesting order and they have to
// stay parallel.
const char* const kKeywords[] = {"scene", "control", "status", "element"};
const char* const kTags[] = {"UIScene", "UIControl", "UIControlStatus", "UIControlElement"};

// The end pointer must reach the terminator, so "12px" fails. errno catches what overflows long,
// and the range check catches 3000000000 where long has 64 bits.
bool IsInt(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(word.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// No errno check is needed: "1e50" overflows to infinity, which isfinite refuses along with "inf"
// and "nan".
bool IsFloat(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

// Empty when the value suits the kind, else what is wrong.
std::string CheckValue(EKind kind, const std::string& value) {
  if (kind == kText) return "";
  // A list must have exactly this many parts, split at white space: "10 -20" suits a point, "10"
  // or "1 2 3" does not. An empty value has no parts and fails for every kind but text.
  const size_t count = kind == kPoint ? 2 : (kind == kRect || kind == kColour) ? 4 : 1;
  const bool integers = kind != kFloat && kind != kColour;
  std::istringstream words(value);
  std::vector<std::string> parts{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  if (parts.size() != count) return "wants " + std::to_string(count) + " number(s)";
  for (const std::string& part : parts) {
    if (integers ? !IsInt(part) : !IsFloat(part)) return "has \"" + part + "\", not a number";
  }
  return "";
}

// Reads name=value pairs; false with the message on a malformed pair.
bool ReadPairs(std::istream& in, std::vector<std::pair<std::string, std::string>>* pairs, std::string* message) {
  // Takes the rest of the statement as raw characters; extracting word by word would split quoted
  // texts at their spaces.
  const std::string rest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  size_t i = 0;
  while (true) {
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    if (i >= rest.size()) return true;
    const size_t equals = rest.find('=', i);
    // A blank ahead of the next "=" means the current word has none of its own. In "foo a=1" the
    // blank is at 3 and the "=" at 5, so "foo" is reported instead of becoming part of a name.
    const size_t space = rest.find_first_of(" \t\r", i);
    if (equals == std::string::npos || (space != std::string::npos && space < equals)) {
      *message = "\"" + rest.substr(i, space == std::string::npos ? std::string::npos : space - i) +
                 "\" is not name=value";
      return false;
    }
    std::string name = rest.substr(i, equals - i);
    std::string value;
    i = equals + 1;
    if (i < rest.size() && rest[i] == '"') {
      ++i;
      bool closed = false;
      while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // The character after a backslash is taken as it is, except n, which becomes a newline.
        // This is why \" does not end the text.
        if (c == '\\' && i < rest.size()) {
          const char next = rest[i++];
          value += next == 'n' ? '\n' : next;
        } else {
          value += c;
        }
      }
      if (!closed) {
        *message = "the text of \"" + name + "\" is not closed";
        return false;
      }
    } else {
      // An unquoted value runs to the next blank and its backslashes are ordinary characters. It
      // may be empty, which only a text attribute accepts.
      const size_t end = rest.find_first_of(" \t\r", i);
      value = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? rest.size() : end;
    }
    pairs->emplace_back(std::move(name), std::move(value));
  }
}

// Besides the markup characters, line breaks and tabs become character references: an XML parser
// turns raw ones inside an attribute into spaces, which would lose the newline of "Go\nnow".
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\n': out += "&#x0A;"; break;
      case '\r': out += "&#x0D;"; break;
      case '\t': out += "&#x09;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool CHudLayoutWriter::Read(std::istream& in, const std::string& sourceName) {
  int depth = -1;  // of the last item read; an item needs a parent one above
  // Marks where this source's items begin, so a failure can drop them and keep those of earlier
  // sources. As depth starts at -1 on each call, every source has to open with a scene.
  const size_t before = m_Items.size();
  std::string error;
  const bool read = CStatementReader::Read(
      in,
      [&](const std::string& keyword, std::istream& words, std::string* message) {
        int level = -1;
        for (int i = 0; i < 4; ++i) {
          if (keyword == kKeywords[i]) level = i;
        }
        if (level < 0) return CStatementReader::kUnknown;
        SItem item{level, "", {}};
        if (!(words >> item.m_sName)) {
          *message = keyword + " without a name";
          return CStatementReader::kBad;
        }
        // An item may go at most one level deeper than the last, but back up any number. After a
        // control (1) an element (3) is refused, since 3 > 2; after an element a new control is
        // fine. A scene always passes, so kKeywords[level - 1] is never reached with level 0.
        if (level > depth + 1) {
          *message = keyword + " \"" + item.m_sName + "\" outside a " + kKeywords[level - 1];
          return CStatementReader::kBad;
        }
        Attributes pairs;
        if (!ReadPairs(words, &pairs, message)) return CStatementReader::kBad;
        // A status falls through to the element table here, but its count of 0 keeps the search
        // from looking at it, so any attribute on a status is unknown.
        const SAttribute* known = level == 0 ? kSceneAttributes : level == 1 ? kControlAttributes : kElementAttributes;
        const size_t count = level == 0   ? std::size(kSceneAttributes)
                             : level == 1 ? std::size(kControlAttributes)
                             : level == 3 ? std::size(kElementAttributes)
                                          : 0;
        for (const auto& pair : pairs) {
          const SAttribute* attribute = nullptr;
          for (size_t i = 0; i < count; ++i) {
            if (pair.first == known[i].m_szName) attribute = &known[i];
          }
          if (attribute == nullptr) {
            *message = "unknown attribute \"" + pair.first + "\" of " + keyword;
            return CStatementReader::kBad;
          }
          const std::string wrong = CheckValue(attribute->m_eKind, pair.second);
          if (!wrong.empty()) {
            *message = "\"" + pair.first + "\" " + wrong;
            return CStatementReader::kBad;
          }
        }
        // Only a fully checked item is stored and moves the depth on.
        item.m_Attributes = std::move(pairs);
        m_Items.push_back(std::move(item));
        depth = level;
        return CStatementReader::kOk;
      },
      &error);
  if (read) return true;
  m_Items.resize(before);
  // "line N: ..." becomes "<source>:N: ..."
  const size_t colon = error.find(':');
  m_sError = error.rfind("line ", 0) == 0 && colon != std::string::npos
                 ? sourceName + ":" + error.substr(5, colon - 5) + error.substr(colon)
                 : sourceName + ": " + error;
  return false;
}

bool CHudLayoutWriter::ReadText(const std::string& text, const std::string& sourceName) {
  std::istringstream in(text);
  return Read(in, sourceName);
}

std::string CHudLayoutWriter::MakeXml() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UILayout>\n";
  // Depths of the elements still open, outermost first.
  std::vector<int> open;
  auto close = [&](int depth) {
    // Closes everything at this depth or deeper, innermost first. A control (1) following an
    // element (3) closes the element, its status and the previous control, and leaves the scene
    // open.
    while (!open.empty() && open.back() >= depth) {
      xml += std::string(static_cast<size_t>(open.back() + 1) * 2, ' ') + "</" + kTags[open.back()] + ">\n";
      open.pop_back();
    }
  };
  for (const SItem& item : m_Items) {
    close(item.m_nDepth);
    xml += std::string(static_cast<size_t>(item.m_nDepth + 1) * 2, ' ') + "<" + kTags[item.m_nDepth] + " name=\"" +
           Escaped(item.m_sName) + "\"";
    for (const auto& pair : item.m_Attributes) xml += " " + pair.first + "=\"" + Escaped(pair.second) + "\"";
    xml += ">\n";
    open.push_back(item.m_nDepth);
  }
  // Depth 0 closes whatever remains, so the root's end tag comes last; with no items the root is
  // simply empty.
  close(0);
  return xml + "</UILayout>\n";
}

std::vector<uint8_t> CHudLayoutWriter::GetBytes() const {
  const std::string xml = MakeXml();
  return std::vector<uint8_t>(xml.begin(), xml.end());
}

bool CHudLayoutWriter::WriteFile(const std::string& path, bool plain) {
  const std::vector<uint8_t> bytes = GetBytes();
  if (plain) return CResourceScrambler::WriteFile(path, bytes.data(), bytes.size(), &m_sError);
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

bool CHudLayoutWriter::WritePackage(const std::string& path, const std::string& entryName) {
  CPackageWriter package;
  const std::vector<uint8_t> bytes = GetBytes();
  // The steps run in order and stop at the first failure, whose reason is then taken from the
  // package. Close counts too: the package is reported as written only once it succeeds.
  if (package.Open(path) && package.AddData(entryName, bytes.data(), bytes.size()) && package.Close()) return true;
  m_sError = package.GetError();
  return false;
}

}  // namespace tools

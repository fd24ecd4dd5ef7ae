/*
 * Turns a tool's arguments into a plain flag and a path list, which pair iteration and output
 * writing then use. Parse or ParsePairs must succeed before paths are read; Write before parsing
 * scrambles.
 */
#include "tools/lib/CToolCommandLine.h"

#include <cstdio>
#include <cstring>

#include "tools/lib/CResourceScrambler.h"

namespace tools {

int CToolCommandLine::Usage() const {
  std::fprintf(stderr, "usage: %s %s\n", m_sName.c_str(), m_sUsage.c_str());
  return 2;
}

int CToolCommandLine::Report(const std::string& error) const {
  std::fprintf(stderr, "%s: %s\n", m_sName.c_str(), error.c_str());
  return 1;
}

// Skips argv[0] and accepts the flag only directly after it; a later "--plain" counts as a path.
int CToolCommandLine::ParseOptions(int argc, char** argv) {
  int next = 1;
  m_bPlain = next < argc && std::strcmp(argv[next], "--plain") == 0;
  if (m_bPlain) ++next;
  return next;
}

bool CToolCommandLine::Parse(int argc, char** argv, int pathCount) {
  const int next = ParseOptions(argc, argv);
  // A wrong count leaves m_Paths untouched, though m_bPlain has already been updated.
  if (argc - next != pathCount) return false;
  m_Paths.assign(argv + next, argv + argc);
  return true;
}

bool CToolCommandLine::ParsePairs(int argc, char** argv) {
  const int next = ParseOptions(argc, argv);
  // For "tool --plain a b c d", argc 6 minus next 2 gives 4 paths, two pairs.
  const int count = argc - next;
  if (count < 2 || count % 2 != 0) return false;
  m_Paths.assign(argv + next, argv + argc);
  return true;
}

int CToolCommandLine::ForEachPair(
    const std::function<int(const std::string& input, const std::string& output)>& make) const {
  // Adding to i, not subtracting from size(), avoids unsigned wraparound when the list is empty.
  for (size_t i = 0; i + 1 < m_Paths.size(); i += 2) {
    const int code = make(m_Paths[i], m_Paths[i + 1]);
    if (code != 0) return code;
  }
  return 0;
}

bool CToolCommandLine::Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) const {
  return m_bPlain ? CResourceScrambler::WriteFile(path, bytes.data(), bytes.size(), error)
                  : CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), error);
}

}  // namespace tools

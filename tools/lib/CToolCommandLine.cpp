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

bool CToolCommandLine::Parse(int argc, char** argv, int pathCount) {
  int next = 1;
  m_bPlain = next < argc && std::strcmp(argv[next], "--plain") == 0;
  if (m_bPlain) ++next;
  if (argc - next != pathCount) return false;
  m_Paths.assign(argv + next, argv + argc);
  return true;
}

bool CToolCommandLine::Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) const {
  return m_bPlain ? CResourceScrambler::WriteFile(path, bytes.data(), bytes.size(), error)
                  : CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), error);
}

}  // namespace tools

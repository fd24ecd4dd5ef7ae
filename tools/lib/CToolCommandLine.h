#pragma once
// The command line the content tools share: an optional "--plain" (write the
// outputs unscrambled) followed by a fixed number of paths, or by pairs of an
// input and its output (the build hands a tool many files at once: starting
// an instrumented tool costs more than drawing one picture).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools {

class CToolCommandLine {
 public:
  // name prefixes error lines; usage is the line printed for a bad command line.
  CToolCommandLine(const char* name, const char* usage) : m_sName(name), m_sUsage(usage) {}

  // Print to standard error and give the exit code: 2 for usage, 1 for errors.
  int Usage() const;
  int Report(const std::string& error) const;
  // False unless exactly pathCount paths follow the options.
  bool Parse(int argc, char** argv, int pathCount);
  // False unless one or more input and output pairs follow the options.
  bool ParsePairs(int argc, char** argv);
  // Makes each pair's output in turn (make returns an exit code) and stops at
  // the first that fails, giving its code.
  int ForEachPair(const std::function<int(const std::string& input, const std::string& output)>& make) const;
  const std::string& GetPath(int index) const { return m_Paths[static_cast<size_t>(index)]; }
  bool IsPlain() const { return m_bPlain; }
  // Writes the bytes scrambled, or plain when the command line asked so.
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) const;

 private:
  // Reads the options; gives the index of the first path.
  int ParseOptions(int argc, char** argv);

  std::string m_sName;
  std::string m_sUsage;
  bool m_bPlain = false;
  std::vector<std::string> m_Paths;
};

}  // namespace tools

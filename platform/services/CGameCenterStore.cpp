/*
 * Keeps achievements and scores as tab-separated lines in two text files that are parsed again on
 * each query, so the object itself holds just the folder and a flag. The two report methods need a
 * successful AuthenticateLocalPlayer first, while the getters read without it. Reporting an
 * achievement loads the whole map, changes one entry and writes the file back; reporting a score
 * appends a line, and the best score is found by scanning the lines. Identifiers are escaped when
 * written and unescaped when read, and lines that do not parse are skipped.
 */
#include "platform/services/CGameCenterStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/app/IClock.h"
#include "platform/services/CSaveFile.h"

namespace platform {

namespace {

constexpr size_t kMaxFileBytes = 4 << 20;
constexpr size_t kMaxIdentifier = 256;

// Lines of "<first>\t<second>..." split at the first and last tab.
bool SplitLine(const std::string& line, std::string* key, std::string* value) {
  // The last tab is the split point, so the value holds no tab but the key may: "7\tboard\t90"
  // gives "7\tboard" and "90".
  size_t tab = line.rfind('\t');
  if (tab == std::string::npos) return false;
  *key = line.substr(0, tab);
  *value = line.substr(tab + 1);
  return true;
}

// A failed read gives an empty map. When an identifier occurs on several lines, the last valid one
// wins.
std::map<std::string, double> LoadAchievements(const std::string& path) {
  std::map<std::string, double> out;
  std::string data;
  if (!CSaveFile::ReadAll(path, kMaxFileBytes, &data)) return out;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    // A last line without a newline is still read.
    if (end == std::string::npos) end = data.size();
    std::string key, value, identifier;
    if (SplitLine(data.substr(start, end - start), &key, &value) && CSaveFile::UnescapeField(key, &identifier)) {
      char* after = nullptr;
      double percent = std::strtod(value.c_str(), &after);
      // The whole text must be a number: "50x" and an empty value are skipped, and so are "inf"
      // and "nan", which strtod accepts.
      if (after != value.c_str() && *after == '\0' && std::isfinite(percent)) out[identifier] = percent;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

bool CGameCenterStore::IsAvailable() const { return !m_folder.empty() && CSaveFile::EnsureFolder(m_folder); }

// The folder is checked again on each call, so a later call can also take the authentication back.
void CGameCenterStore::AuthenticateLocalPlayer() { m_authenticated = IsAvailable(); }

bool CGameCenterStore::IsValidIdentifier(const std::string& identifier) {
  if (identifier.empty() || identifier.size() > kMaxIdentifier) return false;
  for (unsigned char c : identifier) {
    // Control characters, tab and newline among them, are refused. As c is unsigned, UTF-8 bytes
    // from 0x80 up pass.
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool CGameCenterStore::ReportAchievement(const std::string& identifier, double percent, std::string* error) {
  // This refusal leaves `error` untouched, so a caller cannot rely on a text whenever the result
  // is false.
  if (!m_authenticated) return false;
  if (!IsValidIdentifier(identifier)) {
    if (error) *error = "invalid achievement identifier";
    return false;
  }
  // The isfinite test is needed for NaN, which compares false with both bounds and would otherwise
  // pass.
  if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0) {
    if (error) *error = "completion must lie between 0 and 100";
    return false;
  }
  const std::string path = m_folder + "/achievements.txt";
  std::map<std::string, double> achievements = LoadAchievements(path);
  // A new report replaces the old one even when it is lower: 80 followed by 50 leaves 50.
  achievements[identifier] = percent;
  std::string data;
  for (const auto& entry : achievements) {
    char number[64];
    // 17 significant digits are enough for strtod to read back exactly the same double.
    std::snprintf(number, sizeof(number), "%.17g", entry.second);
    data += CSaveFile::EscapeField(entry.first) + "\t" + number + "\n";
  }
  if (!CSaveFile::WriteAll(path, data)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool CGameCenterStore::ReportScore(const std::string& leaderboard, int64_t value, std::string* error) {
  if (!m_authenticated) return false;
  if (!IsValidIdentifier(leaderboard)) {
    if (error) *error = "invalid leaderboard identifier";
    return false;
  }
  STimeValue now;
  // A failing clock does not lose the score; the line then carries the time of a default
  // STimeValue.
  if (!GetClock()->Now(&now)) now = STimeValue();
  const std::string path = m_folder + "/scores.txt";
  if (!CSaveFile::AppendLine(path, std::to_string(now.seconds) + "\t" + CSaveFile::EscapeField(leaderboard) + "\t" +
                                       std::to_string(value))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

// Writes `percent` only when the achievement is found. An identifier that was never valid is
// simply not found.
bool CGameCenterStore::GetAchievement(const std::string& identifier, double* percent) const {
  std::map<std::string, double> achievements = LoadAchievements(m_folder + "/achievements.txt");
  auto found = achievements.find(identifier);
  if (found == achievements.end()) return false;
  *percent = found->second;
  return true;
}

bool CGameCenterStore::GetBestScore(const std::string& leaderboard, int64_t* value) const {
  std::string data;
  if (!CSaveFile::ReadAll(m_folder + "/scores.txt", kMaxFileBytes, &data)) return false;
  bool found = false;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    const std::string line = data.substr(start, end - start);
    // Moves on before the checks below, so that their `continue` cannot come back to the same
    // line.
    start = end + 1;
    size_t first = line.find('\t');
    std::string rest, scoreText, board;
    // The time is cut off at the first tab and the score at the last: "1700000000\tboard\t90"
    // leaves "board" and "90".
    if (first == std::string::npos || !SplitLine(line.substr(first + 1), &rest, &scoreText)) continue;
    if (!CSaveFile::UnescapeField(rest, &board) || board != leaderboard) continue;
    // strtoll sets errno on overflow but never clears it, so an old error would make a good score
    // look out of range.
    errno = 0;
    char* after = nullptr;
    long long score = std::strtoll(scoreText.c_str(), &after, 10);
    if (errno != 0 || after == scoreText.c_str() || *after != '\0') continue;
    // The first match is taken whatever its value, so a best score of -5 is possible and `*value`
    // is not read before it has been set here.
    if (!found || score > *value) *value = score;
    found = true;
  }
  return found;
}

}  // namespace platform

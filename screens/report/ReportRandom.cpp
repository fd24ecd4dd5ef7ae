/*
 * DrawReportRandom brings the value of either source into range and DrawReportIndex scales it, so
 * an installed source steers both.
 */
#include "screens/report/ReportRandom.h"

#include <cstdlib>

namespace {

ReportRandomSource g_ReportRandomSource = nullptr;

}  // namespace

void SetReportRandomSource(ReportRandomSource source) { g_ReportRandomSource = source; }

int32_t DrawReportRandom() {
  const int64_t draw = g_ReportRandomSource != nullptr ? g_ReportRandomSource() : std::rand();
  // rand() may reach RAND_MAX; keep the value in 0..2^31-1 whatever the source.
  return static_cast<int32_t>(draw < 0 ? 0 : draw & 0x7FFFFFFF);
}

int32_t DrawReportIndex(int32_t count) {
  if (count < 1) return 0;
  // For a count of 3, a draw of 2^30 gives 1.5, cut to index 1.
  const int64_t index = static_cast<int64_t>(count) * DrawReportRandom() / (int64_t{1} << 31);
  return index >= count ? 0 : static_cast<int32_t>(index);
}

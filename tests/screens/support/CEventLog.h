#pragma once
// The analytics events the game logs, as "event|label" lines.
#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IGameReporting.h"

class CEventLog : public IGameReporting {
 public:
  int LogAnalyticsEvent(const char* name, const char* label) override {
    m_Lines.push_back(std::string(name) + "|" + (label != nullptr ? label : ""));
    return 1;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  std::vector<std::string> m_Lines;
};

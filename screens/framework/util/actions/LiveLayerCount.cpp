/*
 * Keeps one process-wide tally per name, created at 0 by the first add and raised to 1 at once.
 * The entry stays in the map after the last removal, so a spent name simply reads 0.
 */
#include "screens/framework/util/actions/LiveLayerCount.h"

#include <map>
#include <string>

namespace {

std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}

}  // namespace

void AddLiveLayer(const char* name) {
  if (name != nullptr) ++Counts()[name];
}

void RemoveLiveLayer(const char* name) {
  if (name == nullptr) return;
  auto found = Counts().find(name);
  if (found != Counts().end() && found->second > 0) --found->second;
}

int GetLiveLayerCount(const char* name) {
  if (name == nullptr) return 0;
  auto found = Counts().find(name);
  return found != Counts().end() ? found->second : 0;
}

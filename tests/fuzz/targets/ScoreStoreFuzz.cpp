// The local score store's files ("scores.txt", one line per reported score,
// and "achievements.txt") as damaged or edited files hold them. A score
// reported with success must then be found, and an achievement read back.
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzTarget.h"
#include "platform/services/CGameCenterStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ScratchFolder() + "/scores";
  platform::CGameCenterStore store(folder);
  store.AuthenticateLocalPlayer();
  fuzz::FuzzCheck(store.IsAuthenticated(), "the store has no folder");
  fuzz::WriteScratchFile(folder + "/scores.txt", data, size);
  fuzz::WriteScratchFile(folder + "/achievements.txt", data, size);

  const std::string board = "board.fuzz";
  int64_t best = 0;
  const bool hadScore = store.GetBestScore(board, &best);
  double percent = 0;
  store.GetAchievement("achievement.fuzz", &percent);

  // Higher than anything the file can hold, so it must become the best.
  const int64_t score = std::numeric_limits<int64_t>::max();
  std::string error;
  if (store.ReportScore(board, score, &error)) {
    fuzz::FuzzCheck(store.GetBestScore(board, &best) && best == score, "a reported score was lost");
  }
  (void)hadScore;
  if (store.ReportAchievement("achievement.fuzz", 42.5, &error)) {
    fuzz::FuzzCheck(store.GetAchievement("achievement.fuzz", &percent) && percent == 42.5,
                    "a reported achievement was lost");
  }
  return 0;
}

// The new player's road gives up on a screen that does not come: after its
// frame limit it names the step in one error line and stays failed.
#include <gtest/gtest.h>

#include <string>

#include "ios/headless/CNewPlayerDrive.h"

namespace new_player_drive_test {

TEST(NewPlayerDriveTest, AScreenThatDoesNotComeEndsTheRoadWithTheStepNamed) {
  CNewPlayerDrive drive("Rookie", 3);
  ::testing::internal::CaptureStderr();
  int frames = 0;
  while (frames < 10 && !drive.Frame()) ++frames;
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(frames, 3) << "three frames of waiting, the fourth gives up";
  EXPECT_TRUE(drive.HasFailed());
  EXPECT_FALSE(drive.IsDone());
  EXPECT_EQ(error,
            "zorvo: the new player's road stopped at the cover's touch: it did not come within 3 frames"
            " (on the screen: nothing)\n");
  EXPECT_TRUE(drive.Frame()) << "a failed road stays ended";
}

}  // namespace new_player_drive_test

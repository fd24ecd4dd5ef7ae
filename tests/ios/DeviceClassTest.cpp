/*
 * Checks how a screen size in pixels is mapped to a device class, both by the tolerant lookup,
 * which always finds some class, and by the exact one, which may answer unknown.
 */
#include <gtest/gtest.h>

#include "ios/GameEntryGlue.h"

namespace {

// The margin is the number of pixels a side may differ from a known size: 1134 with margin 2 still
// counts as 1136.
struct SScreenCase {
  int width, height, margin;
  uint32_t expected;
};

TEST(DeviceClassTest, EveryScreenSizeMapsOntoAKnownClass) {
  const SScreenCase cases[] = {
      {960, 640, 0, kDeviceClass960x640},
      {640, 960, 0, kDeviceClass960x640},  // either orientation
      {2048, 1536, 0, kDeviceClass2048x1536},
      {1920, 1080, 0, kDeviceClass1920x1080},
      {1366, 720, 0, kDeviceClass1366x720},
      {1134, 640, 2, kDeviceClass1136x640},  // within the margin
      {1024, 600, 0, kDeviceClassFallback},
      {1024, 500, 0, kDeviceClass960x640},  // aspect 2.05
      {1280, 1024, 0, kDeviceClassFallback},  // aspect 1.25
      {2560, 1600, 0, kDeviceClass2048x1536},
      {2000, 1100, 0, kDeviceClass1920x1080},
      {1500, 700, 0, kDeviceClass960x640},
      {1921, 1200, 0, kDeviceClass1920x1080},
      {3000, 100, 0, kDeviceClass960x640},
      {1, 1, 0, kDeviceClassFallback},
      {800, 0, 0, kDeviceClassFallback},  // no height: no division by zero
      {0, 0, 0, kDeviceClassFallback},
  };
  for (const SScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " margin " + std::to_string(c.margin));
    const uint32_t found = GetDeviceClassForScreen(c.width, c.height, c.margin);
    EXPECT_EQ(found, c.expected);
    // Even degenerate sizes such as 800x0 must end in a real class or the fallback, never in
    // unknown.
    EXPECT_NE(found, kDeviceClassUnknown);
  }
}

TEST(DeviceClassTest, ExactResolutionsOnlyByResolution) {
  EXPECT_EQ(GetDeviceClassByResolution(480, 320), kDeviceClass480x320);
  EXPECT_EQ(GetDeviceClassByResolution(720, 1280), kDeviceClass1280x720);
  // There is no margin here, so two pixels off is already unknown, though swapped sides, as in
  // 720x1280, still match.
  EXPECT_EQ(GetDeviceClassByResolution(1134, 640), kDeviceClassUnknown);
}

}  // namespace

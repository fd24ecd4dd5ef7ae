/*
 * Checks what is told about the device: disk space, locale, model name, stored identifiers and
 * attitude. Fixed inputs go through static helpers with exact results, while values read from the
 * real machine are held only to loose bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/input/CDeviceMotion.h"
#include "platform/services/CDeviceIdentity.h"
#include "platform/services/CDeviceInfo.h"
#include "tests/support/TempFolder.h"

using platform::CDeviceIdentity;
using platform::CDeviceInfo;

namespace {

TEST(DeviceInfoTest, FreeSpaceIsBlocksTimesBlockSize) {
  EXPECT_EQ(CDeviceInfo::FreeBytes(4096, 1000), 4096000);
  EXPECT_EQ(CDeviceInfo::FreeBytes(0, 1000), 0);
  // 2^20 * 2^50 is 2^70, beyond a signed 64-bit value, so the result stops at the maximum instead
  // of wrapping.
  EXPECT_EQ(CDeviceInfo::FreeBytes(1u << 20, uint64_t(1) << 50), std::numeric_limits<int64_t>::max());
  TempFolder folder("diskspace");
  EXPECT_GE(CDeviceInfo::GetFreeDiskSpace(folder.path()), 0);
  // Failure is -1, which keeps it apart from a full disk at 0.
  EXPECT_EQ(CDeviceInfo::GetFreeDiskSpace(folder.path() + "/missing"), -1);
}

TEST(DeviceInfoTest, LanguageAndCountryFromTheLocale) {
  struct SCase {
    const char* locale;
    const char* language;
    const char* country;
  };
  // The encoding after the dot and the modifier after @ are dropped, so pt_BR.utf8@x gives pt-BR.
  // Locales that name no language fall back to English without a country.
  const SCase cases[] = {
      {"zh_CN.UTF-8", "zh-CN", "CN"}, {"en_US", "en-US", "US"}, {"pt_BR.utf8@x", "pt-BR", "BR"},
      {"fr", "fr", ""},               {"C.UTF-8", "en", ""},    {"POSIX", "en", ""},
      {"", "en", ""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CDeviceInfo::LanguageTagOfLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(CDeviceInfo::CountryOfLocale(c.locale), c.country) << c.locale;
  }
  EXPECT_EQ(CDeviceInfo::GetModelName().rfind("Linux", 0), 0u);
}

TEST(DeviceIdentityTest, AnIdentifierIsMadeOnceAndKept) {
  TempFolder folder("identity");
  CDeviceIdentity identity(folder.path());
  const std::string id = identity.Get("device_id");
  ASSERT_TRUE(CDeviceIdentity::IsUuid(id)) << id;
  // Index 14 follows 8 digits, a dash, 4 digits and a dash: the UUID version, 4 for random ones.
  EXPECT_EQ(id[14], '4');
  // A second object on the same folder finds the same value, so it is kept on disk.
  EXPECT_EQ(CDeviceIdentity(folder.path()).Get("device_id"), id);
  EXPECT_NE(identity.Get("advertising_id"), id);

  // The temporary stream closes at the end of this statement, so the damage is on disk before the
  // next read.
  std::ofstream(folder.path() + "/device_id") << "damaged";
  const std::string replaced = identity.Get("device_id");
  EXPECT_TRUE(CDeviceIdentity::IsUuid(replaced));
  EXPECT_NE(replaced, id);
  // The key serves as a file name, so one that climbs out of the folder yields no identifier.
  EXPECT_EQ(identity.Get("../escape"), "");
  EXPECT_EQ(CDeviceIdentity("").Get("device_id"), "");
}

TEST(DeviceMotionTest, AttitudeFromGravityAndTheGyroscope) {
  platform::CDeviceMotion::SAttitude attitude;
  const float flat[3] = {0.0f, 0.0f, 9.81f};
  const float turning[3] = {0.0f, 0.0f, 1.0f};  // 1 rad/s about the vertical
  platform::CDeviceMotion::StepAttitude(&attitude, flat, turning, 0.5f);
  EXPECT_NEAR(attitude.roll, 0.0f, 1e-6);
  EXPECT_NEAR(attitude.pitch, 0.0f, 1e-6);
  EXPECT_NEAR(attitude.yaw, 0.5f, 1e-6);
  const float onItsSide[3] = {0.0f, 9.81f, 0.0f};
  // Five seconds at 1 rad/s would add 5 to the yaw, which stays 0.5; roll still follows gravity,
  // here a quarter turn.
  platform::CDeviceMotion::StepAttitude(&attitude, onItsSide, turning, 5.0f);  // a stale step is ignored
  EXPECT_NEAR(attitude.roll, 1.5707963f, 1e-5);
  EXPECT_NEAR(attitude.yaw, 0.5f, 1e-6);

  // Without sensors nothing pretends to move.
  platform::CDeviceMotion motion;
  // A machine with real sensors skips these checks.
  if (!motion.IsDeviceMotionAvailable()) {
    motion.StartDeviceMotionUpdates();
    EXPECT_FALSE(motion.IsDeviceMotionActive());
    EXPECT_FALSE(motion.ReadAttitude(&attitude));
  }
}

}  // namespace

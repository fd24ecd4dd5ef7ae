/*
 * Checks the entry object through which the shell drives the game system, and the device class
 * constants. Each call on the entry is followed by a read of the game system or of the entry
 * itself, so a call that is not forwarded shows up at once.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ios/CGameSystemEntry.h"
#include "ios/GameEntryGlue.h"

namespace {

// "DeviceSetting.xml" names its records so that they hash to these classes.
TEST(GameSystemEntryTest, DeviceClassesAreTheHashesOfTheDeviceRecordNames) {
  struct SCase {
    uint32_t deviceClass;
    const char* name;
  };
  // The fallback class is a record's hash too, that of the 1024x768 Android name.
  const SCase cases[] = {
      {kDeviceClass480x320, "iPhone3GS"},           {kDeviceClass960x640, "iPhone4"},
      {kDeviceClass1136x640, "iPhone5"},            {kDeviceClass1024x768, "iPad1"},
      {kDeviceClass2048x1536, "iPadNew"},           {kDeviceClass800x480, "Android_800x480"},
      {kDeviceClass854x480, "Android_854x480"},     {kDeviceClass960x540, "Android_960x540"},
      {kDeviceClass1280x720, "Android_1280x720"},   {kDeviceClass1366x720, "Android_1366x720"},
      {kDeviceClass1280x800, "Android_1280x800"},   {kDeviceClassFallback, "Android_1024x768"},
      {kDeviceClass1920x1080, "ANDROID_1920x1080"},
  };
  for (const SCase& c : cases) EXPECT_EQ(Engine::HashName(c.name), c.deviceClass) << c.name;
}

TEST(GameSystemEntryTest, TheShellsCallsReachTheGameSystem) {
  CGameSystem system;
  CGameSystemEntry entry(&system);
  EXPECT_FALSE(entry.IsRunning());  // paused until resumed
  entry.Resume();
  EXPECT_TRUE(entry.IsRunning());
  entry.Pause();
  EXPECT_FALSE(entry.IsRunning());

  // The right and bottom edges are inclusive, so 1135 - 0 + 1 gives a width of 1136 and 639 gives
  // a height of 640.
  entry.SetScreenRect(0, 0, 1135, 639);
  EXPECT_EQ(system.GetViewportWidth(), 1136);
  EXPECT_EQ(system.GetViewportHeight(), 640);

  // Switch 0 is the low setting: it raises the texture reductions to 1 for scenes and 3 for
  // actors, and switch 1 takes both back to 0.
  entry.SetQualitySwitch(0);
  EXPECT_EQ(system.GetSceneTextureReduce(), 1);
  EXPECT_EQ(system.GetActorTextureReduce(), 3);
  entry.SetQualitySwitch(1);
  EXPECT_EQ(system.GetSceneTextureReduce(), 0);
  EXPECT_EQ(system.GetActorTextureReduce(), 0);

  // The sense is inverted here: a render quality of 0 reads as low quality 1.
  g_GameOption.m_nRenderQuality = 0;
  EXPECT_EQ(entry.GetConfiguredLowQuality(), 1);
  // A fresh option record also undoes the change to the global for later tests.
  g_GameOption = SGameOption();
  EXPECT_EQ(entry.GetConfiguredLowQuality(), 0);

  // Seconds add up over calls, 30 + 12 = 42, instead of the last call winning.
  entry.AddBackgroundSeconds(30);
  entry.AddBackgroundSeconds(12);
  EXPECT_EQ(system.GetBackgroundSeconds(), 42);
  EXPECT_FALSE(entry.IsInBattle());
  EXPECT_FALSE(entry.IsDebugMode());
  system.SetDebugMode(1);
  EXPECT_TRUE(entry.IsDebugMode());
}

}  // namespace

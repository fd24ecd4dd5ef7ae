/*
 * Checks that a master volume object created before the engine has a sound system looks that
 * system up at each call: it reads 0 at first, then 1 once Init has made one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "ios/CEngineMasterVolume.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"

namespace {

TEST(EngineMasterVolumeTest, FollowsTheEnginesSoundSystemAndIdlesWithoutOne) {
  CEngineMasterVolume volume;
  Engine::CEngine* engine = Engine::GetEngine();
  ASSERT_EQ(engine->GetSoundSystem(), nullptr);
  EXPECT_EQ(volume.GetMasterVolume(), 0.0f);
  volume.SetMasterVolume(0.5f);  // nothing to set, nothing breaks

  platform::CManualClock clock;
  // The factory borrows the clock by reference, so the clock is declared first and outlives the
  // hooks.
  Engine::CSoundSystemHooks hooks([&clock] { return std::make_unique<platform::CRecordingOutput>(&clock); });
  engine->SetSoundHooks(&hooks);
  engine->Init(-1, 1, 1, 0, 4);
  ASSERT_NE(engine->GetSoundSystem(), nullptr);
  EXPECT_EQ(volume.GetMasterVolume(), 1.0f);
  volume.SetMasterVolume(0.0f);
  EXPECT_EQ(engine->GetSoundSystem()->GetMasterVolume(), 0.0f);
  engine->Shutdown();
  // The hooks are a local while the engine lives on, so the engine must let go of them before the
  // test returns.
  engine->SetSoundHooks(nullptr);
}

}  // namespace

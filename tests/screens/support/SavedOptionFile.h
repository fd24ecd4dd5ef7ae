#pragma once
// The option file as the loader reads it into a fresh record; the live
// record is left as it was. Needs a game system whose save files are set.
#include <gtest/gtest.h>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "tests/support/Quietly.h"

inline SGameOption ReadSavedOptionFile() {
  const SGameOption live = g_GameOption;
  g_GameOption = SGameOption();
  int loaded = 0;
  Quietly([&] { loaded = CSaveFileSystem::GetSingleton()->Load(CSaveFileSystem::kTypeOption); });
  EXPECT_EQ(loaded, 1) << "the option file does not load";
  const SGameOption read = g_GameOption;
  g_GameOption = live;
  return read;
}

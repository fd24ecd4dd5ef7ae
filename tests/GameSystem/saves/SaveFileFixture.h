#pragma once
// Save files of the test's own: a save folder, a host with a screen size and
// a level-data version, an option record and the neighbour doubles (its key
// sets take the test key map). The configured values start from their
// defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "support/TempFolder.h"

class CTestSaveHost : public ISaveFileHost {
 public:
  const char* GetSavePath() const override { return m_sPath.c_str(); }
  int GetScreenWidth() const override { return m_nWidth; }
  int GetScreenHeight() const override { return m_nHeight; }
  int GetInstalledLevelDataVersion() const override { return m_nVersion; }

  std::string m_sPath;
  int m_nWidth = 960;
  int m_nHeight = 640;
  int m_nVersion = 1;
};

class SaveFileTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    g_GameSettings = SGameSettings();
    IDebugConsole::Install(&m_console);
    m_host.m_sPath = m_folder.path();
    m_option = SGameOption();
    m_saves = std::make_unique<CSaveFileSystem>(&m_host, &m_option);
  }
  void TearDown() override {
    m_saves.reset();
    IDebugConsole::Install(nullptr);
    g_GameSettings = SGameSettings();
    NeighbourTest::TearDown();
  }

  std::string Path(const std::string& name) const { return m_folder / name; }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The saved form of a record, to compare two records whole.
  static std::string SavedForm(const SGameOption& option) {
    CSaveDataWriter writer(7);
    option.Write(&writer);
    return writer.GetBytes();
  }

  // What LoadAll starts from before it reads the file.
  static SGameOption ResetOption() {
    SGameOption option;
    option.ResetToDefaults();
    option.ResetHintCounters();
    return option;
  }

  bool ConsoleHas(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder m_folder{"saves"};
  CTestSaveHost m_host;
  CRecordingConsole m_console;
  SGameOption m_option;
  std::unique_ptr<CSaveFileSystem> m_saves;
};

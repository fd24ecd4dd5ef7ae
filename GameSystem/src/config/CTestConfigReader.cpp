/*
 * Connects the test settings to two key tables and leaves the walk and the storing to the base
 * reader. Read calls back into ApplyKey for each matched key and into OnEmptySection for a section
 * element without children. The loader builds a fresh reader per call, so results outlive it only
 * in the global settings.
 */
#include "GameSystem/src/config/CTestConfigReader.h"

#include <cstring>

#include "GameSystem/src/config/IGameConfigHost.h"
#include "GameSystem/src/config/STestSettings.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

using namespace XmlConfigKeys;

// Numbered from kFirstOwnConversion, so the base switch takes its default branch and stores the
// number as read.
enum ETestConversion { kGameMode = kFirstOwnConversion };

STestSettings& s = g_TestSettings;

const CXmlConfigReader::SKey kTestKeys[] = {
    Key("n_GameMode", &s.n_GameMode, kGameMode),
    Key("n_LevelID", &s.n_LevelID),
    Key("n_LogEventTimes", &s.n_LogEventTimes),
    Key("b_HideAllUI", &s.b_HideAllUI),
    Key("b_ControlActorPlayerHide", &s.b_ControlActorPlayerHide),
    Key("b_PlayerGod", &s.b_PlayerGod),
};

// The address is cut at 259 bytes like every text setting.
const CXmlConfigReader::SKey kTestServerKeys[] = {
    Key("sz_ProxyServer_IP", &s.sz_ProxyServer_IP),
    Key("n_ProxyServer_Port", &s.n_ProxyServer_Port),
};

const char kTestServer[] = "TestServer";

const CXmlConfigReader::SSection kSections[] = {
    Section("Test", kTestKeys, "Not Find Test-Params"),
    Section(kTestServer, kTestServerKeys, "Not Find 'TestServer' Params"),
};

}  // namespace

CTestConfigReader::CTestConfigReader(IGameConfigHost* host)
    : CXmlConfigReader("LoadConfig_Game", kSections, static_cast<int>(sizeof(kSections) / sizeof(kSections[0])),
                       host) {}

void CTestConfigReader::ApplyKey(const SKey& key, const SValue& value) {
  CXmlConfigReader::ApplyKey(key, value);
  // The base call must come first, since the host gets the number read back from the setting.
  if (key.m_nConversion == kGameMode && Host() != nullptr) Host()->SetGameMode(ReadInt(key.m_pValue));
}

const char* CTestConfigReader::OnEmptySection(const SSection& section) {
  if (std::strcmp(section.m_szName, kTestServer) == 0) Engine::LogMessage("Warning: Not Find 'TestServer' Params !\n");
  return section.m_szEmptyError;
}

int LoadConfig_Game(Engine::CStream* stream) {
  CTestConfigReader reader(IGameConfigHost::Get());
  return reader.Read(stream);
}

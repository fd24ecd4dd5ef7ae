#pragma once
// Menu screens with a guest logged in to zorvo-server in this process
// through the client's own requests: a game system on the built content,
// the client's requests pointed at the server's zone, my stored record to
// edit and read back, and helpers that enter the server again and pump until
// a request is answered. With PrepareCampaignLobby() the campaign lobby's
// screens are registered, its first-visit hint and guide are passed and the
// network is up; ShowCampaignLobby() then puts the lobby on the director.
// Derived fixtures set the window's size and the device in their
// constructor; a content folder of their own (ServerContent) replaces the
// game's "server.json" and keeps the rest.
#include <json-c/json.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/COnlineClock.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "net_requests/CStoredRecord.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/lobby/LobbyScreens.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/LoopbackPorts.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ShellServerTest.h"
#include "tests/screens/support/SavedOptionFile.h"
#include "tests/support/CHttpFixtureServer.h"
#include "tools/lib/CResourceScrambler.h"

namespace shell_test {

class GuestServerTest : public ShellServerTest {
 protected:
  static constexpr int kZone = 1;

  void SetUp() override {
    ShellServerTest::SetUp();
    if (!m_strServerContent.empty()) {
      m_Server.Stop();
      m_Server.Start(m_strServerContent);
    }
    m_pSystem = std::make_unique<CContentGameSystem>(m_save.path(), m_wide, m_high, m_pSoundHooks);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    m_pKeptRequests = g_GameNeighbours.serverRequests;
    g_GameNeighbours.serverRequests = &m_Requests;
    UseServerApi();
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
    LogInGuest(m_strDevice, &GameServerBed::SendAndDeliver);
    ASSERT_FALSE(HasFailure());
    m_pStored = std::make_unique<CStoredRecord>(m_Server.Server(), g_AccountInfo.m_nUid, kZone);
  }
  void TearDown() override {
    GameUI_playerBar::PurgeSharedPlayerBar();
    ShellServerTest::TearDown();
    COnlineClock::Stop();
    if (m_bLobbyPrepared) {
      GameUI_normalScene::SetNetworkStatusSource(nullptr);
      CGameUI_Scene_Lobby_Campaign::ResetProcessState();
      GameUI_freshGuide::GetSharedInstance()->ResetStep();
      g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = m_nKeptFirstVisit;
    }
    g_GameNeighbours.serverRequests = m_pKeptRequests;
    g_RecordServerConfig = SRecordServerConfig();
    m_pSystem.reset();
  }

  // A copy of the built server content whose `file` ("server.json" by
  // default; a scrambled one is read and written scrambled) is the game's
  // with `from` replaced by `to`; Start() then uses it.
  // The built server content's `file` as text (empty when it cannot be read).
  static std::string BuiltServerContent(const std::string& file = "server.json") {
    std::vector<uint8_t> bytes;
    if (!tools::CResourceScrambler::ReadFile(std::string(ZORVO_SERVER_CONTENT) + "/" + file, &bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
  }
  // The zone's api `path` answered from now on by `fixture` with `json`,
  // signed as the server signs; my game server is the fixture's zone.
  void AnswerSignedFrom(CHttpFixtureServer& fixture, const std::string& path, const std::string& json) {
    const std::string secret = m_Server.Server().Config().secret;
    CHttpFixtureServer::SAnswer answer;
    answer.reply = [secret, json](const std::string&) { return CWireCodec::Encode(json, secret); };
    const std::string zone = "/zone/" + std::to_string(kZone);
    fixture.Answer(zone + "/api/v1/" + path, answer);
    g_AccountInfo.m_strGameServerUrl = fixture.Url(zone);
  }
  void ServerContentWith(const std::string& from, const std::string& to, const std::string& file = "server.json",
                         bool scrambled = false) {
    ServerContentWith({{from, to}}, file, scrambled);
  }
  // Each text replaced by its own, in order.
  void ServerContentWith(const std::vector<std::pair<std::string, std::string>>& edits,
                         const std::string& file = "server.json", bool scrambled = false) {
    namespace fs = std::filesystem;
    const std::string folder = m_ServerContent.path();
    for (const fs::directory_entry& entry : fs::directory_iterator(ZORVO_SERVER_CONTENT)) {
      if (entry.path().filename() == file) continue;
      fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(tools::CResourceScrambler::ReadFile(std::string(ZORVO_SERVER_CONTENT) + "/" + file, &bytes));
    if (scrambled) tools::CResourceScrambler::Unscramble(bytes);
    std::string text(bytes.begin(), bytes.end());
    for (const auto& [from, to] : edits) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    const std::string path = folder + "/" + file;
    ASSERT_TRUE(scrambled ? tools::CResourceScrambler::WriteScrambledFile(path, text.data(), text.size())
                          : tools::CResourceScrambler::WriteFile(path, text.data(), text.size()));
    m_strServerContent = folder;
  }

  // Enters the server: my record is the stored one.
  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), ApiNames::kCodeOk) << enter->GetMsg();
    ASSERT_NE(Mine(), nullptr);
  }
  // The stored record changed, then entered. Reports an entry sends
  // (achievements reached) are answered before the edit, since a reply read
  // from the unedited record would overwrite the edited balances, and after
  // the second entry, so that no late reply redraws the screen under test.
  void EnterEdited(const std::function<void(json_object* record)>& edit) {
    Enter();
    SettleRequests();
    m_pStored->Edit(edit);
    Enter();
    SettleRequests();
  }
  // Frames with replies delivered until no request is in flight.
  void SettleRequests() {
    PumpUntil([] {
      for (CGameHttpBase* request : CGameHttpBase::Registered()) {
        if (request->IsPending()) return false;
      }
      return true;
    });
  }
  // Frames until no toast shows: a purchase's toast and the achievement pops
  // after it take every touch while they show.
  void SettleToasts() {
    PumpUntil([] {
      std::vector<CGameUI_popMessage*> toasts;
      CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
      return toasts.empty();
    });
  }
  SGameOption ReadOptionFile() { return ReadSavedOptionFile(); }
  static SWebSavePlayerData* Mine() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }
  // The count of a merchandise in my stored item list.
  int64_t StoredItemCount(int32_t rid) { return m_pStored->ItemCount(rid); }
  // The boxes on the running scene, the last one opened last.
  static std::vector<CGameUI_messagebox*> Boxes() {
    std::vector<CGameUI_messagebox*> boxes;
    CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &boxes);
    return boxes;
  }
  // A zone address on a loopback port nothing listens on: its sends fail.
  static std::string UnreachableZoneUrl() {
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/zone/1";
  }
  // Frames with replies delivered until the request is answered.
  bool Answered(CGameHttpBase* request) {
    return PumpUntil([request] { return !request->IsPending(); });
  }

  // The lobby's screens registered, its hint and guide passed, the network up.
  void PrepareCampaignLobby() {
    m_bLobbyPrepared = true;
    GameUI_normalScene::SetNetworkStatusSource(&NetworkUp);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_nKeptFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = 1;
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    RegisterLobbyScreens();
  }
  // The campaign lobby as the running scene, or null.
  CGameUI_Scene_Lobby_Campaign* ShowCampaignLobby() {
    cocos2d::CCScene* scene = BuildScreen(kScreenLobbyCampaign, SScreenArgs());
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return dynamic_cast<CGameUI_Scene_Lobby_Campaign*>(scene->getChildByTag(CGameUI_Scene_Lobby_Campaign::kNodeTag));
  }

  std::string m_strDevice = "device-guest-1";
  std::unique_ptr<CContentGameSystem> m_pSystem;
  // Set before SetUp: the game system's sounds play through these.
  Engine::IEngineSoundHooks* m_pSoundHooks = nullptr;
  std::unique_ptr<CStoredRecord> m_pStored;
  CGameServerRequests m_Requests;

 private:
  static int NetworkUp() { return 1; }

  IGameServerRequests* m_pKeptRequests = nullptr;
  TempFolder m_ServerContent{"guest-server-content"};
  std::string m_strServerContent;
  bool m_bLobbyPrepared = false;
  int m_nKeptFirstVisit = 0;
};

}  // namespace shell_test

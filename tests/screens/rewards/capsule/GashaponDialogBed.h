#pragma once
// The capsule-toy dialog against zorvo-server in this process: a guest
// entered with the server's clock set, a free draw every hour at 10 credits
// a draw, the machine's pool the game's or the test's own. Server seconds
// follow the frames' clock; the game's sounds play into a recording output
// with the two tones of the machine loaded.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <set>
#include <string>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net/wire/ApiNames.h"
#include "platform/sound/CRecordingOutput.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/rewards/capsule/CGameUI_Dialog_Gashapon.h"
#include "screens/rewards/capsule/GashaponRules.h"
#include "screens/rewards/capsule/GashaponScreens.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/CHttpFixtureServer.h"
#include "tests/support/ToneFiles.h"

namespace gashapon_dialog_test {

namespace Record = ApiNames::Record;
using Dialog = CGameUI_Dialog_Gashapon;

constexpr int64_t kGashaponNow = 1765800000;
constexpr int64_t kGashaponHour = 3600;
constexpr int32_t kGashaponPrice = 10;

class GashaponDialogBed : public shell_test::GuestServerTest {
 protected:
  GashaponDialogBed() { m_pSoundHooks = &m_SoundHooks; }

  void SetUp() override {
    ServeCapsulePool();
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    SetServerWallClock(&FrameClockSeconds);
    m_Server.Server().Clock().Set(kGashaponNow * 1000);
    WriteToneFiles(m_Sounds, {"ui_number.ogg", "ui_levelup.ogg"}, 0.3);
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Gashapon];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Gashapon] = 1;
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    RegisterGashaponScreens();
    m_kit->texts["GAME_UI_GASHAPON_FREE_NEXT_TIME"] = "Next %d:%d:%d";
    m_kit->texts["GAME_UI_ITEM_REPLY_FAILED_CREDITS"] = "Not enough credits";
    m_kit->texts["GAMEHTTP_COMMON_SYS_ERR"] = "System error";
    m_kit->texts["GAME_UI_RECHARGE_LAB_CURRENT_CREDITS_NUM"] = "%d";
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    SetServerWallClock(nullptr);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Gashapon] = m_nKeptHint;
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  static CGameHttp_Gashapon_Query* Query() { return CGameHttp_Gashapon_Query::GetSharedInstance(); }
  static CGameHttp_Gashapon_Open* Draw() { return CGameHttp_Gashapon_Open::GetSharedInstance(); }
  size_t DrawsAsked() { return LogCount("event/capsule_toy_draw uid="); }

  // My stored credits and last free draw, entered again; both clocks now.
  void Seed(int64_t credits, int64_t lastFree) {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kPoint, json_object_new_int64(credits));
      json_object_object_add(role, Record::kCapsuleToyFreeUseTime, json_object_new_int64(lastFree));
    });
    SetServerTime(kGashaponNow);
  }
  // The dialog entered by name, its machine answered and the main view up.
  Dialog* Open() {
    Dialog* dialog = ShowScreen<Dialog>(kScreenGashapon);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return nullptr;
    EXPECT_TRUE(Answered(Query()));
    // The game's prizes fly in first, two pages of them.
    for (int frame = 0; frame < 60 * 12 && !dialog->IsMainViewShown(); ++frame) Frame(1.0 / 60);
    EXPECT_TRUE(dialog->IsMainViewShown());
    Run(0.3);
    return dialog;
  }
  static bool Usable(cocos2d::CCNode* node) { return IsControlUsable(node); }
  static bool PaidMode(Dialog* dialog) {
    return Dialog::GetFreeMode() == 0 && !Usable(dialog->GetFreeButton()) && Usable(dialog->GetDrawButton(0)) &&
           Usable(dialog->GetDrawButton(1)) && Usable(dialog->GetDrawButton(2));
  }
  static bool FreeMode(Dialog* dialog) {
    return Dialog::GetFreeMode() == 1 && Usable(dialog->GetFreeButton()) && !Usable(dialog->GetDrawButton(0)) &&
           !Usable(dialog->GetDrawButton(1)) && !Usable(dialog->GetDrawButton(2));
  }
  static bool Blocked(Dialog* dialog) {
    return dialog->GetContentLayer()->getChildByTag(Dialog::kBlockerTag) != nullptr;
  }
  static std::string BoxText(bool title) {
    CGameUI_messagebox* box = Boxes().empty() ? nullptr : Boxes().back();
    cocos2d::CCLabelTTF* label = box == nullptr ? nullptr : title ? box->GetTitleLabel() : box->GetTextLabel();
    return label != nullptr ? label->getString() : std::string();
  }
  // The toasts on the dialog now.
  static std::set<CGameUI_popMessage*> Toasts(Dialog* dialog) {
    std::set<CGameUI_popMessage*> toasts;
    cocos2d::CCArray* children = dialog->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* toast = dynamic_cast<CGameUI_popMessage*>(children->objectAtIndex(i))) toasts.insert(toast);
    }
    return toasts;
  }

  // The zone's api answered by the fixture from now on: code 0 and the
  // fields, signed as the server signs.
  void AnswerSigned(const std::string& api, const std::string& fields) {
    AnswerSignedFrom(m_Fixture, "event/" + api, "{\"code\":0,\"msg\":\"\"," + fields + "}");
  }
  // The machine as the fixture tells it: no prizes at all.
  static std::string EmptyMachine() {
    return "\"draw_gift_list\":[],\"top_gift_list\":[],\"free_use_time\":" + std::to_string(kGashaponNow - 100) +
           ",\"free_interval\":3600,\"pay_point\":10";
  }

  // The machine holds the game's prizes, or the pool's when one is set
  // (the body of a JSON list of {"res_id", "cnt", "weight"}).
  void ServeCapsulePool() {
    const std::string text = BuiltServerContent();
    const size_t at = text.find("\"capsule_toy\"");
    ASSERT_NE(at, std::string::npos);
    const size_t gifts = text.find("\"gifts\"", at);
    const size_t end = m_strPool.empty() ? gifts : text.find(']', gifts) + 1;
    std::string machine = "\"capsule_toy\": {\"interval_seconds\": 3600, \"price\": 10, ";
    if (!m_strPool.empty()) machine += "\"gifts\": [" + m_strPool + "]";
    ServerContentWith(text.substr(at, end - at), machine);
  }
  // Newly started sounds that do not loop, since the last call.
  int NewShortSounds() {
    int started = 0;
    m_vecVoicePlayed.resize(m_pOutput->GetVoiceCount(), -1);
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) {
      const platform::SRecordedVoice& v = m_pOutput->GetVoice(voice);
      const double before = m_vecVoicePlayed[voice];
      m_vecVoicePlayed[voice] = v.playing && !v.looping ? v.framesPlayed : -1;
      if (v.playing && !v.looping && (before < 0 || v.framesPlayed < before)) ++started;
    }
    return started;
  }
  // Voices playing now, and how many of them loop.
  int PlayingSounds(int* looping = nullptr) {
    int playing = 0;
    int loops = 0;
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) {
      const platform::SRecordedVoice& v = m_pOutput->GetVoice(voice);
      playing += v.playing ? 1 : 0;
      loops += v.playing && v.looping ? 1 : 0;
    }
    if (looping != nullptr) *looping = loops;
    return playing;
  }

  std::unique_ptr<platform::IAudioOutput> MakeOutput() {
    auto output = std::make_unique<platform::CRecordingOutput>();
    m_pOutput = output.get();
    return output;
  }

  int32_t m_nKeptHint = 0;
  std::string m_strPool;
  CHttpFixtureServer m_Fixture;
  TempFolder m_Sounds{"gashapon-sounds"};
  platform::CRecordingOutput* m_pOutput = nullptr;
  Engine::CSoundSystemHooks m_SoundHooks{[this] { return MakeOutput(); }};
  std::vector<double> m_vecVoicePlayed;
};

}  // namespace gashapon_dialog_test

#pragma once
// The mail boxes against zorvo-server in this process: a guest logged in
// and entered (his uid above 2^32), his boxes emptied and filled from the
// test through the server's store once he entered, the three boxes registered by name on
// the real director of a 960 x 640 window, the write-mail dialog and the
// player card recorded instead of built, the boxes' hints passed unless a
// test asks for one, TZ pinned to UTC and our texts for the keys checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/mail/CGameHttp_Mail_Delete.h"
#include "net/requests/mail/CGameHttp_Mail_Get.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/mail/CMailBoxScene.h"
#include "screens/social/mail/MailScreens.h"
#include "server/store/CMailStore.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/PinnedTimeZone.h"

namespace mail_box_test {

namespace Mail = ApiNames::Mail;

// A seed player of the server's settings.
constexpr int64_t kMailSeedUid = 8589934593LL;
constexpr const char* kMailSeedName = "Vanguard";
// 7 May 2013, 09:05 UTC.
constexpr int64_t kMailSentAt = 1367917500;

// The screens the boxes push, by name, with their arguments.
struct SOpened {
  std::string name;
  SScreenArgs args;
};
inline std::vector<SOpened>& MailOpened() {
  static std::vector<SOpened> opened;
  return opened;
}
template <const char* const* kName>
cocos2d::CCScene* RecordMailOpened(const SScreenArgs& args) {
  MailOpened().push_back({*kName, args});
  return cocos2d::CCScene::create();
}

class MailBoxBed : public shell_test::GuestServerTest {
 protected:
  MailBoxBed() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-mail-1";
  }

  void SetUp() override {
    m_Zone.emplace("UTC");
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    m_nMine = g_AccountInfo.m_nUid;
    ASSERT_GT(m_nMine, int64_t(1) << 32);
    Enter();
    if (HasFatalFailure()) return;
    SettleRequests();
    for (int flag : kHintFlags) {
      m_anKeptHints.push_back(g_GameOption.m_abFirstVisit[flag]);
      g_GameOption.m_abFirstVisit[flag] = 1;
    }
    GameUI_normalScene::SetNetworkStatusSource(&MailNetworkUp);
    CMailBoxScene::ResetRememberedMail();
    EmptyMyBoxes();
    RegisterMailBoxScreens();
    RegisterScreenBuilder(kScreenWriteMail, &RecordMailOpened<&kScreenWriteMail>);
    RegisterScreenBuilder(kScreenUserInfo, &RecordMailOpened<&kScreenUserInfo>);
    MailOpened().clear();
    for (const auto& text : {std::pair<const char*, const char*>{"GAME_UI_MAIL_LAB_UNREAD", "Unread %d"},
                             {"GAME_UI_MAIL_LAB_TITLE", "Title: "},
                             {"GAME_UI_MAIL_LAB_DATE", "Date: "},
                             {"GAME_UI_MAIL_MSG_FULL_TITLE", "Box full"},
                             {"GAME_UI_MAIL_MSG_ALMOST_FULL_TITLE", "Box almost full"},
                             {"GAME_UI_MAIL_MSG_DELETE_SUCCESS", "Deleted"},
                             {"GAMEHTTP_COMMON_SYS_ERR", "Server error"},
                             {"GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", "Login error"},
                             {"GAME_UI_RECHARGE_LAB_MSG_TIPS", "Tips"},
                             {"GAME_UI_EMAIL_APPLY_AGREE", "You agreed"},
                             {"GAME_UI_EMAIL_APPLY_DISAGREE", "You refused"},
                             {"GAME_UI_USERINFO_FRIEND_TITLE", "Friend request"},
                             {"UI1stHint_EMailPlayer", "Player mail hint"}}) {
      m_kit->texts[text.first] = text.second;
    }
  }
  void TearDown() override {
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    for (size_t i = 0; i < m_anKeptHints.size(); ++i) g_GameOption.m_abFirstVisit[kHintFlags[i]] = m_anKeptHints[i];
    CMailBoxScene::ResetRememberedMail();
    GuestServerTest::TearDown();
    ClearScreenBuilders();
    MailOpened().clear();
    m_Zone.reset();
  }

  void Write(const std::function<bool(CDatabase&)>& work) {
    std::string error;
    ASSERT_EQ(m_Server.Server().Store().Write(work, error), CStore::COMMITTED) << error;
  }
  void EmptyMyBoxes() {
    Write([this](CDatabase& db) {
      CMailStore mails(db);
      for (const char* channel : {Mail::kChannelSystem, Mail::kChannelUser, Mail::kChannelRequest}) {
        for (const CMailStore::SMail& mail : mails.Box(m_nMine, kZone, channel, 1000)) mails.Delete(mail.id);
      }
      return true;
    });
  }

  struct SSeedMail {
    const char* channel = Mail::kChannelUser;
    std::string subject = "Hello";
    std::string body = "A body";
    bool read = false;
    int64_t relationType = 0;
    int64_t result = 0;
  };
  // Mails in my boxes, sent a second apart in this order (the list shows
  // the last first); their ids.
  std::vector<int64_t> AddMails(const std::vector<SSeedMail>& seeds) {
    std::vector<int64_t> ids;
    Write([&](CDatabase& db) {
      CMailStore mails(db);
      for (const SSeedMail& seed : seeds) {
        CMailStore::SMail mail;
        mail.zoneId = kZone;
        mail.owner = m_nMine;
        mail.channel = seed.channel;
        const bool system = std::string(seed.channel) == Mail::kChannelSystem;
        mail.sender = system ? 0 : kMailSeedUid;
        mail.senderName = system ? "Command" : kMailSeedName;
        mail.subject = seed.subject;
        mail.body = seed.body;
        mail.relationType = seed.relationType;
        mail.read = seed.read;
        mail.result = seed.result;
        mail.sent = kMailSentAt + static_cast<int64_t>(ids.size());
        ids.push_back(mails.Insert(mail));
      }
      return true;
    });
    return ids;
  }
  // `count` unread mails of the box, subjects and bodies numbered from 0.
  std::vector<int64_t> AddNumberedMails(const char* channel, int count) {
    std::vector<SSeedMail> seeds(count);
    for (int i = 0; i < count; ++i) {
      seeds[i].channel = channel;
      seeds[i].subject = "Subject " + std::to_string(i);
      seeds[i].body = "Body " + std::to_string(i);
    }
    return AddMails(seeds);
  }
  CMailStore::SMail StoredMail(int64_t id) {
    CMailStore::SMail mail;
    Write([&](CDatabase& db) {
      mail.id = CMailStore(db).Find(id, mail) ? mail.id : 0;
      return true;
    });
    return mail;
  }

  // The box of the name as the running scene, its list answered and the
  // first body asked for answered too.
  template <class TBox>
  TBox* OpenBox(const char* name) {
    TBox* box = ShowScreen<TBox>(name);
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return nullptr;
    SettleRequests();
    Run(0.2);
    return box;
  }
  size_t DetailsAsked() { return LogCount("mail/detail uid=" + std::to_string(m_nMine) + " code=0"); }
  size_t DeletesAsked() { return LogCount("mail/delete uid=" + std::to_string(m_nMine)); }

  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "?"; }
  static std::string CodeText(int32_t code) {
    char text[CUITexts::kBufferSize] = {};
    GetUITextById(text, sizeof text, code);
    return text;
  }
  static std::vector<std::string> BoxTitles() {
    std::vector<std::string> titles;
    for (CGameUI_messagebox* box : Boxes()) titles.push_back(Text(box->GetTitleLabel()));
    return titles;
  }
  static CGameUI_messagebox* TopBox() {
    std::vector<CGameUI_messagebox*> boxes = Boxes();
    return boxes.empty() ? nullptr : boxes.back();
  }
  // Presses the box's button of the result (1 the first, -1 cancel) and lets it close.
  void PressBoxButton(CGameUI_messagebox* box, int result) {
    ASSERT_NE(box, nullptr);
    TapNode(box->GetButton(result));
    Run(0.5);
  }
  // A tap on a row of the box's list: the list hears it on the next frame;
  // its scroll settles and what the tap asked for is answered.
  void TapRow(CMailBoxScene* box, int row) {
    TapRowOnly(box, row);
    Frame(1.0 / 60);
    SettleRequests();
    Run(0.6);
    SettleRequests();
  }
  // The tap alone, at the row's middle (a cell has no size of its own).
  void TapRowOnly(CMailBoxScene* box, int row) {
    cocos2d::CCNode* cell = box->GetList()->GetCellNode(row);
    ASSERT_NE(cell, nullptr);
    const cocos2d::CCSize size = box->GetList()->GetFittedCellSize();
    const cocos2d::CCPoint middle = cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    Tap(middle.x, middle.y);
  }
  void PressKey(int code) {
    KeyDown(code);
    KeyUp(code);
    Frame(1.0 / 60);
  }

  int64_t m_nMine = 0;

 private:
  static int MailNetworkUp() { return 1; }
  static constexpr int kHintFlags[3] = {SGameOption::kUI1stHint_EMailSystem, SGameOption::kUI1stHint_EMailPlayer,
                                        SGameOption::kUI1stHint_EMailApply};
  std::vector<int32_t> m_anKeptHints;
  std::optional<CPinnedTimeZone> m_Zone;
};

}  // namespace mail_box_test

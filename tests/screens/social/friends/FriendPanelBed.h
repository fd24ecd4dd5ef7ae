#pragma once
// The friend panel against zorvo-server in this process, over the mail
// boxes' bed (a guest above 2^32 logged in and entered, the store to seed):
// the server's seed players as the others (all above 2^32), the panel built
// on a running scene base of its own that records the keys it hears, the
// card and the chat dialog recorded instead of built, the panel's pictures
// in colours of their own and our texts for its keys.
#include <string>
#include <vector>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "screens/framework/base/GameUI_friend_layer_delegate.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/social/friends/CGameUI_friend_layer.h"
#include "server/store/CRelationStore.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace friend_panel_test {

using mail_box_test::MailOpened;
namespace Relation = ApiNames::Relation;

// The server's seed players above 2^32.
constexpr int64_t kVanguard = 8589934593LL;
constexpr int64_t kNightjar = 8589934594LL;
constexpr int64_t kHalberd = 8589934595LL;

constexpr unsigned char kFriendFrameTeal[3] = {10, 160, 170};

// The closes the panel reported, cancelled or not.
class CClosedLog : public GameUI_friend_layer_delegate {
 public:
  void OnFriendLayerClosed(bool cancelled) override { closes.push_back(cancelled); }
  std::vector<bool> closes;
};

// A running scene base that records the keys reaching it.
class CPanelHost : public screens_test::KeyScene {
 public:
  static constexpr int kNodeTag = 4711;
  static CPanelHost* create() {
    auto* host = new CPanelHost();
    host->init();
    host->setTag(kNodeTag);
    host->autorelease();
    return host;
  }
};

class FriendPanelBed : public mail_box_test::MailBoxBed {
 protected:
  void SetUp() override {
    MailBoxBed::SetUp();
    if (HasFatalFailure()) return;
    RegisterScreenBuilder(kScreenChat, &mail_box_test::RecordMailOpened<&kScreenChat>);
    WriteSolid("GameUI_frame_friend_list_0.png", kFriendFrameTeal);
    for (const auto& text : {std::pair<const char*, const char*>{"GAME_UI_MAIL_BTN_FRIENDS", "Friends"},
                             {"GAME_UI_MAIL_BTN_ENEMY", "Enemies"},
                             {"GAME_MSG_TITLE_NOTES", "Notes"},
                             {"GAME_UI_CHAT_SEND_NULL_NAME", "Type a name"},
                             {"GAME_UI_CHAR_REPLY_CANNOT_FOUND_PLAYER", "Nobody has it"},
                             {"GAME_UI_FRIEND_LAYER_ADDMYSELF", "That is you"},
                             {"GAMEU_FRIENDLAYER_FRIEND_ALREADY", "Already listed"},
                             {"GAME_UI_APPLY_FRIEND_CONTENT", "Dear %s, %s asks: %s"},
                             {"GAME_UI_USERINFO_SEND_APPLY_OK", "Request sent"}}) {
      m_kit->texts[text.first] = text.second;
    }
  }
  void TearDown() override {
    m_pPanel = nullptr;
    m_pHost = nullptr;
    MailBoxBed::TearDown();
  }

  // A new running scene with the host, the panel on it resting closed at
  // the right edge as the menus place it.
  CGameUI_friend_layer* BuildPanel(int mode, bool openChat, GameUI_friend_layer_delegate* delegate = nullptr) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    m_pHost = CPanelHost::create();
    scene->addChild(m_pHost);
    const float s = GetUIScale();
    const cocos2d::CCSize win = GetLandscapeWinSize();
    m_pPanel = CGameUI_friend_layer::create(m_pHost, mode, delegate, 0, openChat,
                                            cocos2d::CCSize(240 * s, win.height - (GetTopBarHeight() + 20) * s),
                                            CGameUI_friend_layer::kSlideFromRight);
    EXPECT_NE(m_pPanel, nullptr);
    if (m_pPanel == nullptr) return nullptr;
    m_pPanel->ignoreAnchorPointForPosition(false);
    m_pPanel->setAnchorPoint(cocos2d::CCPoint(1, 0));
    m_pPanel->SetPanelPosition(cocos2d::CCPoint(win.width - 10 * s, 20 * s));
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return m_pPanel;
  }
  // Opened, its first list answered and the slide at rest.
  void OpenAndSettle() {
    m_pPanel->Open();
    SettleRequests();
    Run(2.4);
  }

  // A relation row in my stored lists.
  void SeedRelation(int64_t other, int64_t type) {
    Write([&](CDatabase& db) {
      CRelationStore(db).Add(kZone, m_nMine, other, type, mail_box_test::kMailSentAt);
      return true;
    });
  }
  // Relations only my record knows, named in this order.
  static void AddRecordFriends(const std::vector<std::string>& names, int64_t firstUid = (int64_t(1) << 33) + 100) {
    for (size_t i = 0; i < names.size(); ++i) {
      SWebSaveRelationInfo relation;
      relation.m_nType = Relation::kFriend;
      relation.m_nUid = firstUid + static_cast<int64_t>(i);
      relation.m_sNickname = names[i];
      Mine()->AddRelation(relation);
    }
  }
  static void ClearRecordRelations() {
    for (int32_t type = Relation::kFriend; type <= Relation::kHirer; ++type) {
      std::vector<SWebSaveRelationInfo> relations;
      Mine()->GetRelations(type, &relations);
      for (const SWebSaveRelationInfo& relation : relations) Mine()->RemoveRelation(relation.m_nUid, type);
    }
  }
  static std::vector<std::string> RowNames(const CGameUI_friend_layer* panel) {
    std::vector<std::string> names;
    for (const SWebSaveRelationInfo& row : panel->GetRows()) names.push_back(row.m_sNickname);
    return names;
  }
  size_t ListsAsked() { return LogCount("relation/get_list uid=" + std::to_string(m_nMine)); }
  size_t SearchesAsked() { return LogCount("server/search_uid uid=" + std::to_string(m_nMine)); }
  size_t AppliesAsked() { return LogCount("relation/add uid=" + std::to_string(m_nMine)); }

  // A tap on a row's middle: the list hears it at the frame's end.
  void TapRow(int row) {
    cocos2d::CCNode* cell = m_pPanel->GetList()->GetCellNode(row);
    ASSERT_NE(cell, nullptr);
    const cocos2d::CCSize size = m_pPanel->GetList()->GetFittedCellSize();
    const cocos2d::CCPoint middle = cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 3, size.height / 2));
    Tap(middle.x, middle.y);
    Frame(1.0 / 60);
  }
  static std::vector<std::string> OpenedNames() {
    std::vector<std::string> names;
    for (const mail_box_test::SOpened& opened : MailOpened()) names.push_back(opened.name);
    return names;
  }

  CPanelHost* m_pHost = nullptr;
  CGameUI_friend_layer* m_pPanel = nullptr;
};

}  // namespace friend_panel_test

// Another player's card with a guest logged in to zorvo-server in this
// process: the profile from the server builds the card a tick after its
// reply, the relation buttons send the server's requests with the whole
// 64-bit uid, a removal leaves my record only once the server agreed, the
// hiring limit counts the bodyguards the server lists, and my own card has
// no relations.
#include <algorithm>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Delete_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "server/store/CMailStore.h"
#include "tests/screens/lobby/PlayerCardBed.h"

namespace player_card_test {

namespace Relation = ApiNames::Relation;

// Records the type of every relation list delivered.
class CRelationListWatch : public cocos2d::CCObject {
 public:
  // The type is read from the shared request during the notification itself, because that one
  // object serves each list in turn and the next poll gives it another type.
  void OnList(cocos2d::CCObject*) {
    types.push_back(CGameHttp_Get_Relation_List::GetSharedInstance()->GetRelationType());
  }
  std::vector<int32_t> types;
};

class PlayerCardTest : public PlayerCardBed {
 protected:
  // Only these texts are set. Others come back as their own key, which is why the tests compare
  // labels with names such as GAME_UI_LOADING_LOADING.
  void SetUp() override {
    PlayerCardBed::SetUp();
    m_kit->texts["GAME_DLG_USERINFO_LAB_PVP"] = "ratio %.2f of %d/%d";
    // Filled in the order receiver, sender, message.
    m_kit->texts["GAME_UI_APPLY_FRIEND_CONTENT"] = "To %s from %s: %s";
    m_kit->texts["GAME_UI_USERINFO_FRIEND_TITLE"] = "friends?";
  }
  // Taps a relation button.
  void TapRelation(CGameUI_Dialog_UserInfo* card, int which) { TapNode(card->GetRelationButton(which)); }
  // Five rounds for four lists leave one to spare, 2.5 seconds in all. A round may therefore have
  // no request to wait for, so the result of Answered is not checked.
  void WaitForPolls(CGameUI_Dialog_UserInfo*) {
    // Four lists, one each half second.
    for (int i = 0; i < 5; ++i) {
      Run(0.5);
      Answered(CGameHttp_Get_Relation_List::GetSharedInstance());
    }
  }
};

TEST_F(PlayerCardTest, TheProfileReplyBuildsTheCardOnTheNextTick) {
  CGameUI_Dialog_UserInfo* card = OpenCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
  ASSERT_NE(card, nullptr);
  CGameHttp_UserRoleInfo* profile = CGameHttp_UserRoleInfo::GetSharedInstance();
  EXPECT_EQ(profile->GetUids(), std::vector<int64_t>{kSeedUid});
  // Waits for the reply without handing it out. The dispatch below then delivers it outside a
  // director frame, which lets the test see the card between receiving the profile and building
  // itself in the next tick.
  WaitFor([profile] { return !profile->IsInFlight(); });
  DispatchAllHttpResponses();
  EXPECT_FALSE(card->IsBuilt()) << "not inside the frame of the reply";
  EXPECT_EQ(card->GetContentLayer()->getChildrenCount(), 0u);
  EXPECT_STREQ(card->GetTitleLabel()->getString(), "GAME_UI_LOADING_LOADING");
  Frame(1.0 / 60);
  ASSERT_TRUE(card->IsBuilt());
  EXPECT_EQ(card->GetRoleInfo().uid, kSeedUid);
  EXPECT_STREQ(card->GetTitleLabel()->getString(), kSeedNickname);
  // No deaths: the ratio is exactly 1; no arena rank: the plain line.
  ASSERT_NE(card->GetPvpLine(), nullptr);
  EXPECT_EQ(card->GetRoleInfo().pvp_death, 0);
  // The kills come from the seed player's profile, so the expected line is put together from them:
  // 12 kills without a death would read "ratio 1.00 of 12/0".
  EXPECT_EQ(std::string(card->GetPvpLine()->getString()), "ratio 1.00 of " +
                                                               std::to_string(card->GetRoleInfo().pvp_kill) + "/0");
  EXPECT_STREQ(card->GetArenaLine()->getString(), "GAME_DLG_USERINFO_LAB_ARENA_NONE");
  for (int i = 0; i < CGameUI_Dialog_UserInfo::kRelationButtons; ++i) EXPECT_NE(card->GetRelationButton(i), nullptr);
  EXPECT_EQ(card->GetChallengeButton(), nullptr) << "a plain card";
}

TEST_F(PlayerCardTest, FriendSendsTheFormattedApplicationToTheWholeUid) {
  CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
  ASSERT_NE(card, nullptr);
  TapRelation(card, CGameUI_Dialog_UserInfo::kFriendButton);
  ASSERT_TRUE(Answered(CGameHttp_Build_Relation::GetSharedInstance()));
  EXPECT_EQ(CGameHttp_Build_Relation::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  EXPECT_EQ(LogCount("relation/add uid="), 1u);
  std::vector<CMailStore::SMail> mails;
  // The store is reached through its write path even for a read; returning true lets the work
  // commit with nothing changed.
  Write([&mails](CDatabase& db) {
    mails = CMailStore(db).Box(kSeedUid, kCardZone, ApiNames::Mail::kChannelRequest, 10);
    return true;
  });
  // The seed uid is 2^33 + 1. Cut to 32 bits it would be 1, and the mail would lie in another
  // player's box.
  ASSERT_EQ(mails.size(), 1u) << "the application reached the seed player past 32 bits";
  EXPECT_EQ(mails[0].sender, m_nMine);
  EXPECT_EQ(mails[0].relationType, Relation::kFriend);
  EXPECT_EQ(mails[0].body, std::string("To ") + kSeedNickname + " from " + kMyNickname + ": friends?");
}

TEST_F(PlayerCardTest, AConfirmedRemovalLeavesMyRecordOnlyAfterTheServerAgreed) {
  CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
  ASSERT_NE(card, nullptr);
  // An enemy is made at once; the card shows it.
  TapRelation(card, CGameUI_Dialog_UserInfo::kEnemyButton);
  ASSERT_TRUE(Answered(CGameHttp_Build_Relation::GetSharedInstance()));
  ASSERT_TRUE(card->GetRoleInfo().is_enmey);
  // The reply to the request marks the card at once, but my record is only looked at after the
  // relation lists have been polled.
  WaitForPolls(card);
  std::vector<SWebSaveRelationInfo> enemies;
  Mine()->GetRelations(Relation::kEnemy, &enemies);
  ASSERT_EQ(enemies.size(), 1u);
  ASSERT_EQ(enemies[0].m_nUid, kSeedUid);
  Run(4.0);  // the toast, which holds the touches, ends

  // The same button now has the opposite meaning: with the enemy flag set it asks for confirmation
  // before a removal.
  TapRelation(card, CGameUI_Dialog_UserInfo::kEnemyButton);
  Run(0.1);
  CGameUI_messagebox* sure = CardBox(card, CGameUI_Dialog_UserInfo::kBoxDeleteEnemy);
  ASSERT_NE(sure, nullptr);
  PressBox(sure, 1);
  CGameHttp_Delete_Relation* remove = CGameHttp_Delete_Relation::GetSharedInstance();
  // This is the moment between sending and answering. The record must still hold the enemy here,
  // so that a refused or lost request would not make the client forget a relation the server
  // keeps.
  ASSERT_TRUE(remove->IsPending());
  // Emptied before each read, so what is counted comes from this read alone.
  enemies.clear();
  Mine()->GetRelations(Relation::kEnemy, &enemies);
  EXPECT_EQ(enemies.size(), 1u) << "kept while the server has not answered";
  ASSERT_TRUE(Answered(remove));
  EXPECT_EQ(remove->GetCode(), ApiNames::kCodeOk);
  enemies.clear();
  Mine()->GetRelations(Relation::kEnemy, &enemies);
  EXPECT_TRUE(enemies.empty());
  EXPECT_FALSE(card->GetRoleInfo().is_enmey);
  // The button is fetched from the card again and not kept from before the removal, and its title
  // must offer adding an enemy once more.
  ASSERT_NE(card->GetRelationButton(CGameUI_Dialog_UserInfo::kEnemyButton), nullptr);
  EXPECT_STREQ(card->GetRelationButton(CGameUI_Dialog_UserInfo::kEnemyButton)
                   ->getTitleForState(cocos2d::extension::CCControlStateNormal)
                   ->getCString(),
               "GAME_DLG_USERINFO_BTN_ENEMY_ADD");
}

TEST_F(PlayerCardTest, HiringCountsTheBodyguardsTheServerLists) {
  const struct {
    int guards;
    bool refused;
  } cases[] = {{5, true}, {4, false}};
  // At level 40 the server lets me keep five.
  m_pStored->Edit([](json_object* record) { CStoredRecord::SetRole(record, ApiNames::Record::kLevel, 40); });
  Enter();
  int seeded = 0;
  // The full house comes first: five of five must be refused, and with one guard gone, four of
  // five, the offer must go out.
  for (const auto& c : cases) {
    // The first case seeds five; the second ends one of them.
    if (seeded == 0) {
      SeedMyRelations(Relation::kBodyguard, c.guards);
      seeded = c.guards;
    } else {
      Write([this](CDatabase& db) {
        // Ends the first seeded guard, uid kSeedUid + 1000, and leaves the four from 1001 to 1004.
        CRelationStore(db).Remove(kCardZone, m_nMine, kSeedUid + 1000, Relation::kBodyguard);
        return true;
      });
    }
    CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
    ASSERT_NE(card, nullptr);
    // The limit is checked against the lists the client has polled, so hiring before they arrive
    // would count too few guards.
    WaitForPolls(card);
    std::vector<SWebSaveRelationInfo> guards;
    Mine()->GetRelations(Relation::kBodyguard, &guards);
    ASSERT_EQ(static_cast<int>(guards.size()), c.guards);
    // The server's log runs on through both cases, so each compares with the count from just
    // before its own tap.
    const size_t sent = LogCount("relation/add uid=");
    TapRelation(card, CGameUI_Dialog_UserInfo::kGuardButton);
    Run(0.1);
    CGameUI_messagebox* hire = CardBox(card, CGameUI_Dialog_UserInfo::kBoxHire);
    ASSERT_NE(hire, nullptr) << c.guards;
    PressBox(hire, 1);
    Run(0.1);
    if (c.refused) {
      CGameUI_messagebox* refused = CardBox(card, CGameUI_Dialog_UserInfo::kBoxRelationError);
      ASSERT_NE(refused, nullptr);
      EXPECT_STREQ(refused->GetTextLabel()->getString(), "GAME_UI_USERINFO_CANNOT_HIRE_BODYGUARD");
      // The refusal comes from the client: no request may reach the server's log.
      EXPECT_EQ(LogCount("relation/add uid="), sent);
      PressBox(refused, 1);
    } else {
      ASSERT_TRUE(Answered(CGameHttp_Build_Relation::GetSharedInstance()));
      EXPECT_EQ(LogCount("relation/add uid="), sent + 1);
      std::vector<CMailStore::SMail> mails;
      Write([&mails](CDatabase& db) {
        mails = CMailStore(db).Box(kSeedUid, kCardZone, ApiNames::Mail::kChannelRequest, 10);
        return true;
      });
      // One mail over both cases together, which also shows that the refused attempt sent none.
      ASSERT_EQ(mails.size(), 1u);
      EXPECT_EQ(mails[0].relationType, Relation::kHirer);
    }
    // The card is closed so that the next case opens a new one and polls the changed lists.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(PlayerCardTest, MyOwnCardHasNoRelationsAndItsKeysDoNothing) {
  // Challenge mode, unlike the plain mode of the other tests, gives the card its challenge button,
  // so only the relation buttons are missing.
  CGameUI_Dialog_UserInfo* card = OpenBuiltCard(m_nMine, CGameUI_Dialog_UserInfo::kModeChallenge, 0);
  ASSERT_NE(card, nullptr);
  for (int i = 0; i < CGameUI_Dialog_UserInfo::kRelationButtons; ++i) EXPECT_EQ(card->GetRelationButton(i), nullptr);
  EXPECT_NE(card->GetChatButton(), nullptr);
  EXPECT_NE(card->GetMailButton(), nullptr);
  EXPECT_NE(card->GetChallengeButton(), nullptr);
  // Key 9020 makes an enemy at once on another player's card, as the next test shows. Here it may
  // open no box and send no request.
  for (int key : {9010, 9011, 9020, 9021}) {
    Press(key);
    Run(0.1);
    EXPECT_EQ(BoxIn(card), nullptr) << key;
  }
  EXPECT_EQ(LogCount("relation/add uid="), 0u);
  EXPECT_EQ(LogCount("relation/remove uid="), 0u);
}

TEST_F(PlayerCardTest, KeysPressTheirButtonsAndAPlainCardsChallengeKeysOnlyClick) {
  CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
  ASSERT_NE(card, nullptr);
  for (int key : {9043, 9053, 9060}) {
    const size_t sounds = m_kit->sounds.size();
    Press(key);
    Run(0.1);
    // Exactly one more sound for each key: the press is heard, yet no box opens and the card's
    // scene keeps running.
    ASSERT_EQ(m_kit->sounds.size(), sounds + 1) << key;
    EXPECT_EQ(m_kit->sounds.back(), "ui_click.ogg");
    EXPECT_EQ(BoxIn(card), nullptr) << key;
  }
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), card->getParent());
  Press(9020);
  ASSERT_TRUE(Answered(CGameHttp_Build_Relation::GetSharedInstance()));
  EXPECT_EQ(LogCount("relation/add uid="), 1u);
  EXPECT_TRUE(card->GetRoleInfo().is_enmey) << "the enemy key made him one";
}

TEST_F(PlayerCardTest, MyRelationListsArePolledBodyguardsEnemiesHirersFriends) {
  CRelationListWatch watch;
  // Watching starts before the card opens, so the first list cannot be missed. The observer lives
  // on the stack and has to be removed before the test returns.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      &watch, callfuncO_selector(CRelationListWatch::OnList), CGameHttp_Get_Relation_List::kSuccessNotification,
      nullptr);
  CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
  ASSERT_NE(card, nullptr);
  WaitForPolls(card);
  // One more second after the four lists, so that a repeated poll would show up as a fifth entry.
  Run(1.0);
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(
      &watch, CGameHttp_Get_Relation_List::kSuccessNotification);
  // In the order of the test's name: 3 bodyguards, 2 enemies, 4 hirers, 1 friends.
  EXPECT_EQ(watch.types, (std::vector<int32_t>{3, 2, 4, 1}));
  EXPECT_EQ(LogCount("relation/get_list uid="), 4u) << "each once";
}

}  // namespace player_card_test

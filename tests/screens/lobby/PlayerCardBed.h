#pragma once
// Another player's card against zorvo-server in this process: a guest
// logged in and entered in the seed zone (his uid above 2^32), the card
// opened through its screen name on the real director over a seed player,
// taps on its buttons and boxes, and the server's store read and seeded
// directly (accounts, relations, my record).
#include <cstdint>
#include <functional>
#include <string>

#include "cocos2d/scene/CCDirector.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/lobby/player/CGameUI_Dialog_UserInfo.h"
#include "screens/lobby/LobbyScreens.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRelationStore.h"
#include "tests/screens/support/GuestServerTest.h"

namespace player_card_test {

// The guest fixture's zone, where the seed players play.
constexpr int kCardZone = 1;
// A seed player of the server's settings ("Vanguard").
constexpr int64_t kSeedUid = 8589934593LL;
constexpr const char* kSeedNickname = "Vanguard";
constexpr const char* kMyNickname = "Rook";

class PlayerCardBed : public shell_test::GuestServerTest {
 protected:
  PlayerCardBed() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-card-1";
  }

  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    m_nMine = g_AccountInfo.m_nUid;
    ASSERT_GT(m_nMine, int64_t(1) << 31);
    Write([this](CDatabase& db) {
      CAccountStore(db).SetProfile(m_nMine, kMyNickname, "Rooks");
      return true;
    });
    Enter();
    RegisterLobbyScreens();
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    ClearScreenBuilders();
  }

  void Write(const std::function<bool(CDatabase&)>& work) {
    std::string error;
    ASSERT_EQ(m_Server.Server().Store().Write(work, error), CStore::COMMITTED) << error;
  }
  // Accounts of players that exist only to be my relations of the type.
  void SeedMyRelations(int32_t type, int count) {
    Write([&](CDatabase& db) {
      for (int i = 0; i < count; ++i) {
        CAccountStore::SAccount account;
        account.uid = kSeedUid + 1000 + i;
        account.userName = "card_relation_" + std::to_string(i);
        account.nickname = "Guard" + std::to_string(i);
        CAccountStore(db).Insert(account, 0);
        CRelationStore(db).Add(kCardZone, m_nMine, account.uid, type, 0);
      }
      return true;
    });
  }

  // The card as the running scene, its profile asked for; not yet built.
  CGameUI_Dialog_UserInfo* OpenCard(int64_t uid, int mode, int price) {
    SScreenArgs args;
    args.id = uid;
    args.values[0] = mode;
    args.values[1] = price;
    if (!PushScreen(kScreenUserInfo, args, 0)) return nullptr;
    Frame(1.0 / 60);
    return RunningLayer<CGameUI_Dialog_UserInfo>();
  }
  // The card opened and built from the server's profile.
  CGameUI_Dialog_UserInfo* OpenBuiltCard(int64_t uid, int mode, int price) {
    CGameUI_Dialog_UserInfo* card = OpenCard(uid, mode, price);
    if (card == nullptr) return nullptr;
    EXPECT_TRUE(PumpUntil([card] { return card->IsBuilt(); })) << m_Server.Log();
    return card->IsBuilt() ? card : nullptr;
  }
  // The card's open box of the tag, or null.
  static CGameUI_messagebox* CardBox(CGameUI_Dialog_UserInfo* card, int tag) {
    CGameUI_messagebox* box = BoxIn(card);
    return box != nullptr && box->GetTag() == tag ? box : nullptr;
  }

  int64_t m_nMine = 0;
};

}  // namespace player_card_test

// Cost of showing a full player mail box at 960 x 640: the shell launched
// over the built content, a logged-in record seeded in this process (no
// server: every send fails at once and no frame delivers replies), the
// player box (`CGameUI_Scene_EMail_Player`) entered, 300 mails given once
// (ids 1 to 300, half unread, some names and subjects too long for a row)
// and the first mail's body answered once, by hand, so that showing it
// reads the kept body and sends nothing. One step is the box's
// `ReloadMailList` and `ShowSelectedMail`: the visible rows rebuilt and the
// detail area filled.
// Against, in alternating blocks of the same run, a bare `SetCellCount(300)`
// on a picker of the list's view and cell size with no cell builder, on the
// same GL context ("x_bare", target at most 2). "x_60hz_frame" is one step
// of the box as a share of a 60 Hz frame (target below 1); "label_renders"
// counts the labels rendered per step. The second bench runs one director
// frame after each side's step, the shown list drawn with the screen
// around it (the other list hidden). Times are wall time: the GL driver's
// threads count.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/EAGLView.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/mail/CGameHttp_Mail_Get.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"
#include "tests/screens/support/NodeFinders.h"

namespace {

constexpr int kMailBenchWarmUpFrames = 90;
constexpr int kMailBenchBlock = 8;
constexpr int kMailBenchRows = 300;
constexpr int64_t kMailBenchPlayerUid = 7004;
// Senders above 2^32, as the server's players are.
constexpr int64_t kMailBenchFirstSender = 8589934593LL;
// 7 May 2013, 09:05 UTC; the mails a minute apart, the last first.
constexpr int64_t kMailBenchSentAt = 1367917500;
constexpr double kMailBench60HzFrame = 1.0 / 60;

std::vector<SMailApplication> MailBenchRows() {
  std::vector<SMailApplication> mails(kMailBenchRows);
  for (int i = 0; i < kMailBenchRows; ++i) {
    SMailApplication& mail = mails[i];
    mail.m_nMailId = i + 1;
    mail.m_nSenderUid = kMailBenchFirstSender + i % 40;
    mail.m_strSenderNickname = i % 5 == 0 ? "Commander of the night watch " + std::to_string(i)
                                          : "Player " + std::to_string(i % 40);
    mail.m_strSubject = i % 3 == 0 ? "About the arena match of last night, round " + std::to_string(i)
                                   : "Mail " + std::to_string(i);
    mail.m_nRead = i % 2;
    mail.m_nSendTime = kMailBenchSentAt - 60 * static_cast<int64_t>(i);
  }
  return mails;
}

std::string MailBenchBody() {
  std::string body;
  while (body.size() < 600) body += "Meet me in the depot after the next round; bring the squad. ";
  return body;
}

class CMailListBench : private SMenuShellParts {
 public:
  using SMenuShellParts::Frame;
  static CMailListBench* Get() {
    CMailListBench* bench = MadeOncePerProcess<CMailListBench>([] { return new CMailListBench(); });
    return bench->m_bReady ? bench : nullptr;
  }
  ~CMailListBench() {
    if (m_pBare != nullptr) m_pBare->release();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    Frame();
    CMailBoxScene::ResetRememberedMail();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  void MailStep() {
    m_pBox->ReloadMailList();
    m_pBox->ShowSelectedMail();
  }
  void BareStep() { m_pBare->SetCellCount(kMailBenchRows); }
  // Each step with the director's frame after it, its own list shown.
  void MailFrame() {
    Show(m_pBox->GetList(), m_pBare);
    MailStep();
    Frame();
  }
  void BareFrame() {
    Show(m_pBare, m_pBox->GetList());
    BareStep();
    Frame();
  }

 private:
  CMailListBench() {
    if (!m_bLaunched) return;
    CLobbyMenuNeighbours::Install();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_EMailPlayer] = 1;
    // No server address: the box's sends fail in place, and with no game
    // services installed no frame delivers them.
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_strApiBaseUrl.clear();
    CMailBoxScene::ResetRememberedMail();
    SWebSavePlayerData* mine = LogInPlayer(kMailBenchPlayerUid);
    if (mine == nullptr) return;
    mine->SetUnreadMailCounts(0, kMailBenchRows / 2, 0);
    cocos2d::CCScene* scene = CGameUI_Scene_EMail_Player::scene(-1);
    if (scene == nullptr) return;
    m_pBox = dynamic_cast<CGameUI_Scene_EMail_Player*>(scene->getChildByTag(CMailBoxScene::kNodeTag));
    if (m_pBox == nullptr || m_pBox->GetList() == nullptr) return;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Silently([&] {
      Frame();
      m_pBox->ShowMailList(MailBenchRows());
      // The full-box notice closed as its reader would.
      std::vector<CGameUI_messagebox*> boxes;
      shell_test::CollectOfKind(scene, &boxes);
      for (CGameUI_messagebox* box : boxes) box->Close(0);
      AnswerFirstBody();
      for (int i = 0; i < kMailBenchWarmUpFrames; ++i) Frame();
    });
    GameUI_picker* list = m_pBox->GetList();
    m_pBare = GameUI_picker::create(false, list->GetTableView()->getViewSize(), list->GetFittedCellSize(), 1, 0, 0, 1,
                                    true, GameUI_picker::kMenuListPriority, GameUI_picker::SCallbacks());
    if (m_pBare == nullptr) return;
    m_pBare->retain();
    m_pBare->setAnchorPoint(list->getAnchorPoint());
    m_pBare->setPosition(list->getPosition());
    m_pBare->setVisible(false);
    list->getParent()->addChild(m_pBare, list->getZOrder());
    BareStep();
    std::vector<CGameUI_messagebox*> left;
    shell_test::CollectOfKind(scene, &left);
    m_bReady = EAGLView::sharedEGLView() != nullptr && left.empty() &&
               m_pBox->GetMails().size() == static_cast<size_t>(kMailBenchRows) && m_pBox->GetSelectedIndex() == 0 &&
               m_pBox->GetBodyText() == MailBenchBody() && m_pBox->GetBodyCache().count(1) == 1 &&
               list->GetTotalCells() == m_pBare->GetTotalCells() &&
               list->GetFittedCellSize().equals(m_pBare->GetFittedCellSize());
  }

  // The detail request the first row sent, answered with its body.
  void AnswerFirstBody() {
    CGameHttp_Mail_Get* get = CGameHttp_Mail_Get::GetSharedInstance();
    if (!get->IsPending() || get->IsInFlight() || get->GetMailId() != 1) return;
    get->StoreReply(ApiNames::kCodeOk, "",
                    CWireReader::Parse(R"({"code":0,")" + std::string(ApiNames::Mail::kMailBody) + R"(":")" +
                                       MailBenchBody() + R"("})"),
                    "");
    get->Dispatch();
  }

  static void Show(cocos2d::CCNode* shown, cocos2d::CCNode* hidden) {
    hidden->setVisible(false);
    shown->setVisible(true);
  }

  CGameUI_Scene_EMail_Player* m_pBox = nullptr;
  GameUI_picker* m_pBare = nullptr;
  bool m_bReady = false;
};

// The box's steps against the bare picker's in alternating blocks.
template <class Mail, class Bare>
void RunMailAgainstBare(benchmark::State& state, Mail mail, Bare bare) {
  CMailListBench* bench = CMailListBench::Get();
  if (bench == nullptr) {
    state.SkipWithError("the shell or the player mail box with 300 mails could not be made");
    return;
  }
  CAlternatingBlocks blocks(kMailBenchBlock);
  unsigned long renders = 0;
  int64_t steps = 0;
  Silently([&] {
    blocks.Run(
        state, [&] { mail(bench); },
        [&] {
          const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
          mail(bench);
          renders += cocos2d::CCLabelTTF::getRenderCount() - before;
          ++steps;
        },
        [&] { bare(bench); });
    bench->MailFrame();
  });
  state.counters["label_renders"] = steps > 0 ? static_cast<double>(renders) / static_cast<double>(steps) : 0.0;
  blocks.Report(state, "x_bare", "mail_ms", "bare_ms");
  if (blocks.Ratio() > 0.0) state.counters["x_60hz_frame"] = blocks.FrameSeconds() / kMailBench60HzFrame;
}

void BM_MailListReloadVsBarePicker(benchmark::State& state) {
  RunMailAgainstBare(
      state, [](CMailListBench* bench) { bench->MailStep(); }, [](CMailListBench* bench) { bench->BareStep(); });
}

void BM_MailListReloadFrameVsBarePicker(benchmark::State& state) {
  RunMailAgainstBare(
      state, [](CMailListBench* bench) { bench->MailFrame(); }, [](CMailListBench* bench) { bench->BareFrame(); });
}

}  // namespace

BENCHMARK(BM_MailListReloadVsBarePicker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MailListReloadFrameVsBarePicker)->Unit(benchmark::kMillisecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();

// Cost of the chat dialog's row refresh at 960 x 640: the shell launched
// over the built content, a logged-in record seeded in this process (uid
// above 2^32, no server), the dialog (`CGameUI_Dialog_Chat`) entered with
// Bob as partner. The world channel shows the chat cache's full history of
// 200 lines (some long, some system lines, some names in other scripts);
// the private channel shows a conversation of 200 messages that came as
// the wire brings them: the conversation's reply of 50 rows, then Bob's
// lines of three polls of 50 each, then four lines of mine sent through
// the dialog. The chat requests are answered by the bench after the frame
// that sent them, as dispatch would; the game's other requests are its
// own. One step is the dialog's `RefreshRows`: the shown rows gathered and
// the message table reloaded, its visible cells filled.
// Against, in alternating blocks of the same run, a bare `reloadData` of a
// table of as many empty cells of the dialog's view and cell size, on the
// same GL context ("x_empty", target at most 3; "refresh_ms", target below
// 2). "label_renders" counts the labels rendered per refresh. Times are
// wall time.
//
// The keyword filter's bench masks a 500-byte chat line holding three of
// 5,000 forbidden words, loaded as the game loads "KeyWord.txt" (a
// scrambled table file read into a table manager), against a bare
// `std::string::find` loop over the same words and line ("x_find", target
// at most 2).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelKeyWord.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "bench/AlternatingBlocks.h"
#include "bench/MenuShellParts.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/EAGLView.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameServerRequests.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/social/chat/CGameUI_Dialog_Chat.h"
#include "tests/screens/support/NodeFinders.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTableWriter.h"

namespace {

using cocos2d::extension::CCTableView;
using cocos2d::extension::CCTableViewCell;

constexpr int kChatBenchWarmUpFrames = 90;
constexpr int kChatBenchBlock = 8;
constexpr size_t kChatBenchRows = SChatCache::kMaxHistory;
constexpr size_t kChatBenchReplyRows = 50;
constexpr int kChatBenchOwnLines = 4;
// Players above 2^32, as the server's are.
constexpr int64_t kChatBenchPlayerUid = 8589934600LL;
constexpr int64_t kChatBenchBob = 8589934601LL;
constexpr int64_t kChatBenchFirstSender = 8589934700LL;
// 7 May 2013, 09:05 UTC; the lines ten seconds apart.
constexpr int32_t kChatBenchSentAt = 1367917500;
// The director takes at most half a second per frame.
constexpr float kChatBenchPollFrame = 0.5f;
constexpr int kChatBenchPollFrames = 80;

constexpr size_t kFilterBenchWords = 5000;
constexpr size_t kFilterBenchBodyBytes = 500;
constexpr int kFilterBenchBlock = 4;

std::string ChatBenchBody(size_t i) {
  if (i % 7 == 0) return "Anyone up for the depot map? Need two more for the squad, bring rifles and the medic kit " +
                         std::to_string(i);
  if (i % 5 == 0) return "\xE5\x87\x86\xE5\xA4\x87\xE5\xA5\xBD\xE4\xBA\x86\xE5\x90\x97 " + std::to_string(i);
  return "gg " + std::to_string(i);
}

SChatMessage ChatBenchLine(int32_t id, int64_t sender, const std::string& name, const std::string& body) {
  SChatMessage message;
  message.m_nChatId = id;
  message.m_nSenderUid = sender;
  message.m_sNickname = name;
  message.m_sBody = body;
  message.m_nSendTime = kChatBenchSentAt + 10 * id;
  return message;
}

// The world channel's history: every 25th a system line (sender 0).
std::vector<SChatMessage> ChatBenchWorld() {
  std::vector<SChatMessage> lines;
  for (size_t i = 0; i < kChatBenchRows; ++i) {
    const int32_t id = static_cast<int32_t>(i + 1);
    if (i % 25 == 0) {
      lines.push_back(ChatBenchLine(id, 0, "", "The arena season ends on Sunday at 20:00"));
      continue;
    }
    const std::string name = i % 3 == 0 ? "\xEC\xA0\x84\xEC\x82\xAC " + std::to_string(i % 30)
                                        : "Player " + std::to_string(i % 30);
    lines.push_back(ChatBenchLine(id, kChatBenchFirstSender + static_cast<int64_t>(i % 30), name, ChatBenchBody(i)));
  }
  return lines;
}

// The dialog's chat requests answered the way the game server would, after
// the frame that sent them (the others go as the game sends them): the conversation's 50 rows (Bob's and mine), then
// three polls of Bob's lines, 50 each; every line of mine is taken.
class CChatBenchReplies : public CGameServerRequests {
 public:
  void ChatFullList(int32_t chatType, int64_t sendUid, ChatListDone done) override {
    std::vector<SChatMessage> rows;
    if (chatType == 2 && sendUid == kChatBenchBob) {
      for (size_t i = 0; i < kChatBenchReplyRows; ++i) {
        const bool mine = i % 2 == 1;
        rows.push_back(ChatBenchLine(NextId(), mine ? kChatBenchPlayerUid : kChatBenchBob, mine ? "Me" : "Bob",
                                     ChatBenchBody(i)));
      }
    }
    m_Waiting.push_back([done, rows] {
      if (done) done(true, rows);
    });
  }
  void ChatNewList(int32_t mode, ChatNewListDone done) override {
    std::vector<SChatMessage> privates;
    if (mode == 1 && m_nPolls < 3) {
      ++m_nPolls;
      for (size_t i = 0; i < kChatBenchReplyRows; ++i) {
        privates.push_back(ChatBenchLine(NextId(), kChatBenchBob, "Bob", ChatBenchBody(i + 3)));
      }
    }
    m_Waiting.push_back([done, privates] {
      if (done) done(true, {}, privates);
    });
  }
  void ChatSend(int32_t, int64_t, const std::string&, Completion done) override {
    m_Waiting.push_back([done] {
      if (done) done(true);
    });
  }
  void Deliver() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_Waiting);
    for (const std::function<void()>& answer : waiting) answer();
  }
  bool PollsDone() const { return m_nPolls == 3 && m_Waiting.empty(); }

 private:
  int32_t NextId() { return ++m_nLastId; }

  std::vector<std::function<void()>> m_Waiting;
  int32_t m_nLastId = 1000;
  int m_nPolls = 0;
};

// As many empty cells as the dialog shows, of its row size.
class CChatBenchEmptyCells : public cocos2d::extension::CCTableViewDataSource {
 public:
  CChatBenchEmptyCells(const cocos2d::CCSize& cell, unsigned int count) : m_Cell(cell), m_nCount(count) {}
  cocos2d::CCSize cellSizeForTable(CCTableView*) override { return m_Cell; }
  CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
    CCTableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
      cell = new CCTableViewCell();
      cell->autorelease();
    }
    return cell;
  }
  unsigned int numberOfCellsInTableView(CCTableView*) override { return m_nCount; }

 private:
  cocos2d::CCSize m_Cell;
  unsigned int m_nCount;
};

class CChatDialogBench : private SMenuShellParts {
 public:
  static CChatDialogBench* Get() {
    CChatDialogBench* bench = MadeOncePerProcess<CChatDialogBench>([] { return new CChatDialogBench(); });
    return bench->m_bReady ? bench : nullptr;
  }
  ~CChatDialogBench() {
    if (m_pEmpty != nullptr) {
      m_pEmpty->removeFromParentAndCleanup(true);
      m_pEmpty->release();
    }
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    Frame();
    if (g_GameNeighbours.serverRequests == &m_Replies) g_GameNeighbours.serverRequests = m_pKeptRequests;
    GetChatCache().Reset();
    CGameUI_Dialog_Chat::ResetRememberedChannel();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  // The channel shown, with its rows.
  bool Show(int channel) {
    if (channel == CGameUI_Dialog_Chat::kChannelWorld) {
      m_pDialog->OnWorldTab();
    } else {
      m_pDialog->OnPrivateTab();
    }
    m_Replies.Deliver();
    return m_pDialog->GetChannel() == channel && m_pDialog->GetTable()->cellAtIndex(kChatBenchRows - 1) != nullptr;
  }
  void RefreshStep() { m_pDialog->RefreshRows(); }
  void EmptyStep() { m_pEmpty->reloadData(); }

 private:
  CChatDialogBench() {
    if (!m_bLaunched) return;
    CLobbyMenuNeighbours::Install();
    // No server address: nothing the dialog does reaches out.
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_nUid = kChatBenchPlayerUid;
    g_AccountInfo.m_strNickname = "Me";
    if (LogInPlayer(kChatBenchPlayerUid) == nullptr) return;
    GetChatCache().Reset();
    for (const SChatMessage& line : ChatBenchWorld()) GetChatCache().AppendHistory(line);
    CGameUI_Dialog_Chat::ResetRememberedChannel();
    m_pKeptRequests = g_GameNeighbours.serverRequests;
    g_GameNeighbours.serverRequests = &m_Replies;
    cocos2d::CCScene* scene = CGameUI_Dialog_Chat::scene("Bob", kChatBenchBob, 1);
    if (scene == nullptr) return;
    m_pDialog = dynamic_cast<CGameUI_Dialog_Chat*>(scene->getChildByTag(CGameUI_Dialog_Chat::kNodeTag));
    if (m_pDialog == nullptr || m_pDialog->GetTable() == nullptr) return;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Silently([&] {
      Frame();
      m_Replies.Deliver();
      // Bob's lines of three polls, five seconds apart.
      for (int i = 0; i < kChatBenchPollFrames && !m_Replies.PollsDone(); ++i) {
        m_clock.AdvanceSeconds(kChatBenchPollFrame);
        cocos2d::CCDirector::sharedDirector()->mainLoop();
        m_Replies.Deliver();
      }
      for (int i = 0; i < kChatBenchOwnLines; ++i) {
        m_pDialog->GetChatInput()->setString(("On my way, " + std::to_string(i)).c_str());
        m_pDialog->OnSendButton();
        Frame();
        m_Replies.Deliver();
      }
      for (int i = 0; i < kChatBenchWarmUpFrames; ++i) Frame();
    });
    CCTableView* table = m_pDialog->GetTable();
    m_pCells = std::make_unique<CChatBenchEmptyCells>(m_pDialog->cellSizeForTable(table),
                                                      static_cast<unsigned int>(kChatBenchRows));
    m_pEmpty = CCTableView::create(m_pCells.get(), table->getViewSize());
    if (m_pEmpty == nullptr) return;
    m_pEmpty->retain();
    m_pEmpty->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    m_pEmpty->setVerticalFillOrder(cocos2d::extension::kCCTableViewFillTopDown);
    m_pEmpty->setPosition(table->getPosition());
    m_pEmpty->setVisible(false);
    table->getParent()->addChild(m_pEmpty, table->getZOrder());
    // The dialog's newest rows at the bottom: the same cells shown.
    EmptyStep();
    m_pEmpty->setContentOffset(table->getContentOffset(), false);
    std::vector<CGameUI_messagebox*> boxes;
    shell_test::CollectOfKind(scene, &boxes);
    const std::vector<SChatMessage>& talk = m_pDialog->GetConversation();
    int mine = 0;
    for (const SChatMessage& message : talk) mine += message.m_nSenderUid == kChatBenchPlayerUid ? 1 : 0;
    m_bReady = EAGLView::sharedEGLView() != nullptr && boxes.empty() && m_Replies.PollsDone() &&
               m_pDialog->GetMyChatUid() == kChatBenchPlayerUid && m_pDialog->GetPartnerUid() == kChatBenchBob &&
               m_pDialog->GetWorldRows().size() == kChatBenchRows && talk.size() == kChatBenchRows &&
               m_pDialog->GetShownRows().size() == kChatBenchRows && mine > kChatBenchOwnLines &&
               talk.back().m_nChatId == 0 && m_pEmpty->cellAtIndex(kChatBenchRows - 1) != nullptr;
    if (!m_bReady) {
      std::fprintf(stderr, "chat bench: %zu boxes, polls %d, world %zu, conversation %zu, shown %zu, mine %d\n",
                   boxes.size(), m_Replies.PollsDone() ? 1 : 0, m_pDialog->GetWorldRows().size(), talk.size(),
                   m_pDialog->GetShownRows().size(), mine);
    }
  }

  CChatBenchReplies m_Replies;
  IGameServerRequests* m_pKeptRequests = nullptr;
  CGameUI_Dialog_Chat* m_pDialog = nullptr;
  std::unique_ptr<CChatBenchEmptyCells> m_pCells;
  CCTableView* m_pEmpty = nullptr;
  bool m_bReady = false;
};

// The dialog's refresh in one channel against the empty table's reload.
void RunChatRefreshAgainstEmpty(benchmark::State& state, int channel) {
  CChatDialogBench* bench = CChatDialogBench::Get();
  if (bench == nullptr || !bench->Show(channel)) {
    state.SkipWithError("the shell or the chat dialog with 200 rows could not be made");
    return;
  }
  CAlternatingBlocks blocks(kChatBenchBlock);
  unsigned long renders = 0;
  int64_t steps = 0;
  Silently([&] {
    blocks.Run(
        state, [&] { bench->RefreshStep(); },
        [&] {
          const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
          bench->RefreshStep();
          renders += cocos2d::CCLabelTTF::getRenderCount() - before;
          ++steps;
        },
        [&] { bench->EmptyStep(); });
  });
  state.counters["label_renders"] = steps > 0 ? static_cast<double>(renders) / static_cast<double>(steps) : 0.0;
  blocks.Report(state, "x_empty", "refresh_ms", "empty_ms");
}

void BM_ChatWorldRefreshRowsVsEmptyTable(benchmark::State& state) {
  RunChatRefreshAgainstEmpty(state, CGameUI_Dialog_Chat::kChannelWorld);
}

void BM_ChatPrivateRefreshRowsVsEmptyTable(benchmark::State& state) {
  RunChatRefreshAgainstEmpty(state, CGameUI_Dialog_Chat::kChannelPrivate);
}

// 5,000 forbidden words in the game's table file and a 500-byte line that
// holds three of them.
class CFilterBench {
 public:
  static CFilterBench* Get() {
    CFilterBench* bench = MadeOncePerProcess<CFilterBench>([] { return new CFilterBench(); });
    return bench->m_bReady ? bench : nullptr;
  }
  ~CFilterBench() { std::remove(m_strPath.c_str()); }

  int Filter() {
    m_Filter.FilterKeyWords(m_strBody, &m_strMasked);
    return static_cast<int>(m_strMasked.size());
  }
  size_t Find() const {
    size_t found = 0;
    for (const std::string& word : m_Words) {
      for (size_t at = m_strBody.find(word); at != std::string::npos; at = m_strBody.find(word, at + word.size())) {
        ++found;
      }
    }
    return found;
  }

 private:
  CFilterBench() {
    tools::CTableWriter writer;
    bool written = writer.AddRow({"n", "word"});
    for (size_t i = 0; i < kFilterBenchWords; ++i) {
      m_Words.push_back(FilterBenchWord(i));
      written = written && writer.AddRow({std::to_string(i + 1), m_Words.back()});
    }
    while (m_strBody.size() < kFilterBenchBodyBytes) {
      m_strBody += "meet at the depot gate, bring rifles and the medic kit, we start after the next round; ";
    }
    m_strBody.resize(kFilterBenchBodyBytes);
    for (size_t i = 0; i < 3; ++i) {
      const std::string& word = m_Words[kFilterBenchWords / 5 + i * kFilterBenchWords * 2 / 5 - (i == 2 ? 1 : 0)];
      m_strBody.replace(100 + 150 * i, word.size(), word);
    }
    m_strPath = "/tmp/zorvo-bench-keyword-" + std::to_string(static_cast<long long>(::getpid())) + ".txt";
    const std::vector<uint8_t> bytes = writer.GetBytes();
    written = written && tools::CResourceScrambler::WriteScrambledFile(m_strPath, bytes.data(), bytes.size());
    if (!written) return;
    auto* table = new CExcelKeyWord(0, m_strPath.c_str(), nullptr);
    m_Tables.AddTable("KeyWord.txt", table);
    m_bReady = table->GetRowCount() == static_cast<int>(kFilterBenchWords + 1) && Filter() > 0 &&
               m_Filter.FilterKeyWords(m_strBody, &m_strMasked) == 1 && Find() == 3;
    if (!m_bReady) {
      std::fprintf(stderr, "filter bench: %d rows, found %zu\n", table->GetRowCount(), Find());
    }
  }

  // Made-up words of 4 to 11 letters and four digits, some in other
  // scripts; the digits keep any word from holding another.
  static std::string FilterBenchWord(size_t i) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", i);
    if (i % 10 == 9) return "\xE5\xA4\x96\xE6\x8C\x82" + std::string(digits);
    std::string word;
    for (size_t n = i; word.size() < 4 + i % 8; n = n / 26 + i % 7 + 1) word += static_cast<char>('a' + n % 26);
    return word + digits;
  }

  CTableMng m_Tables;
  CKeyWordFilter m_Filter{&m_Tables, [](const char*) { return std::string("***"); }};
  std::vector<std::string> m_Words;
  std::string m_strBody;
  std::string m_strMasked;
  std::string m_strPath;
  bool m_bReady = false;
};

void BM_ChatFilterKeyWordsVsFind(benchmark::State& state) {
  CFilterBench* bench = CFilterBench::Get();
  if (bench == nullptr) {
    state.SkipWithError("the keyword table of 5,000 words could not be made");
    return;
  }
  CAlternatingBlocks blocks(kFilterBenchBlock);
  blocks.Run(
      state, [&] { benchmark::DoNotOptimize(bench->Filter()); }, [&] { benchmark::DoNotOptimize(bench->Filter()); },
      [&] { benchmark::DoNotOptimize(bench->Find()); });
  if (blocks.Ratio() <= 0.0) return;
  state.counters["x_find"] = blocks.Ratio();
  state.counters["filter_us"] = 1e6 * blocks.FrameSeconds();
  state.counters["find_us"] = 1e6 * blocks.OtherFrameSeconds();
}

}  // namespace

BENCHMARK(BM_ChatWorldRefreshRowsVsEmptyTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChatPrivateRefreshRowsVsEmptyTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChatFilterKeyWordsVsFind)->Unit(benchmark::kMicrosecond)->UseRealTime();

ZORVO_BENCH_MAIN_WITH_TEARDOWN();

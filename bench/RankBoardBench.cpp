// Time to work out one ranking of a zone from its players' records, the
// work of every "server/rank_list" request: the arena and level lists read
// two columns, the statistics lists read and parse each record (a new
// player's record with statistics, as the server stores it). The argument
// is the number of players in the zone.
#include <benchmark/benchmark.h>
#include <json-c/json.h>

#include <cstdio>
#include <memory>
#include <string>

#include "server/CServerConfig.h"
#include "server/records/CNewPlayerTemplate.h"
#include "server/records/CRankBoard.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "server/store/CStore.h"
#include "support/TempFolder.h"

namespace {

constexpr int64_t kRankBenchNow = 1894766400LL;

// A zone of `players` records, made once per size.
class CRankZone {
 public:
  explicit CRankZone(int64_t players) {
    std::string error;
    if (!m_Config.Load(std::string(ZORVO_SERVER_CONTENT) + "/" + CServerConfig::kFileName, error) ||
        !m_Store.Open(m_Folder.path(), error)) {
      return;
    }
    CWireReader::JsonPtr record = CNewPlayerTemplate(m_Config.entry.newPlayer).Make(kRankBenchNow);
    json_object* stats = json_object_new_object();
    json_object_object_add(record.get(), "stat_info", stats);
    m_bReady = m_Store.Write(
                   [&](CDatabase& db) {
                     for (int64_t uid = 1; uid <= players; ++uid) {
                       CAccountStore::SAccount account;
                       account.uid = uid;
                       account.userName = "bench_" + std::to_string(uid);
                       account.tokenDigest = "x";
                       CAccountStore(db).Insert(account, kRankBenchNow);
                       json_object_object_add(stats, "multifight_kills", json_object_new_int64(uid * 7 % 1000));
                       json_object_object_add(stats, "hero_rank", json_object_new_int64(uid));
                       CRecordStore(db).SaveRecord(uid, 1, record.get(), kRankBenchNow);
                     }
                     return true;
                   },
                   error) == CStore::COMMITTED;
    if (!m_bReady) fprintf(stderr, "RankBoardBench: %s\n", error.c_str());
  }
  bool Ready() const { return m_bReady; }
  size_t Places(CRankBoard::EType type) {
    CRankBoard board(m_Store.Connection(), 1, m_Config.arena, m_Config.entry.utcOffsetSeconds);
    return board.Places(type, CRankBoard::kAll, kRankBenchNow).size();
  }

 private:
  TempFolder m_Folder{"rank-bench"};
  CServerConfig m_Config;
  CStore m_Store;
  bool m_bReady = false;
};

void RankPlaces(benchmark::State& state, CRankBoard::EType type) {
  static std::unique_ptr<CRankZone> zone;
  static int64_t zoneSize = -1;
  if (zoneSize != state.range(0)) {
    zone = std::make_unique<CRankZone>(state.range(0));
    zoneSize = state.range(0);
  }
  if (!zone->Ready()) {
    state.SkipWithError("the zone could not be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(zone->Places(type));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RankArena(benchmark::State& state) { RankPlaces(state, CRankBoard::kArena); }
void BM_RankMultiKills(benchmark::State& state) { RankPlaces(state, CRankBoard::kMultiKills); }
BENCHMARK(BM_RankArena)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankMultiKills)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The session client's per-frame work: one Update dispatching a batch of
// relayed game messages and notices written into its receive ring, and the
// relay sends a battle frame makes. Both are meant to run without a heap
// block per message: the "allocs" counter is the number per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CountedMalloc.h"
#include "net/CCacheBuffer.h"
#include "net/room/CSessionClient.h"
#include "net/room/SocketLog.h"
#include "tests/support/RoomGoldenFrames.h"

namespace {

using room_golden::Bytes;

void Feed(CSessionClient& client, const Bytes& bytes) {
  CCacheBuffer* ring = client.GetRecvBuffer();
  ring->Lock();
  ring->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ring->Unlock();
}

void EmptySendRing(CSessionClient& client) {
  CCacheBuffer* ring = client.GetSendBuffer();
  ring->Lock();
  ring->Reset();
  ring->Unlock();
}

void InSession(CSessionClient& client) {
  Feed(client, room_golden::LoginReply(7, 0));
  Feed(client, room_golden::CreateReply(0, 1, 41, 1));
  client.Update(0.0f);
}

// A battle frame's arrivals: 64 relayed messages of 120 bytes between
// notices.
void BM_UpdateDispatchesABatch(benchmark::State& state) {
  SetSocketLogLevel(0);
  CSessionClient client;
  InSession(client);
  Bytes batch;
  for (int i = 0; i < 64; ++i) {
    const Bytes relay = room_golden::Relay(Bytes(120, static_cast<uint8_t>(i)));
    batch.insert(batch.end(), relay.begin(), relay.end());
    if (i % 16 == 0) {
      const Bytes notice = room_golden::StateInRoom(8, 4);
      batch.insert(batch.end(), notice.begin(), notice.end());
    }
  }
  uint64_t allocations = 0;
  for (auto _ : state) {
    Feed(client, batch);
    const uint64_t before = g_allocations.load();
    client.Update(0.016f);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BM_UpdateDispatchesABatch);

// A frame's sends: 32 relays of 120 bytes to all, to one and filtered.
void BM_RelaySends(benchmark::State& state) {
  SetSocketLogLevel(0);
  CSessionClient client;
  InSession(client);
  const Bytes data(120, 0x5A);
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 32; ++i) {
      const uint16_t length = static_cast<uint16_t>(data.size());
      if (i % 3 == 0) client.SendToPlayerAll(data.data(), length);
      if (i % 3 == 1) client.SendToPlayer(8, data.data(), length);
      if (i % 3 == 2) client.SendToPlayerFilterAll(data.data(), length, 16);
    }
    allocations += g_allocations.load() - before;
    EmptySendRing(client);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RelaySends);

}  // namespace

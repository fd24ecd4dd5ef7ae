// The room server's stream as the session client takes it: the input, cut
// at FF FF FF FF into chunks, is written chunk by chunk into the client's
// receive ring with an Update after each. Whatever arrives, each Update
// leaves the ring empty (every whole frame dispatched, anything else refused
// with the connection), the session list stays within its bound, and
// nothing is read or written past a ring, a field or the list.
#include "FuzzTarget.h"
#include "net/CCacheBuffer.h"
#include "net/room/CSessionClient.h"
#include "net/room/SocketLog.h"

namespace {

// One client for every input: its three workers start once.
CSessionClient& Client() {
  static CSessionClient client;
  return client;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetSocketLogLevel(0);
  Client();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  SetSocketLogLevel(0);
  CSessionClient& client = Client();
  client.Disconnect();
  for (const std::string& chunk : fuzz::SplitParts(data, size, 64)) {
    CCacheBuffer* ring = client.GetRecvBuffer();
    ring->Lock();
    ring->Write(chunk.data(), static_cast<uint32_t>(chunk.size()));
    ring->Unlock();
    client.Update(0.25f);
    fuzz::FuzzCheck(client.GetRecvBuffer()->GetCount() == 0, "an Update left bytes in the receive ring");
    fuzz::FuzzCheck(client.GetSessionCount() <= CSessionClient::kMaxSessions, "a session list past its bound");
    fuzz::FuzzCheck(client.GetSessionBlock(client.GetSessionCount()) == nullptr, "a block past the list's count");
    fuzz::FuzzCheck(client.IsInSession() == ((client.GetFlags() & CSessionClient::kFlagInSession) != 0),
                    "the session flag and its query disagree");
  }
  // What the handlers queued is not sent anywhere: the ring is emptied.
  client.Disconnect();
  return 0;
}

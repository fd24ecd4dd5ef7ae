#pragma once
// A session client's rings as a test drives it without a socket: bytes
// appended to the receive ring as the receiver would, and everything queued
// in the send ring taken out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/room/CSessionClient.h"

inline void FeedSessionClient(CSessionClient& client, const std::vector<uint8_t>& bytes) {
  CCacheBuffer* ring = client.GetRecvBuffer();
  ring->Lock();
  ASSERT_EQ(ring->Write(bytes.data(), static_cast<uint32_t>(bytes.size())), static_cast<int32_t>(bytes.size()));
  ring->Unlock();
}

inline std::vector<uint8_t> TakeSessionClientSent(CSessionClient& client) {
  CCacheBuffer* ring = client.GetSendBuffer();
  ring->Lock();
  std::vector<uint8_t> out(ring->GetCount());
  if (!out.empty()) ring->Read(out.data(), static_cast<uint32_t>(out.size()));
  ring->Unlock();
  return out;
}

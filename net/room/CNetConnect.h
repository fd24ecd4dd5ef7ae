#pragma once
// One TCP connection to the room server. Two 128 KiB rings carry framed
// bytes (u32 length of id and body, u16 id, body) between the main thread
// and three workers that only move bytes: a sender woken by a semaphore, a
// receiver that cuts the stream into whole frames, and a keep-alive thread
// that once a second queues a heart-beat and notices a dead socket.
//
// The main thread's dispatch (CSessionClient::Update) holds both rings
// through LockRings for its whole run; sends and Disconnect made on that
// thread meanwhile must not lock again, so they ask HoldsRings.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include <semaphore.h>

#include "net/CCacheBuffer.h"
#include "net/room/CThreadEvent.h"

class CNetConnect {
 public:
  static constexpr uint32_t kRingSize = 131072;
  // The length field counts id and body: at least the id, at most what the
  // ring holds behind the field itself. Anything else closes the connection.
  static constexpr uint32_t kMinFrameLength = 2;
  static constexpr uint32_t kMaxFrameLength = kRingSize - 4;
  // The heart-beat: id 100, no body.
  static constexpr uint16_t kHeartBeatId = 100;

  CNetConnect();
  virtual ~CNetConnect();
  CNetConnect(const CNetConnect&) = delete;
  CNetConnect& operator=(const CNetConnect&) = delete;

  // A dotted IPv4 address; the connect waits at most the seconds. The
  // caller tests IsConnected first. Clears the error flag on success.
  virtual bool Connect(const char* address, int port, int timeoutSeconds);
  // Events reset, the socket shut down (its descriptor released once the
  // receiver has left it), both rings emptied. Any thread.
  virtual void Disconnect();
  virtual bool IsConnected() const;
  // Connected, and to that dotted IPv4 address and port.
  bool IsConnectedTo(const char* address, int port);
  // Error flag, and the analytics event "error_rtmp" with
  // "socketDisconnect(err=N)" for the system error number.
  virtual void OnSocketError(int error);
  virtual bool HasError() const;
  // The receive ring; the caller holds its lock.
  virtual int32_t Read(void* destination, uint32_t length);
  // The send ring; the caller holds its lock. 0 when the frame did not fit
  // (nothing queued).
  virtual int32_t Write(const void* source, uint32_t length);
  virtual void KickSender();
  // The totals of the last completed one-second period.
  virtual int32_t GetRecvBytesPerSecond() const;
  virtual int32_t GetSendBytesPerSecond() const;
  // Queues the 6-byte heart-beat frame; the caller holds the send ring.
  virtual int32_t WriteHeartBeat();
  virtual CCacheBuffer* GetSendBuffer() { return &m_SendRing; }
  virtual CCacheBuffer* GetRecvBuffer() { return &m_RecvRing; }

 protected:
  // The next one-second period: its two counters start from 0.
  void SwitchCounterPeriod();
  // Bytes a reader took from the receive ring itself rather than by Read.
  void CountReceived(uint32_t bytes);
  // Receive ring, then send ring, held by the calling thread until
  // UnlockRings.
  void LockRings();
  void UnlockRings();
  // The calling thread holds both rings through LockRings.
  bool HoldsRings() const;
  // One whole frame into the send ring, locked unless this thread holds the
  // rings. The bytes written; 0 when it did not fit (logged, dropped whole).
  int32_t QueueFrame(const void* frame, uint32_t length);
  // Stops and joins the three workers (idempotent). A derived class calls it
  // first in its destructor, so that no worker calls a virtual operation of
  // a half-destroyed object.
  void StopWorkers();

 private:
  // The workers' slots in the table of descriptors in use.
  enum { kSenderSlot = 0, kReceiverSlot = 1, kKeepAliveSlot = 2, kSlotCount = 3 };

  void SendLoop();
  void ReceiveLoop();
  void KeepAliveLoop();
  // Receives exactly length bytes; false on error or end of stream, with
  // the error number (ECONNRESET for an end of stream) in *error.
  bool ReceiveAll(int socket, uint8_t* destination, uint32_t length, int* error);
  // The current socket and its connection number, marked in use by the
  // worker's slot; -1 when not connected.
  int AcquireSocket(int slot, uint32_t* generation);
  // The slot leaves its socket; a shut-down descriptor nobody uses any more
  // is closed here.
  void ReleaseSocket(int slot);
  // Shuts the descriptor down; closes it now or parks it until the workers
  // using it have left. Under m_SocketLock.
  void RetireSocketLocked(int socket);
  // A worker found the connection of that number dead: Disconnect, then
  // OnSocketError, once, unless the connection has changed meanwhile.
  void FailConnection(uint32_t generation, int error);
  // Ends the current socket; rings emptied. The caller holds the rings.
  void DisconnectHoldingRings();

  std::atomic<int> m_nRunning{1};
  std::atomic<int> m_nError{0};
  std::atomic<int> m_nSocket{-1};
  // Counts successful connects: a worker's report about an older connection
  // is ignored.
  std::atomic<uint32_t> m_uGeneration{0};
  // Guards the socket value and the descriptors in use and parked; held
  // only around non-blocking calls. Taken after the rings, never before.
  std::mutex m_SocketLock;
  int m_aSocketInUse[kSlotCount] = {-1, -1, -1};
  // Shut down, waiting for the workers in them to leave before close.
  int m_aParkedSocket[kSlotCount + 1] = {-1, -1, -1, -1};
  uint8_t m_SendStorage[kRingSize];
  uint8_t m_RecvStorage[kRingSize];
  CCacheBuffer m_SendRing{kRingSize, m_SendStorage};
  CCacheBuffer m_RecvRing{kRingSize, m_RecvStorage};
  // The workers' own buffers: nothing allocates while connected.
  uint8_t m_SendBatch[kRingSize];
  uint8_t m_RecvFrame[kRingSize];
  std::atomic<int> m_nCurrentPeriod{0};
  std::atomic<int32_t> m_BytesSent[2] = {{0}, {0}};
  std::atomic<int32_t> m_BytesReceived[2] = {{0}, {0}};
  // Unnamed: a named one would outlive a crash.
  sem_t m_Semaphore;
  CThreadEvent m_SendEvent;
  CThreadEvent m_RecvEvent;
  CThreadEvent m_KeepAliveEvent;
  std::atomic<std::thread::id> m_RingHolder{};
  std::thread m_Sender;
  std::thread m_Receiver;
  std::thread m_KeepAlive;
};

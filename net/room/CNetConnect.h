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
  // Receive ring, then send ring, held by the calling thread until
  // UnlockRings.
  void LockRings();
  void UnlockRings();
  // The calling thread holds both rings through LockRings.
  bool HoldsRings() const;
  // One whole frame into the send ring, locked unless this thread holds the
  // rings. The bytes written; 0 when it did not fit (logged, dropped whole).
  int32_t QueueFrame(const void* frame, uint32_t length);

 private:
  void SendLoop();
  void ReceiveLoop();
  void KeepAliveLoop();
  // Receives exactly length bytes; false on error or end of stream.
  bool ReceiveAll(int socket, uint8_t* destination, uint32_t length);
  // The worker found the socket dead: Disconnect, then OnSocketError.
  void FailConnection(int error);
  void ReleaseClosedSocket();

  std::atomic<int> m_nRunning{1};
  std::atomic<int> m_nError{0};
  std::atomic<int> m_nSocket{-1};
  // A shut-down descriptor waiting for the receiver to leave it.
  std::atomic<int> m_nClosingSocket{-1};
  uint8_t m_SendStorage[kRingSize];
  uint8_t m_RecvStorage[kRingSize];
  CCacheBuffer m_SendRing{kRingSize, m_SendStorage};
  CCacheBuffer m_RecvRing{kRingSize, m_RecvStorage};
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

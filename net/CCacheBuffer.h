#pragma once
// A ring of bytes of fixed capacity over storage its owner supplies (and
// frees): what goes in comes out in the same order. Write and Read never
// lock; an owner that shares the ring between threads holds Lock around
// them. Nothing allocates per write or read.
#include <cstdint>
#include <mutex>

class CCacheBuffer {
 public:
  // A null storage or a capacity of 0 makes a ring that refuses every write
  // and read with -1.
  CCacheBuffer(uint32_t capacity, uint8_t* storage);
  virtual ~CCacheBuffer() = default;
  CCacheBuffer(const CCacheBuffer&) = delete;
  CCacheBuffer& operator=(const CCacheBuffer&) = delete;

  void Lock() { m_Mutex.lock(); }
  void Unlock() { m_Mutex.unlock(); }

  uint32_t GetCount() const { return m_uCount; }
  uint32_t GetCapacity() const { return m_uCapacity; }
  // Empty, both positions back at the start.
  void Reset();
  // All or nothing: the length when stored; 0 for a length of 0 or one the
  // free space cannot hold; -1 for a null source or a ring without storage.
  int32_t Write(const void* source, uint32_t length);
  // min(length, count) bytes taken: their number; -1 for a null destination
  // or a ring without storage.
  int32_t Read(void* destination, uint32_t length);

 private:
  uint32_t m_uCapacity;
  uint32_t m_uCount = 0;
  uint8_t* m_pBase;
  uint32_t m_uWrite = 0;
  uint32_t m_uRead = 0;
  std::mutex m_Mutex;
};

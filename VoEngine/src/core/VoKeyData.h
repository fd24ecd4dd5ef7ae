#pragma once
// A 32-bit value kept in two parts that are split afresh with every store,
// so that money and levels never sit in memory as themselves. Reading
// joins the parts. Additions saturate at the 32-bit range instead of
// wrapping. Copies re-split.
#include <atomic>
#include <cstdint>
#include <limits>

namespace Engine {

template <class T>
class CKeyData {
  static_assert(sizeof(T) == 4 && std::numeric_limits<T>::is_integer, "CKeyData holds 32-bit integers");

 public:
  CKeyData() { Set(T()); }
  explicit CKeyData(T value) { Set(value); }
  CKeyData(const CKeyData& other) { Set(other.Get()); }
  CKeyData& operator=(const CKeyData& other) {
    Set(other.Get());
    return *this;
  }

  void Set(T value) {
    m_uMask = NextMask();
    m_uPart = static_cast<uint32_t>(value) ^ m_uMask;
  }
  T Get() const { return static_cast<T>(m_uPart ^ m_uMask); }
  operator T() const { return Get(); }

  void Add(T n) { Set(Clamp(static_cast<int64_t>(Get()) + static_cast<int64_t>(n))); }
  void Sub(T n) { Set(Clamp(static_cast<int64_t>(Get()) - static_cast<int64_t>(n))); }

 private:
  static T Clamp(int64_t value) {
    if (value > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
  }
  // A different mask for every store; any thread may store.
  static uint32_t NextMask() {
    static std::atomic<uint32_t> s_uCounter{0x9E3779B9u};
    uint32_t x = s_uCounter.fetch_add(0x6D2B79F5u, std::memory_order_relaxed);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
  }

  uint32_t m_uPart = 0;
  uint32_t m_uMask = 0;
};

}  // namespace Engine

#include "platform/app/CDisplayLink.h"

#include <utility>

namespace platform {

std::shared_ptr<CDisplayLink> CDisplayLink::Create(std::function<void()> target) {
  return std::make_shared<CDisplayLink>(std::move(target));
}

CDisplayLink::CDisplayLink(std::function<void()> target) : m_target(std::move(target)) {}

void CDisplayLink::SetFrameInterval(int interval) { m_interval = interval < 1 ? 1 : interval; }

void CDisplayLink::Invalidate() {
  m_valid = false;
  // Destroying a std::function while it runs would free the captures the
  // running target still uses; FireIfDue lets it go afterwards.
  if (!m_firing) m_target = nullptr;
}

void CDisplayLink::Schedule(int64_t nowMicros) {
  m_anchorMicros = nowMicros;
  m_lastTick = 0;
  m_scheduled = true;
}

// Grid line k lies at the first whole microsecond at or after k/60 s, so that
// GridTick(GridTime(k)) == k holds exactly.
int64_t CDisplayLink::GridTime(int64_t tick) const {
  return m_anchorMicros + (tick * 1'000'000 + kRefreshRate - 1) / kRefreshRate;
}

int64_t CDisplayLink::GridTick(int64_t micros) const {
  return (micros - m_anchorMicros) * kRefreshRate / 1'000'000;
}

int64_t CDisplayLink::GetNextFireMicros() const { return GridTime(m_lastTick + m_interval); }

bool CDisplayLink::FireIfDue(int64_t nowMicros) {
  if (!m_valid || !m_scheduled) return false;
  if (nowMicros < GridTime(m_lastTick)) {
    // The clock went back: start a new grid rather than wait for the old one.
    Schedule(nowMicros);
    return false;
  }
  int64_t tick = GridTick(nowMicros);
  if (tick < m_lastTick + m_interval) return false;
  // The latest due line of this link's phase; lines missed in between are skipped.
  m_lastTick += (tick - m_lastTick) / m_interval * m_interval;
  if (m_target) {
    struct SFiringScope {
      CDisplayLink* link;
      ~SFiringScope() {
        link->m_firing = false;
        if (!link->m_valid) link->m_target = nullptr;
      }
    } scope{this};
    m_firing = true;
    m_target();
  }
  return true;
}

}  // namespace platform

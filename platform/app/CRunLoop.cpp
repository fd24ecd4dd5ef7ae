/*
 * Drives display links: each iteration pumps events, reads the clock once, fires the due links and
 * drops invalid ones. Run() repeats this and waits between rounds for the time GetWaitMicros()
 * works out. A failed clock reading fires nothing, but events, pruning and the wait go on.
 */
#include "platform/app/CRunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/IClock.h"

namespace platform {

namespace {

constexpr int64_t kRefreshMicros = 1'000'000 / CDisplayLink::kRefreshRate;

void SleepMicros(int64_t microseconds) {
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace

CRunLoop::CRunLoop() : m_wait(SleepMicros) {}

CRunLoop& CRunLoop::Main() {
  static CRunLoop loop;
  return loop;
}

bool CRunLoop::NowMicros(int64_t* out) {
  STimeValue now;
  if (!GetClock()->Now(&now)) return false;
  *out = now.seconds * 1'000'000 + now.microseconds;
  return true;
}

void CRunLoop::Add(const std::shared_ptr<CDisplayLink>& link) {
  if (!link || !link->IsValid()) return;
  if (std::find(m_links.begin(), m_links.end(), link) != m_links.end()) return;
  int64_t now = 0;
  // Without a clock reading the link is scheduled by the next iteration.
  if (NowMicros(&now)) link->Schedule(now);
  m_links.push_back(link);
}

void CRunLoop::SetWaitFunction(WaitFunction wait) {
  m_wait = wait ? std::move(wait) : WaitFunction(SleepMicros);
}

int CRunLoop::RunOnce() {
  if (m_eventSource) m_eventSource();
  int fired = 0;
  int64_t now = 0;
  if (NowMicros(&now)) {
    // A target may add, invalidate or drop links (the director rebuilds its
    // link inside a tick): walk a copy, which also keeps each link alive
    // while it fires.
    std::vector<std::shared_ptr<CDisplayLink>> links = m_links;
    for (const std::shared_ptr<CDisplayLink>& link : links) {
      // Checked for each link in turn, since a target fired earlier in this walk may have
      // invalidated it.
      if (!link->IsValid()) continue;
      if (!link->IsScheduled()) {
        // A link added while the clock failed starts its grid here, so it fires one interval later
        // at the earliest.
        link->Schedule(now);
        continue;
      }
      if (link->FireIfDue(now)) ++fired;
    }
  }
  Prune();
  return fired;
}

void CRunLoop::Prune() {
  m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                               [](const std::shared_ptr<CDisplayLink>& link) {
                                 return !link->IsValid();
                               }),
                m_links.end());
}

int64_t CRunLoop::GetWaitMicros() const {
  int64_t now = 0;
  if (!NowMicros(&now)) return kRefreshMicros;
  int64_t wait = kRefreshMicros;
  for (const std::shared_ptr<CDisplayLink>& link : m_links) {
    if (!link->IsValid() || !link->IsScheduled()) continue;
    // A link due in 5000 microseconds gives 5000, an overdue one gives 0, and one due in 40000
    // leaves the cap of 16666.
    wait = std::min(wait, std::max<int64_t>(0, link->GetNextFireMicros() - now));
  }
  return wait;
}

void CRunLoop::Run(const std::function<bool()>& shouldStop) {
  // Forgets a Stop() made before the loop started.
  m_stopRequested = false;
  for (;;) {
    RunOnce();
    // Tested before the wait, so a Stop() from a target or the event source ends the loop without
    // another sleep.
    if (m_stopRequested || (shouldStop && shouldStop())) break;
    m_wait(GetWaitMicros());
  }
  m_stopRequested = false;
}

}  // namespace platform

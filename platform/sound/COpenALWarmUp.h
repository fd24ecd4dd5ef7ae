#pragma once
// The default sound device opened, and a context made on it, on a thread of
// their own while the start-up goes on. Making a context costs several
// milliseconds (OpenAL clears every voice's state as it is made): a second
// core spends them beside the window's creation instead of before the first
// frame. The sound output takes both when it opens its device, and uses the
// context if it was made as it would make it; what nobody takes is closed
// with the warm-up.
#include <AL/alc.h>

#include <thread>
#include <vector>

namespace platform {

class COpenALWarmUp {
 public:
  // Starts at once; the process's warm-up until it goes (one at a time).
  explicit COpenALWarmUp(std::vector<ALCint> contextAttributes);
  ~COpenALWarmUp();
  COpenALWarmUp(const COpenALWarmUp&) = delete;
  COpenALWarmUp& operator=(const COpenALWarmUp&) = delete;

  // The living warm-up, or null.
  static COpenALWarmUp* Current();

  // Waits for the thread, then hands over, once, the opened device (null
  // when none opened) with the context made on it (null when that failed)
  // and the attributes it was made with; the caller owns both from then on.
  // False when taken already.
  bool Take(ALCdevice** device, ALCcontext** context, std::vector<ALCint>* contextAttributes);
  // Waits for the thread; the context made and not taken yet, or null.
  ALCcontext* WaitForContext();

 private:
  void Join();

  std::vector<ALCint> m_attributes;
  std::thread m_thread;
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  bool m_taken = false;
};

}  // namespace platform

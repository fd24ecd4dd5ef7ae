#pragma once
// The engine's abstract file, through which the game reads and writes its
// local save files with a per-byte scrambling chosen by the caller.
#include <cstdint>

namespace Engine {

class CVoVirtualFile {
 public:
  virtual ~CVoVirtualFile() = default;
  // 1 when open (or already open), 0 on failure.
  virtual int Open() = 0;
  // Always 1.
  virtual int Close() = 0;
  // Current byte position; 0 when not open.
  virtual int64_t Tell() = 0;
  // origin: 0 start, 1 current, 2 end. Nothing when not open.
  virtual void Seek(int64_t offset, int origin) = 0;
  // Writes the items scrambled with the parameter; the caller's bytes are
  // left as they were. Items written, or -1 when not open.
  virtual int Write(const void* data, int itemSize, int itemCount, int scrambling) = 0;
  // Reads items and unscrambles the bytes read with the parameter. Items
  // read, or -1 when not open.
  virtual int Read(void* buffer, int itemSize, int itemCount, int scrambling) = 0;
};

}  // namespace Engine

#pragma once
// CVoVirtualFile over a stdio file on the local disk.
#include <cstdio>

#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/core/VoVirtualFile.h"

namespace Engine {

class CVoLocalFile : public CVoVirtualFile {
 public:
  // Copies both texts (each cut to 259 characters); the file is not opened yet.
  CVoLocalFile(const char* path, const char* mode);
  ~CVoLocalFile() override;
  CVoLocalFile(const CVoLocalFile&) = delete;
  CVoLocalFile& operator=(const CVoLocalFile&) = delete;

  int Open() override;
  int Close() override;
  int64_t Tell() override;
  void Seek(int64_t offset, int origin) override;
  int Write(const void* data, int itemSize, int itemCount, int scrambling) override;
  int Read(void* buffer, int itemSize, int itemCount, int scrambling) override;

 private:
  char m_szPath[kMaxPath];
  char m_szMode[kMaxPath];
  FILE* m_pFile = nullptr;
};

}  // namespace Engine

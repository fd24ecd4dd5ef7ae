#pragma once
// One whole file or one whole package entry in memory, de-scrambled, read
// with little-endian typed reads. Every engine resource, configuration file,
// table and layout is loaded into a stream first. A stream remembers where
// its bytes came from, so Reload can read them again after a GL context loss,
// and carries the name (file name with extension, no folders) and its
// HashName by which resources are registered and found.
//
// Loads report failure only through their 0 result and leave the stream
// empty; nothing is logged here except the alignment warning.
#include <cstdint>
#include <functional>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/core/VoPlatform.h"

struct zzip_dir;
typedef struct zzip_dir ZZIP_DIR;

namespace Engine {

class CStream : public CBase {
  VO_DECLARE_CLASS()

  // Largest package entry accepted: entry sizes come from the package's own
  // directory, so a damaged or hostile package must not size the allocation.
  static constexpr uint32_t kMaxEntrySize = 256u * 1024u * 1024u;

  // Empty: not loaded, name hash 0xFFFFFFFF, everything else zero.
  CStream();
  ~CStream() override;
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // Frees owned data, then Reset.
  void Clear();
  // Every field back to empty without freeing anything.
  void Reset();

  // Data present and size not 0.
  int IsValid() const;
  // 1 only for a stream filled by CopyFrom.
  int IsLoaded() const { return m_bLoaded; }

  // A fresh owned block of `size` bytes at position 0; 0 when size is 0, when
  // the stream already holds data or when the allocation fails.
  int Allocate(uint32_t size);
  // Clears, then copies other's bytes, name, hash and source, and sets the
  // loaded flag; 0 (this stream unchanged) when other is null or empty.
  int CopyFrom(const CStream* other);

  // The whole file, de-scrambled; the name comes from the path. 0 for a
  // missing, unreadable or empty file.
  int LoadFromFile(const char* path);
  // Opens the package, loads the entry, closes the package; the package path
  // is remembered for Reload.
  int LoadFromZip(const char* packagePath, const char* entryName);
  // Loads the entry from an open package (the handle is remembered for Reload,
  // so the package must stay open). Entry names match without regard to case;
  // a short read or an entry above kMaxEntrySize fails.
  int LoadFromZip(ZZIP_DIR* package, const char* entryName);

  // Told during a load, after each part of the file arrives de-scrambled and
  // while it is still in the processor's cache: the stream's whole block,
  // its size and how many bytes from the start are ready (the last call has
  // them all). A reader that walks the bytes once can walk them there.
  using PartHook = std::function<void(unsigned char* data, uint32_t size, uint32_t ready)>;
  int LoadFromFile(const char* path, const PartHook& onPart);
  int LoadFromZip(const char* packagePath, const char* entryName, const PartHook& onPart);
  int LoadFromZip(ZZIP_DIR* package, const char* entryName, const PartHook& onPart);
  // Reads the remembered source again (package handle, else package path,
  // else file); 0 when nothing is remembered. A failed reload leaves it empty.
  int Reload();

  // Name and hash; the full path is left alone. 0 for null.
  int SetName(const char* name);
  // Full path = the text; name and hash from its file name. 0 for null.
  int SetPath(const char* path);

  const char* GetName() const { return m_szName; }
  uint32_t GetNameHash() const { return m_uNameHash; }
  // The file path, or the entry name inside the package.
  const char* GetPath() const { return m_szFullPath; }
  ZZIP_DIR* GetPackage() const { return m_pPackage; }
  const char* GetPackagePath() const { return m_szPackagePath; }
  uint32_t GetSize() const { return m_uSize; }
  uint32_t GetPosition() const { return m_uPosition; }

  // The byte at the read position (null when empty), for readers that use
  // arrays in place; logs a performance warning when it is not 4-byte aligned.
  unsigned char* GetCurrentPointer();

  // Copies min(itemSize × itemCount, bytes left) bytes and advances by as
  // many; returns the number of whole items copied (0 for a null destination,
  // a zero size or an empty stream).
  uint32_t Read(void* destination, uint32_t itemSize, uint32_t itemCount);
  // Little-endian values at the position. With fewer bytes left than the
  // width, the rest is consumed and the result is 0; an empty stream gives 0
  // and does not move.
  uint16_t ReadU16();
  int32_t ReadInt();
  float ReadFloat();
  // origin 0: offset from the start, 1: from the position, 2: from the end,
  // in unsigned 32-bit arithmetic (a negative offset as its two's complement
  // moves back). 0 without moving for an empty stream, a target beyond the
  // size or another origin.
  int Seek(uint32_t offset, int origin);

 private:
  // Consumes `width` bytes into out; false (rest consumed) when fewer remain.
  bool Take(unsigned char* out, uint32_t width);

  int m_bLoaded;
  uint32_t m_uNameHash;
  char m_szName[kMaxPath];
  ZZIP_DIR* m_pPackage;
  char m_szPackagePath[kMaxPath];
  char m_szFullPath[kMaxPath];
  unsigned char* m_pData;
  int m_bOwnsData;
  uint32_t m_uSize;
  uint32_t m_uPosition;
};

}  // namespace Engine

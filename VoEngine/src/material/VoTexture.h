#pragma once
// The texture resource: a bitmap, DDS or PVR file recognised by its first
// bytes. The reader prepares the pixels in place inside the stream's buffer
// (bitmap rows flipped to top-first, blue-green-red turned to red-green-blue)
// and the render device makes the GL texture object from them. Because the
// bytes are changed in place, a reload reads the file again.
//
// Every length a header gives is checked against the stream before any byte
// is touched: a texture whose levels do not all lie inside its file is
// refused, and the level count handed to the device never reaches past the
// chain the file holds.
#include <GLES2/gl2.h>

#include <cstdint>

#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

class CTexture : public CResource {
  VO_DECLARE_CLASS()

  // Upload paths.
  enum EKind { kKindBytes = 0, kKindS3TC = 1, kKindPVRTC = 2, kKindETC1 = 3 };
  // Largest side accepted from a file header.
  static constexpr int kMaxSide = 16384;

  explicit CTexture(CResourceManager* manager);
  // Deletes the GL texture first.
  ~CTexture() override;

  // A GL texture object was made.
  int IsValid() const override;
  // Every field 0, target GL_TEXTURE_2D; the GL object is not deleted.
  void Reset() override;
  // The device deletes the GL texture, then Reset; the stream keeps its bytes.
  void Unload() override;
  uint32_t GetType() const override { return kResourceTexture; }
  // Reads the format at the stream's position and has the engine's render
  // device make the GL texture; 1 or 0.
  int LoadFromStream() override;
  // Writes nothing.
  int Save(FILE* file) override;

  // One format from the stream's position into the fields, without a GL
  // object; 1 or 0. The pixel data then points into that stream's buffer.
  int LoadBitmap(CStream* stream);
  int LoadDDS(CStream* stream);
  int LoadPVR(CStream* stream);

  GLenum GetTarget() const { return m_eTarget; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  GLuint GetHandle() const { return m_uHandle; }

  int GetKind() const { return m_nKind; }
  // Levels for the bytes path; for the compressed paths one less than the
  // levels per face (their uploads read count + 1).
  int GetLevelCount() const { return m_nLevelCount; }
  int GetS3TCFormat() const { return m_nS3TCFormat; }
  int GetPVRFormat() const { return m_nPVRFormat; }
  // Bits per pixel; for DDS the bytes per 4x4 block.
  int GetBitsPerPixel() const { return m_uBitsPerPixel; }
  int GetImageSize() const { return m_nImageSize; }
  // Level 0's first pixel (top row, red first for bitmaps), not owned.
  const unsigned char* GetPixelData() const { return m_pPixelData; }
  // Bytes the upload reads from the pixel data, every face and level.
  uint64_t GetDataSize() const { return m_uDataSize; }

 private:
  int m_nKind;
  int m_nLevelCount;
  int m_nS3TCFormat;
  int m_nPVRFormat;
  int m_nHeaderSize;
  int m_nWidth;
  int m_nHeight;
  uint16_t m_uPlanes;
  uint16_t m_uBitsPerPixel;
  int m_nCompression;
  int m_nImageSize;
  int m_nXResolution;
  int m_nYResolution;
  int m_nColoursUsed;
  int m_nColoursImportant;
  unsigned char* m_pPixelData;
  uint64_t m_uDataSize;
  GLenum m_eTarget;
  GLuint m_uHandle;
};

}  // namespace Engine

/*
 * Reads a picture into memory, checks it and writes the same bytes under a new name, so the copy
 * is not encoded again. Each failure is logged and returns before the next step, so a picture that
 * fails the check never reaches the album.
 */
#include "platform/services/CPhotoAlbum.h"

#include "platform/app/CPlatformLog.h"
#include "platform/image/CImageDecoder.h"
#include "platform/services/CSaveFile.h"

namespace platform {

bool CPhotoAlbum::Save(const std::string& picturePath, std::string* savedPath) {
  std::string data;
  if (!CSaveFile::ReadAll(picturePath, kMaxPictureBytes, &data)) {
    CPlatformLog::Warning("cannot read the picture %s", picturePath.c_str());
    return false;
  }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.data());
  CImageDecoder::EFormat format = CImageDecoder::DetectFormat(bytes, data.size());
  CImageDecoder::SImage image;
  std::string error;
  // The format comes from the content, not the file name, and is tested before the costlier
  // decoding. The decoded image is thrown away; it only proves that the data can be decoded.
  if ((format != CImageDecoder::EFormat::kPng && format != CImageDecoder::EFormat::kJpeg) ||
      !CImageDecoder::Decode(bytes, data.size(), false, &image, &error)) {
    CPlatformLog::Warning("not a PNG or JPEG picture: %s", picturePath.c_str());
    return false;
  }
  // Follows the detected format, so a JPEG named "a.png" is stored as ".jpg".
  const char* extension = format == CImageDecoder::EFormat::kPng ? ".png" : ".jpg";
  if (!CSaveFile::WriteNew(m_folder, "picture", extension, data, savedPath)) {
    CPlatformLog::Warning("cannot store the picture in %s", m_folder.c_str());
    return false;
  }
  return true;
}

}  // namespace platform

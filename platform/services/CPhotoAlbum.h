#pragma once
// The photo album: pictures the game saves for the user are copied into a
// folder ("picture-<n>.png" or ".jpg"), after checking that they decode.
#include <string>

namespace platform {

class CPhotoAlbum {
 public:
  static constexpr size_t kMaxPictureBytes = 64u << 20;

  explicit CPhotoAlbum(std::string folder) : m_folder(std::move(folder)) {}

  // Copies a PNG or JPEG file into the album; false (with the reason logged)
  // when it cannot be read, is not such a picture, or cannot be stored.
  bool Save(const std::string& picturePath, std::string* savedPath);

 private:
  std::string m_folder;
};

}  // namespace platform

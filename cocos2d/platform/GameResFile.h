#pragma once
// The game's folders. On Linux the documents folder is the save folder
// (CCFileUtils::getSaveFolder); caches and temporary files live inside it, so
// one setting moves every file the game writes. The "GameRes" bundle is the
// folder "GameRes.bundle" inside the shipped content folder
// (CCFileUtils::getBundlePath). Paths carry no trailing "/".
#include <string>

class GameResFile {
 public:
  static std::string getDocumentsPath();
  static std::string getCachesPath();
  static std::string getTmpPath();
  static std::string getSavePath();
  static std::string getDownloadPath();
  static std::string getRootResPath();
  // Created (not their parents) when missing.
  static std::string getUIResPath();
  static std::string getEngineResPath();
  static std::string getBarBundlePath();
  static std::string getUIResBundlePath();
  static std::string getEngineResBundlePath();

  // Copies the shipped "GameRes" bundle into the root resource folder.
  static bool copyGameRes();
  static bool isFileExists(const std::string& path);
  // Copies every entry of the source folder into the destination folder,
  // each once, sub-folders recursively. A file is written under a temporary
  // name and renamed over the old one, so an interrupted copy never leaves a
  // destination file missing or half-written. Symbolic links are skipped.
  // False when any entry failed (the others are still copied).
  static bool copyFileAtPath(const std::string& source, const std::string& destination);
  // Logs the folder and its entries, then each sub-folder the same way.
  static void displayFile(const std::string& path);
};

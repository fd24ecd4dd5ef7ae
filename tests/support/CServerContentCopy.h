#pragma once
// A server content folder made from a built one for a test's own settings:
// links to every file of the source but one, whose text is the source's
// with its first `from` replaced by `to`. Removed with the object.
// Tests, benches and the load program share it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

class CServerContentCopy {
 public:
  // Renamed, the settings' welcome mails are not read: new players' boxes
  // start empty, as tests of other mail expect.
  static constexpr const char* kWelcomeMailsKey = "\"welcome_mails\"";
  static constexpr const char* kWelcomeMailsOff = "\"welcome_mails_left_out\"";

  // False with the reason when the source has no `from` or a file fails.
  bool Make(const std::string& source, const std::string& from, const std::string& to, std::string* error,
            const std::string& file = "server.json") {
    namespace fs = std::filesystem;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, failed)) {
      if (entry.path().filename() != file) {
        fs::create_symlink(entry.path(), fs::path(Folder()) / entry.path().filename(), failed);
      }
      if (failed) break;
    }
    std::ifstream in(source + "/" + file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    const size_t at = text.find(from);
    if (failed || !in || at == std::string::npos) {
      *error = failed ? failed.message() : source + "/" + file + " has no " + from;
      return false;
    }
    text.replace(at, from.size(), to);
    std::ofstream out(m_Folder / file, std::ios::binary);
    out << text;
    if (!out.flush()) {
      *error = "cannot write " + m_Folder / file;
      return false;
    }
    return true;
  }
  bool MakeWithoutWelcomeMails(const std::string& source, std::string* error) {
    return Make(source, kWelcomeMailsKey, kWelcomeMailsOff, error);
  }

  const std::string& Folder() const { return m_Folder.path(); }

 private:
  TempFolder m_Folder{"server-content"};
};

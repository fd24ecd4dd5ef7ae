#pragma once
// Mail and text messages that the game asks the user to send. There is no
// composer on Linux, so each message is written as a text file into a folder
// for the user to send from there ("mail-<n>.txt", "message-<n>.txt").
#include <string>

namespace platform {

class COutbox {
 public:
  explicit COutbox(std::string folder) : m_folder(std::move(folder)) {}

  // Header values lose their line breaks so they cannot add headers.
  bool SaveMail(const std::string& address, const std::string& subject, const std::string& body, std::string* path);
  bool SaveMessage(const std::string& body, std::string* path);

 private:
  std::string m_folder;
};

}  // namespace platform

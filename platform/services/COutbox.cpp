/*
 * Formats mail and messages as plain text and stores each one through CSaveFile::WriteNew.
 */
#include "platform/services/COutbox.h"

#include "platform/services/CSaveFile.h"

namespace platform {

namespace {

// Replaces each character singly, so "a\r\nb" becomes "a", two spaces and "b".
std::string OneLine(const std::string& value) {
  std::string out = value;
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

bool COutbox::SaveMail(const std::string& address, const std::string& subject, const std::string& body,
                       std::string* path) {
  // The blank line ends the headers; the body follows it and may therefore keep its line breaks.
  const std::string text = "To: " + OneLine(address) + "\nSubject: " + OneLine(subject) + "\n\n" + body + "\n";
  return CSaveFile::WriteNew(m_folder, "mail", ".txt", text, path);
}

bool COutbox::SaveMessage(const std::string& body, std::string* path) {
  return CSaveFile::WriteNew(m_folder, "message", ".txt", body + "\n", path);
}

}  // namespace platform

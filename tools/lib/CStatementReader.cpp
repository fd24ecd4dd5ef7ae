/*
 * Feeds a text line by line, stripped of comments, to a handler and stops at the first statement
 * that fails.
 */
#include "tools/lib/CStatementReader.h"

#include <sstream>

namespace tools {

bool CStatementReader::Read(std::istream& in, const Handler& handler, std::string* error) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches the text.
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    std::string message;
    EResult result = handler(keyword, words, &message);
    std::string rest;
    // Catches what the handler left unread: "sheet 64 64 9" fails although its numbers were
    // accepted.
    if (result == kOk && (words >> rest)) result = kBad;
    if (result == kOk) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (result == kUnknown) {
      *error = where + "unknown statement \"" + keyword + "\"";
    } else {
      *error = where + (message.empty() ? "bad \"" + keyword + "\" statement" : message);
    }
    return false;
  }
  return true;
}

}  // namespace tools

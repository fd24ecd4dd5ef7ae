/*
 * Turns the entries of a mail list reply into SMailApplication rows. Each entry fills a fresh
 * struct field by field, its two texts are cleaned and bounded on the way, and only an entry with
 * a usable id is appended.
 */
#include "screens/social/mail/MailRows.h"

#include <string>

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/labels/PlayerTexts.h"

namespace {

namespace Mail = ApiNames::Mail;

// Raw texts are read a little past their bound so that cleaning, not the
// reader, decides where a long one ends.
constexpr size_t kMailRowsReadSlack = 16;

std::string MailRowText(const CReplyFieldReader& row, const char* key, size_t maxBytes) {
  std::string text;
  // For a sender name the reader is given 64 + 16 = 80 bytes, while CleanPlayerText gets the bare
  // 64.
  row.Text(key, maxBytes + kMailRowsReadSlack, &text);
  return CleanPlayerText(text, maxBytes);
}

}  // namespace

std::vector<SMailApplication> ReadMailRows(const cocos2d::CCArray* list, const char* senderKey) {
  std::vector<SMailApplication> rows;
  CReplyFieldReader::ForEachEntry(list, Mail::kMailList, Mail::kMaxMails, [&](const CReplyFieldReader& row) {
    SMailApplication mail;
    if (!row.Int32(Mail::kMailId, &mail.m_nMailId) || mail.m_nMailId <= 0) {
      row.Refuse(Mail::kMailId, "no mail id above 0: the row is left out");
      return;
    }
    // Only the id decides whether a row is kept: the results of the reads from here on are not
    // checked.
    row.Int32(Mail::kMailType, &mail.m_nMailType);
    mail.m_strSenderNickname = MailRowText(row, senderKey, kMaxMailNameBytes);
    row.Int64(Mail::kSenderUid, &mail.m_nSenderUid);
    mail.m_strSubject = MailRowText(row, Mail::kSubject, kMaxMailSubjectBytes);
    row.Int32(Mail::kRead, &mail.m_nRead);
    row.Int32(Mail::kResult, &mail.m_nResult);
    row.Int64(Mail::kSendTime, &mail.m_nSendTime);
    rows.push_back(std::move(mail));
  });
  return rows;
}

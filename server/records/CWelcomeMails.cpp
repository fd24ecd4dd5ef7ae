/*
 * Goes through the configured mails in order, settles the sender of each and inserts it for the
 * new owner. A skipped mail does not stop the rest, and the returned count covers only those
 * inserted.
 */
#include "server/records/CWelcomeMails.h"

#include "server/CServerLog.h"
#include "server/rules/CWelcomeMailSettings.h"
#include "server/store/CAccountStore.h"
#include "server/store/CMailStore.h"

size_t CWelcomeMails::Plant(CDatabase& db, int64_t owner, int zoneId, int64_t now) const {
  CAccountStore accounts(db);
  CMailStore mails(db);
  size_t planted = 0;
  for (const CWelcomeMailSettings::SMail& welcome : m_Settings.mails) {
    CMailStore::SMail mail;
    mail.zoneId = zoneId;
    mail.owner = owner;
    mail.channel = welcome.channel;
    mail.sender = welcome.senderUid;
    mail.senderName = welcome.senderName;
    if (welcome.senderUid == owner) continue;  // no player welcomes himself
    // Sender 0 stands for no account, so the name from the settings is kept.
    if (welcome.senderUid != 0) {
      CAccountStore::SAccount sender;
      if (!accounts.FindByUid(welcome.senderUid, sender)) {
        m_Log.Line("welcome mail of sender %lld to uid %lld left out: no such account",
                   static_cast<long long>(welcome.senderUid), static_cast<long long>(owner));
        continue;
      }
      // The account's nickname replaces the configured name, which therefore matters only for
      // sender 0.
      mail.senderName = sender.nickname;
    }
    mail.subject = welcome.subject;
    mail.body = welcome.body;
    mail.relationType = welcome.mailType;
    mail.sent = now;
    mails.Insert(mail);
    ++planted;
  }
  return planted;
}

#pragma once
// The asking player's mail boxes in the request's zone:
//   "mail/list"        one box ("sys", "user", "req"), newest first, with
//                      the unread counts of all three;
//   "mail/detail"      one own mail of the box, marked read;
//   "mail/delete"      one own mail, or all of the box ("delete_all" 1);
//                      unanswered applications stay either way;
//   "mail/confirm_req" the answer to an own application: 1 makes the
//                      relation on both sides (a hire paid by the hirer),
//                      2 refuses it and tells the applicant by mail;
//   "mail/send"        a mail to the player whose nickname is given (and
//                      whose uid, when one is given), or to the uid alone
//                      with an empty nickname: the listed words masked,
//                      subject and body bounded, ten a minute.
// Each answer writes the mail and relation copies of the records it
// touched.
#include <cstdint>
#include <string>

#include "server/handlers/player/CPlayerHandlerBase.h"

class CHandlerTable;

class CMailHandlers : public CPlayerHandlerBase {
 public:
  static constexpr int64_t kMailsPerMinute = 10;

  using CPlayerHandlerBase::CPlayerHandlerBase;
  void AddTo(CHandlerTable& table);

 private:
  int List(SRequestContext& request);
  int Detail(SRequestContext& request);
  int Delete(SRequestContext& request);
  int Confirm(SRequestContext& request);
  int Send(SRequestContext& request);

  // The own mail of the box named by "mail_id" and "mail_channel"; the
  // reply code.
  int OwnMail(SRequestContext& request, int64_t* id);
};

#pragma once
// The base of the quest and achievement requests: besides the screens'
// callbacks and notifications, a send may carry completions that run once
// its reply was delivered, whatever the code (true only for code 0), when
// the request may be sent again.
#include <functional>
#include <vector>

#include "net/http/CGameHttpBase.h"

struct SWebSavePlayerData;

class CGameHttpTaskRequest : public CGameHttpBase {
 public:
  using Completion = std::function<void(bool success)>;

  // Send with a completion (may be empty); false (nothing sent, `done` not
  // kept) while the last send is in flight or its reply is being delivered.
  // A reply waiting for the frame's dispatch is delivered first.
  bool SendWith(Completion done);

 protected:
  CGameHttpTaskRequest() = default;
  // Marks the delivery under way; the class's own reading is ParseReply.
  void ParseResponse(cocos2d::CCDictionary* reply) final;
  virtual void ParseReply(cocos2d::CCDictionary* reply) { (void)reply; }
  void OnSuccess() override;
  void OnFail() override;
  void ShowErrorMessage() override;
  void OnDelivered() override;

  // Adds every {"task_id", "target_a"} of the reply's "task_list" that my
  // quests lack (quests held keep their progress); how many were added.
  static int AddListedQuests(cocos2d::CCDictionary* reply, const char* where);
  // New quests start from what my record derives: the server hears of it.
  static void SyncAddedQuests(int added);

 private:
  std::vector<Completion> m_Waiting;
  // Inside the delivery of a reply, which still holds the request.
  bool m_bDelivering = false;
};

/*
 * Turns mail packets into changes of one in-memory mailbox and passes the mail page's requests to
 * the game connection. The sends change nothing locally, so a mail counts as read, taken or
 * deleted only once a packet says so. The handlers check the code and decode the body (collect-all
 * in the reverse order), change the box through `Box`, `Entry` and `Remove` where that is due, and
 * pass the decoded message on. Without a user the box step is skipped, and the views still get the
 * message.
 */
#include "protocol/social/NDCMail.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Mail.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/mail.pb.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// The mailbox and the mails in it share one type: the box is a `SimpleMail` whose `mails` map
// holds the others by id. It is created on first use, so null comes back only while there is no
// user. The pointer is borrowed from `m_MailData`; use it at once and do not store it.
Model::SimpleMail* Box() {
  Model::User* me = Model::User::Me.get();
  if (!me) return nullptr;
  if (!me->m_MailData) me->m_MailData = std::make_shared<Model::SimpleMail>();
  return me->m_MailData.get();
}

// Null covers both a missing user and an id the box does not hold, so callers need one test.
// `find` is used because `[]` would insert an empty entry for an unknown id.
Model::SimpleMail* Entry(int32_t id) {
  Model::SimpleMail* box = Box();
  if (!box) return nullptr;
  auto it = box->mails.find(id);
  return it == box->mails.end() ? nullptr : it->second.get();
}

// Erasing an id that is not in the map does nothing, so a repeated delete answer leaves the box as
// it is.
void Remove(int32_t id) {
  if (Model::SimpleMail* box = Box()) box->mails.erase(id);
}

void UnreadChanged() { Messenger::Broadcast(GlobalEvent_Type::消息通知_未读邮件更新); }

}  // namespace

void NDCMail::Register() { engine::ComponentRegistry::Register<NDCMail>("NDCMail"); }

NDCMail* NDCMail::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCMail>(); }

void NDCMail::Start() {
  NetDataController::Start();
  using Handler = void (NDCMail::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::MailReceived, &NDCMail::RecMailReceived},
      {M::MailRead, &NDCMail::RecMailRead},
      {M::MailTakeAttach, &NDCMail::RecMailTakeAttach},
      {M::MailDelete, &NDCMail::RecMailDelete},
      {M::MailExpired, &NDCMail::RecMailExpired},
      {M::MailTakeAttachMultiple, &NDCMail::RecMailTakeAttachMultiple},
      {M::MailDeleteMultiple, &NDCMail::RecMailDeleteMultiple},
  };
  // The list must be filled before `RegisterCommands` gets it. `OnDestroy` passes the same member
  // to unregister, so it has to stay unchanged in between.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCMail::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Sends ---

void NDCMail::SendMailRead(const Pb::Mail_Read& request) { ClientNetManager::SendPB(ClientType::Game, M::MailRead, request); }

void NDCMail::SendMailTakeAttach(const Pb::Mail_TakeAttach& request) {
  ClientNetManager::SendPB(ClientType::Game, M::MailTakeAttach, request);
}

void NDCMail::SendMailDelete(const Pb::Mail_Delete& request) {
  ClientNetManager::SendPB(ClientType::Game, M::MailDelete, request);
}

void NDCMail::Mail_DeleteMultiple(const Pb::Mail_DeleteMultiple& request) {
  ClientNetManager::SendPB(ClientType::Game, M::MailDeleteMultiple, request);
}

void NDCMail::Mail_TakeAttachMultiple(const Pb::Mail_TakeAttachMultiple& request) {
  ClientNetManager::SendPB(ClientType::Game, M::MailTakeAttachMultiple, request);
}

// --- Handlers ---

void NDCMail::RecMailReceived(const Packet& pkt) {
  if (Refused(pkt, kSingleErrorSeconds)) return;
  auto notice = Net::DecodeOrLog<Pb::Mail_Received_Notify>(pkt, "NDCMail.RecMailReceived");
  if (!notice) return;
  // Without its summary the notice names no mail: filing it would add a
  // phantom mail 0.
  if (!notice->has_mail()) {
    Qz::Logger::LogWarning("NDCMail.RecMailReceived: notice without its mail, ignored");
    return;
  }
  if (Model::SimpleMail* box = Box()) {
    const Pb::SimpleMail& mail = notice->mail();
    // A listed mail is updated through its existing object, so whoever shares the pointer sees the
    // new content, and a repeated notice adds no second mail.
    if (Model::SimpleMail* entry = Entry(mail.id())) entry->FormPB(mail);
    else box->mails.emplace(mail.id(), std::make_shared<Model::SimpleMail>(mail));
  }
  UpdateView(kRecMailReceived, *notice);
  UnreadChanged();
}

void NDCMail::RecMailRead(const Packet& pkt) {
  if (Refused(pkt, kSingleErrorSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Mail_Read_Response>(pkt, "NDCMail.RecMailRead");
  if (!answer) return;
  if (!answer->has_mail()) {
    Qz::Logger::LogWarning("NDCMail.RecMailRead: answer without its mail, ignored");
    return;
  }
  if (Model::SimpleMail* entry = Entry(answer->mail().id())) entry->isRead = true;
  UpdateView(kRecMailRead, *answer);
  UnreadChanged();
}

void NDCMail::RecMailTakeAttach(const Packet& pkt) {
  if (Refused(pkt, kSingleErrorSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Mail_TakeAttach_Response>(pkt, "NDCMail.RecMailTakeAttach");
  if (!answer) return;
  // `isRead` stays as it was, so no unread event follows here, unlike collect-all, which sets both
  // flags.
  if (Model::SimpleMail* entry = Entry(answer->id())) entry->isTaken = true;
  UpdateView(kRecMailTakeAttach, *answer);
}

void NDCMail::RecMailDelete(const Packet& pkt) {
  if (Refused(pkt, kSingleErrorSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Mail_Delete_Response>(pkt, "NDCMail.RecMailDelete");
  if (!answer) return;
  Remove(answer->id());
  UpdateView(kRecMailDelete, *answer);
  UnreadChanged();
}

void NDCMail::RecMailExpired(const Packet& pkt) {
  if (Refused(pkt, kSingleErrorSeconds)) return;
  auto notice = Net::DecodeOrLog<Pb::Mail_Expired_Notify>(pkt, "NDCMail.RecMailExpired");
  if (!notice) return;
  // The box keeps the expired mails; only the views hear of them.
  UpdateView(kRecMailExpired, *notice);
}

void NDCMail::RecMailTakeAttachMultiple(const Packet& pkt) {
  // Under an error code the body still names the mails that were handed
  // over before the failure.
  auto answer = Net::DecodeOrLog<Pb::Mail_TakeAttachMultiple_Response>(pkt, "NDCMail.RecMailTakeAttachMultiple");
  // Example: an error code with ids 4 and 7 still marks both mails and tells the views; an error
  // code without ids stops here. With code 0 an empty list goes on to the views and the event.
  const bool failed = Refused(pkt, kMultipleErrorSeconds);
  if (!answer || (failed && answer->ids().empty())) return;
  if (Model::SimpleMail* box = Box()) {
    // The ids come in the box's order as a rule: each is looked for next to
    // the one before it first, and searched for only when it is not there.
    auto& mails = box->mails;
    auto at = mails.end();
    for (int32_t id : answer->ids()) {
      // `end` must not be advanced, hence the test. Example with a box that iterates as 3, 5, 8
      // and ids 3, 5, 9: 3 is searched for, 5 is reached by the step, the next step lands on 8, so
      // `find` runs for 9, gives `end` and the id is skipped. The id after that is searched for
      // afresh.
      if (at != mails.end()) ++at;
      if (at == mails.end() || at->first != id) at = mails.find(id);
      if (at == mails.end() || !at->second) continue;
      at->second->isTaken = true;
      at->second->isRead = true;
    }
  }
  UpdateView(kRecMailTakeAttachMultiple, *answer);
  UnreadChanged();
}

void NDCMail::RecMailDeleteMultiple(const Packet& pkt) {
  // Under an error code this body is not read at all, so the box stays whole; only collect-all
  // uses the ids of a failed answer.
  if (Refused(pkt, kMultipleErrorSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Mail_DeleteMultiple_Response>(pkt, "NDCMail.RecMailDeleteMultiple");
  if (!answer) return;
  for (int32_t id : answer->ids()) Remove(id);
  UpdateView(kRecMailDeleteMultiple, *answer);
  UnreadChanged();
}

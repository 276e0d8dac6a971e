#pragma once
// NDCMail: the mail controller (NDCType 13). It sends the mail page's
// requests (open, take, delete; several at once for collect-all and
// delete-read), keeps the player's mailbox (Model::User::Me->m_MailData, the
// summaries the login record filled) in step with the answers and notices,
// tells the views by handler name and then broadcasts the unread-mail event
// (GlobalEvent 136) so the red points recount.
//
// Order in every handler: the box first, then the views, then the event, so
// a view reading the box sees the change. A failed answer shows its code as
// a tip (3 s for one mail, 5 s for several) and changes nothing; the one
// exception is collect-all, whose answer under an error code still names
// the mails that were handed over. An expiry notice only tells the views:
// the box keeps its mails and no event is raised.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class Mail_Read;
class Mail_TakeAttach;
class Mail_Delete;
class Mail_DeleteMultiple;
class Mail_TakeAttachMultiple;
}  // namespace Pb

namespace Model {
class SimpleMail;
}

namespace Pb {
class Mail_DeleteMultiple_Response;
class Mail_Delete_Response;
class Mail_Expired_Notify;
class Mail_Read_Response;
class Mail_Received_Notify;
class Mail_TakeAttachMultiple_Response;
class Mail_TakeAttach_Response;
}  // namespace Pb

class NDCMail : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr float kSingleErrorSeconds = 3;
  static constexpr float kMultipleErrorSeconds = 5;

  // The views this controller updates, each with what it carries.
  static constexpr engine::MessageKey<Pb::Mail_Received_Notify> kRecMailReceived{"RecMailReceived"};
  static constexpr engine::MessageKey<Pb::Mail_Read_Response> kRecMailRead{"RecMailRead"};
  static constexpr engine::MessageKey<Pb::Mail_TakeAttach_Response> kRecMailTakeAttach{"RecMailTakeAttach"};
  static constexpr engine::MessageKey<Pb::Mail_Delete_Response> kRecMailDelete{"RecMailDelete"};
  static constexpr engine::MessageKey<Pb::Mail_Expired_Notify> kRecMailExpired{"RecMailExpired"};
  static constexpr engine::MessageKey<Pb::Mail_TakeAttachMultiple_Response> kRecMailTakeAttachMultiple{
      "RecMailTakeAttachMultiple"};
  static constexpr engine::MessageKey<Pb::Mail_DeleteMultiple_Response> kRecMailDeleteMultiple{"RecMailDeleteMultiple"};

  std::vector<CommandInfo> commands;

  static void Register();
  static NDCMail* Instance();

  // --- Sends (game connection); the callers fill the message ---
  void SendMailRead(const Pb::Mail_Read& request);
  void SendMailTakeAttach(const Pb::Mail_TakeAttach& request);
  void SendMailDelete(const Pb::Mail_Delete& request);
  void Mail_DeleteMultiple(const Pb::Mail_DeleteMultiple& request);
  void Mail_TakeAttachMultiple(const Pb::Mail_TakeAttachMultiple& request);

  // --- Handlers ---
  void RecMailReceived(const Packet& pkt);
  void RecMailRead(const Packet& pkt);
  void RecMailTakeAttach(const Packet& pkt);
  void RecMailDelete(const Packet& pkt);
  void RecMailExpired(const Packet& pkt);
  void RecMailTakeAttachMultiple(const Packet& pkt);
  void RecMailDeleteMultiple(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};

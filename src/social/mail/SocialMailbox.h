#pragma once
// SocialMailbox: the mailbox page of the social window, kept by the window
// (WinSocial forwards its mail buttons and the mail controller's answers).
// It lists the mails (unread first, then read ones with attachments to
// take, then the rest, each group newest first; a mail that arrives goes
// on top), reads the chosen mail (60002) and shows it: the title and body
// (a template mail formats its template text with the display texts of its
// full attachments, placeholders beyond them empty), the send time, the
// attachment cells. The actions take or delete the shown mail, take every
// mail not yet taken, or delete every read mail with nothing to take.
//
// The window owns the right side: the mailbox asks it to show the mail
// panel or the empty-page tip through two callbacks.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/Dictionary.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Model {
class Mail;
class SimpleMail;
using MailMap = Dictionary<int32_t, std::shared_ptr<SimpleMail>>;
}  // namespace Model
namespace Pb {
class Mail_Read_Response;
class Mail_TakeAttach_Response;
class Mail_TakeAttachMultiple_Response;
class Mail_Delete_Response;
class Mail_DeleteMultiple_Response;
class Mail_Received_Notify;
}  // namespace Pb

class emailitem;
class EmailAttachItem;

class SocialMailbox {
 public:
  static constexpr const char* kNoMailText = "-300176";
  // Two ideographic spaces open every mail body.
  static constexpr const char* kIndent = "\u3000\u3000";

  using MailList = std::vector<std::shared_ptr<Model::SimpleMail>>;

  SocialMailbox();
  ~SocialMailbox();
  SocialMailbox(const SocialMailbox&) = delete;
  SocialMailbox& operator=(const SocialMailbox&) = delete;

  // Finds the mailbox parts under the window root and hides the two cell
  // templates.
  void Bind(engine::SceneObject* windowRoot);
  std::function<void()> showMailPanel;
  std::function<void(const char* textId)> showEmptyTip;
  // Whether the mailbox toggle is the one shown.
  std::function<bool()> mailboxShown;

  void InitEmail();
  static MailList RankEmailByState(const Model::MailMap& mail);
  static void RankEmailByTime(MailList& mails);
  void UpdateMailPanel();
  void SendMailRead(int32_t id);
  void ShowMailContent(const Model::Mail& mail);
  // The display text of one full attachment; empty for a kind without text
  // or a missing row.
  static std::string GetExtraDataResultString(const std::string& DataEx, int32_t type);
  // Title and body of a mail as the panel shows them.
  static std::pair<std::string, std::string> MailTexts(const Model::Mail& mail);

  void OnTakeAttrach();
  void OnDelectThisMail();
  void TakeAttrachAll();
  void DelectAllReaded();

  void RecMailRead(const Pb::Mail_Read_Response& answer);
  void RecMailTakeAttach(const Pb::Mail_TakeAttach_Response& answer);
  void RecMailTakeAttachMultiple(const Pb::Mail_TakeAttachMultiple_Response& answer);
  void RecMailDelete(const Pb::Mail_Delete_Response& answer);
  void RecMailDeleteMultiple(const Pb::Mail_DeleteMultiple_Response& answer);
  void RecMailReceived(const Pb::Mail_Received_Notify& notice);
  // The controller already dropped the expired mails from the box.

  std::map<int32_t, engine::Ref<emailitem>> mails;
  std::unique_ptr<Model::Mail> CurrentMail;
  std::vector<engine::Ref<EmailAttachItem>> HadInstancedItem;
  bool IsEmailInit = false;

  engine::Ref<engine::SceneObject> list, itemTemplate, panel, titleText, timeText, bodyText, down, reward,
      gridTemplate, receiveBtn, deleteBtn;

 private:
  emailitem* MakeCell(const std::shared_ptr<Model::SimpleMail>& summary, bool onTop);
  emailitem* FirstCell() const;
  void TakenShown(int32_t id);
  void Removed(const std::vector<int32_t>& ids);
};

/*
 * Keeps one list cell for each mail it shows and fills the right panel with the mail that was last
 * read. Sending and showing are separate: buttons and taps only send requests through NDCMail, and
 * the Rec methods change the page once the answer arrives. The mails map leads from a mail id to
 * its cell, while CurrentMail is the mailbox's own copy of the mail on the panel, which the take
 * and delete buttons act on. Bind has to run first, because cells are cloned from the templates it
 * finds. An empty CurrentMail is what lets InitEmail and RecMailReceived open the first mail
 * unasked.
 */
#include "social/mail/SocialMailbox.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Mail.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "protocol/social/NDCMail.h"
#include "protocol/social/chat_records.pb.h"
#include "protocol/social/mail.pb.h"
#include "protocol/social/team_records.pb.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "social/mail/EmailCells.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"

#include "social/mail/SocialUi.h"

namespace {

using namespace SocialUi;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Arguments a template may name beyond the mail's full attachments; they
// format as empty text.
constexpr size_t kTemplateArguments = 16;

// Null while there is no user or no mail data, so callers test it. The pointer is borrowed from
// the user and fetched anew for each use, not stored.
Model::SimpleMail* Box() {
  return Model::User::Me && Model::User::Me->m_MailData ? Model::User::Me->m_MailData.get() : nullptr;
}

// A table row's name field in the current language; empty without the row.
template <class Row, class Field>
std::string Named(const std::shared_ptr<Row>& row, Field Row::*field) {
  return row ? Lang((*row).*field) : std::string();
}

std::string ItemName(int32_t id) {
  auto row = Config::PropData::GetItem(id);
  return row ? row->prop_name() : std::string();
}

std::string PetName(int32_t id) {
  auto row = Config::PetData::GetPetData(id);
  return row ? Lang(row->pet_name) : std::string();
}

// Parses the bytes as a record of type T. Bytes that do not parse give nullopt, which ends as an
// empty display text.
template <class T>
std::optional<T> Read(const std::string& bytes) {
  T record;
  if (!record.ParseFromString(bytes)) return std::nullopt;
  return record;
}

// Pads the arguments with empty strings up to kTemplateArguments before formatting. With 2
// attachments, {0} and {1} get their texts and {2} to {15} come out empty; a longer list is passed
// whole. If formatting throws, the raw template is returned, so the mail still opens.
std::string FormatPadded(const std::string& format, std::vector<std::string> arguments) {
  if (arguments.size() < kTemplateArguments) arguments.resize(kTemplateArguments);
  std::vector<Qz::FormatArg> args(arguments.begin(), arguments.end());
  try {
    return Qz::FormatArgs(format, std::span<const Qz::FormatArg>(args.data(), args.size()));
  } catch (const std::exception&) {
    return format;
  }
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// Model::Mail, and the unique_ptr in CurrentMail needs the complete type to delete it.
SocialMailbox::SocialMailbox() = default;
SocialMailbox::~SocialMailbox() = default;

// The order matters: the item template is looked up under list, the panel's parts under panel, and
// the grid template under reward, so each parent has to be found before its children.
void SocialMailbox::Bind(engine::SceneObject* root) {
  list = NodeRef(root, "bg/mid/left/EmailContent/emailList/Viewport/Content");
  itemTemplate = NodeRef(list.get(), "item");
  panel = NodeRef(root, "bg/mid/right/Email");
  titleText = NodeRef(panel.get(), "top/bg/top/name");
  timeText = NodeRef(panel.get(), "top/bg/top/time");
  bodyText = NodeRef(panel.get(), "top/bg/Content/desc/EmailContent");
  down = NodeRef(panel.get(), "top/bg/down");
  reward = NodeRef(panel.get(), "top/bg/down/RewardList/ViewPort/Reward");
  gridTemplate = NodeRef(reward.get(), "grid");
  receiveBtn = NodeRef(panel.get(), "receiveBtn");
  deleteBtn = NodeRef(panel.get(), "deleteBtn");
  Show(itemTemplate, false);
  Show(gridTemplate, false);
}

// Splits the summaries into three groups, sorts each by time and joins them. Unread is tested
// first, so an unread mail with attachments counts only as unread. An unread mail sent at 5
// therefore precedes a read one sent at 9. Null summaries are dropped here, which lets the sort
// and MakeCell dereference without a test.
SocialMailbox::MailList SocialMailbox::RankEmailByState(const Model::MailMap& mail) {
  MailList unread, toTake, rest;
  for (const auto& [id, summary] : mail) {
    if (!summary) continue;
    if (!summary->isRead) unread.push_back(summary);
    else if (summary->hasAttach && !summary->isTaken) toTake.push_back(summary);
    else rest.push_back(summary);
  }
  RankEmailByTime(unread);
  RankEmailByTime(toTake);
  RankEmailByTime(rest);
  unread.insert(unread.end(), toTake.begin(), toTake.end());
  unread.insert(unread.end(), rest.begin(), rest.end());
  return unread;
}

// Exchange sort, latest sendTime first. Times 10, 30, 20 become 30, 10, 20 after the first pass
// and 30, 20, 10 after the second. The entries must not be null.
void SocialMailbox::RankEmailByTime(MailList& mails) {
  for (size_t i = 0; i < mails.size(); ++i)
    for (size_t j = i + 1; j < mails.size(); ++j)
      if (mails[i]->sendTime < mails[j]->sendTime) std::swap(mails[i], mails[j]);
}

// Clones the hidden template, names the copy after the mail id and registers it in mails. The cell
// shares the summary object with the box instead of copying it. Returns null, with nothing
// registered, when the clone fails.
emailitem* SocialMailbox::MakeCell(const std::shared_ptr<Model::SimpleMail>& summary, bool onTop) {
  engine::SceneObject* copy = WinBase::Clone(itemTemplate.get(), false, true);
  if (!copy) return nullptr;
  copy->SetName(std::to_string(summary->id));
  // FirstCell goes by sibling order, so index 0 also makes this the mail that opens by default.
  if (onTop) copy->SetSiblingIndex(0);
  auto* cell = copy->AddComponent<emailitem>();
  cell->simpleMail = summary;
  // The handler holds a plain pointer to this mailbox, so the mailbox has to outlive the taps on
  // its cells.
  cell->ReadEmail.push_back([this](int32_t id) { SendMailRead(id); });
  mails[summary->id] = engine::Ref<emailitem>(cell);
  return cell;
}

// Builds the list on the first call only. Later calls keep the cells and the shown mail, and open
// the first mail only when none is shown.
void SocialMailbox::InitEmail() {
  if (IsEmailInit) {
    if (!CurrentMail) UpdateMailPanel();
    return;
  }
  IsEmailInit = true;
  // A mail that arrived before the first opening already has its cell from RecMailReceived; the
  // count test keeps it from being listed twice.
  if (Model::SimpleMail* box = Box())
    for (const auto& summary : RankEmailByState(box->mails))
      if (!mails.count(summary->id)) MakeCell(summary, false);
  UpdateMailPanel();
}

// Finds the topmost mail by walking the list's children in display order. The template sits in the
// same container and is skipped.
emailitem* SocialMailbox::FirstCell() const {
  engine::SceneObject* content = list.get();
  if (!content) return nullptr;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::SceneObject* child = content->GetChild(i);
    if (child == itemTemplate.get()) continue;
    if (auto* cell = child->GetComponent<emailitem>()) return cell;
  }
  return nullptr;
}

// Opens the first mail, or hides the panel and asks for the empty tip when there is none. The
// texts are not filled in here: the read request goes out, and RecMailRead brings the content
// later.
void SocialMailbox::UpdateMailPanel() {
  emailitem* first = FirstCell();
  if (!first || !first->simpleMail) {
    Show(panel, false);
    if (showEmptyTip) showEmptyTip(kNoMailText);
    return;
  }
  SendMailRead(first->simpleMail->id);
  first->SetDefault();
  if (showMailPanel) showMailPanel();
}

void SocialMailbox::SendMailRead(int32_t id) {
  Pb::Mail_Read request;
  request.set_id(id);
  if (NDCMail* mail = NDCMail::Instance()) mail->SendMailRead(request);
}

// The type selects both the record that the bytes are parsed as and the source of the text. Types
// 0, 20, -10001 and -10003 take the text straight from the record; the others use an id or
// position in it to look up a table. A failed parse, a missing row or an unlisted type such as 5
// leaves the switch and returns the empty string.
std::string SocialMailbox::GetExtraDataResultString(const std::string& DataEx, int32_t type) {
  switch (type) {
    case 0:
      if (auto r = Read<Pb::ChatAttachPlayer>(DataEx)) return r->name();
      break;
    case 1:
      if (auto r = Read<Pb::ChatAttachItem>(DataEx)) return ItemName(r->protoid());
      break;
    case 2:
      if (auto r = Read<Pb::Pet>(DataEx)) return PetName(r->protoid());
      break;
    case 3:
      if (auto r = Read<Pb::ChatAttachTask>(DataEx))
        if (auto row = Config::Task::GetTask(r->protoid())) return row->name();
      break;
    case 4:
      if (auto r = Read<Pb::Fb_Enter>(DataEx)) return Named(Config::CopyMainData::GetCopyData(r->fbid()), &Config::CopyMainData::map_res);
      break;
    case 7:
      if (auto r = Read<Pb::Item>(DataEx)) return ItemName(r->configid());
      break;
    case 8:
      if (auto r = Read<Pb::ChatAttachBoss>(DataEx))
        return Named(Config::BossBattleData::GetBossData(r->id()), &Config::BossBattleData::copy_name);
      break;
    case 9:
      if (auto r = Read<Pb::ChatAttachCity>(DataEx)) return Named(Config::CityData::GetCityData(r->id()), &Config::CityData::city_name);
      break;
    case 10:
      if (auto r = Read<Pb::ChatAttachNpc>(DataEx))
        if (auto row = Config::NPCData::GetNPCData(r->id())) return row->npcName();
      break;
    case 11:
      if (auto r = Read<Pb::ChatAttachMonster>(DataEx))
        return Named(Config::MonsterData::GetMonsterData(r->id()), &Config::MonsterData::monster_name);
      break;
    case 12:
      if (auto r = Read<Pb::ChatAttachBattleField>(DataEx))
        return Named(Config::BattleUnitPoint::GetBattlePoint(r->id()), &Config::BattleUnitPoint::battle_name);
      break;
    case 13:
      if (auto r = Read<Pb::ChatAttachRoadHall>(DataEx)) return Named(Config::RoadHall::GetRoadHall(r->id()), &Config::RoadHall::Hall_name);
      break;
    case 14:
      if (auto r = Read<Pb::ChatAttachRoadHall_MonsterName>(DataEx))
        return Named(Config::ClubBattleData::GetClubBattleData(r->id()), &Config::ClubBattleData::monster_name);
      break;
    case 16:
      if (auto r = Read<Pb::ChatAttachHonour>(DataEx))
        return Named(Config::TrainerLevel::GetTrainerLevel(r->id()), &Config::TrainerLevel::name);
      break;
    case 19:
      if (auto r = Read<Pb::ChatAttachCareerPos>(DataEx)) {
        auto constants = Config::GameConstant::GetItemDefault();
        // Positions count from 1: position 1 reads Family_Name[0], and with 4 names position 4
        // reads the last one while 0 or 5 gives no text.
        const int32_t pos = r->pos();
        // Guard: a position without its name falls through instead of reading out of range.
        if (constants && pos >= 1 && static_cast<size_t>(pos) <= constants->Family_Name.size())
          return Lang(constants->Family_Name[static_cast<size_t>(pos - 1)]);
      }
      break;
    case 15:
      if (auto r = Read<Pb::ChatAttachDress>(DataEx))
        if (const auto* row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(r->id()); row && *row)
          return Lang((*row)->Clothes_name);
      break;
    case 17:
      if (auto r = Read<Pb::ChatAttachItemProto>(DataEx)) return ItemName(r->id());
      break;
    case 18:
      if (auto r = Read<Pb::ChatAttachPetProto>(DataEx)) return PetName(r->id());
      break;
    case 20:
      if (auto r = Read<Pb::ChatAttachNormal>(DataEx)) return r->partcontent();
      break;
    case -10001:
      if (auto r = Read<Pb::ChatAttachFamily>(DataEx)) return r->name();
      break;
    case -10003:
      if (auto r = Read<Pb::TeamInfo>(DataEx)) return r->teamgoalname();
      break;
    default: break;
  }
  return std::string();
}

// Picks between three sources: the mail's own texts when no template row is found, the row's
// _string fields when there are no full attachments, and otherwise the localized template filled
// with the attachments' texts.
std::pair<std::string, std::string> SocialMailbox::MailTexts(const Model::Mail& mail) {
  // A free-text mail (template 0) has no template row to look up.
  auto row = mail.ProtoId != 0 ? Config::MailContentData::GetMailContentData(mail.ProtoId) : nullptr;
  if (!row) return {engine::RichText::Escape(mail.title), kIndent + engine::RichText::Escape(mail.content)};
  if (mail.FullAttaches.empty())
    return {row->MailTitle_string, kIndent + FormatPadded(row->MailContent_string, {})};
  // Argument order follows FullAttaches, so the first attachment fills {0}. Each text is escaped
  // before it goes in, while the template itself is not, so the template's own markup keeps
  // working.
  std::vector<std::string> arguments;
  for (const auto& full : mail.FullAttaches)
    arguments.push_back(engine::RichText::Escape(GetExtraDataResultString(full.extradata(), full.type())));
  return {Lang(row->MailTitle), kIndent + FormatPadded(Lang(row->MailContent), std::move(arguments))};
}

// Redraws the whole panel from one mail. The copy in CurrentMail outlasts the argument, which
// RecMailRead holds only as a local.
void SocialMailbox::ShowMailContent(const Model::Mail& mail) {
  CurrentMail = std::make_unique<Model::Mail>(mail);
  SetLabel(timeText, Qz::Format("{0}", Qz::Tools::TimeFromUnixstamp(mail.sendTime).ToString()));
  auto [title, body] = MailTexts(mail);
  SetLabel(titleText, title);
  SetLabel(bodyText, body);
  // Cells left from an earlier mail sit under down and are hidden with it; the next mail with
  // attachments replaces them.
  if (mail.attaches.empty()) {
    Show(receiveBtn, false);
    Show(down, false);
    Show(deleteBtn, true);
    return;
  }
  // Exactly one of the two buttons shows, so a mail has to have its attachments taken before the
  // panel offers to delete it.
  Show(receiveBtn, !mail.isTaken);
  Show(deleteBtn, mail.isTaken);
  for (auto& cell : HadInstancedItem)
    if (EmailAttachItem* old = cell.get()) engine::DestroyImmediate(old->gameObject());
  HadInstancedItem.clear();
  Show(down, true);
  for (const auto& attach : mail.attaches) {
    engine::SceneObject* copy = WinBase::Clone(gridTemplate.get(), false, true);
    if (!copy) break;
    auto* cell = copy->AddComponent<EmailAttachItem>();
    cell->SetmailAttach(std::make_shared<Model::MailAttach>(attach));
    if (engine::SceneObject* taken = copy->Find("HasTaken")) taken->SetActive(mail.isTaken);
    HadInstancedItem.emplace_back(cell);
  }
}

// Only sends the request. The buttons and taken marks change in TakenShown when the answer comes.
void SocialMailbox::OnTakeAttrach() {
  if (!CurrentMail) return;
  Pb::Mail_TakeAttach request;
  request.set_id(CurrentMail->id);
  if (NDCMail* mail = NDCMail::Instance()) mail->SendMailTakeAttach(request);
}

void SocialMailbox::OnDelectThisMail() {
  if (!CurrentMail) return;
  Pb::Mail_Delete request;
  request.set_id(CurrentMail->id);
  if (NDCMail* mail = NDCMail::Instance()) mail->SendMailDelete(request);
}

// The box decides which ids qualify. Without a box the request still goes out, with no ids.
void SocialMailbox::TakeAttrachAll() {
  Pb::Mail_TakeAttachMultiple request;
  if (Model::SimpleMail* box = Box())
    for (int32_t id : box->GetAllNotTakeMails()) request.add_ids(id);
  if (NDCMail* mail = NDCMail::Instance()) mail->Mail_TakeAttachMultiple(request);
}

void SocialMailbox::DelectAllReaded() {
  Pb::Mail_DeleteMultiple request;
  if (Model::SimpleMail* box = Box())
    for (int32_t id : box->GetReadedAndTakeMails()) request.add_ids(id);
  if (NDCMail* mail = NDCMail::Instance()) mail->Mail_DeleteMultiple(request);
}

void SocialMailbox::RecMailRead(const Pb::Mail_Read_Response& answer) {
  if (!answer.has_mail()) return;
  const Model::Mail mail(answer.mail());
  ShowMailContent(mail);
  if (auto it = mails.find(mail.id); it != mails.end())
    if (emailitem* cell = it->second.get()) cell->UpdateIconState();
}

// Runs for single and multiple answers alike. The list cell is refreshed for any listed id, the
// panel only when that mail is the one shown.
void SocialMailbox::TakenShown(int32_t id) {
  if (auto it = mails.find(id); it != mails.end())
    if (emailitem* cell = it->second.get()) cell->UpdateIconState();
  if (!CurrentMail || CurrentMail->id != id) return;
  // CurrentMail is a separate copy, so its flag has to be set here as well.
  CurrentMail->isTaken = true;
  Show(receiveBtn, false);
  Show(deleteBtn, true);
  for (auto& cell : HadInstancedItem)
    if (EmailAttachItem* shown = cell.get())
      if (engine::SceneObject* taken = shown->gameObject()->Find("HasTaken")) taken->SetActive(true);
}

void SocialMailbox::RecMailTakeAttach(const Pb::Mail_TakeAttach_Response& answer) { TakenShown(answer.id()); }

void SocialMailbox::RecMailTakeAttachMultiple(const Pb::Mail_TakeAttachMultiple_Response& answer) {
  for (int32_t id : answer.ids()) TakenShown(id);
}

// Drops the cells of deleted mails, then opens the new first mail or shows the empty page. Ids
// without a cell are skipped.
void SocialMailbox::Removed(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    auto it = mails.find(id);
    if (it == mails.end()) continue;
    if (emailitem* cell = it->second.get()) {
      // The selection is shared by the whole list and must not go on naming a cell about to be
      // destroyed.
      if (emailitem::CurrentSelected.get() == cell) emailitem::CurrentSelected = {};
      // Destroyed at once, because FirstCell walks the list's children right after this loop.
      engine::DestroyImmediate(cell->gameObject());
    }
    mails.erase(it);
  }
  if (emailitem* first = FirstCell(); first && first->simpleMail) {
    SendMailRead(first->simpleMail->id);
    first->SetDefault();
    if (showMailPanel) showMailPanel();
    return;
  }
  Show(panel, false);
  // Cleared so that the next mail to arrive can open by itself.
  CurrentMail.reset();
  UpdateMailPanel();
}

void SocialMailbox::RecMailDelete(const Pb::Mail_Delete_Response& answer) { Removed({answer.id()}); }

void SocialMailbox::RecMailDeleteMultiple(const Pb::Mail_DeleteMultiple_Response& answer) {
  Removed(std::vector<int32_t>(answer.ids().begin(), answer.ids().end()));
}

// Adds a cell for a new mail. The summary comes from the box, not from the notice, so the box must
// already hold the mail; otherwise nothing is added. A repeated notice finds the existing cell and
// stops.
void SocialMailbox::RecMailReceived(const Pb::Mail_Received_Notify& notice) {
  if (!notice.has_mail()) return;
  const int32_t id = notice.mail().id();
  if (mails.count(id)) return;
  Model::SimpleMail* box = Box();
  if (!box) return;
  auto it = box->mails.find(id);
  if (it == box->mails.end() || !it->second) return;
  MakeCell(it->second, true);
  // Opens a mail only if none is shown and the mailbox page is in view, so an arrival does not
  // replace what the player is reading.
  if (!CurrentMail && mailboxShown && mailboxShown()) UpdateMailPanel();
}

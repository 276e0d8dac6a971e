/*
 * Keeps the mail box headers in step with the server's list and unpacks full mails with their
 * attachments. SimpleMail plays two parts: one object holds the map of mails by id, and each entry
 * in that map is a SimpleMail holding one header. Updata refreshes the map, and the query methods
 * walk it to count or pick mail ids.
 */
#include "model/Mail.h"

#include <set>

#include "model/ItemBase.h"
#include "model/Pet.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/pet/pet_records.pb.h"

namespace Model {

void SimpleMail::Updata(const google::protobuf::RepeatedPtrField<Pb::SimpleMail>& list) {
  // The list is the whole box: mails deleted or expired while the player was
  // away leave it (an entry kept would count as unread for ever).
  std::set<int32_t> listed;
  for (const auto& header : list) listed.insert(header.id());
  // erase returns the iterator after the removed entry, so the loop steps forward itself only when
  // the mail is kept.
  for (auto it = mails.begin(); it != mails.end();) it = listed.count(it->first) ? std::next(it) : mails.erase(it);
  for (const auto& header : list) {
    auto it = mails.find(header.id());
    if (it != mails.end()) {
      // The entry is refilled in place, so its object stays the same for whoever holds it. An id
      // listed twice lands here the second time, and the later header wins.
      it->second->FormPB(header);
    } else {
      mails.emplace(header.id(), std::make_shared<SimpleMail>(header));
    }
  }
}

void SimpleMail::FormPB(const Pb::SimpleMail& header) {
  id = header.id();
  mailType = static_cast<MailType>(header.mailtype());
  senderId = header.senderid();
  senderName = header.sendername();
  isRead = header.isread();
  title = header.title();
  sendTime = header.sendtime();
  hasAttach = header.hasattach();
  isTaken = header.istaken();
  protoId = header.protoid();
}

int32_t SimpleMail::GetNotReadEmailCount() const {
  int32_t n = 0;
  for (const auto& [id, mail] : mails) n += mail->isRead ? 0 : 1;
  return n;
}

std::vector<int32_t> SimpleMail::GetReadedAndTakeMails() const {
  std::vector<int32_t> out;
  for (const auto& [id, mail] : mails) {
    // A read mail without an attachment qualifies at once; one with an attachment qualifies only
    // after it has been taken.
    if (mail->isRead && (!mail->hasAttach || mail->isTaken)) out.push_back(id);
  }
  return out;
}

std::vector<int32_t> SimpleMail::GetAllNotTakeMails() const {
  std::vector<int32_t> out;
  for (const auto& [id, mail] : mails) {
    if (!mail->isTaken) out.push_back(id);
  }
  return out;
}

void MailAttach::FormPB(const Pb::MailAttach& record) {
  type = static_cast<MailType>(record.type());
  id = record.id();
  num = record.num();
  const std::string& bytes = record.extradata();
  // The type decides which message the extra bytes hold, so it has to be set before this point.
  // Types without a case carry just type, id and num.
  switch (type) {
    case MailType::MailAttachType_Dress: {
      Pb::MailAttach_Dress dressRecord;
      dressRecord.ParseFromString(bytes);
      FromPB(dressRecord);
      break;
    }
    case MailType::MailAttachType_ItemInst: {
      Pb::Item itemRecord;
      itemRecord.ParseFromString(bytes);
      FromPB(itemRecord);
      break;
    }
    case MailType::MailAttachType_PetInst: {
      Pb::Pet petRecord;
      petRecord.ParseFromString(bytes);
      FromPB(petRecord);
      break;
    }
    case MailType::MailAttachType_PetProto_V2: {
      Pb::MailAttachPetProtoV2ExtraData offered;
      offered.ParseFromString(bytes);
      FromPB(offered);
      break;
    }
    default: break;
  }
}

// item is null when the item table has no row for the record, so readers have to check it.
void MailAttach::FromPB(const Pb::Item& record) { item = ItemBase::NewItemFromPb(record); }

void MailAttach::FromPB(const Pb::Pet& record) { pet = std::make_shared<Pet>(record, false, true, false); }

void Mail::FormPB(const Pb::Mail& record) {
  // Emptied first because the attachments are appended below; filling the same mail again would
  // otherwise double them.
  attaches.clear();
  id = record.id();
  mailType = static_cast<MailType>(record.mailtype());
  senderId = record.senderid();
  senderName = record.sendername();
  isRead = record.isread();
  title = record.title();
  content = record.content();
  sendTime = record.sendtime();
  attaches.reserve(static_cast<size_t>(record.attaches_size()));
  for (const auto& attach : record.attaches()) attaches.emplace_back(attach);
  isTaken = record.istaken();
  ProtoId = record.protoid();
  FullAttaches = record.chatfullattaches();
}

}  // namespace Model

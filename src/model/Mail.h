#pragma once
// The mail box: the header list the login record and the mail notices fill,
// and one opened mail with its decoded attachments.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Dictionary.h"
#include "protocol/social/mail_records.pb.h"

namespace Pb {
class Item;
class Pet;
}  // namespace Pb

namespace Model {

class ItemBase;
class Pet;

class Mail;

// Attachment kinds (and the kind a mail is sent as).
enum class MailType : int32_t {
  MailAttachType_Currency = 1,
  MailAttachType_ItemProto = 2,
  MailAttachType_PetProto = 3,
  MailAttachType_Dress = 4,
  MailAttachType_Mount = 5,
  MailAttachType_ItemInst = 6,
  MailAttachType_PetInst = 7,
  MailAttachType_Prestige = 8,
  MailAttachType_PetProto_V2 = 9,
};

// The header list (the player record's one object) and one header (an
// entry of its map, whose own map stays empty).
class SimpleMail;
// The box's headers by id, in the order the game's dictionaries keep
// (Dictionary.h): the queries answer in it.
using MailMap = Dictionary<int32_t, std::shared_ptr<SimpleMail>>;

class SimpleMail {
 public:
  SimpleMail() = default;
  explicit SimpleMail(const google::protobuf::RepeatedPtrField<Pb::SimpleMail>& list) { Updata(list); }
  explicit SimpleMail(const Pb::SimpleMail& header) { FormPB(header); }
  void Updata(const google::protobuf::RepeatedPtrField<Pb::SimpleMail>& list);
  void FormPB(const Pb::SimpleMail& header);

  int32_t GetNotReadEmailCount() const;
  // Read mails without attachments or with their attachments taken.
  std::vector<int32_t> GetReadedAndTakeMails() const;
  std::vector<int32_t> GetAllNotTakeMails() const;

  MailMap mails;
  int32_t id = 0;
  MailType mailType = MailType(0);
  int64_t senderId = 0;
  std::string senderName;
  bool isRead = false;
  std::string title;
  int64_t sendTime = 0;
  bool hasAttach = false;
  bool isTaken = false;
  int32_t protoId = 0;
};

class MailAttach {
 public:
  explicit MailAttach(const Pb::MailAttach& record) { FormPB(record); }
  void FormPB(const Pb::MailAttach& record);
  void FromPB(const Pb::MailAttach_Dress& record) { dress = record.type(); }
  // The item instance; none when its row is missing.
  void FromPB(const Pb::Item& record);
  void FromPB(const Pb::Pet& record);
  void FromPB(const Pb::MailAttachPetProtoV2ExtraData& record) { extraData = record; }

  MailType type = MailType(0);
  int32_t id = 0;
  int64_t num = 0;
  std::optional<Pb::MailAttachPetProtoV2ExtraData> extraData;
  int32_t dress = 0;
  std::shared_ptr<ItemBase> item;
  std::shared_ptr<Pet> pet;
};

// A plain record of an offered pet; attachments keep the protocol record.
struct MailAttachPetProtoV2ExtraData {
  MailAttachPetProtoV2ExtraData(int32_t q, bool baby, int32_t level) : quality(q), isBaby(baby), lv(level) {}
  int32_t quality = 0;
  bool isBaby = false;
  int32_t lv = 0;
};

// One opened mail.
class Mail {
 public:
  using mail_type = MailType;
  explicit Mail(const Pb::Mail& record) { FormPB(record); }
  void FormPB(const Pb::Mail& record);

  int32_t id = 0;
  mail_type mailType = MailType(0);
  int64_t senderId = 0;
  std::string senderName;
  bool isRead = false;
  std::string title;
  std::string content;
  int64_t sendTime = 0;
  std::vector<MailAttach> attaches;
  bool isTaken = false;
  int32_t ProtoId = 0;
  google::protobuf::RepeatedPtrField<Pb::ChatFullAttach> FullAttaches;
};

}  // namespace Model

#pragma once
// One chat line as the client keeps and shows it: built from a server chat
// message or written locally (task rewards, battle results and the like).
// Its attachments are typed payloads decoded into small records, each
// turned into a display name; the names fill the text's "{0}", "{1}", ...
// Once built, a line is filed into the chat store, which owns it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/social/chat_records.pb.h"

namespace Pb {
class Item;
class Fb_Enter;
}  // namespace Pb

namespace Model {

class Chat {
 public:
  enum class ChatType : int32_t {
    None = -1,
    COMPREHENSIVE = 0,
    PRIVATE_CHAT = 1,
    GROUP = 2,
    FAMILY = 3,
    WORLD = 4,
    TEAM = 5,
    ORDINARY = 6,
    SYSTEM = 7,
    CAMP = 8,
    Lumbrox = 9,
    NOTICE = 20000,
  };

  enum class ChatAttachType : int32_t {
    ATTACH_USER = 0,
    ATTACH_ITEM = 1,
    ATTACH_PET = 2,
    ATTACH_TASK = 3,
    ATTACH_COPY_BATTLE = 4,
    ATTACH_TEAM_ID_Server = 5,
    ATTACH_FAMILY_CALL_Server = 6,
    ATTACH_PROTO_ID = 7,
    ATTACH_BOSS = 8,
    ATTACH_CITY = 9,
    ATTACH_NPC = 10,
    ATTACH_MONSTER = 11,
    ATTACH_BATTLE_FIELD = 12,
    ATTACH_ROAD_HALL = 13,
    ATTACH_ROAD_HALLMONSTER = 14,
    ATTACH_DRESS = 15,
    ATTACH_HONOUR = 16,
    ATTACH_ITEMPROTO = 17,
    ATTACH_PETPROTO = 18,
    ATTACH_CAREERPOS = 19,
    ATTACH_NORMAL = 20,
    ATTACH_LOCALIZATION = 21,
    Attach_HelpFamilyIdentify_Server = 22,
    Attach_Camp = 23,
    Attach_GetFieldPos = 24,
    Attach_PetSmiple = 25,
    Attach_Perch = 26,
    Attach_TeamInfo = 27,
    // The kinds the client itself puts on the lines it sends.
    ATTACH_FAMILY_CALL = -10001,
    Attach_HelpFamilyIdentify = -10002,
    ATTACH_TEAM_ID = -10003,
    NONE = -10004,
  };

  enum class ChatShowBtn : int32_t { NO_SHOW_BTN = 0, SHOW_BTN = 1 };
  enum class ChatDelModel : int32_t { NO_DEL = 1, RESPOND_DEL = 2, TIME_END_DEL = 3 };
  enum class Chat_World_LB_Type : int32_t { SMALL = 0, BIG = 1 };
  // Template ids of the client's own system lines.
  enum class Chat_Notice_id : int32_t {
    Task_reward = 1001,
    Postcard = 1002,
    Dug_box = 1003,
    Battle_Settlement_Win = 1004,
    Battle_Settlement_Fail = 1005,
    Copy_Battle_Settlement_Win = 1006,
    Copy_Battle_Settlement_Fail = 1007,
    Plot_Battle_Settlement_Win = 1008,
    Plot_Battle_Settlement_Fail = 1009,
    Arena_Battle_Settlement_Win = 1010,
    Arena_Battle_Settlement_Fail = 1011,
    Upgrade_Pet_Bag_Grid = 1032,
    FamilyBattleWin = 1033,
    FamilyBattleLose = 1034,
    CampBattleKillElite = 1035,
    CampBattleKillGuard = 1036,
    CampBattleKillPlayers1 = 1039,
    CampBattleKillPlayers2 = 1040,
    CampBattleKillPlayers3 = 1041,
    CampBattleKillPlayers4 = 1042,
  };

  // The event that announces new local lines.
  static constexpr const char* CreateChatStr = "CreateChat";

  // --- Attachment records, one per decoded kind ---
  struct ChatAttachPlayer {
    int64_t UserId = 0;
    std::string Name;
    explicit ChatAttachPlayer(const Pb::ChatAttachPlayer& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachPlayer& pb) { UserId = pb.userid(); Name = pb.name(); }
  };
  struct ChatAttachItem {
    int64_t Id = 0;
    int32_t ProtoId = 0;
    ChatAttachItem(int64_t id, int32_t protoId) : Id(id), ProtoId(protoId) {}
    explicit ChatAttachItem(const Pb::ChatAttachItem& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachItem& pb) { Id = pb.id(); ProtoId = pb.protoid(); }
  };
  struct ChatAttachPet {
    int64_t Id = 0;
    int64_t Quality = 0;
    int64_t ProtoId = 0;
    explicit ChatAttachPet(const Pb::ChatAttachPet& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachPet& pb) { Id = pb.id(); Quality = pb.quality(); ProtoId = pb.protoid(); }
  };
  struct ChatAttachTask {
    int32_t ProtoId = 0;
    explicit ChatAttachTask(const Pb::ChatAttachTask& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachTask& pb) { ProtoId = pb.protoid(); }
  };
  struct ChatAttachFamily {
    int64_t Id = 0;
    std::string Name;
    explicit ChatAttachFamily(const Pb::ChatAttachFamily& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachFamily& pb) { Id = pb.id(); Name = pb.name(); }
  };
#define MIRVALE_CHAT_ID_RECORD(Class, PbClass)          \
  struct Class {                                        \
    int32_t Id = 0;                                     \
    explicit Class(const Pb::PbClass& pb) { FromPB(pb); } \
    void FromPB(const Pb::PbClass& pb) { Id = pb.id(); } \
  };
  MIRVALE_CHAT_ID_RECORD(ChatAttachBoss, ChatAttachBoss)
  MIRVALE_CHAT_ID_RECORD(ChatAttachCity, ChatAttachCity)
  MIRVALE_CHAT_ID_RECORD(ChatAttachNpc, ChatAttachNpc)
  MIRVALE_CHAT_ID_RECORD(ChatAttachMonster, ChatAttachMonster)
  MIRVALE_CHAT_ID_RECORD(ChatAttachBattleField, ChatAttachBattleField)
  MIRVALE_CHAT_ID_RECORD(ChatAttachRoadHall, ChatAttachRoadHall)
  MIRVALE_CHAT_ID_RECORD(ChatAttachRoadHallMonsterName, ChatAttachRoadHall_MonsterName)
  MIRVALE_CHAT_ID_RECORD(ChatAttachDress, ChatAttachDress)
  MIRVALE_CHAT_ID_RECORD(ChatAttachHonour, ChatAttachHonour)
  MIRVALE_CHAT_ID_RECORD(ChatAttachItemProto, ChatAttachItemProto)
  MIRVALE_CHAT_ID_RECORD(ChatAttachPetProto, ChatAttachPetProto)
#undef MIRVALE_CHAT_ID_RECORD
  struct ChatAttachCareerPos {
    int32_t Pos = 0;
    explicit ChatAttachCareerPos(const Pb::ChatAttachCareerPos& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachCareerPos& pb) { Pos = pb.pos(); }
  };
  struct ChatAttachLocalization {
    std::string Id;
    explicit ChatAttachLocalization(const Pb::ChatAttachLocalization& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachLocalization& pb) { Id = pb.id(); }
  };
  struct ChatAttachNumber {
    int32_t num = 0;
    explicit ChatAttachNumber(const Pb::ChatAttachNumber& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachNumber& pb) { num = pb.num(); }
  };
  struct ChatGetFieldPos {
    struct Vector3 {
      float x = 0, y = 0, z = 0;
    } GetFieldPos;
    explicit ChatGetFieldPos(const Pb::ChatGetFieldPos& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatGetFieldPos& pb) {
      GetFieldPos = {pb.getfieldpos().x(), pb.getfieldpos().y(), pb.getfieldpos().z()};
    }
  };
  struct ChatAttachPetSimple {
    int32_t Quality = 0;
    int32_t ProtoId = 0;
    explicit ChatAttachPetSimple(const Pb::ChatAttachPetSimple& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachPetSimple& pb) { Quality = pb.quality(); ProtoId = pb.protoid(); }
  };
  struct ChatAttachPerch {
    int32_t BattleFieldId = 0;
    explicit ChatAttachPerch(const Pb::ChatAttach_Perch& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttach_Perch& pb) { BattleFieldId = pb.battlefieldid(); }
  };
  struct ChatAttachHelpFamilyIdentify {
    int64_t HelpId = 0;
    int32_t PetProtoId = 0;
    explicit ChatAttachHelpFamilyIdentify(const Pb::ChatAttachHelpFamilyIdentify& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttachHelpFamilyIdentify& pb) { HelpId = pb.helpid(); PetProtoId = pb.petprotoid(); }
  };
  struct ChatAttachTeamInfo {
    int32_t GoalId = 0;
    int64_t UserId = 0;
    explicit ChatAttachTeamInfo(const Pb::ChatAttach_TeamInfo& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttach_TeamInfo& pb) { GoalId = pb.goalid(); UserId = pb.userid(); }
  };

  // One attachment of a line.
  class ChatAttach {
   public:
    struct ProtoData {
      int64_t config_id = 0;
      int32_t num = 0;
      void FormPB(const Pb::Item& item);
    };

    ChatAttach() = default;
    explicit ChatAttach(const Pb::ChatAttach& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatAttach& pb);
    // Decodes the payload into the kind's record; a payload that is no
    // encoding of it leaves the attachment undecodable (named as nothing).
    void GetExtraDataResult(const std::string& payload, int32_t kind);
    // The display name; any failure inside gives "！！出错了！！".
    std::string GetChatName() const;
    std::string _GetChatName() const;

    int32_t type = 0;
    std::string extraData;
    std::optional<ChatAttachPlayer> chatAttachPlayer;
    std::optional<ChatAttachPet> chatAttachPet;
    std::optional<ChatAttachItem> chatAttachItem;
    std::optional<ChatAttachTask> chatAttachTask;
    std::optional<ChatAttachCity> chatAttachCity;
    std::optional<ChatAttachNpc> chatAttachNpc;
    std::optional<ChatAttachFamily> chatAttachFamily;
    std::optional<ChatAttachMonster> chatAttachMonster;
    std::optional<ChatAttachBattleField> chatAttachBattleField;
    std::optional<ChatAttachBoss> chatAttachBoss;
    std::optional<ChatAttachRoadHall> chatAttachRoadHall;
    std::optional<ChatAttachRoadHallMonsterName> chatAttachRoadHallMonsterName;
    std::optional<ChatAttachDress> chatAttachDress;
    std::optional<ChatAttachHonour> chatAttachHonour;
    std::optional<ChatAttachItemProto> chatAttachItemProto;
    std::optional<ChatAttachPetProto> chatAttachPetProto;
    std::optional<ChatAttachCareerPos> chatAttachCareerPos;
    std::optional<ChatAttachLocalization> chatAttachLocalization;
    std::optional<ChatAttachNumber> chatAttachNumber;
    std::optional<ChatGetFieldPos> chatGetFieldPos;
    std::optional<ChatAttachPetSimple> chatAttachPetSimple;
    std::optional<ChatAttachPerch> chatAttachPerch;
    std::optional<ChatAttachHelpFamilyIdentify> chatAttachHelpFamilyIdentify;
    std::optional<ChatAttachTeamInfo> chatAttachTeamInfo;
    int32_t copyid = 0;
    std::optional<ProtoData> protoData;
    std::string NormalName;
    bool undecodable = false;

   private:
    void DecodeKind(const std::string& payload, int32_t kind);
  };

  // The sender's card.
  class ChatUserInfo {
   public:
    explicit ChatUserInfo(const Pb::ChatUserInfo& pb) { FormPB(pb); }
    void FormPB(const Pb::ChatUserInfo& pb);
    int64_t userId = 0;
    std::string senderName;
    int32_t lv = 0;
    std::string nick;
    int32_t vipLv = 0;
    std::map<int32_t, int32_t> equipDecorates;
  };

  struct ChatFullAttach {
    int32_t type = 0;
    std::string extraData;
    ChatFullAttach() = default;
    explicit ChatFullAttach(const Pb::ChatFullAttach& pb) { FromPB(pb); }
    void FromPB(const Pb::ChatFullAttach& pb) { type = pb.type(); extraData = pb.extradata(); }
  };

  // One argument of a local line.
  struct CreateChatAttachSaveData {
    int32_t Item_Config_Id = 0;
    std::string Addstr;
    std::string Name;
    CreateChatAttachSaveData() = default;
    CreateChatAttachSaveData(int32_t itemConfigId, std::string addstr, std::string name) {
      FromPB(itemConfigId, std::move(addstr), std::move(name));
    }
    void FromPB(int32_t itemConfigId, std::string addstr, std::string name) {
      Item_Config_Id = itemConfigId;
      Addstr = std::move(addstr);
      Name = std::move(name);
    }
  };

  // One local line of a batch.
  struct CreateChatData {
    ChatType chatType = ChatType::None;
    Chat_Notice_id Id = Chat_Notice_id::Task_reward;
    std::vector<CreateChatAttachSaveData> createChatAttachSaveDatas;
  };

  explicit Chat(const Pb::ChatResponse& pb);
  // A local line from a template; names fill its placeholders.
  Chat(int32_t chatType, int32_t templateId, const std::optional<std::vector<std::string>>& names);
  // A local line with a given text.
  Chat(int32_t chatType, std::string text);

  void FromPB(const Pb::ChatResponse& pb);
  const std::string& GetChatMessage();

  // Local lines, filed into the current player's chat store.
  static std::shared_ptr<Chat> CreateChatInfo(int32_t chatType, int32_t templateId,
                                              const std::optional<std::vector<std::string>>& names);
  static std::shared_ptr<Chat> CreateChatInfo(int32_t chatType, int32_t templateId,
                                              const std::vector<CreateChatAttachSaveData>* saveData);
  static std::shared_ptr<Chat> CreateChat(int32_t chatType, int32_t templateId,
                                          const std::optional<std::vector<std::string>>& names,
                                          const std::string& suffix, bool announce);
  static std::shared_ptr<Chat> CreateChat(int32_t chatType, int32_t templateId,
                                          const std::vector<CreateChatAttachSaveData>* saveData, bool announce,
                                          const std::string& suffix);
  static std::shared_ptr<Chat> CreateChat(int32_t chatType, const std::string& text, bool announce);
  static void CreateChatArray(const std::vector<CreateChatData>& list, bool announce);

  // The city containing a position of the current map scene, as its name
  // text id; none when no city holds it. The map scenes install it
  // (MapSceneManager::Register); it throws while no map scene is current.
  using CityAtPos = std::function<std::optional<std::string>(float x, float y, float z)>;
  static CityAtPos cityAtPos;

  int64_t SnapshotId = 0;
  int64_t msgtime = 0;
  std::string chatContent;
  std::optional<ChatUserInfo> chatUserInfo;
  int64_t RecieveId = 0;
  std::vector<ChatAttach> chatAttaches;
  int64_t chatType = 0;
  int64_t uniCastUserId = 0;
  std::vector<int64_t> multiCastUserIds;
  int32_t AttachConfigId = 0;
  int32_t LoudSpeaker = 0;
  std::vector<ChatFullAttach> ChatFullAttaches;
  int64_t TemplateMsgContentId = 0;
  int64_t ChannelGroupId = 0;
  std::string get_chat_message;
  std::optional<std::vector<std::string>> chatAttachNamesByColor;
  int32_t config_chat_type_index = 0;
  std::vector<int32_t> config_chat_type_list;

 private:
  static void File(const std::shared_ptr<Chat>& line);
};

}  // namespace Model

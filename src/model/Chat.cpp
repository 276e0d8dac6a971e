/*
 * Turns chat lines, received or made by the client, into display text with the names of attached
 * players, items, pets and places filled in. For a received line, Chat::FromPB decodes each
 * attachment into the slot of its kind, GetChatName names it, and Compose puts the names into the
 * message text. The CreateChatInfo and CreateChat functions build client lines and file them with
 * the current user's chat data. The composed text is stored in get_chat_message, so a later change
 * of content or names needs GetChatMessage or the same change there.
 */
#include "model/Chat.h"

#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/system/FormatException.h"
#include "engine/ui/RichText.h"
#include "model/ChatMessageManager.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/FamilyTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"

namespace Model {

// Finds the city at a position. While it is unset, naming a field position throws, and GetChatName
// shows its error text.
Chat::CityAtPos Chat::cityAtPos;

namespace {

// Items of this prop_type are named by the text saved with the entry instead of an item link; see
// CreateChatInfo.
constexpr int32_t kPetMainKind = 5;

void AppendNumber(std::string& out, int64_t value) {
  // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room and
  // its error code needs no check. It writes no terminator, hence the append by range.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// "kind@id@third", written straight: every chat line with an attachment
// makes one.
void AppendLinkTarget(std::string& out, int32_t kind, int64_t id) {
  // Ends with the second '@', leaving the third part to the caller: kind 3 and id 77 give "3@77@",
  // to which a player link adds nothing.
  AppendNumber(out, kind);
  out += '@';
  AppendNumber(out, id);
  out += '@';
}

// "<a href=KIND@ID@PROTO><color=COLOUR>[NAME]</color></a>", in one text;
// `writeName` appends the name in its place.
template <class WriteName>
std::string ColouredLink(int32_t kind, int64_t id, int64_t proto, std::string_view colourPrefix,
                         std::string_view colour, size_t nameSize, const WriteName& writeName) {
  using namespace std::string_view_literals;
  std::string out;
  // The fixed markup takes 33 characters; the rest of the 80 is for the three numbers. Both this
  // and nameSize are estimates, and a longer text just makes the string grow.
  out.reserve(colourPrefix.size() + colour.size() + nameSize + 80);
  out += "<a href="sv;
  AppendLinkTarget(out, kind, id);
  AppendNumber(out, proto);
  out += "><color="sv;
  out += colourPrefix;
  out += colour;
  out += ">["sv;
  // The name goes in unescaped. The callers pass names from the game's tables; a text written by a
  // player would have to go through RichText::Escape first.
  writeName(out);
  out += "]</color></a>"sv;
  return out;
}

// Fills the "{0}", "{1}", ... items of a text with names, and undoubles
// its doubled braces: what chat texts hold, done without the general
// formatter. False, with `out` part-written, for anything else (an
// alignment or format part, an index past the names, a lone brace), which
// the caller leaves to the formatter from the start.
// The first brace of `text` from `pos` on. A plain loop: find_first_of
// looks each character up in its set with a call of its own.
size_t FindBrace(std::string_view text, size_t pos) {
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '{' || text[pos] == '}') return pos;
  }
  // Also the answer when pos is at the end, as after the item in "Hi {0}".
  return std::string_view::npos;
}

// With the names Ann and Sword, "{0}: {{{1}}}" becomes "Ann: {Sword}": the first two braces give
// one, then the item is filled, then the closing pair gives one.
template <class Name>
bool FillNames(std::string& out, std::string_view text, std::span<const Name> names) {
  const size_t size = text.size();
  size_t pos = 0;
  for (;;) {
    const size_t brace = FindBrace(text, pos);
    if (brace == std::string_view::npos) {
      // pos may equal the size here; substr then gives an empty view and does not throw.
      out.append(text.substr(pos));
      return true;
    }
    out.append(text.substr(pos, brace - pos));
    pos = brace + 1;
    const char open = text[brace];
    // The bounds check comes first because the brace may be the last character of the text.
    if (pos < size && text[pos] == open) {
      out += open;
      ++pos;
      continue;
    }
    if (open == '}') return false;
    size_t index = 0;
    const size_t first = pos;
    // Six digits at most: the formatter rejects a longer index.
    while (pos < size && pos - first < 6 && text[pos] >= '0' && text[pos] <= '9')
      index = index * 10 + static_cast<size_t>(text[pos++] - '0');
    // Refuses "{}" for want of a digit, "{0" because the text ends, "{0:N}" and "{0,5}" because no
    // closing brace follows the digits, and "{2}" when there are two names. A seventh digit fails
    // in the same way as a format part.
    if (pos == first || pos >= size || text[pos] != '}' || index >= names.size()) return false;
    ++pos;
    // Appended without being scanned again, so braces inside a name stay plain characters.
    out += names[index];
  }
}

// A row the naming cannot go without; its absence fails the whole name.
template <class T>
const T& Need(const std::shared_ptr<T>& row, const char* what) {
  // The reference does not keep the row alive; it may be used only while another owner holds the
  // row.
  if (!row) throw std::runtime_error(what);
  return *row;
}

// The colour and name of an aptitude grade. A grade without a name (it
// comes from another player's client) takes the first grade's colour and
// no name. None only when the colour table has no entry there (a guard
// against a short table). Both stay in the game constants' row.
std::optional<std::pair<std::string_view, std::string_view>> Grade(int64_t g) {
  const auto& constants = Need(Config::GameConstant::GetItemDefault(), "no game constants");
  const auto& names = constants.pet_score2name;
  const auto& colours = constants.pet_score2color;
  // With six names, grade 2 uses entry 2, while -1 and 6 take the colour of entry 0 and an empty
  // name.
  const bool named = g >= 0 && g < static_cast<int64_t>(names.size());
  const size_t at = named ? static_cast<size_t>(g) : 0;
  if (at >= colours.size() || colours[at].empty()) return std::nullopt;
  return std::pair<std::string_view, std::string_view>{colours[at][0],
                                                       named ? std::string_view(names[at]) : std::string_view()};
}

// The grade's name before the item's, by text -1005413, appended to `out`:
// its plain items filled in place, anything else as Localization::StrFormat
// gives it.
constexpr std::string_view kQualityNameId = "-1005413";

// If the text is missing, the id itself stands in for it. It has no braces, so the result is then
// the bare id without either name.
std::string_view QualityNameText() { return LocalizationData::FindText(kQualityNameId).value_or(kQualityNameId); }

void AppendQualityName(std::string& out, std::string_view text, std::string_view gradeName, std::string_view itemName) {
  const std::string_view names[] = {gradeName, itemName};
  // `out` may already hold the opening of a link. A refused FillNames can leave part of the text
  // behind, so the string is cut back to this point, and no further, before the formatter's result
  // goes in.
  const size_t mark = out.size();
  if (FillNames(out, text, std::span<const std::string_view>(names))) return;
  out.resize(mark);
  out += Localization::StrFormat(kQualityNameId, gradeName, itemName);
}

std::string QualityName(std::string_view gradeName, std::string_view itemName) {
  const std::string_view text = QualityNameText();
  std::string out;
  out.reserve(text.size() + gradeName.size() + itemName.size());
  AppendQualityName(out, text, gradeName, itemName);
  return out;
}

// Throws on a missing row, so the naming code can use the result without a check.
std::shared_ptr<Config::PropData> ItemRow(int64_t id) {
  auto row = Config::PropData::GetItem(id);
  if (!row) throw std::runtime_error("no item row");
  return row;
}

std::string ItemName(int64_t id) { return ItemRow(id)->prop_name(); }

// A missing row gives an empty name, where Need and ItemRow throw. The attachment then shows
// nothing instead of the error text.
template <class Row, class Field>
std::string NameOr(const std::shared_ptr<Row>& row, Field field) {
  return row ? (*row).*field : std::string();
}

// Server texts are written by other players, so an item may pad a name to
// at most this many characters; a wider one fails the text. Unbounded, one
// line asking for a pad of a billion characters would exhaust the memory.
constexpr int kMaxChatAlignment = 256;

// The composed text; a text that does not fit its arguments is marked.
std::string Compose(const std::string& content, const std::vector<std::string>& names) {
  std::string out;
  size_t length = content.size();
  for (const auto& name : names) length += name.size();
  out.reserve(length);
  // The usual path. If it refuses, the part-written `out` is dropped and the formatter starts over
  // from `content`.
  if (FillNames(out, content, std::span<const std::string>(names))) return out;
  std::vector<Qz::FormatArg> args;
  args.reserve(names.size());
  for (const auto& name : names) args.emplace_back(name);
  try {
    return Qz::FormatArgsBounded(content, std::span<const Qz::FormatArg>(args.data(), args.size()),
                                 kMaxChatAlignment);
  } catch (const std::exception& e) {
    // The line is still shown, with its raw text behind the mark, so one bad format does not lose
    // the message.
    Qz::Logger::LogException(e);
    return "数据格式错误，" + content;
  }
}

}  // namespace

// --- ChatAttach ---

void Chat::ChatAttach::ProtoData::FormPB(const Pb::Item& item) {
  config_id = item.configid();
  num = item.num();
}

void Chat::ChatAttach::FromPB(const Pb::ChatAttach& pb) {
  type = pb.type();
  extraData = pb.extradata();
  // Protobuf encodes a record whose fields all have default values as no bytes, so such a payload
  // counts as no record and its slot stays empty.
  if (!pb.extradata().empty()) GetExtraDataResult(pb.extradata(), type);
}

namespace {
// A payload from another client that is no encoding of its kind's record.
struct Undecodable {};

template <class PbT>
PbT Parse(const std::string& payload) {
  PbT pb;
  // Undecodable does not derive from std::exception, so handlers for that type let it pass;
  // GetExtraDataResult is where it is caught.
  if (!pb.ParseFromString(payload)) throw Undecodable{};
  return pb;
}
// Decodes into an empty slot only: a record already held stays.
template <class PbT, class Rec>
void DecodeOnce(std::optional<Rec>& slot, const std::string& payload) {
  if (slot) return;
  slot.emplace(Parse<PbT>(payload));
}
// Replaces a record already held. The payload is parsed before the slot is touched, so an
// unreadable one leaves the old record in place.
template <class PbT, class Rec>
void DecodeAgain(std::optional<Rec>& slot, const std::string& payload) {
  slot.emplace(Parse<PbT>(payload));
}
}  // namespace

// The flag outranks the slots: once it is set, GetChatName gives an empty name even if an earlier
// payload had decoded. A later good payload does not clear it here.
void Chat::ChatAttach::GetExtraDataResult(const std::string& payload, int32_t kind) {
  try {
    DecodeKind(payload, kind);
  } catch (const Undecodable&) {
    // Named as nothing; the line around it still shows.
    undecodable = true;
  }
}

void Chat::ChatAttach::DecodeKind(const std::string& payload, int32_t kind) {
  using K = ChatAttachType;
  // The kind comes with the message, so numbers not listed must reach the default and do nothing.
  switch (static_cast<K>(kind)) {
    case K::ATTACH_USER: DecodeOnce<Pb::ChatAttachPlayer>(chatAttachPlayer, payload); break;
    case K::ATTACH_ITEM: DecodeOnce<Pb::ChatAttachItem>(chatAttachItem, payload); break;
    case K::ATTACH_PET: DecodeOnce<Pb::ChatAttachPet>(chatAttachPet, payload); break;
    case K::ATTACH_TASK: DecodeOnce<Pb::ChatAttachTask>(chatAttachTask, payload); break;
    // Both kinds carry the same record and share copyid; `type` later decides whether the id is
    // looked up among the copies or the team goals.
    case K::ATTACH_COPY_BATTLE:
    case K::ATTACH_TEAM_ID: copyid = Parse<Pb::Fb_Enter>(payload).fbid(); break;
    case K::ATTACH_FAMILY_CALL_Server: DecodeOnce<Pb::ChatAttachFamily>(chatAttachFamily, payload); break;
    case K::ATTACH_PROTO_ID: {
      const auto pb = Parse<Pb::Item>(payload);
      // Assigned, not emplaced: clang cannot default-construct a nested
      // record with member initializers from inside its enclosing class.
      protoData = ProtoData{};
      protoData->FormPB(pb);
      break;
    }
    case K::ATTACH_BOSS: DecodeOnce<Pb::ChatAttachBoss>(chatAttachBoss, payload); break;
    case K::ATTACH_CITY: DecodeOnce<Pb::ChatAttachCity>(chatAttachCity, payload); break;
    case K::ATTACH_NPC: DecodeOnce<Pb::ChatAttachNpc>(chatAttachNpc, payload); break;
    case K::ATTACH_MONSTER: DecodeOnce<Pb::ChatAttachMonster>(chatAttachMonster, payload); break;
    case K::ATTACH_BATTLE_FIELD: DecodeOnce<Pb::ChatAttachBattleField>(chatAttachBattleField, payload); break;
    case K::ATTACH_ROAD_HALL: DecodeOnce<Pb::ChatAttachRoadHall>(chatAttachRoadHall, payload); break;
    case K::ATTACH_ROAD_HALLMONSTER:
      DecodeOnce<Pb::ChatAttachRoadHall_MonsterName>(chatAttachRoadHallMonsterName, payload);
      break;
    case K::ATTACH_DRESS: DecodeOnce<Pb::ChatAttachDress>(chatAttachDress, payload); break;
    case K::ATTACH_HONOUR: DecodeOnce<Pb::ChatAttachHonour>(chatAttachHonour, payload); break;
    case K::ATTACH_ITEMPROTO: DecodeOnce<Pb::ChatAttachItemProto>(chatAttachItemProto, payload); break;
    case K::ATTACH_PETPROTO: DecodeOnce<Pb::ChatAttachPetProto>(chatAttachPetProto, payload); break;
    case K::ATTACH_CAREERPOS: DecodeOnce<Pb::ChatAttachCareerPos>(chatAttachCareerPos, payload); break;
    case K::ATTACH_NORMAL: NormalName = Parse<Pb::ChatAttachNormal>(payload).partcontent(); break;
    case K::ATTACH_LOCALIZATION: DecodeOnce<Pb::ChatAttachLocalization>(chatAttachLocalization, payload); break;
    case K::Attach_HelpFamilyIdentify_Server:
      DecodeOnce<Pb::ChatAttachHelpFamilyIdentify>(chatAttachHelpFamilyIdentify, payload);
      break;
    case K::Attach_Camp: DecodeOnce<Pb::ChatAttachNumber>(chatAttachNumber, payload); break;
    case K::Attach_GetFieldPos: DecodeOnce<Pb::ChatGetFieldPos>(chatGetFieldPos, payload); break;
    case K::Attach_PetSmiple: DecodeAgain<Pb::ChatAttachPetSimple>(chatAttachPetSimple, payload); break;
    case K::Attach_Perch: DecodeAgain<Pb::ChatAttach_Perch>(chatAttachPerch, payload); break;
    case K::Attach_TeamInfo: DecodeAgain<Pb::ChatAttach_TeamInfo>(chatAttachTeamInfo, payload); break;
    default: break;  // kind 5 and the client's own marker kinds carry nothing to read
  }
}

// The two kinds of failure look different. An unreadable payload gives an empty name and no log
// entry, while a record or row that naming cannot do without is logged and shown as the error
// text. Either way the rest of the line can still be composed.
std::string Chat::ChatAttach::GetChatName() const {
  if (undecodable) return {};
  try {
    return _GetChatName();
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
    return "！！出错了！！";
  }
}

std::string Chat::ChatAttach::_GetChatName() const {
  using K = ChatAttachType;
  // For the kinds where a missing record is an error. The other cases test their slot themselves
  // and give an empty name.
  const auto need = [](const auto& slot) -> const auto& {
    if (!slot) throw std::runtime_error("attachment without its record");
    return *slot;
  };
  switch (static_cast<K>(type)) {
    case K::ATTACH_USER: {
      if (!chatAttachPlayer || chatAttachPlayer->Name.empty()) return {};
      std::string out = "<a href=";
      AppendLinkTarget(out, type, chatAttachPlayer->UserId);
      out += '>';
      // The name is a player's own text; unescaped, markup in it would be read as tags of the
      // line.
      out += engine::RichText::Escape(chatAttachPlayer->Name);
      out += "</a>";
      return out;
    }
    case K::ATTACH_ITEM: {
      if (!chatAttachItem) return {};
      const auto item = ItemRow(chatAttachItem->ProtoId);
      const auto& colours = Need(Config::GameConstant::GetItemDefault(), "no game constants").prop_quality;
      const int32_t q = item->prop_quality;
      // Qualities count from 1: quality 3 takes colours[2], and 0 or a quality past the table
      // throws before the index is formed.
      if (q < 1 || static_cast<size_t>(q) > colours.size()) throw std::runtime_error("quality without colour");
      const std::string_view name = item->prop_name();
      // The quality colours need the '#' put in front; the grade colours of the pet case go in as
      // they stand.
      return ColouredLink(type, chatAttachItem->Id, chatAttachItem->ProtoId, "#", colours[static_cast<size_t>(q - 1)],
                          name.size(), [&](std::string& out) { out += name; });
    }
    case K::ATTACH_PET: {
      if (!chatAttachPet) return {};
      const auto grade = Grade(chatAttachPet->Quality);
      if (!grade) return {};
      const auto [colour, gradeName] = *grade;
      const auto item = ItemRow(chatAttachPet->ProtoId);
      const std::string_view name = item->prop_name();
      // Fetched here because its length goes into the size estimate; handing it on spares a second
      // lookup.
      const std::string_view text = QualityNameText();
      return ColouredLink(type, chatAttachPet->Id, chatAttachPet->ProtoId, "", colour,
                          text.size() + gradeName.size() + name.size(),
                          [&](std::string& out) { AppendQualityName(out, text, gradeName, name); });
    }
    case K::ATTACH_TASK: {
      if (!chatAttachTask) return {};
      auto task = Config::Task::GetTask(chatAttachTask->ProtoId);
      if (!task) throw std::runtime_error("no task row");
      return task->name();
    }
    case K::ATTACH_COPY_BATTLE: {
      auto row = Config::CopyMainData::GetCopyData(copyid);
      // A missing row is logged and gives an empty name, without the error text a throw would
      // bring.
      if (!row) {
        Qz::Logger::LogError("Copy_Main表找不到这个id" + std::to_string(copyid));
        return {};
      }
      return row->map_res;
    }
    case K::ATTACH_FAMILY_CALL_Server:
      return Qz::Format("{0}", engine::RichText::Escape(need(chatAttachFamily).Name));
    case K::ATTACH_PROTO_ID: return ItemName(need(protoData).config_id);
    case K::ATTACH_BOSS:
      return NameOr(Config::BossBattleData::GetBossData(need(chatAttachBoss).Id), &Config::BossBattleData::copy_name);
    case K::ATTACH_CITY:
      return NameOr(Config::CityData::GetCityData(need(chatAttachCity).Id), &Config::CityData::city_name);
    case K::ATTACH_NPC: {
      // npcName() is a method, so NameOr, which reads a field, does not fit here.
      auto row = Config::NPCData::GetNPCData(need(chatAttachNpc).Id);
      return row ? row->npcName() : std::string();
    }
    case K::ATTACH_MONSTER:
      return NameOr(Config::MonsterData::GetMonsterData(need(chatAttachMonster).Id),
                    &Config::MonsterData::monster_name);
    case K::ATTACH_BATTLE_FIELD:
      return NameOr(Config::BattleUnitPoint::GetBattlePoint(need(chatAttachBattleField).Id),
                    &Config::BattleUnitPoint::battle_name);
    case K::ATTACH_ROAD_HALL:
      return NameOr(Config::RoadHall::GetRoadHall(need(chatAttachRoadHall).Id), &Config::RoadHall::Hall_name);
    case K::ATTACH_ROAD_HALLMONSTER:
      return NameOr(Config::ClubBattleData::GetClubBattleData(need(chatAttachRoadHallMonsterName).Id),
                    &Config::ClubBattleData::monster_name);
    case K::ATTACH_DRESS:
      return NameOr(Config::ClothesMainData::GetClothData(need(chatAttachDress).Id),
                    &Config::ClothesMainData::Clothes_name);
    case K::ATTACH_HONOUR: {
      const int32_t id = need(chatAttachHonour).Id;
      auto row = Config::TrainerLevel::GetTrainerLevel(id);
      if (!row) {
        Qz::Logger::LogError("TrainerLevel表找不到这个id" + std::to_string(id));
        return {};
      }
      return row->full_name;
    }
    case K::ATTACH_ITEMPROTO:
    case K::ATTACH_PETPROTO: {
      // Items and pets share one table, so the two kinds differ just in the slot that holds the
      // id.
      const int32_t id = static_cast<K>(type) == K::ATTACH_ITEMPROTO ? need(chatAttachItemProto).Id
                                                                     : need(chatAttachPetProto).Id;
      auto row = Config::PropData::GetItem(id);
      // An unknown id gives an empty name here, while the linked kinds ATTACH_ITEM and ATTACH_PET
      // throw through ItemRow.
      return row ? row->prop_name() : std::string();
    }
    case K::ATTACH_CAREERPOS: {
      // A position below 1 names no entry and fails the name (an empty
      // payload, position 0 as sent, holds no record and fails it as well).
      const int32_t pos = need(chatAttachCareerPos).Pos;
      if (pos <= 0) throw std::runtime_error("career position below 1");
      auto constants = Config::GameConstant::GetItemDefault();
      // Positions count from 1, so position 2 reads entry 1. A position past the table gives an
      // empty name, unlike one below 1.
      if (!constants || static_cast<size_t>(pos) > constants->Family_Name.size()) return {};
      return constants->Family_Name[static_cast<size_t>(pos - 1)];
    }
    // Free text sent with the message, so it is escaped like a player's name.
    case K::ATTACH_NORMAL: return engine::RichText::Escape(NormalName);
    case K::ATTACH_LOCALIZATION: return Localization::GetString(need(chatAttachLocalization).Id).value_or("");
    case K::Attach_HelpFamilyIdentify_Server: {
      if (!chatAttachHelpFamilyIdentify || chatAttachHelpFamilyIdentify->PetProtoId <= 0) return {};
      // Caught here and not left to GetChatName, so a missing row gives an empty name instead of
      // the error text.
      try {
        // No grade is read from the record; the first one supplies the colour and the name in
        // front.
        const auto grade = Grade(0);
        if (!grade) return {};
        const auto& [colour, gradeName] = *grade;
        return Qz::Format("<color={0}>[{1}]</color>", colour,
                          QualityName(gradeName, ItemName(chatAttachHelpFamilyIdentify->PetProtoId)));
      } catch (const std::exception& e) {
        Qz::Logger::LogException(e);
        return {};
      }
    }
    case K::Attach_Camp: {
      auto row = Config::CampBaseData::GetCampBaseData(need(chatAttachNumber).num);
      if (!row) return {};
      return Qz::Format("<color={0}>{1}</color>", row->namecolor1, row->Camp_name);
    }
    case K::Attach_GetFieldPos: {
      const auto& pos = need(chatGetFieldPos).GetFieldPos;
      // Guard: a position that is no number lies in no city.
      if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return {};
      // A missing lookup is an error and shows as one; a position outside every city is ordinary
      // and gives an empty name.
      if (!cityAtPos) throw std::runtime_error("no current map scene");
      auto city = cityAtPos(pos.x, pos.y, pos.z);
      return city ? Qz::Format("{0}", *city) : std::string();
    }
    case K::Attach_PetSmiple: {
      if (!chatAttachPetSimple) return {};
      const auto grade = Grade(chatAttachPetSimple->Quality);
      if (!grade) return {};
      const auto& [colour, gradeName] = *grade;
      // Coloured and bracketed like the pet link, but plain text with nothing to click.
      return Qz::Format("<color={0}>[{1}]</color>", colour,
                        QualityName(gradeName, ItemName(chatAttachPetSimple->ProtoId)));
    }
    case K::Attach_Perch: {
      if (!chatAttachPerch) return {};
      auto row = Config::BattleField::GetBattleField(chatAttachPerch->BattleFieldId);
      // This battle_name is used as a text id, whereas the one for ATTACH_BATTLE_FIELD is shown as
      // it stands.
      return row ? Localization::GetString(row->battle_name).value_or("") : std::string();
    }
    case K::Attach_TeamInfo:
    case K::ATTACH_TEAM_ID: {
      // ATTACH_TEAM_ID keeps its goal in copyid and Attach_TeamInfo in its record; from here on
      // both go through the same table.
      int32_t goal = copyid;
      if (static_cast<K>(type) == K::Attach_TeamInfo) {
        if (!chatAttachTeamInfo) return {};
        goal = chatAttachTeamInfo->GoalId;
      }
      auto row = Config::TeamData::GetTeamData(goal);
      return row ? Config::TeamData::GetCopyNameStr(*row) : std::string();
    }
    default: return {};
  }
}

// --- ChatUserInfo ---

void Chat::ChatUserInfo::FormPB(const Pb::ChatUserInfo& pb) {
  userId = pb.userid();
  senderName = pb.sendername();
  lv = pb.lv();
  nick = pb.nick();
  vipLv = pb.viplv();
  // Cleared first, or slots absent from the new message would keep their old decoration.
  equipDecorates.clear();
  for (const auto& [slot, id] : pb.equipdecorates()) equipDecorates[slot] = id;
}

// --- Chat ---

Chat::Chat(const Pb::ChatResponse& pb) { FromPB(pb); }

Chat::Chat(int32_t type, int32_t templateId, const std::optional<std::vector<std::string>>& names) {
  msgtime = static_cast<int64_t>(Qz::Tools::ServerTime());
  auto row = Config::MessageContent::GetItem(templateId);
  // An unknown template ends the construction early: the text is empty, and chatType and
  // AttachConfigId are not taken from the arguments.
  if (!row) {
    chatContent.clear();
    Qz::Logger::LogError("传入未处理的 ChatType ！！！");
    return;
  }
  chatContent = Localization::GetString(row->messageContent).value_or("");
  chatType = type;
  AttachConfigId = templateId;
  // An empty list counts as no names, so the text is then used exactly as it stands.
  if (names && !names->empty()) chatAttachNamesByColor = *names;
  GetChatMessage();
}

// No names are set, so braces in the text are not read as items and appear as typed.
Chat::Chat(int32_t type, std::string text) {
  msgtime = static_cast<int64_t>(Qz::Tools::ServerTime());
  chatType = type;
  chatContent = std::move(text);
  GetChatMessage();
}

void Chat::FromPB(const Pb::ChatResponse& pb) {
  chatAttaches.clear();
  SnapshotId = pb.snapshotid();
  TemplateMsgContentId = pb.templatemsgcontentid();
  msgtime = pb.msgtime();
  chatType = pb.chattype();
  LoudSpeaker = pb.loudspeaker();
  AttachConfigId = pb.attachconfigid();
  auto row = Config::MessageContent::FindItem(TemplateMsgContentId);
  // A template the client knows wins over the sent text, which lets the line follow the client's
  // own localization; the sent text serves for any other id.
  chatContent = row ? Localization::GetString(row->messageContent).value_or("") : pb.chatcontent();
  if (pb.chatattaches_size() > 0) {
    // Sized at once and filled by index, so attachment i answers item {i}. One without a name
    // keeps its place as an empty string; skipping it would shift the names after it.
    chatAttachNamesByColor.emplace(static_cast<size_t>(pb.chatattaches_size()));
    chatAttaches.reserve(static_cast<size_t>(pb.chatattaches_size()));
    for (int i = 0; i < pb.chatattaches_size(); ++i) {
      chatAttaches.emplace_back(pb.chatattaches(i));
      (*chatAttachNamesByColor)[static_cast<size_t>(i)] = chatAttaches.back().GetChatName();
    }
  }
  // Has to come after the loop, since it composes from the names gathered there.
  GetChatMessage();
  if (pb.has_chatuserinfo()) chatUserInfo.emplace(pb.chatuserinfo());
}

// Composes anew on each call and overwrites the stored text, so anything added to get_chat_message
// alone is lost at the next call. Without names Compose is skipped, and doubled braces stay
// doubled.
const std::string& Chat::GetChatMessage() {
  if (chatAttachNamesByColor && !chatAttachNamesByColor->empty()) {
    get_chat_message = Compose(chatContent, *chatAttachNamesByColor);
  } else {
    get_chat_message = chatContent;
  }
  return get_chat_message;
}

// Without a current user or chat data the line is not filed, but the callers still return it.
// `line` must not be null.
void Chat::File(const std::shared_ptr<Chat>& line) {
  if (User::Me && User::Me->m_ChatData) {
    User::Me->m_ChatData->SortOutChat(static_cast<int32_t>(line->chatType), line, -1, false);
  }
}

std::shared_ptr<Chat> Chat::CreateChatInfo(int32_t type, int32_t templateId,
                                           const std::optional<std::vector<std::string>>& names) {
  auto line = std::make_shared<Chat>(type, templateId, names);
  File(line);
  return line;
}

std::shared_ptr<Chat> Chat::CreateChatInfo(int32_t type, int32_t templateId,
                                           const std::vector<CreateChatAttachSaveData>* saveData) {
  auto line = std::make_shared<Chat>(type, templateId, std::nullopt);
  if (saveData) {
    line->chatAttachNamesByColor.emplace(saveData->size());
    for (size_t i = 0; i < saveData->size(); ++i) {
      const auto& entry = (*saveData)[i];
      ChatAttach attach;
      auto row = Config::PropData::GetItem(entry.Item_Config_Id);
      // A known item that is no pet becomes a link. A pet, or an id without a row, falls back to
      // the name saved in the entry.
      if (row && row->prop_type != kPetMainKind) {
        attach.type = static_cast<int32_t>(ChatAttachType::ATTACH_ITEM);
        // The entry supplies just the config id here; the link's own id is set to -1.
        attach.chatAttachItem.emplace(-1, entry.Item_Config_Id);
      } else {
        attach.type = static_cast<int32_t>(ChatAttachType::ATTACH_NORMAL);
        attach.NormalName = entry.Name;
      }
      // The name is made by GetChatName, which escapes a saved Name, while Addstr goes in front of
      // it unescaped.
      line->chatAttaches.push_back(attach);
      (*line->chatAttachNamesByColor)[i] = entry.Addstr + line->chatAttaches.back().GetChatName();
    }
  }
  // The constructor composed the text before there were names; without this second pass the items
  // would still stand in it as "{0}".
  line->GetChatMessage();
  File(line);
  return line;
}

std::shared_ptr<Chat> Chat::CreateChat(int32_t type, int32_t templateId,
                                       const std::optional<std::vector<std::string>>& names,
                                       const std::string& suffix, bool announce) {
  // The line is filed before the suffix is added; the additions below go to the same object that
  // was handed to the chat data.
  auto line = CreateChatInfo(type, templateId, names);
  // Added to the content and to the composed text, so that composing again keeps it. If the line
  // has names, that later pass reads braces in the suffix as items.
  line->chatContent += suffix;
  line->get_chat_message += suffix;
  // Broadcast last, so listeners find the line filed and its text complete.
  if (announce) Messenger::Broadcast(CreateChatStr);
  return line;
}

// Here `announce` comes before `suffix`, the reverse of the overload that takes names.
std::shared_ptr<Chat> Chat::CreateChat(int32_t type, int32_t templateId,
                                       const std::vector<CreateChatAttachSaveData>* saveData, bool announce,
                                       const std::string& suffix) {
  auto line = CreateChatInfo(type, templateId, saveData);
  line->chatContent += suffix;
  line->get_chat_message += suffix;
  if (announce) Messenger::Broadcast(CreateChatStr);
  return line;
}

// The text is final as given: no template is looked up and no names are filled in.
std::shared_ptr<Chat> Chat::CreateChat(int32_t type, const std::string& text, bool announce) {
  auto line = std::make_shared<Chat>(type, text);
  File(line);
  if (announce) Messenger::Broadcast(CreateChatStr);
  return line;
}

// Files the lines in list order and broadcasts once after the last, not once per line. An empty
// list still broadcasts when `announce` is set.
void Chat::CreateChatArray(const std::vector<CreateChatData>& list, bool announce) {
  for (const auto& entry : list) {
    CreateChatInfo(static_cast<int32_t>(entry.chatType), static_cast<int32_t>(entry.Id),
                   &entry.createChatAttachSaveDatas);
  }
  if (announce) Messenger::Broadcast(CreateChatStr);
}

}  // namespace Model

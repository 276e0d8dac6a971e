#pragma once
// Messages carried inside the bytes fields of other messages. Each decoder
// returns the inner message, or none when the bytes are not a valid encoding
// of it; it never throws. Empty bytes are a message with every field at its
// default. Bytes that do not decode write one error line naming the field.

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/battle/battle.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/map/map_records.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"

namespace Net {

// `what` names the field the bytes come from ("Battle_Connect_Response.extraData").
template <class T>
std::optional<T> DecodeNested(std::string_view bytes, const char* what) {
  T message;
  if (bytes.size() <= static_cast<size_t>(INT_MAX) &&
      message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
    return message;
  Qz::Logger::LogErrorFormat("{0}: {1} bytes do not decode as {2}", what, static_cast<int64_t>(bytes.size()),
                             T::descriptor()->full_name());
  return std::nullopt;
}

// Battle_Connect_Response.extraData of arena and revenge battles.
std::optional<Pb::Battle_DefUnits_Info> DecodeDefUnits(const Pb::Battle_Connect_Response& response);

// BattleGroundStateData.extraData, by state: 1 the running battle, 3 the
// capture stage. None for any other state, without a log line.
std::optional<Pb::BattleGroundStateData_Process> DecodeProcess(const Pb::BattleGroundStateData& state);
std::optional<Pb::BattleGroundStateData_PetCapture> DecodePetCapture(const Pb::BattleGroundStateData& state);

// Item.dataEx of a treasure map.
std::optional<Pb::PyratsItem> DecodePyratsItem(const Pb::Item& item);

// The data bytes of a world-boss timed activity (type 21): of its open
// notice and of its close notice.
std::optional<Pb::WorldBoss_OpenData> DecodeWorldBossOpen(std::string_view data);
std::optional<Pb::WorldBoss_CloseData> DecodeWorldBossClose(std::string_view data);

// A chat attachment naming a dungeon or team goal.
std::optional<Pb::Fb_Enter> DecodeFbEnter(const Pb::ChatAttach& attach);

}  // namespace Net

/*
 * Names, for each bytes field, the message it holds and the label its decode errors are logged
 * under, and leaves the parsing to DecodeNested.
 */
#include "net/NestedDecode.h"

namespace Net {

std::optional<Pb::Battle_DefUnits_Info> DecodeDefUnits(const Pb::Battle_Connect_Response& response) {
  return DecodeNested<Pb::Battle_DefUnits_Info>(response.extradata(), "Battle_Connect_Response.extraData");
}

std::optional<Pb::BattleGroundStateData_Process> DecodeProcess(const Pb::BattleGroundStateData& state) {
  // The state picks the message type, so it is tested first: bytes of one type can parse as
  // another without an error, because the protobuf encoding carries no type name.
  if (state.state() != 1) return std::nullopt;
  return DecodeNested<Pb::BattleGroundStateData_Process>(state.extradata(), "BattleGroundStateData.extraData");
}

std::optional<Pb::BattleGroundStateData_PetCapture> DecodePetCapture(const Pb::BattleGroundStateData& state) {
  if (state.state() != 3) return std::nullopt;
  return DecodeNested<Pb::BattleGroundStateData_PetCapture>(state.extradata(), "BattleGroundStateData.extraData");
}

std::optional<Pb::PyratsItem> DecodePyratsItem(const Pb::Item& item) {
  return DecodeNested<Pb::PyratsItem>(item.dataex(), "Item.dataEx");
}

// Takes the bytes alone, so the caller must already know that the activity is a world boss.
std::optional<Pb::WorldBoss_OpenData> DecodeWorldBossOpen(std::string_view data) {
  return DecodeNested<Pb::WorldBoss_OpenData>(data, "Activity_Open_Notify.data");
}

std::optional<Pb::WorldBoss_CloseData> DecodeWorldBossClose(std::string_view data) {
  return DecodeNested<Pb::WorldBoss_CloseData>(data, "Activity_Closed_Notify.data");
}

std::optional<Pb::Fb_Enter> DecodeFbEnter(const Pb::ChatAttach& attach) {
  return DecodeNested<Pb::Fb_Enter>(attach.extradata(), "ChatAttach.extraData");
}

}  // namespace Net

/*
 * Fills and clears the player's camp record from server messages, and decides which pets may be
 * given up for the camp exchange. InitCampData creates or refills the record from a user message;
 * FormPB updates held parts in place, while RefreshCampData resets the escort and puts new
 * prestige and task objects in. Both pass an escort part to RefreshCampTransportData and end in
 * SetConvertConsumeSave, which broadcasts. The two pet checks read User::Me, not the record.
 */
#include "model/Camp.h"

#include "engine/core/Saturate.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace Model {

// A received count of 4 is kept as 5, so a first task shows as 1 and the 0 written by
// ResrtCampTaskData stays distinct from it.
void UserCampData::UserCampTaskData::FormPB(const Pb::UserCampTaskData& record) {
  // The count of the day's tasks done, plus the one at hand; the largest
  // count stays the largest.
  Count = engine::AddSat(record.count(), 1);
  Star = record.star();
  TaskId = record.taskid();
}

UserCampData::UserCampData(const Pb::UserCampData& record) { FormPB(record); }

void UserCampData::FormPB(const Pb::UserCampData& record) {
  Campid = record.campid();
  UpdateTime = record.updatetime();
  if (User::Me) User::Me->CampIntegral = record.campscore();
  // A part missing from the message leaves the held one as it was.
  if (record.has_prestiguedata()) {
    if (PrestigueData)
      PrestigueData->Prestigue = record.prestiguedata().prestigue();
    else
      PrestigueData = std::make_unique<UserCampPrestigueData>(record.prestiguedata());
  }
  if (record.has_taskdata()) {
    if (CampTaskData)
      CampTaskData->FormPB(record.taskdata());
    else
      CampTaskData = std::make_unique<UserCampTaskData>(record.taskdata());
  }
  if (record.has_transportdata()) RefreshCampTransportData(record.transportdata());
  // A protobuf map field has no presence: unset, it reads as an empty map, which clears the saved
  // scores here.
  SetConvertConsumeSave(&record.convertconsumesave());
}

void UserCampData::RefreshCampData(const Pb::UserCampData& record) {
  // Needed because the message may carry no escort part, and the former camp's counts would then
  // remain.
  ResetCampTransportData();
  Campid = record.campid();
  UpdateTime = record.updatetime();
  // Replaces the object, so a pointer taken from the old one dangles afterwards.
  if (record.has_prestiguedata()) PrestigueData = std::make_unique<UserCampPrestigueData>(record.prestiguedata());
  if (record.has_taskdata()) CampTaskData = std::make_unique<UserCampTaskData>(record.taskdata());
  if (record.has_transportdata()) RefreshCampTransportData(record.transportdata());
  SetConvertConsumeSave(&record.convertconsumesave());
}

void UserCampData::RefreshCampTransportData(const Pb::UserCampTransportData& record) {
  if (!CampTransportData) CampTransportData = std::make_unique<UserCampTransportData>();
  auto& t = *CampTransportData;
  t.Count = record.count();
  t.Star = record.star();
  t.TransId = record.transid();
  t.RefreshCount = record.refreshcount();
  t.AcceptTime = record.accepttime();
  t.BeRobedCount = record.berobedcount();
  t.SafeEndTime = record.safeendtime();
  t.IntegrityRate = record.integrityrate();
  t.AbortPenalty = record.abortpenalty();
  t.TransLineID = record.camptransline();
  // Emptied first, or rewards absent from the new record would linger.
  t.ExReward.Clear();
  for (const auto& entry : record.exreward()) t.ExReward.Set(entry.key(), entry.value());
  // Runs last so that the listener sees the complete record; calling an unset std::function would
  // throw.
  if (checkCampTransportation) checkCampTransportation();
}

void UserCampData::RefreshRobbreyData(const Pb::UserCampTransportData* data) {
  if (data) RefreshCampTransportData(*data);
}

void UserCampData::SetConvertConsumeSave(const google::protobuf::Map<int32_t, int32_t>* save) {
  if (save) ConvertConsumeSave = std::map<int32_t, int32_t>(save->begin(), save->end());
  Messenger::Broadcast(GlobalEvent_Type::阵营_兑换_可消耗);
}

void UserCampData::ResetCampTransportData() {
  if (!CampTransportData) return;
  auto& t = *CampTransportData;
  t.Count = t.Star = t.TransId = t.RefreshCount = t.BeRobedCount = t.IntegrityRate = 0;
  t.AcceptTime = t.SafeEndTime = 0;
  t.ExReward.Clear();
}

// Leaves ConvertConsumeSave and the user's CampIntegral alone, and sends no event.
void UserCampData::ResrtCampData() {
  Campid = 0;
  UpdateTime = 0;
  ResrtCampTaskData();
  ResrtCampPrestigueData();
  ResetCampTransportData();
}

void UserCampData::ResrtCampTaskData() {
  if (CampTaskData) CampTaskData->Count = CampTaskData->Star = CampTaskData->TaskId = 0;
}

void UserCampData::ResrtCampPrestigueData() {
  if (PrestigueData) PrestigueData->Prestigue = 0;
}

bool UserCampData::IsThisPetCanConsume(int64_t petId) {
  const auto& me = User::Me;
  // With no current user nothing bars the pet, whereas IsThisPetCanSave answers false in that
  // state.
  if (!me) return true;
  if (const Pet* pet = me->GetPet(petId); pet && !pet->isIndentify && pet->family_help_status) return false;
  if (User::IsHaveBattlePet(me->m_PetBattleContainerData ? &me->m_PetBattleContainerData->BattlePetsList : nullptr,
                            petId))
    return false;
  if (User::IsHaveBattlePet(me->m_DefBattleConData ? &me->m_DefBattleConData->BattlePetsList : nullptr, petId))
    return false;
  return petId != me->PetFollowId;
}

bool UserCampData::IsThisPetCanSave(int32_t kind) {
  if (!User::Me) return false;
  // One usable pet of the kind is enough: of three, two may be in line-ups. Owning none gives
  // false.
  for (int64_t id : User::Me->GetPetIdArrayByConfigId(kind))
    if (IsThisPetCanConsume(id)) return true;
  return false;
}

}  // namespace Model

namespace Model {

void User::InitCampData(const Pb::User& user) {
  if (!user.has_campdata()) {
    m_CampData.reset();
    return;
  }
  // Refilled in place, so other holders of the shared record see the new values.
  if (m_CampData)
    m_CampData->FormPB(user.campdata());
  else
    m_CampData = std::make_shared<UserCampData>(user.campdata());
}

}  // namespace Model

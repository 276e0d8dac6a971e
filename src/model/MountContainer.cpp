/*
 * Keeps the mounts a player holds, their shared level and experience, and the red-point states
 * that depend on them. Server records arrive through FormPB for a full refill and through the two
 * UpdateData overloads for a foster answer or a change notice. Foster points are derived from the
 * level, the foster item stack and the diamonds; they are recomputed on bus events and again when
 * the RPP queries run. New-mount points are stored per mount, set by a notice or by saved text,
 * and cleared by RPPClearNew. FormPB has to run before ParseSaveData, which accepts only mounts
 * already listed.
 */
#include "model/MountContainer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "tables/MountTables.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

namespace {

using State = RPP::State;
// Lower bound for the advanced and top foster points: 10 diamonds show them, 9 hide them.
constexpr int64_t kFosterDiamonds = 10;

bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

MountContainer::MountContainer(User& user, const Pb::MountContainer& mounts) : user_(user) { FormPB(mounts); }

// The registered callbacks carry a raw pointer to this container, so they have to leave the bus
// before it is destroyed.
MountContainer::~MountContainer() { listener_.RemoveAllListener(); }

// The flag makes a repeated call harmless; a second registration would run each handler twice per
// event.
void MountContainer::ListenForFosterChanges() {
  if (listening_) return;
  listening_ = true;
  listener_.AddListener<>(GlobalEvent_Type::道具_更新, Messenger::Callback<>(this, &MountContainer::OnItemChange));
  listener_.AddListener<>(GlobalEvent_Type::货币_钻石更新,
                          Messenger::Callback<>(this, &MountContainer::OnDiamondsChange));
}

// The row count itself is the argument to Get: with 50 rows it asks for 50 and compares CurLv with
// that row's lvl_id. When no row comes back the level does not count as full.
bool MountContainer::LastLevelReached() const {
  const auto& levels = Config::MountsLevelData::MountsLevelDataConfigDic;
  const auto last = levels.Get(static_cast<int64_t>(levels.Count()));
  return last && CurLv == last->lvl_id;
}

bool MountContainer::FullLevel() const { return IsMountFullLv; }

void MountContainer::FormPB(const Pb::MountContainer& mounts) {
  CurExp = mounts.curexp();
  CurLv = mounts.curlv();
  DefaultMountID = mounts.defaultmountid();
  // Must follow the CurLv assignment, which LastLevelReached reads.
  IsMountFullLv = LastLevelReached();
  MountsIDList.clear();
  _RPPData.MountRPDic.Clear();
  for (const auto& mount : mounts.mounts()) {
    MountsIDList.push_back(mount.id());
    // A mount already held is refilled in place, so its entry in the dictionary is kept rather
    // than replaced.
    if (MountData* held = MountDataDic.Find(mount.id()))
      held->FormPB(mount);
    else
      MountDataDic.Set(mount.id(), MountData(mount));
    // A full refill is not news, so each listed mount starts hidden; ParseSaveData can then turn
    // points back on.
    _RPPData.MountRPDic.Set(mount.id(), {{RPPData::RPPType::新坐骑, State::PS_Hide}});
  }
}

void MountContainer::UpdateData(const Pb::MountContainer& mountContainer) {
  CurLv = mountContainer.curlv();
  CurExp = mountContainer.curexp();
  DefaultMountID = mountContainer.defaultmountid();
  if (LastLevelReached()) {
    IsMountFullLv = true;
    _RPPData.CommonFoster = _RPPData.AdvancedFoster = _RPPData.TopFoster = State::PS_Hide;
    Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_普通培养);
    Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_高级培养);
    Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_顶级培养);
  } else {
    // Cleared before the two handlers run, because both consult FullLevel and would hide every
    // foster point on a stale flag.
    IsMountFullLv = false;
    OnItemChange();
    OnDiamondsChange();
  }
}

void MountContainer::UpdateData(const Pb::Mount_MountChanged_Notify& notify) {
  // The list describes the latest notice only, so it is emptied even when the notice turns out to
  // name no mount.
  NewMountIDList.clear();
  // Guard: a notice without its mount record names no mount to add or remove.
  if (!notify.has_mount()) return;
  const int32_t id = notify.mount().id();
  switch (notify.changedtype()) {
    case 1:
    case 2:
      if (!Contains(MountsIDList, id)) MountsIDList.push_back(id);
      MountDataDic.Set(id, MountData(notify.mount()));
      NewMountIDList.push_back(id);
      _RPPData.MountRPDic[id][RPPData::RPPType::新坐骑] = State::PS_Display;
      Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_新坐骑);
      break;
    case 3:
      if (MountDataDic.ContainsKey(id)) {
        // A lost mount is reported through the same list as a gained one, and only if it was held.
        NewMountIDList.push_back(id);
        MountDataDic.Remove(id);
        MountsIDList.erase(std::remove(MountsIDList.begin(), MountsIDList.end(), id), MountsIDList.end());
        _RPPData.MountRPDic.Remove(id);
      }
      break;
    default:
      break;
  }
}

MountContainer::MountData* MountContainer::GetMountDataByMountID(int64_t mountID) {
  return MountDataDic.Find(static_cast<int32_t>(mountID));
}

bool MountContainer::IsTemporaryMountByMountID(int64_t mountID) {
  const MountData* data = GetMountDataByMountID(mountID);
  return data && data->IsTempMount;
}

// Sets held to tell a missing stack from a stack that counts 0; both return 0.
int64_t MountContainer::FosterItemCount(bool& held) const {
  const auto constants = Config::GameConstant::GetItemDefault();
  held = false;
  if (!constants) return 0;
  const auto stack = user_.GetPileItemByConfig(constants->MountFosterCostItemID);
  held = stack != nullptr;
  return stack ? stack->Num : 0;
}

// Ignores held: a missing stack counts as 0 and hides the point.
void MountContainer::OnItemChange() {
  bool held = false;
  const int64_t count = FosterItemCount(held);
  _RPPData.CommonFoster = !FullLevel() && count >= 1 ? State::PS_Display : State::PS_Hide;
  Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_普通培养);
}

void MountContainer::OnDiamondsChange() {
  const State state = FullLevel() || user_.Diamond < kFosterDiamonds ? State::PS_Hide : State::PS_Display;
  _RPPData.AdvancedFoster = _RPPData.TopFoster = state;
  Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_高级培养);
  Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_顶级培养);
}

bool MountContainer::RPPCommonFoster() {
  if (FullLevel()) {
    _RPPData.CommonFoster = State::PS_Hide;
  } else {
    bool held = false;
    const int64_t count = FosterItemCount(held);
    // Without a stack the state stored earlier stands and decides the answer.
    if (held) _RPPData.CommonFoster = count >= 1 ? State::PS_Display : State::PS_Hide;
  }
  return _RPPData.CommonFoster == State::PS_Display;
}

bool MountContainer::RPPAdvancedFoster() {
  _RPPData.AdvancedFoster = FullLevel() || user_.Diamond < kFosterDiamonds ? State::PS_Hide : State::PS_Display;
  return _RPPData.AdvancedFoster == State::PS_Display;
}

bool MountContainer::RPPTopFoster() {
  _RPPData.TopFoster = FullLevel() || user_.Diamond < kFosterDiamonds ? State::PS_Hide : State::PS_Display;
  return _RPPData.TopFoster == State::PS_Display;
}

bool MountContainer::RPPCheckOneMountAny(int32_t id) const {
  const auto* states = _RPPData.MountRPDic.Find(id);
  if (!states) return false;
  for (const auto& [type, state] : *states)
    if (state == State::PS_Display) return true;
  return false;
}

// Once its last state is erased the mount loses its whole entry, and RPPCheckOneMountAny then
// answers false for it.
void MountContainer::RPPClearNew(int32_t id) {
  auto* states = _RPPData.MountRPDic.Find(id);
  if (!states) return;
  states->erase(RPPData::RPPType::新坐骑);
  if (states->empty()) _RPPData.MountRPDic.Remove(id);
  Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_新坐骑);
}

void MountContainer::RPPClearNew() {
  // Empties the states but keeps the ids, so the dictionary is not changed while it is being
  // walked.
  for (auto& [id, states] : _RPPData.MountRPDic) states.clear();
  Messenger::Broadcast(GlobalEvent_Type::红点_坐骑_新坐骑);
}

bool MountContainer::AnyRPShow() {
  const auto& me = User::Me;
  if (!me || !me->m_MountContainerData || me->m_MountContainerData->MountsIDList.empty()) return false;
  MountContainer& container = *me->m_MountContainerData;
  // Recomputes the common point first, so the answer does not rest on a state stored before the
  // last item change.
  if (container.RPPCommonFoster()) return true;
  for (const auto& [id, states] : container._RPPData.MountRPDic)
    for (const auto& [type, state] : states)
      if (state == State::PS_Display) return true;
  return false;
}

// Saves only the points on display: with mounts 3 and 7 showing, the text is {"newMountRp":[3,7]}.
std::string MountContainer::GetSaveData() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, states] : _RPPData.MountRPDic) {
    const auto it = states.find(RPPData::RPPType::新坐骑);
    if (it != states.end() && it->second == State::PS_Display) list.push_back(id);
  }
  nlohmann::ordered_json save = nlohmann::ordered_json::object();
  save["newMountRp"] = std::move(list);
  return save.dump();
}

void MountContainer::ParseSaveData(const std::string& saveData) {
  try {
    const auto save = nlohmann::json::parse(saveData);
    for (const auto& id : save.at("newMountRp")) {
      const int32_t mount = id.get<int32_t>();
      // Saved ids of mounts no longer held are skipped, so no point appears for a mount the player
      // lost. Nothing is broadcast here.
      if (Contains(MountsIDList, mount)) _RPPData.MountRPDic[mount][RPPData::RPPType::新坐骑] = State::PS_Display;
    }
  } catch (const std::exception&) {
    // A saved text that does not read leaves what was applied so far.
  }
}

}  // namespace Model

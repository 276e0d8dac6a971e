#include "battle/boss/WinLightHouse.h"

#include "protocol/common/NDCBag.h"
#include "model/User.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "qz/Logger.h"
#include "tables/BossTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr const char* kResultView = "OnLIghtHouseBattleFinish";
}

// --- The tower ---

int32_t LightHouseTower::BodyCount(int32_t c, int32_t floors) {
  if (floors < 5) return 4;
  const int32_t half = (c + 1) / 2;
  int32_t k = half - 1 == 0 ? 1 : half - 1;
  if (AtTop(c, floors)) --k;
  return k < 0 ? 0 : k;
}

void LightHouseTower::Build(int32_t c, int32_t floorCount) {
  if (built) return;
  floors = floorCount;
  bodyCount = BodyCount(c, floors);
  built = true;
}

bool LightHouseTower::Rise(int32_t c) {
  if (!built || floors < 5) return false;
  if (BodyCount(c, floors) <= bodyCount) return false;
  ++bodyCount;
  return true;
}

std::vector<LightHouseTower::Slot> LightHouseTower::Slots(int32_t c, bool allPassed) const {
  std::vector<Slot> out;
  const int32_t count = SlotCount();
  out.reserve(static_cast<size_t>(count));
  for (int32_t f = 1; f <= count; ++f) {
    Slot slot;
    slot.floor = f;
    // A slot past the last floor reads no row and stays hidden.
    slot.shown = f <= floors;
    slot.locked = f > c;
    slot.grey = f < c || (f == c && allPassed);
    out.push_back(slot);
  }
  return out;
}

LightHouseTower::Buttons LightHouseTower::ButtonsFor(int32_t shown, int32_t current, bool allPassed) {
  if (allPassed) return {true, true, false};
  if (shown == current) return {false, false, true};
  if (shown < current) return {true, true, false};
  return {false, true, false};
}

std::vector<int32_t> LightHouseTower::RewardParam(const std::vector<int32_t>& row) {
  if (!row.empty() && row[0] == 4 && row.size() >= 7) return {row[1], row[4], row[5], row[6]};
  return {row.size() > 1 ? row[1] : 0};
}

// --- The window ---

void WinLightHouse::Start() {
  MainWin::Start();
  Receive(kPageView, &WinLightHouse::GetLightHousePageInfo_Resp);
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) {
    controller->AddView(kPageView, gameObject());
    controller->GetLightHousePageData_Req();
  }
}

void WinLightHouse::OnDestroy() {
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->RemoveView(kPageView, gameObject());
  MainWin::OnDestroy();
}

void WinLightHouse::ShowFirstPasser(const Pb::LightHouseFirstPassData* data, int32_t rank) {
  firstPass = data ? std::make_shared<Pb::LightHouseFirstPassData>(*data) : nullptr;
  noWay = !firstPass;
  curMyRank = rank;
  rankText = rank == -1 ? Localization::GetString(kNotRankedText).value_or(kNotRankedText) : std::to_string(rank);
}

void WinLightHouse::GetLightHousePageInfo_Resp(std::shared_ptr<Pb::GetLightHousePageData_Resp> answer) {
  if (!answer) return;
  const auto& me = Model::User::Me;
  currentLayer = answer->layer();
  isPassedAll = me && me->m_LightHouseUserData && me->m_LightHouseUserData->layer() == answer->layer();
  curPageNum = currentLayer;
  ShowFirstPasser(answer->has_data() ? &answer->data() : nullptr, answer->rankindex());
  tower.Build(currentLayer, static_cast<int32_t>(Config::LightHouseData::LightHouseConfigDic.Count()));
  slots = tower.Slots(currentLayer, isPassedAll);
  buttons = LightHouseTower::ButtonsFor(curPageNum, currentLayer, isPassedAll);
}

WinLightHouse* WinLightHouse::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinLightHouse>() : nullptr;
}

void WinLightHouse::RiseTower(const Pb::OnLIghtHouseBattleFinish& finish) {
  if (auto& me = Model::User::Me) me->m_LightHouseUserData = finish.data();
  const auto layers = static_cast<int32_t>(Config::LightHouseData::LightHouseConfigDic.Count());
  currentLayer = finish.data().layer() + 1;
  isPassedAll = currentLayer > layers;
  if (isPassedAll) currentLayer = layers;
  ShowFirstPasser(finish.has_nextfirstpass() ? &finish.nextfirstpass() : nullptr, finish.rankindex());
  curPageNum = currentLayer;
  tower.Rise(currentLayer);
  if (tower.built) slots = tower.Slots(currentLayer, isPassedAll);
  buttons = LightHouseTower::ButtonsFor(curPageNum, currentLayer, isPassedAll);
  rewards.clear();
  for (const auto& entry : finish.getitems()) rewards.emplace_back(entry.key(), entry.value());
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(rewards);
}

void HomeLightHouseResult::Awake() { Receive(kResultView, &HomeLightHouseResult::OnLIghtHouseBattleFinish); }

void HomeLightHouseResult::Start() {
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->AddView(kResultView, gameObject());
}

void HomeLightHouseResult::OnDestroy() {
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->RemoveView(kResultView, gameObject());
}

void HomeLightHouseResult::OnLIghtHouseBattleFinish(std::shared_ptr<Pb::OnLIghtHouseBattleFinish> finish) {
  Qz::Logger::Log("收到灯塔战结束返回");
  WinLightHouse* window = WinLightHouse::Open();
  if (engine::SceneObject* object = window ? window->gameObject() : nullptr; object && !object->activeSelf())
    object->SetActive(true);
  if (!finish || !finish->has_data()) return;
  Qz::Logger::LogFormat("灯塔战胜利返回已通关层数:{0}", finish->data().layer());
  if (window) window->RiseTower(*finish);
}

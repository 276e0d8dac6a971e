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
  firstPass = finish.has_nextfirstpass() ? std::make_shared<Pb::LightHouseFirstPassData>(finish.nextfirstpass())
                                         : nullptr;
  rankText = finish.rankindex() == -1 ? Localization::GetString(kNotRankedText).value_or(kNotRankedText)
                                      : std::to_string(finish.rankindex());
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

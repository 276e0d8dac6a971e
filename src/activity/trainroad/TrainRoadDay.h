#pragma once
// TrainRoadDay: the page of one day of the seven-day road, added by the
// window to a copy of its day-page template. Module tabs on the right, one
// per module of the day; the selected module's task list or offer list on
// the left. Tasks are listed once, grouped: ready to hand in, in progress
// here, in progress elsewhere (a walk), done; offers show their price and
// their state (not yet open, passed, bought up, or the buy button on the
// open day). A day after the open one shows everything as not yet open.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "model/DynamicActivity.h"
#include "ui/windows/WinBase.h"

namespace Model {
class TrainRoadActivity;
}
class MainWin;

class TrainRoadDay : public WinBase {
 public:
  static constexpr const char* kClassName = "TrainRoadDay";
  using ModuleConfig = Model::DynamicActivity::ActivityModuleConfig;

  void InitData(std::shared_ptr<Model::TrainRoadActivity> activity, int32_t day, MainWin* win);
  void ActivityTaskStateChange(int32_t id);
  void ClickContentTypeBtn(int32_t index);
  void ClickGetReward(int32_t taskId);
  void ClickGoToTask(int32_t taskId);
  void ClickBuySale(int32_t moduleId, int32_t saleId);
  void UpdateTaskState();
  void UpdateBuyItemState();
  // The tasks of a task module in listing order.
  std::vector<Config::Ptr<Config::Task>> OrderedTasks(const ModuleConfig& module) const;

  engine::Ref<engine::SceneObject> Right, Left, btnItem, taskContentItem, buyContentItem;
  std::shared_ptr<Model::TrainRoadActivity> activity;
  int32_t day = 0;
  std::map<int32_t, engine::Ref<engine::SceneObject>> btnGoDic, contentGoDic, taskObjDic, saleObjDic;
  int32_t lastSelectBtnIndex = 0;
  engine::Ref<MainWin> parentWin;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitTask(const ModuleConfig& module, engine::SceneObject* list);
  void InitBuyItem(const ModuleConfig& module, engine::SceneObject* list);
  void StatePicture(engine::SceneObject* state, const char* picture);
  // Offer cells in creation order, with their module id.
  std::vector<std::pair<int32_t, int32_t>> saleOrder_;
  std::map<int32_t, int32_t> saleModule_;
};

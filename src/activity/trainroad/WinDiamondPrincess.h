#pragma once
// WinDiamondPrincess: the diamond princess draw's window
// ("diamondprincess_ui"/"DiamondPrincess"), opened by the HUD's activity
// entry with the activity's id. It asks the draw state on opening; the
// first answer builds the period text, the point chests, the point bar and
// the reward board. It draws (the cost by the draws made, the 25-draw cap,
// the shop when the buns run short), refreshes (free once, then for
// diamonds after a box), opens chests and shows where an item comes from;
// it lists the latest announcements.
//
// A draw's answer blinks four random undrawn cells (or all of them when
// four or fewer are left, in pool order) and then the prize, then masks the
// drawn cells and shows the prize. The draw's in-flight mark goes when the
// animation ends; a refused draw keeps it until the window opens again.
// The refresh countdown asks the state once when it runs out; an answer
// whose refresh time is already past asks again at once, once for each
// refresh time (a server that keeps a past time is not polled). The animation and
// the countdown run on Main and end with the window; the shakes belong to
// the window.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/system/Random.h"
#include "model/DiamondPrincessActivity.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

class WinDiamondPrincess : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDiamondPrincess";
  static constexpr size_t kNoticeRows = 8;
  static void Register();
  static std::string GetTimeForTimeStamp(int64_t t);

  void OnInit(std::any param) override;

  void LumbroxGetUserStateRsp(const Model::DiamondPrincessActivity::StateAnswer& rsp);
  void LumbroxRefreshRsp(const Model::DiamondPrincessActivity::StateAnswer& rsp);
  void LumbroxDrawRsp(const Model::DiamondPrincessActivity::DrawAnswer& rsp);
  void LumbroxReceivedRewardRsp(const Pb::DynAct_LumbroxReceivedRewardRsp& rsp);
  void GetAward();
  void RefreshAward();
  void OpenRuleDic();
  void ClickRewardBox(int32_t index);
  void OnReward(int32_t rewardId);
  void OnClose();
  void UpdateDiamondAndBaozi();
  void TimeSet();
  void SetBoxAwared();
  void UpdateBoxAwardState();
  void UpdateSlider();
  void InitAwardPanel();
  void UpdateAwardPanelState();
  void SetRefreshTime();
  void InitNoticeMessge();
  void AddNoticeMessge();
  // The cells the draw animation blinks, in order, ending on `rewardId`.
  std::vector<int32_t> BlinkSequence(int32_t rewardId);

  int32_t activityId = 0;
  std::shared_ptr<Model::DiamondPrincessActivity> _activity;
  engine::RoutineHandle _selectCorotine, _updateTimeCorotine;
  std::map<int32_t, engine::Ref<engine::SceneObject>> mapsPool;
  int32_t curFreshTime = 0;
  // The refresh time whose countdown end has asked for the state.
  std::optional<int32_t> askedForFreshTime;
  MessengerListener listener;
  bool isOnGetEffect = false;
  bool isStart = true;
  // The draw of a decoy's place: 0 <= result < bound.
  std::function<int32_t(int32_t)> nextIndex;

  engine::Ref<engine::SceneObject> time_text, close_btn, notice_content, notice_item, NoNotice, baozi_text, Baozi_img,
      diamond_text, get_btn, refresh_btn, refreshTime, rule_btn, maps, maps_item, box_content, box_item, box_slide;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SelectAward(int32_t rewardId, std::vector<std::pair<int32_t, int64_t>> items);
  engine::Routine UpdateTime(int64_t remaining);
  float PointScale() const;
  int32_t ItemOfReward(int32_t rewardId) const;
  void OpenGetWay(int32_t itemId);
  void ShakeBox(engine::SceneObject* box, float strength);
  engine::SceneObject* AddNoticeRow(const std::string& text);

  engine::Random random_;
};

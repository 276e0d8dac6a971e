#pragma once
// WinGashaponRewardShow ("gashapon_ui"/"GashponRewardShow", cover behind):
// what a gacha draw gave. Opened by the gacha window with the answer's
// results; each entry stands for `num` results (at most kMaxItems in all,
// the rest logged and left out: a guard, as a count near 2^31 would fill
// memory). Unless the player skips animations: balls
// (0.5 s in) open with effects graded by the pet's stage and the top
// quality's sound, a closing flash (2.5 s) fades (0.8 s), and 0.1 s later
// each result is revealed in the new-pet window, one at a time: a confirm,
// or a close of that window by any other road, goes on to the next; its
// skip goes to the summary. The summary lists every result and offers
// "Sure", "Again" (the same draw once more, or "Again_No" after a mystery
// draw the pool has no draws left for) and, after an ordinary draw, the
// mystery power bar and the pool-choice button.
//
// The sequence's routines run on the window and end with it; the skip ends
// whatever part runs, and the summary is filled once.
//
// Named calls for the template's animation events and the cutscenes'
// signals (Receive, on the window's object): "DelayOpen" starts the closing
// flash 0.3 s later; "CreateDramaPet" (a Pb::Gashap_Result) puts that pet
// into the running cutscene's "chouchong_new(Clone)/timeline/FX", in its
// own material rising over 3.5 s, and the reveal goes on with the new-pet
// window when that cutscene ends (DramaClose, on the cutscene-end event).
// The wait for the cutscene's node looks every 0.1 s, with no limit.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "protocol/activity/gashapon.pb.h"
#include "ui/windows/MainWin.h"

class WinGashapon;

class WinGashaponRewardShow : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kDelayOpen{"DelayOpen"};
  static constexpr engine::MessageKey<Pb::Gashap_Result> kCreateDramaPet{"CreateDramaPet"};
  static constexpr engine::MessageKey<int32_t> kDramaClose{"DramaClose"};
  static constexpr const char* kClassName = "WinGashaponRewardShow";
  static constexpr EventKey<> kDestroyEvent{"WinGashaponRewardShowDestroy"};
  static constexpr size_t kMaxItems = 100;
  static constexpr float kBallDelay = 0.5f;
  static constexpr float kFlashSeconds = 2.5f;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kRevealDelay = 0.1f;
  static constexpr float kDelayOpenSeconds = 0.3f;
  static constexpr float kDramaRiseSeconds = 3.5f;
  static constexpr const char* kDramaNode = "chouchong_new(Clone)";

  std::vector<Pb::Gashap_Result> Rewards;
  std::vector<Pb::Gashap_Result> Items;
  bool IsSkipAnimation = false;
  int32_t SingleIndex = 0;
  bool IfCanNext = true;
  engine::Ref<WinGashapon> gashapon;
  std::vector<engine::Ref<engine::SceneObject>> Balls;
  // The summary was filled (once).
  bool summaryFilled = false;

  static void Register();
  // The sound of a ball burst for pet quality q; empty outside 1..5.
  static std::string GetSoundEffectPath(int32_t q);

  void OnInit(std::any param) override;
  void GetItems();
  void OnSkip();
  void OnSure();
  void OnAgain();
  void OnOpenGashapons();
  void TipNoFull();
  void OnSkipAnimation();
  void ShowPetCallBack();
  void SkipShowPetCallback();
  void DelayOpen();
  void CreateDramaPet(const Pb::Gashap_Result& result);
  void DramaClose(int32_t dramaId);
  // The pet model the last CreateDramaPet placed, once it stands.
  engine::Ref<engine::SceneObject> dramaPet;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializePanel();
  void GetCurType();
  void OpenThisBall(const Pb::Gashap_Result& result, engine::SceneObject* ball, int32_t& quality);
  void ShowNextPet();
  void UpdateSummary();
  void LoadEffect(const std::string& name, engine::SceneObject* parent, int placement, int32_t stage);
  engine::Routine WaiteForOperate();
  engine::Routine WaiteForAllEffect();
  engine::Routine WaiteForShowNextPet();
  engine::Routine DelayOpenLater();
  engine::Routine DramaPetRoutine(Pb::Gashap_Result result);

  engine::Ref<engine::SceneObject> ballRoot_, petMask_, singleBall_, summary_, list_, cell_, sure_, again_, againNo_,
      skip_, checkmark_, openPools_, power_, flash_;
  engine::RoutineHandle sequence_;
  MessengerListener listener_;
  bool listeningDrama_ = false;
  // The reveal's current new-pet window decided (confirm or skip).
  bool decided_ = false;
};

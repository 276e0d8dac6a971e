#pragma once
// WinCapturePet: the capture window of a capture course (battle_ui/capture),
// opened by the capture scene's staging with the course's end in server
// seconds. It shows the shown participant's capture: the pet's quality and
// level or baby mark, the throws and time left, and either the owner view
// (three balls with their counts and rates, the throw pad, give-up and
// automatic capture) or the watcher view (the teammates still in, a switch
// at most every 5 s). Every throw of every member adds a record line.
//
// Aim and throw: a press on the pad starts the aim point, which runs toward
// the side of the accumulated drag at 3 x |offset| units a second while the
// target moves by the pet's stage; the release grades the throw (CaptureRules
// with one roll of the shared generator) and sends it (30041) with the ball kind.
// The presentation then plays on the mirror and the capture pet: the ball
// thrown on a curve, the pet drawn in, the fall and two shakes while the
// camera cuts closer; the result (1020303) is shown after the last shake.
//
// Automatic capture (the hang-up setting's online switch): a 3-second
// count-down that can be cancelled, then the first held ball of the setting's
// lists is thrown, or one ball is bought (50003); the attempt repeats every
// 0.5 s, buying again each time, until a ball is held.
//
// Mends kept here: the time is read within 0..999 (the digit sprites end
// there); the stored
// ball index reads back clamped to 0..2; a grade outside 1..5 shows no tip;
// a presentation whose ball models or mirror are missing, or go while it
// plays (a watcher's switch), ends at once, and a watchdog ends any
// presentation after kPresentationLimit; a window
// destroyed while the course is still staged runs the capture's end.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/tween/Tween.h"
#include "net/EventKey.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/common/player_records.pb.h"
#include "protocol/pet/capture.pb.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct PetData;
}
namespace engine {
class PointerEventData;
}
class NDCPetCapture;
class NDCHangUp;

class WinCapturePet : public MainWin {
 public:
  static constexpr float kGiveUpSeconds = 30;
  static constexpr float kSwitchSeconds = 5;
  static constexpr float kPresentationLimit = 8;
  static constexpr const char* kBallPref = "CaptureBall_{0}";
  static constexpr EventKey<> kFinishCloseEvent{"WinCaptureFinishClose"};
  static constexpr EventKey<> kSuccessEvent{"PetCaptrueSuccess"};

  WinCapturePet() = default;
  WinCapturePet(const WinCapturePet& other) : MainWin(other) {}

  // A whole number min <= n < max from the tools' shared generator (which
  // tests seed); the grade roll and the target's legs use it.
  static int RandomRange(int min, int max);
  static float RandomFloat(float min, float max);

  static void Register();
  // The open capture window, or none.
  static WinCapturePet* Find();

  // --- Fields (the course's state as the window keeps it) ---
  engine::Ref<engine::SceneObject> captureCount, myTran;
  engine::Ref<NDCPetCapture> ndcCapture;
  engine::Ref<NDCHangUp> ndcHangUp;
  std::array<engine::Ref<engine::SceneObject>, 3> timeObjs;
  std::vector<engine::Ref<engine::SceneObject>> ballObjs;
  std::array<engine::Ref<engine::SceneObject>, 5> hitTipObjs;
  std::array<int32_t, 3> ballPropId{};
  std::array<int32_t, 3> ballCapRate{};
  engine::Ref<engine::SceneObject> mirvaleBallMove, mirvaleBallShow, catchFailObj;
  engine::Ref<engine::SceneObject> shotObj, captureTip, autoPassTip, petBabyObj, petYeshengObj;
  int64_t endTime = 0;
  int32_t nowChooseBallType = 0;
  bool isMirvaleMoving = false;
  int32_t petPropId = 0, petQuality = 0, petLevel = 0;
  bool isBady = false;
  bool willQuitCapture = false;
  engine::Vector2 lastDragPos, currOffset, lastOffset;
  engine::Tween tweenx, tweeny, baziTweener;
  engine::Ref<engine::SceneObject> pointRect, bazi_tran;
  engine::RoutineHandle pointMoveCoroutine, cameraMoveCoroutine, ControlbaziMoveCoroutine;
  std::map<int32_t, float> StarCaptureBenchmark{{0, 0.f}, {1, 0.f}, {2, 0.f}};
  std::map<int32_t, float> CaptureUseBallBenchmark{{0, 0.f}, {1, 0.f}, {2, 0.f}};
  std::map<int32_t, int32_t> CaptureUseBallFail{{0, 0}, {1, 0}, {2, 0}};
  engine::Ref<engine::SceneObject> autoCatchBtn, autoCatchTip, Cancel_autoCatch;
  bool isGiveUp = false, isAutoCapture = false, closeAutoPass = false;
  std::shared_ptr<Config::PetData> petData;
  std::vector<int64_t> teamPlayers;
  // Throw number (the owner's count + 1) -> ball kind sent, until its result.
  std::map<int32_t, int32_t> capBallRecord;
  int32_t CaptureSurplusCount = 0;
  float lastSwitchTime = 0;
  engine::RoutineHandle Times_Coroutine;
  bool captureTip_bool = false;
  engine::Vector3 oldPetPos;
  engine::Vector3 oldPetScale = engine::Vector3::one();
  // Set once the capture's end ran (or runs) for this window.
  bool captureEnded = false;

  void OnInit(std::any param) override;

  // --- Views ---
  void ShowOwnerCaptureUI();
  void ShowOtherCaptureUI();
  void SwitchCaptureBall(int index);
  void UpdateMirvaleBallCount();
  std::string GetContentByQuality() const;
  static std::string GetPetQualityAndName(int quality);
  void ShowOrHideCaptureUI(bool isShow);
  void showTime(int64_t seconds);
  void GiveUpCapture();
  void ClickQuit();
  void SwitchWatchTeamPlayer(int64_t id);
  void AddCapRecondText(const Pb::Battle_PetCapture_Capture_Notify& pbmsg);
  void AddText(const std::string& text);

  // --- Aim and throw ---
  void ClickCapturePetDown();
  void ClickCapturePetUp();
  void CaptureBeginDrag(engine::Vector2 position);
  void CaptureDrag(engine::Vector2 position);
  void CapturePet();
  int CheckHitPos();

  // --- Presentation and result ---
  void ShowMirvaleMove(int ballType);
  void ClearCapUI();

  // --- A reconnect's calls by name (NDCPetCapture) ---
  // Fills *out with the first pending throw, none without one.
  void FirstPendingThrow(std::optional<std::pair<int32_t, int32_t>>* out) const;
  void ClearPendingThrows() { capBallRecord.clear(); }

  // --- Automatic capture ---
  void ClickAutoSet();
  void OnClickCancalCapture();
  void StopTimesCoroutine();
  void StartTimes();

  // --- Handlers called by name ---
  void CaptureResponse(const Pb::Battle_PetCapture_Capture_Notify& notice);
  void CaptureFinish();
  void CapturePlayerLeave(const Pb::Battle_PetCapture_Leave_Notify& notice);
  void ShowOtnerPlayerCap();
  void CaptureRateChange();
  void CaptureOperationFail();
  void RecBagItemChangeNotify();
  void RevHangupSet(const Pb::Setting& setting);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Child(const std::string& path) const;
  const Pb::UserPetCaptureState* StateOf(int64_t userId) const;
  bool IsOwnerShown() const;
  int64_t MyId() const;
  int32_t HeldCount(int32_t itemId) const;
  void ApplyState(const Pb::UserPetCaptureState& state);
  void ShowPetMarks();
  void ShowResultTip(const std::string& textId);
  void OpenQuickBuy(int32_t itemId);
  void ShowHitTip(int grade, float seconds);

  engine::Routine CountDown();
  engine::Routine TextScaleAnimation();
  engine::Routine CaptureTipAni(int time);
  engine::Routine ControlShotPointMove();
  engine::Routine ControlbaziMove();
  engine::Routine ShowTipAni(engine::Ref<engine::SceneObject> obj, float time);
  engine::Routine ShowCampTipAni(float rate);
  engine::Routine LoadAndPresent(int ballType, uint64_t run);
  engine::Routine CapturePetAni(uint64_t run);
  engine::Routine ConquerPetAni(uint64_t run);
  engine::Routine Watchdog(uint64_t run);
  engine::Routine WaitForAnimationEnd(Pb::Battle_PetCapture_Capture_Notify notice);
  engine::Routine ShowFailureTip();
  engine::Routine WaitAnimationAndOptionFail();
  engine::Routine Times();
  engine::Routine AutoCapturePet();
  void EndPresentation();
  // Whether the routine of presentation `run` is to stop: a newer one took
  // its place, or `standing` (its mirror and balls) is false, when it ends.
  bool PresentationGone(uint64_t run, bool standing);

  uint64_t presentationRun_ = 0;
  bool petDrawnIn_ = false;
};

// The capture window's aim, grading and throw, and the presentation of the
// throw and its result on the mirror and the capture pet.
#include <cmath>

#include "engine/core/Routine.h"
#include "protocol/pet/NDCPetCapture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Camp.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/capture/CaptureRules.h"
#include "pets/capture/CaptureUi.h"
#include "pets/capture/CaptureStage.h"
#include "pets/capture/WinCapturePet.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

using CaptureUi::Lang;
int32_t CaptureNum() {
  const auto* constants = Config::CaptureConstant::configs.get();
  return constants ? constants->capture_num : 0;
}
// An animator on the object itself wins over one further down. Null for a null object or when
// neither has one, which SetInt takes as nothing to do.
engine::Animator* AnimatorOf(SceneObject* object) {
  if (!object) return nullptr;
  auto* animator = object->GetComponent<engine::Animator>();
  return animator ? animator : object->GetComponentInChildren<engine::Animator>(true);
}
void SetInt(SceneObject* object, const char* name, int value) {
  if (auto* animator = AnimatorOf(object)) animator->SetInteger(name, value);
}
void ShowEffect(SceneObject* holder, const char* name, bool show) {
  if (SceneObject* effect = holder ? holder->FindDescendant(name) : nullptr) effect->SetActive(show);
}
// Every descendant whose name begins with "FX_".
void ShowEffects(SceneObject* root, bool show) {
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) {
    SceneObject* child = root->GetChild(i);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (child->name().rfind("FX_", 0) == 0) child->SetActive(show);
    ShowEffects(child, show);
  }
}
Vector3 Forward(SceneObject* object) { return (object->rotation() * Vector3::forward()).normalized(); }
// Keeps x and z and replaces the height with that of the ground there.
Vector3 OnGround(Vector3 point) { return {point.x, CaptureStage::Ground(point), point.z}; }
bool AutoCapOnline() {
  const auto& me = Model::User::Me;
  return me && me->m_HangupData && me->m_HangupData->HangupSettingData.IsAutoCapOnline;
}

// Limits of the aiming point, x then y: a square of 320 by 320 whose centre lies at (0, 60), not
// at the point's starting place.
constexpr float kPointMin[2] = {-160, -100};
constexpr float kPointMax[2] = {160, 220};
// Indexed by the grade itself, so grade 4 shows its tip for 2.5 seconds.
constexpr float kTipSeconds[6] = {0, 0, 1.8f, 1.8f, 2.5f, 3};

}  // namespace

// --- Aim and throw ---

void WinCapturePet::ClickCapturePetDown() {
  closeAutoPass = true;
  const int32_t itemId = ballPropId[static_cast<size_t>(nowChooseBallType)];
  // Without a ball the press opens the purchase and no aim starts. The release that follows then
  // stops at the same check in CapturePet.
  if (HeldCount(itemId) <= 0) {
    OpenQuickBuy(itemId);
    return;
  }
  // A second press during an aim must not start a second routine moving the same point.
  if (pointMoveCoroutine.IsRunning()) return;
  templateparts::Show(bazi_tran.get(), true);
  templateparts::Show(pointRect.get(), true);
  if (pointRect) pointRect->SetLocalPosition({});
  ShowOrHideCaptureUI(false);
  pointMoveCoroutine = StartRoutine(ControlShotPointMove());
  // The aim's first step has started the camera's glide; it is stopped
  // here, so the camera keeps the pose it recorded (the one the result
  // returns to) and only turns to the own capture pet.
  if (cameraMoveCoroutine.IsRunning()) cameraMoveCoroutine.Stop();
  cameraMoveCoroutine = {};
}

// The release is the throw. CapturePet makes its own checks, so a release without a valid press
// before it needs no handling here.
void WinCapturePet::ClickCapturePetUp() { CapturePet(); }

void WinCapturePet::CaptureBeginDrag(engine::Vector2 position) {
  closeAutoPass = true;
  lastDragPos = position;
}

void WinCapturePet::CaptureDrag(engine::Vector2 position) {
  // Adds up the steps of the drag: from (100, 100) to (110, 95) and on to (115, 95) adds (15, -5)
  // in all. CaptureBeginDrag sets lastDragPos so that the first step does not jump.
  currOffset = currOffset + (position - lastDragPos);
  lastDragPos = position;
}

// Steers the point like a joystick: the sign of the drag offset gives the direction on each axis
// and its size the speed, while the point glides towards the limit on that side. It runs until
// CapturePet stops it or the point is gone.
engine::Routine WinCapturePet::ControlShotPointMove() {
  cameraMoveCoroutine = CaptureCamera::ChangeViewToCapturePet(CaptureStage::GetCapturePet(MyId()));
  co_await engine::WaitForSeconds(0.5f);
  // The target's mover from an earlier aim is stopped first, or two of them would pull the same
  // target about.
  ControlbaziMoveCoroutine.Stop();
  ControlbaziMoveCoroutine = StartRoutine(ControlbaziMove());
  cameraMoveCoroutine = {};
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    SceneObject* point = pointRect.get();
    if (!point) co_return;
    for (int axis = 0; axis < 2; ++axis) {
      const float offset = axis == 0 ? currOffset.x : currOffset.y;
      const float last = axis == 0 ? lastOffset.x : lastOffset.y;
      // A tween is replaced only when its offset changes. With an unchanged offset the running one
      // carries on to the limit.
      if (offset == last) continue;
      const float current = axis == 0 ? point->localPosition().x : point->localPosition().y;
      const float end = offset < 0 ? kPointMin[axis] : offset > 0 ? kPointMax[axis] : current;
      // The speed is three times the offset per second. From x = 0 with offset 20 the way to 160
      // takes 160 / 60, about 2.7 seconds. Zero offset, or a point already at the limit, gives 0:
      // the old tween is killed and the point rests.
      const float duration = offset == 0 ? 0 : std::fabs((end - current) / (offset * 3));
      engine::Tween& running = axis == 0 ? tweenx : tweeny;
      running.Kill();
      if (duration != 0)
        running = axis == 0 ? engine::Tween(engine::DOLocalMoveX(point, end, duration))
                            : engine::Tween(engine::DOLocalMoveY(point, end, duration));
      (axis == 0 ? lastOffset.x : lastOffset.y) = offset;
    }
  }
}

// Moves the target according to the pet's stage: stage 1 stands still, stage 2 swings sideways,
// and any other wanders between the edges. A pet without a table row counts as stage 0 and so
// wanders.
engine::Routine WinCapturePet::ControlbaziMove() {
  SceneObject* target = bazi_tran.get();
  if (!target) co_return;
  const auto pet = Config::PetData::GetPetData(petPropId);
  const int stage = pet ? pet->pet_stage : 0;
  engine::Ref<SceneObject> held(target);
  // Each leg kills the one before it, so a single tween moves the target. The Ref is tested
  // because the target may go during a wait.
  auto leg = [this, held](Vector3 to, float seconds) {
    baziTweener.Kill();
    if (held) baziTweener = engine::DOLocalMove(held.get(), to, seconds);
  };
  if (stage == 1) {
    co_await engine::NextFrame{};
    co_return;
  }
  if (stage == 2) {
    const float y = target->localPosition().y;
    // A short leg to the right end comes first; the endless swing between 100 and -100 then takes
    // 3 seconds each way, at the height the target had.
    leg({100, y, 0}, 0.75f);
    co_await engine::WaitForSeconds(0.75f);
    for (;;) {
      leg({-100, y, 0}, 3);
      co_await engine::WaitForSeconds(3);
      leg({100, y, 0}, 3);
      co_await engine::WaitForSeconds(3);
    }
  }
  const int edge = RandomRange(1, 5);
  const float free = RandomFloat(-100, 100);
  const Vector3 at = target->localPosition();
  // Edge 1 is the top, 2 the bottom, 3 the left, and anything else the right. The other coordinate
  // is then replaced by the random one, so the target heads for a random place on that edge.
  Vector3 first = edge == 1 ? Vector3{at.x, 105, 0}
                  : edge == 2 ? Vector3{at.x, -105, 0}
                  : edge == 3 ? Vector3{-105, at.y, 0}
                              : Vector3{105, at.y, 0};
  if (edge <= 2)
    first.x = free;
  else
    first.y = free;
  leg(first, RandomFloat(2, 4));
  // The wait is 2 seconds however long the leg takes. The loop may therefore begin while the first
  // leg still runs, and leaves it alone until an edge is reached.
  co_await engine::WaitForSeconds(2);
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    if (!held) co_return;
    const Vector3 p = held->localPosition();
    // Legs to an edge aim at 105 while the turn comes at 100, so a new leg starts before the old
    // one ends. At x = 102 the next leg goes to the top or bottom edge at a random x.
    if (p.x >= 100 || p.x <= -100) leg({RandomFloat(-100, 100), RandomRange(1, 5) < 3 ? -105.f : 105.f, 0},
                                       RandomFloat(2, 4));
    // In a corner both tests hold, and this second leg replaces the one just started.
    const Vector3 q = held->localPosition();
    if (q.y >= 100 || q.y <= -100) leg({RandomRange(1, 5) < 3 ? 105.f : -105.f, RandomFloat(-100, 100), 0},
                                       RandomFloat(2, 4));
  }
}

void WinCapturePet::CapturePet() {
  // isMirvaleMoving stays set while a throw is being presented, so a second throw cannot start
  // over it.
  if (isMirvaleMoving || !IsOwnerShown()) return;
  if (HeldCount(ballPropId[static_cast<size_t>(nowChooseBallType)]) <= 0) return;
  // Ends a running aim: the routine stops, the aiming parts are hidden and the camera turns back
  // to the mirror and the pet. An aim that never started has nothing to undo.
  if (pointMoveCoroutine.IsRunning()) {
    pointMoveCoroutine.Stop();
    templateparts::Show(pointRect.get(), false);
    templateparts::Show(bazi_tran.get(), false);
    templateparts::Show(shotObj.get(), false);
    pointMoveCoroutine = {};
    SceneObject* pet = CaptureStage::GetCapturePet(MyId());
    CaptureCamera::ChangeViewToCapture(CaptureStage::Mirror(), pet ? pet->position() : Vector3{}, 3);
  }
  // Hiding the point and the target does not move them, so the grade still measures where they
  // stood at the release.
  const int grade = CheckHitPos();
  // The window counts balls from 0 and the server from 1, so ball 2 here is sent as 3.
  // CaptureResponse takes the 1 off again.
  const int32_t ball = nowChooseBallType + 1;
  if (ndcCapture) ndcCapture->SendCapturePet(ball, grade, false);
  if (ndcCapture && Model::User::Me && Model::User::Me->m_CampData && Model::User::Me->m_CampData->Campid > 0)
    StartRoutine(ShowCampTipAni(ndcCapture->GetCampAddRate()));
  const Pb::UserPetCaptureState* mine = StateOf(MyId());
  // Filed under the number of the attempt now being made: with 3 attempts counted so far the key
  // is 4, and with no state yet it is 1. The record is emptied when the own result arrives.
  capBallRecord[(mine ? mine->count() : 0) + 1] = ball;
  // The presentation starts without waiting for the server's answer; the result routine waits for
  // it instead.
  ShowMirvaleMove(nowChooseBallType);
}

// Grades the throw from the distance between point and target together with a random roll,
// measured against the thresholds of the constants table. A point at (30, 40) with the target at
// (0, 0) gives a distance of 50.
int WinCapturePet::CheckHitPos() {
  const Vector3 point = pointRect ? pointRect->localPosition() : Vector3{};
  const Vector3 target = bazi_tran ? bazi_tran->localPosition() : Vector3{};
  const float d = (point - target).magnitude();
  const int roll = RandomRange(0, CaptureRules::kRollRange);
  const auto* constants = Config::CaptureConstant::configs.get();
  std::vector<std::vector<int32_t>> rows;
  if (constants)
    for (const auto& row : constants->capture_score) rows.emplace_back(row.begin(), row.end());
  const int grade = CaptureRules::Grade(d, roll, CaptureRules::Thresholds(rows));
  if (CaptureRules::HasTip(grade, false)) ShowHitTip(grade, kTipSeconds[grade]);
  return grade;
}

void WinCapturePet::ShowHitTip(int grade, float seconds) {
  // Guard: a grade outside the five tips would be read out of range.
  if (grade < 1 || grade > 5) return;
  // The tips are stored from index 0, so grade 1 uses the first.
  StartRoutine(ShowTipAni(hitTipObjs[static_cast<size_t>(grade - 1)], seconds));
}

// Holds the tip through a Ref, since it may be gone by the time the wait ends.
engine::Routine WinCapturePet::ShowTipAni(engine::Ref<SceneObject> obj, float time) {
  if (!obj) co_return;
  obj->SetActive(true);
  engine::DOLocalMoveY(obj.get(), 270, time);
  co_await engine::WaitForSeconds(time);
  if (!obj) co_return;
  obj->SetActive(false);
  // Puts the tip back at its low place, or the next rise to 270 would start at the top and show no
  // movement.
  obj->SetLocalPosition({0, 207, 0});
}

engine::Routine WinCapturePet::ShowCampTipAni(float rate) {
  // A camp that adds no rate gets no tip.
  if (rate <= 0 || !Model::User::Me || !Model::User::Me->m_CampData) co_return;
  const int32_t campId = Model::User::Me->m_CampData->Campid;
  engine::Ref<SceneObject> tip(Child("offset/campAddTips/camp_" + std::to_string(campId)));
  if (!tip) co_return;
  static const char* const kCampTexts[] = {"-400451", "-400452", "-400453"};
  // Only camps 1 to 3 have a text here, taken from index campId - 1. A tip of another camp keeps
  // the label it has.
  if (campId >= 1 && campId <= 3) templateparts::SetLabel(tip.get(), Localization::StrFormat(Lang(kCampTexts[campId - 1]), rate));
  tip->SetActive(true);
  engine::DOLocalMoveY(tip.get(), 305, 1.8f);
  // The rise takes 1.8 seconds, so the tip rests at the top for the last 0.2.
  co_await engine::WaitForSeconds(2);
  if (!tip) co_return;
  tip->SetActive(false);
  tip->SetLocalPosition({0, 242, 0});
}

// --- Presentation ---

void WinCapturePet::ShowMirvaleMove(int ballType) {
  // Set before any routine starts: CapturePet refuses throws while it is true, and
  // WaitForAnimationEnd holds the result back until it is false.
  isMirvaleMoving = true;
  // A finished throw leaves its two ball models behind, at most hidden, so they are destroyed here
  // before new ones are loaded.
  if (mirvaleBallMove) engine::Destroy(mirvaleBallMove.get());
  if (mirvaleBallShow) engine::Destroy(mirvaleBallShow.get());
  // Each presentation has its own number. Raising it makes the routines of an earlier one quit at
  // their next check.
  const uint64_t run = ++presentationRun_;
  // Started before the loading, so the time limit covers a load that never finishes as well.
  StartRoutine(Watchdog(run));
  StartRoutine(LoadAndPresent(ballType, run));
}

void WinCapturePet::EndPresentation() {
  // Both steps are needed: the new number stops the routines still running for this throw, and the
  // cleared flag lets the waiting result go on.
  ++presentationRun_;
  isMirvaleMoving = false;
}

bool WinCapturePet::PresentationGone(uint64_t run, bool standing) {
  // A newer run, or an end already made, has taken over. The flag is left alone, because it may
  // now belong to that newer run.
  if (run != presentationRun_) return true;
  if (standing) return false;
  // Its mirror or balls went (the watcher switched teammate): the
  // presentation ends now, so the result waits for nothing.
  EndPresentation();
  return true;
}

engine::Routine WinCapturePet::Watchdog(uint64_t run) {
  co_await engine::WaitForSeconds(kPresentationLimit);
  // The number keeps a watchdog left over from an earlier throw from ending a later one; the flag
  // tells that the presentation has already finished.
  if (run != presentationRun_ || !isMirvaleMoving) co_return;
  Qz::Logger::LogWarning("WinCapturePet: the throw presentation did not end; ended");
  EndPresentation();
}

engine::Routine WinCapturePet::LoadAndPresent(int ballType, uint64_t run) {
  // Ball type 0 or below uses the plain names, the others a numbered pair: type 2 loads "diuqiu_2"
  // and "captureqiu_2".
  const std::string move = ballType <= 0 ? "diuqiu" : Qz::Format("diuqiu_{0}", ballType);
  const std::string show = ballType <= 0 ? "captureqiu" : Qz::Format("captureqiu_{0}", ballType);
  BundleLoader::AssetDictionary loaded;
  // Writes into a local of this routine, which stays alive because the load is awaited below.
  auto landed = [&loaded](const BundleLoader::AssetDictionary& assets) { loaded = assets; };
  engine::Routine load = BundleLoader::LoadAssetsAsync("battle", {move, show}, landed);
  co_await std::move(load);
  // Another throw may have begun during the load. Without this check its models would be replaced
  // by those of the old run.
  if (run != presentationRun_) co_return;
  std::shared_ptr<engine::Asset> a, b;
  // A name that was not loaded leaves its pointer null, and so does the cast of an asset of
  // another kind; the test below catches both.
  loaded.TryGetValue(move, a);
  loaded.TryGetValue(show, b);
  auto moveTemplate = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
  auto showTemplate = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(b);
  SceneObject* mirror = CaptureStage::Mirror();
  if (!moveTemplate || !showTemplate || !mirror) {
    // Nothing to show it with: the throw still counts, the presentation ends.
    Qz::Logger::LogWarning("WinCapturePet: no ball models or mirror for the throw presentation");
    EndPresentation();
    co_return;
  }
  SceneObject* hand = mirror->FindDescendant("root_Hand_R");
  // A mirror without that hand bone carries the ball itself.
  SceneObject* thrown = engine::Instantiate(moveTemplate, hand ? hand : mirror);
  thrown->SetLocalPosition({});
  thrown->SetLocalRotation({});
  thrown->SetActive(false);
  // Both models are kept in members so that the later steps find them and the next throw can
  // destroy them.
  mirvaleBallMove = engine::Ref<SceneObject>(thrown);
  SceneObject* shown = engine::Instantiate(showTemplate, mirror);
  shown->SetLocalPosition({});
  shown->SetLocalRotation({});
  shown->SetActive(false);
  mirvaleBallShow = engine::Ref<SceneObject>(shown);
  co_await CapturePetAni(run);
}

// First part of the throw: the ball stays in the hand until it is let go, flies along a curve to
// the ground ahead, springs up once, and ConquerPetAni takes over.
engine::Routine WinCapturePet::CapturePetAni(uint64_t run) {
  engine::Ref<SceneObject> mirrorRef(CaptureStage::Mirror());
  SceneObject* mirror = mirrorRef.get();
  SceneObject* ball = mirvaleBallMove.get();
  if (!mirror || !ball) {
    EndPresentation();
    co_return;
  }
  SetInt(mirror, "actionType", 59);
  if (auto* animator = AnimatorOf(mirror)) animator->SetBool("interrupt", false);
  if (SceneObject* hand = mirror->FindDescendant("root_Hand_R")) ball->SetParent(hand, false);
  ball->SetLocalPosition({});
  ShowEffect(ball, "FX_qiu_fx", false);
  ball->SetActive(true);
  float elapsed = 0;
  for (;;) {
    co_await engine::NextFrame{};
    // The bare mirror and ball pointers below are valid only as long as both Refs hold, so this
    // must follow each wait before they are used.
    if (PresentationGone(run, mirrorRef && mirvaleBallMove)) co_return;
    SetInt(mirror, "actionType", 0);
    elapsed += engine::Time::deltaTime();
    // The ball leaves the hand when it is more than 1.8 above the mirror's origin. The time limit
    // of 0.8 seconds frees it if the animation never lifts it so high.
    if (ball->position().y - mirror->position().y > 1.8f || elapsed > 0.8f) break;
  }
  WindowHooks::PlayUISound("event:/UI/捕获宠物/1.丢球的音效");
  // The flight: a quadratic curve from the hand to 8 ahead on the ground.
  const Vector3 fwd = Forward(mirror);
  // The curve's control point lies 4 ahead and 4 up. It pulls the path into an arc, and the ball
  // does not pass through it.
  const Vector3 control = mirror->position() + fwd * 4 + Vector3{0, 4, 0};
  const Vector3 end = OnGround(mirror->position() + fwd * 8);
  constexpr float kFlight = 0.6f;
  // Taken off the hand before the start is read, so the arm's further motion does not carry the
  // ball along during the flight.
  ball->SetParent(mirror, true);
  const Vector3 start = ball->position();
  ShowEffect(ball, "FX_qiu_fx", true);
  float t = 0;
  while (t < kFlight) {
    co_await engine::NextFrame{};
    if (PresentationGone(run, bool(mirvaleBallMove))) co_return;
    // Capped at the full flight time, so the last step has u = 1 and the ball lands exactly on the
    // end point.
    t = std::min(t + engine::Time::deltaTime(), kFlight);
    const float u = t / kFlight;
    // Halfway, at u = 0.5, the weights are 0.25, 0.5 and 0.25. With heights 1.8, 4 and 0 for
    // start, control and end, the ball is then at 2.45.
    ball->SetPosition(start * ((1 - u) * (1 - u)) + control * (2 * u * (1 - u)) + end * (u * u));
  }
  engine::DOMove(ball, end + fwd * 1.5f + Vector3{0, 1.5f, 0}, 0.2f);
  co_await engine::WaitForSeconds(0.4f);
  // The run number is enough here, as ConquerPetAni looks up the mirror and the balls again for
  // itself.
  if (run != presentationRun_) co_return;
  co_await ConquerPetAni(run);
}

// Second part of the throw: the shown ball takes the thrown one's place, draws the pet in, drops
// to the ground and shakes twice. A missing pet does not stop it; only the steps that move the pet
// are left out.
engine::Routine WinCapturePet::ConquerPetAni(uint64_t run) {
  SceneObject* mirror = CaptureStage::Mirror();
  SceneObject* shown = mirvaleBallShow.get();
  if (!mirror || !shown || !mirvaleBallMove) {
    EndPresentation();
    co_return;
  }
  engine::Ref<SceneObject> mirrorRef(mirror), shownRef(shown);
  NDCPetCapture* capture = ndcCapture.get();
  engine::Ref<SceneObject> pet(CaptureStage::GetCapturePet(capture ? capture->showCaptureUserId : 0));
  // Covers the mirror and the shown ball but not the pet, which is tested separately wherever it
  // is used.
  auto gone = [&] { return PresentationGone(run, mirrorRef && shownRef); };
  mirvaleBallMove->SetActive(false);
  // The second model appears exactly where the first one stopped, so the exchange is not seen as a
  // jump.
  shown->SetPosition(mirvaleBallMove->position());
  shown->SetActive(true);
  SetInt(shown, "action", 1);
  ShowEffect(shown, "FX_qiu_dk01", true);
  co_await engine::WaitForSeconds(0.3f);
  if (gone()) co_return;
  ShowEffect(shown, "FX_qiu_dk01", false);
  ShowEffect(shown, "FX_qiu_xx", true);
  if (pet) {
    // Place and scale are noted before the tweens change them. petDrawnIn_ marks them as valid for
    // WaitForAnimationEnd and ClearCapUI, which put the pet back.
    oldPetPos = pet->position();
    ShowEffects(pet.get(), false);
    if (SceneObject* model = pet->Find("pet")) {
      oldPetScale = model->localScale();
      engine::DOScale(model, Vector3{}, 0.8f);
    }
    ShowEffect(pet.get(), "FX_qiu_fx3", true);
    petDrawnIn_ = true;
  }
  co_await engine::WaitForSeconds(0.2f);
  if (gone()) co_return;
  // The pull into the ball starts 0.2 seconds into the shrinking, so the pet is still growing
  // smaller as it moves.
  if (pet) engine::DOMove(pet.get(), shown->position(), 0.3f);
  co_await engine::WaitForSeconds(0.2f);
  if (gone()) co_return;
  SetInt(shown, "action", 2);
  shown->SetLocalEulerAngles({0, 180, 0});
  ShowEffect(shown, "FX_qiu_xx", false);
  if (pet) ShowEffect(pet.get(), "FX_qiu_fx3", false);
  const Vector3 fwd = Forward(mirror);
  // Camera places are measured from the ground below the ball, so they stay steady while the ball
  // itself drops and bounces.
  const Vector3 b = OnGround(shown->position());
  const Vector3 look = b + Vector3{0, 0.5f, 0};
  // The camera stands 5 back against the throw's direction and 1.5 up, looking half a unit above
  // the ground.
  CaptureCamera::ChangeViewToBall(b - fwd * 5 + Vector3{0, 1.5f, 0}, look, 0.3f);
  co_await engine::WaitForSeconds(0.3f);
  if (gone()) co_return;
  // Drop, bounce, drop.
  const struct {
    float height, seconds;
  } hops[] = {{0, 0.2f}, {0.3f, 0.1f}, {0, 0.15f}};
  // Heights are above the ground: down, up by 0.3 and down again, 0.45 seconds in all. Each hop
  // must end before the next starts a tween on the same axis.
  for (const auto& hop : hops) {
    const float ground = CaptureStage::Ground(shown->position());
    engine::DOMoveY(shown, ground + hop.height, hop.seconds);
    co_await engine::WaitForSeconds(hop.seconds);
    if (gone()) co_return;
  }
  const struct {
    int action;
    float back, up;
  } shakes[] = {{3, 4, 1}, {4, 3, 1}};
  // With each shake the camera moves closer, from 4 behind the ball to 3, and each shake gets 0.4
  // seconds.
  for (const auto& shake : shakes) {
    SetInt(shown, "action", shake.action);
    WindowHooks::PlayUISound("event:/UI/捕获宠物/4.球在地上动的音效");
    CaptureCamera::ChangeViewToBall(b - fwd * shake.back + Vector3{0, shake.up, 0}, look, 0.2f);
    co_await engine::WaitForSeconds(0.2f);
    if (gone()) co_return;
    co_await engine::WaitForSeconds(0.2f);
    if (gone()) co_return;
  }
  // A normal end clears only the flag. The watchdog finds it cleared and does nothing, and the
  // waiting result goes on.
  isMirvaleMoving = false;
}

// --- Result ---

void WinCapturePet::CaptureResponse(const Pb::Battle_PetCapture_Capture_Notify& notice) {
  NDCPetCapture* capture = ndcCapture.get();
  const int64_t shown = capture ? capture->showCaptureUserId : 0;
  // A result for someone whose capture is not on screen goes into the record only; nothing is
  // presented.
  if (notice.userid() != shown) {
    AddCapRecondText(notice);
    return;
  }
  // Saturating: a count or ball type at the bounds of its integer would
  // overflow the subtraction.
  CaptureSurplusCount = engine::SubSat(CaptureNum(), notice.capstate().count());
  // The server's ball types start at 1 and the map's keys at 0, so type 3 updates key 2. Types
  // without an entry are skipped.
  for (const auto& [kind, count] : notice.capstate().captypecount())
    if (auto it = CaptureUseBallFail.find(engine::SubSat(kind, 1)); it != CaptureUseBallFail.end()) it->second = count;
  templateparts::SetLabel(captureCount.get(), Localization::StrFormat(Lang("-300084"), CaptureSurplusCount, CaptureNum()));
  // The own throw has been under way since CapturePet, so only its result is still to be shown.
  if (notice.userid() == MyId()) {
    capBallRecord.clear();
    StartRoutine(WaitForAnimationEnd(notice));
    return;
  }
  // The throw of someone else is first presented here. The camera's pose is recorded before the
  // presentation moves it, and the flag must be set before the waiting routine starts, or that
  // would not wait at all.
  CaptureCamera::RecordCameraPos();
  ShowMirvaleMove(notice.captype() - 1);
  StartRoutine(WaitForAnimationEnd(notice));
  // A grade outside 1..5 (the server's word) shows no tip.
  if (CaptureRules::HasTip(notice.actiontype(), true)) ShowHitTip(notice.actiontype(), 1.8f);
}

// Takes the notice by value, because the routine runs on after the caller's message may be gone.
// It shows the outcome once the presentation has ended, then gives the camera and the controls
// back.
engine::Routine WinCapturePet::WaitForAnimationEnd(Pb::Battle_PetCapture_Capture_Notify notice) {
  auto moving = [this] { return isMirvaleMoving; };
  co_await engine::WaitWhile(moving);
  NDCPetCapture* capture = ndcCapture.get();
  // Looked up after the wait, since the capture on screen may have changed meanwhile.
  engine::Ref<SceneObject> pet(CaptureStage::GetCapturePet(capture ? capture->showCaptureUserId : 0));
  SceneObject* ball = mirvaleBallShow.get();
  const bool success = notice.capstate().issuc();
  if (success) {
    WindowHooks::PlayUISound("event:/UI/捕获宠物/3.成功捕获的音效");
    ShowEffect(ball, "FX_qiu_xbk01", true);
    co_await engine::WaitForSeconds(0.5f);
  } else {
    WindowHooks::PlayUISound("event:/UI/捕获宠物/2.宠物从球里挣脱的音效");
    SetInt(ball, "action", 5);
    ShowEffect(ball, "FX_qiu_qbk01", true);
    co_await engine::WaitForSeconds(0.5f);
    // Fetched again after the wait: the ball may have been destroyed in that half second.
    if (SceneObject* still = mirvaleBallShow.get()) {
      ShowEffect(still, "FX_qiu_qbk01", false);
      still->SetActive(false);
    }
    // The pet grows back to its noted place and scale only if a presentation drew it in; otherwise
    // those values are not from this pet's throw.
    if (pet && petDrawnIn_) {
      engine::DOMove(pet.get(), oldPetPos, 0.5f);
      if (SceneObject* model = pet->Find("pet")) engine::DOScale(model, oldPetScale, 0.5f);
      petDrawnIn_ = false;
    }
    // The effect is loaded at the first failure and hidden afterwards, so later failures can show
    // the same copy again.
    if (catchFailObj) {
      catchFailObj->SetActive(true);
    } else if (pet) {
      std::shared_ptr<engine::Asset> effect;
      auto landed = [&effect](std::shared_ptr<engine::Asset> asset) { effect = std::move(asset); };
      engine::Routine load = BundleLoader::LoadAssetAsync("battle", "FX_qiu_phsb01", landed);
      co_await std::move(load);
      auto templ = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(effect);
      // The pet is tested a second time because it may have gone during the load.
      if (templ && pet) {
        SceneObject* copy = engine::Instantiate(templ, pet.get());
        copy->SetLocalPosition({0, 0.4f, 0});
        copy->SetLocalScale({2, 2, 2});
        catchFailObj = engine::Ref<SceneObject>(copy);
      }
    }
    if (notice.userid() == MyId() && CaptureSurplusCount > 0) StartRoutine(ShowFailureTip());
    co_await engine::WaitForSeconds(0.5f);
    // The pet's own effects return only after the half second it needs to grow back.
    if (pet) ShowEffects(pet->Find("pet"), true);
    templateparts::Show(catchFailObj.get(), false);
    co_await engine::WaitForSeconds(0.5f);
  }
  AddCapRecondText(notice);
  CaptureCamera::RecoverViewToCapture();
  ShowOrHideCaptureUI(true);
  if (success) {
    Messenger::Broadcast(kSuccessEvent);
    // Its tip ends in ClickQuit when the count reaches zero, so a success closes the capture.
    ShowResultTip("-400457");
  } else if (notice.capstate().count() >= CaptureNum() || willQuitCapture || isGiveUp) {
    ShowResultTip("-400458");
    // No attempts are left, or the player is leaving: returning here keeps the automatic capture
    // from counting down again.
    co_return;
  }
  // Only an own failed throw with attempts left gets here with all three true, and it starts the
  // next automatic round.
  if (AutoCapOnline() && !success && notice.userid() == MyId()) StartTimes();
}

void WinCapturePet::ShowResultTip(const std::string& textId) {
  SceneObject* tip = captureTip.get();
  if (!tip) return;
  tip->SetActive(true);
  const auto pet = Config::PetData::GetPetData(petPropId);
  // Filled in twice: the quality text takes the pet's name, and the result of that goes into the
  // message. Without a table row the name is empty.
  const std::string name = Localization::StrFormat(GetPetQualityAndName(petQuality), pet ? Lang(pet->pet_name) : "");
  templateparts::SetLabel(tip->Find("bg/Text"), Localization::StrFormat(Lang(textId), name));
  templateparts::Show(tip->Find("autoquit"), true);
  StartRoutine(CaptureTipAni(2));
}

// Shows the remaining seconds, 2 and then 1 when called with 2, and then quits.
engine::Routine WinCapturePet::CaptureTipAni(int time) {
  SceneObject* tip = captureTip.get();
  SceneObject* quit = tip ? tip->Find("autoquit") : nullptr;
  engine::Ref<SceneObject> quitRef(quit);
  while (time > 0) {
    if (quitRef && quitRef->activeSelf())
      templateparts::SetLabel(quitRef->Find("Text"), Localization::StrFormat(Lang("-400438"), time));
    --time;
    co_await engine::WaitForSeconds(1);
  }
  // Quits only if the "autoquit" part is still active, so hiding it during the count keeps the
  // window open.
  if (quitRef && quitRef->activeSelf()) ClickQuit();
  templateparts::Show(captureTip.get(), false);
  // Times polls this flag and begins its count-down only once it is true.
  captureTip_bool = true;
}

engine::Routine WinCapturePet::ShowFailureTip() {
  engine::Ref<SceneObject> tip(Child("offset/failureTip"));
  if (!tip) co_return;
  tip->SetActive(true);
  const auto constants = Config::GameConstant::GetItemDefault();
  // The table's rate times the figure of the chosen ball: 0.5 and 1.5 show as 0.75. Without the
  // constants it is 0.
  const double next = (constants ? constants->capFail_addRate : 0) * StarCaptureBenchmark[nowChooseBallType];
  templateparts::SetLabel(tip.get(), Localization::StrFormat(Lang("-400459"), Qz::Format("{0:f2}", next)));
  engine::DOLocalMoveY(tip.get(), 140, 2);
  auto* group = tip->GetComponent<engine::CanvasGroup>();
  if (!group) group = tip->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.05f);
  engine::Ref<engine::CanvasGroup> groupRef(group);
  float elapsed = 0;
  while (elapsed < 2) {
    co_await engine::NextFrame{};
    if (!tip || !groupRef) co_return;
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    // The alpha changes by 3 a second: 0.3 seconds lift it from 0.05 to about 0.95, and the last
    // 0.3 bring it down again.
    if (elapsed < 0.3f) groupRef->SetAlpha(groupRef->alpha() + 3 * dt);
    if (elapsed > 1.7f) groupRef->SetAlpha(groupRef->alpha() - 3 * dt);
  }
  // Undoes the rise, so that the next failure tip starts from the same place.
  if (auto* rect = tip->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({336, 80});
  tip->SetActive(false);
  UpdateMirvaleBallCount();
}

void WinCapturePet::CaptureOperationFail() { StartRoutine(WaitAnimationAndOptionFail()); }

// Waits for the presentation to end, or ClearCapUI would put the pet back while the animation is
// still moving it.
engine::Routine WinCapturePet::WaitAnimationAndOptionFail() {
  auto moving = [this] { return isMirvaleMoving; };
  co_await engine::WaitWhile(moving);
  ClearCapUI();
}

// Restores the screen after a throw that brought no result: the pet is put back at once rather
// than by tweens, then the camera and the controls return, and the automatic capture counts down
// again if it is on.
void WinCapturePet::ClearCapUI() {
  NDCPetCapture* capture = ndcCapture.get();
  SceneObject* pet = CaptureStage::GetCapturePet(capture ? capture->showCaptureUserId : 0);
  // Only a pet a presentation drew into the ball has a place to go back to.
  if (pet && petDrawnIn_) {
    pet->SetPosition(oldPetPos);
    if (SceneObject* model = pet->Find("pet")) {
      model->SetLocalScale(oldPetScale);
      ShowEffects(model, true);
    }
    petDrawnIn_ = false;
  }
  CaptureCamera::RecoverViewToCapture();
  ShowOrHideCaptureUI(true);
  if (AutoCapOnline() && IsOwnerShown()) StartTimes();
}

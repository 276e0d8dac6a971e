// The capture window's entry: opening, the two views, the ball row and its
// rates, the time and give-up count-downs, leaving, the record list and
// teammate switching. Aim, presentation and automatic capture live in
// WinCapturePetThrow.cpp and WinCapturePetAuto.cpp.
#include "pets/capture/WinCapturePet.h"

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/NDCPetCapture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Hangup.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/CaptureRules.h"
#include "pets/capture/CaptureUi.h"
#include "pets/capture/CaptureStage.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

using CaptureUi::Lang;

// The table handle can be empty, so each reader below tests the pointer before it touches a row.
const Config::CaptureConstant* Constants() { return Config::CaptureConstant::configs.get(); }
int32_t CaptureNum() { return Constants() ? Constants()->capture_num : 0; }

// An id without an item row gives an empty name, so the ball label and the record lines then show
// a blank in its place.
std::string ItemName(int32_t itemId) {
  const auto row = Config::PropData::GetItem(itemId);
  return row ? row->prop_name() : std::string();
}

}  // namespace

int WinCapturePet::RandomRange(int min, int max) { return Qz::Tools::CRandom().Next(min, max); }

float WinCapturePet::RandomFloat(float min, float max) {
  return min + static_cast<float>(Qz::Tools::CRandom().NextDouble()) * (max - min);
}

void WinCapturePet::Register() { engine::ComponentRegistry::Register<WinCapturePet>("WinCapturePet"); }

WinCapturePet* WinCapturePet::Find() {
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow<WinCapturePet>() : nullptr;
}

// The map is ordered by throw number, so begin() is the lowest-numbered throw still waiting for
// its result. With nothing pending *out is left untouched, so the caller must pass in an empty
// optional.
void WinCapturePet::FirstPendingThrow(std::optional<std::pair<int32_t, int32_t>>* out) const {
  if (out && !capBallRecord.empty()) *out = *capBallRecord.begin();
}

// Binds message keys to methods. Start then adds this window's object as a view of the controllers
// under the first eight keys; the last three are bound here without an AddView.
void WinCapturePet::Awake() {
  MainWin::Awake();
  Receive(NDCPetCapture::kCaptureResponse, &WinCapturePet::CaptureResponse);
  Receive(NDCPetCapture::kCaptureFinish, &WinCapturePet::CaptureFinish);
  Receive(NDCPetCapture::kCapturePlayerLeave, &WinCapturePet::CapturePlayerLeave);
  Receive(NDCPetCapture::kShowOtnerPlayerCap, &WinCapturePet::ShowOtnerPlayerCap);
  Receive(NDCPetCapture::kCaptureRateChange, &WinCapturePet::CaptureRateChange);
  Receive(NDCPetCapture::kCaptureOperationFail, &WinCapturePet::CaptureOperationFail);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinCapturePet::RecBagItemChangeNotify);
  Receive(NDCHangUp::kRevHangupSet, &WinCapturePet::RevHangupSet);
  Receive(NDCPetCapture::kFirstPendingThrow, &WinCapturePet::FirstPendingThrow);
  Receive(NDCPetCapture::kClearCapUI, &WinCapturePet::ClearCapUI);
  Receive(NDCPetCapture::kClearPendingThrows, &WinCapturePet::ClearPendingThrows);
}

// A parameter of another type is ignored and endTime stays 0, which makes the remaining seconds in
// CountDown negative.
void WinCapturePet::OnInit(std::any param) {
  if (const auto* end = engine::ParamCast<int64_t>(&param)) endTime = *end;
}

SceneObject* WinCapturePet::Child(const std::string& path) const {
  return gameObject() ? gameObject()->Find(path) : nullptr;
}

int64_t WinCapturePet::MyId() const { return Model::User::Me ? Model::User::Me->ID : 0; }

// The state is borrowed from the controller. Callers copy or read what they need at once and do
// not store the pointer; keep it that way, since the entry belongs to the controller.
const Pb::UserPetCaptureState* WinCapturePet::StateOf(int64_t userId) const {
  NDCPetCapture* capture = ndcCapture.get();
  return capture ? capture->userCaptureStates.Find(userId) : nullptr;
}

// Picks between the owner and the watcher view in Start. Without a controller the answer is false,
// so the window falls back to the watcher view.
bool WinCapturePet::IsOwnerShown() const {
  NDCPetCapture* capture = ndcCapture.get();
  return capture && capture->showCaptureUserId == MyId();
}

// A missing user or a missing pile counts as 0, which callers treat the same as having run out of
// that ball.
int32_t WinCapturePet::HeldCount(int32_t itemId) const {
  const auto item = Model::User::Me ? Model::User::Me->FindPileItems(itemId) : nullptr;
  return item ? item->Num : 0;
}

// The order matters: children are looked up before events are attached to them, the controllers
// are fetched before IsOwnerShown asks them, and the view is chosen before CountDown starts.
void WinCapturePet::Start() {
  MainWin::Start();
  myTran = engine::Ref<SceneObject>(gameObject());
  auto find = [this](const std::string& path) { return engine::Ref<SceneObject>(Child(path)); };
  captureCount = find("offset/bottomleft/catchCount/desc");
  shotObj = find("offset/bottom/shot");
  captureTip = find("offset/captureTip");
  autoPassTip = find("offset/topright/AutoPass");
  petBabyObj = find("offset/up/petBaby");
  petYeshengObj = find("offset/up/petYeSheng");
  autoCatchBtn = find("offset/topright/AutoCatch");
  autoCatchTip = find("offset/topright/AutoTip");
  Cancel_autoCatch = find("offset/topright/AutoTip/Button");
  pointRect = find("offset/point");
  bazi_tran = find("offset/bazi");
  // Hidden whichever view follows. ShowPetMarks later turns on one of the two pet marks, depending
  // on whether the pet is a baby.
  for (SceneObject* hidden : {Cancel_autoCatch.get(), petBabyObj.get(), petYeshengObj.get(), pointRect.get(),
                              bazi_tran.get()})
    templateparts::Show(hidden, false);

  const Config::CaptureConstant* constants = Constants();
  // Slot i holds catch_(i + 1), so slots 3 and 4, which get a bonus text below, are catch_4 and
  // catch_5.
  for (size_t i = 0; i < hitTipObjs.size(); ++i) hitTipObjs[i] = find("offset/hitTips/catch_" + std::to_string(i + 1));
  // Reads the third column of a score row and divides it by 100, so 2000 is shown as 20. A missing
  // table, row or column gives 0.
  const auto bonus = [constants](size_t row) {
    return constants && row < constants->capture_score.size() && constants->capture_score[row].size() > 2
               ? constants->capture_score[row][2] / 100
               : 0;
  };
  if (hitTipObjs[3]) templateparts::SetLabel(hitTipObjs[3]->Find("Text"), Localization::StrFormat(Lang("-300772"), bonus(3)));
  if (hitTipObjs[4]) templateparts::SetLabel(hitTipObjs[4]->Find("Text"), Localization::StrFormat(Lang("-300773"), bonus(4)));
  for (size_t i = 0; i < timeObjs.size(); ++i) timeObjs[i] = find("offset/up/countdown/" + std::to_string(i));

  engine::Ref<WinCapturePet> self(this);
  using T = engine::EventTriggerType;
  AddEventCallBack(Child("offset/topright/Button"), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { GiveUpCapture(); }));
  // The throw is bound to the end of a drag. Pointer-up has its own handler, which also covers a
  // press that never became a drag.
  if (SceneObject* pad = shotObj ? shotObj->Find("joystick") : nullptr) {
    AddEventCallBack(pad, T::PointerDown,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickCapturePetDown(); }));
    AddEventCallBack(pad, T::PointerUp,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickCapturePetUp(); }));
    AddDragEvent(pad, T::BeginDrag,
                 UIPointerCallback(self, [this](engine::PointerEventData& e) { CaptureBeginDrag(e.position); }));
    AddDragEvent(pad, T::Drag, UIPointerCallback(self, [this](engine::PointerEventData& e) { CaptureDrag(e.position); }));
    AddDragEvent(pad, T::EndDrag, UIPointerCallback(self, [this](engine::PointerEventData&) { CapturePet(); }));
  }
  // The button and the tip take each other's place in the owner view, so both lead to the same
  // handler.
  AddEventCallBack(std::vector<SceneObject*>{autoCatchBtn.get(), autoCatchTip.get()}, T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickAutoSet(); }));
  AddEventCallBack(captureTip ? captureTip->Find("autoquit") : nullptr, T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickQuit(); }));
  AddEventCallBack(Cancel_autoCatch.get(), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickCancalCapture(); }));
  // Attached once to every entry of the template, before any teammate is filled in. This works
  // because the handler reads the entry's name at the moment of the click, and ShowOtherCaptureUI
  // sets that name to the teammate's id.
  if (SceneObject* icons = Child("offset/leftName/icons"))
    for (int i = 0; i < icons->childCount(); ++i)
      AddEventCallBack(icons->GetChild(i), T::PointerClick, UIPointerCallback(self, [this](engine::PointerEventData& e) {
                         SceneObject* clicked = e.pointerPress.get();
                         if (clicked) SwitchWatchTeamPlayer(std::strtoll(clicked->name().c_str(), nullptr, 10));
                       }));

  auto& controllers = NetDataControllerManager::Singleton();
  // Either reference may end up empty, so it is tested again wherever it is used.
  ndcCapture = engine::Ref<NDCPetCapture>(controllers.GetModel<NDCPetCapture>());
  ndcHangUp = engine::Ref<NDCHangUp>(controllers.GetModel<NDCHangUp>());
  if (ndcCapture) {
    ndcCapture->AddView(NDCPetCapture::kCaptureResponse, gameObject());
    ndcCapture->AddView(NDCPetCapture::kCaptureFinish, gameObject());
    ndcCapture->AddView(NDCPetCapture::kCapturePlayerLeave, gameObject());
    ndcCapture->AddView(NDCPetCapture::kShowOtnerPlayerCap, gameObject());
    ndcCapture->AddView(NDCPetCapture::kCaptureRateChange, gameObject());
    ndcCapture->AddView(NDCPetCapture::kCaptureOperationFail, gameObject());
  }
  if (NDCBag* bag = controllers.GetModel<NDCBag>()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
  if (ndcHangUp) ndcHangUp->AddView(NDCHangUp::kRevHangupSet, gameObject());

  templateparts::Show(Child("offset/leftName"), false);
  if (IsOwnerShown()) {
    ShowOwnerCaptureUI();
  } else {
    ShowOtherCaptureUI();
    // A watcher has no capture of their own to give up. Without this flag CountDown would call
    // GiveUpCapture after 30 s and send a leave.
    closeAutoPass = true;
  }
  // Started last because the routine reads closeAutoPass before its first wait, and the watcher
  // branch above has to have set it by then.
  StartRoutine(CountDown());
}

void WinCapturePet::OnDestroy() {
  StopTimesCoroutine();
  if (mirvaleBallMove) engine::Destroy(mirvaleBallMove.get());
  if (mirvaleBallShow) engine::Destroy(mirvaleBallShow.get());
  // The chosen ball is written here and not at each click. The key contains the user's id, so
  // accounts on one device keep separate choices; ShowOwnerCaptureUI reads it back.
  engine::PlayerPrefs::SetInt(Qz::Format(kBallPref, MyId()), nowChooseBallType);
  // Closed by the window manager while the course is still staged: the
  // capture's end restores the joystick, the mirror and the pets.
  if (NDCPetCapture* capture = ndcCapture.get(); capture && capture->InCapturePet && !captureEnded) {
    // Set before the call, as in ClickQuit and CaptureFinish: if the end destroys this window in
    // turn, OnDestroy finds the flag and does not run the end a second time.
    captureEnded = true;
    capture->CaptureEnd();
  }
  MainWin::OnDestroy();
}

// --- Views ---

void WinCapturePet::ApplyState(const Pb::UserPetCaptureState& state) {
  // ShowOwnerCaptureUI looks up petData, and from it the ball rates, by this id, so the state has
  // to be applied before that lookup.
  petPropId = state.protoid();
  petQuality = state.quality();
  petLevel = state.lv();
  isBady = state.isbaby();
  // Saturating: a count or ball type at the bounds of its integer would
  // overflow the subtraction.
  CaptureSurplusCount = engine::SubSat(CaptureNum(), state.count());
  // Ball kinds in the state start at 1 and the map's keys at 0: kind 1 goes to key 0, kind 3 to
  // key 2. A kind such as 4 finds no key and is dropped, and a kind the state does not list keeps
  // its earlier count.
  for (const auto& [kind, count] : state.captypecount())
    if (auto it = CaptureUseBallFail.find(engine::SubSat(kind, 1)); it != CaptureUseBallFail.end()) it->second = count;
}

// A baby shows only its mark, any other pet its mark with the level. The quality sprite comes from
// the language bundle, so it follows the chosen language.
void WinCapturePet::ShowPetMarks() {
  templateparts::Show(petBabyObj.get(), isBady);
  templateparts::Show(petYeshengObj.get(), !isBady);
  if (!isBady && petYeshengObj) templateparts::SetLabel(petYeshengObj->Find("lv"), Qz::Format("lv{0}", petLevel));
  if (auto* image = Child("offset/up/petQuality") ? Child("offset/up/petQuality")->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync(Localization::GetLangBundle(), "pet_quality_" + std::to_string(petQuality), image);
}

// Each step feeds the next: the state gives the pet id, the pet row gives the base rates, the
// constants give the ball item ids, and only then can the selection and the displayed rates be
// worked out.
void WinCapturePet::ShowOwnerCaptureUI() {
  if (const Pb::UserPetCaptureState* mine = StateOf(MyId())) ApplyState(*mine);
  ballObjs.clear();
  for (const char* ball : {"offset/bottom/commonball", "offset/bottom/superball", "offset/bottom/ultimateball"})
    ballObjs.emplace_back(Child(ball));
  petData = Config::PetData::GetPetData(petPropId);
  // Without a pet row all three base rates are 0.
  ballCapRate = petData ? std::array<int32_t, 3>{petData->Ball1_probability, petData->Ball2_probability,
                                                 petData->Ball3_probability}
                        : std::array<int32_t, 3>{};
  engine::Ref<WinCapturePet> self(this);
  for (const auto& ball : ballObjs)
    AddEventCallBack(ball.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData& e) {
                       // Touching a ball counts as taking part, so the automatic give-up is called
                       // off for good; CountDown hides its tip on its next half-second pass.
                       closeAutoPass = true;
                       for (size_t i = 0; i < ballObjs.size(); ++i) {
                         // One callback serves all three balls, so the pressed one is found by
                         // comparing object names. The names must stay distinct.
                         if (!ballObjs[i] || !e.pointerPress || ballObjs[i]->name() != e.pointerPress->name()) continue;
                         // A ball that has run out opens the purchase window and is still
                         // selected, so it is ready on the pad once bought.
                         if (HeldCount(ballPropId[i]) < 1) OpenQuickBuy(ballPropId[i]);
                         SwitchCaptureBall(static_cast<int>(i));
                       }
                     }));
  templateparts::SetLabel(captureCount.get(), Localization::StrFormat(Lang("-300084"), CaptureSurplusCount, CaptureNum()));
  ShowPetMarks();
  const Config::CaptureConstant* constants = Constants();
  for (size_t i = 0; i < 3; ++i) {
    // Row i belongs to ball i, and its second column is the item id. A missing row or column gives
    // id 0.
    ballPropId[i] = constants && i < constants->capture_Cost.size() && constants->capture_Cost[i].size() > 1
                        ? constants->capture_Cost[i][1]
                        : 0;
    const auto row = Config::PropData::GetItem(ballPropId[i]);
    SceneObject* image = ballObjs[i] ? ballObjs[i]->Find("Image") : nullptr;
    if (row && image) ChangeSpriteSync("prop_icon", row->prop_icon, image->GetComponent<engine::Image>());
  }
  // A stored choice outside 0..2 (the preferences file is the player's)
  // reads as the common ball.
  SwitchCaptureBall(CaptureRules::ClampBallIndex(engine::PlayerPrefs::GetInt(Qz::Format(kBallPref, MyId()), 0)));
  // Has to follow SwitchCaptureBall: it ends by selecting nowChooseBallType again, so the stored
  // choice must already be in place.
  UpdateMirvaleBallCount();
  StartRoutine(TextScaleAnimation());

  if (captureTip) {
    const std::string name = petData ? Lang(petData->pet_name) : std::string();
    templateparts::SetLabel(captureTip->Find("bg/Text"),
             GetContentByQuality() + Localization::StrFormat(Lang(isBady ? "-400586" : "-400587"), name));
    templateparts::Show(captureTip->Find("autoquit"), false);
    templateparts::Show(captureTip.get(), true);
  }
  StartRoutine(CaptureTipAni(2));
  const auto& hangup = Model::User::Me ? Model::User::Me->m_HangupData : nullptr;
  // With the online setting on, the count-down to automatic capture begins as soon as the owner
  // view opens; otherwise the player sees the button to set it up.
  if (hangup && hangup->HangupSettingData.IsAutoCapOnline) {
    templateparts::Show(autoCatchBtn.get(), false);
    templateparts::Show(autoCatchTip.get(), true);
    StartTimes();
  } else {
    templateparts::Show(autoCatchBtn.get(), true);
    templateparts::Show(autoCatchTip.get(), false);
  }
}

// Runs again on every switch of teammate through ShowOtnerPlayerCap, so it clears what an earlier
// run left, hiding all entries and emptying teamPlayers, before it fills anything in.
void WinCapturePet::ShowOtherCaptureUI() {
  NDCPetCapture* capture = ndcCapture.get();
  const int64_t shown = capture ? capture->showCaptureUserId : 0;
  // When the shown user has no state, the pet values of the previous run stay as they are.
  if (const Pb::UserPetCaptureState* state = StateOf(shown)) ApplyState(*state);
  for (const char* hidden : {"offset/bazi", "offset/point", "offset/bottom", "offset/topright", "offset/captureTip"})
    templateparts::Show(Child(hidden), false);
  ShowPetMarks();
  templateparts::Show(Child("offset/leftName"), true);
  SceneObject* icons = Child("offset/leftName/icons");
  SceneObject* names = Child("offset/leftName/names");
  for (SceneObject* group : {icons, names})
    if (group)
      for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->SetActive(false);
  teamPlayers.clear();
  // Those who have left are skipped. The position in teamPlayers then decides the template entry
  // used below.
  if (capture)
    for (const auto& [id, state] : capture->userCaptureStates)
      if (!state.isleave()) teamPlayers.push_back(id);
  const auto team = Model::User::Me ? Model::User::Me->m_TeamInfoData : nullptr;
  for (size_t i = 0; i < teamPlayers.size(); ++i) {
    const int64_t id = teamPlayers[i];
    const auto* records = team ? &team->RecordTeammateSimpleInforDic : nullptr;
    // The empty iterator only gives the expression a type when there is no team. The test below
    // checks records first, so that iterator is never compared.
    auto it = records ? records->find(id) : decltype(records->end()){};
    // No teammate record: the entry stays hidden, the next teammate keeps its own place.
    if (!records || it == records->end() || !it->second) continue;
    const int slot = static_cast<int>(i);
    SceneObject* icon = icons && slot < icons->childCount() ? icons->GetChild(slot) : nullptr;
    SceneObject* name = names && slot < names->childCount() ? names->GetChild(slot) : nullptr;
    // Guard: more teammates than entries in the template.
    if (!icon || !name) continue;
    const auto& member = *it->second;
    // The name carries the id: the click handler from Start parses it, and SwitchWatchTeamPlayer
    // compares it to find the entry to enlarge.
    icon->SetName(std::to_string(id));
    // The component is added on the first fill only and reused on later refreshes.
    auto* head = icon->GetComponent<PlayerIcon>();
    if (!head) head = icon->AddComponent<PlayerIcon>();
    // A decoration slot the teammate has not filled reads as 0.
    const auto decorate = [&member](int32_t slotId) {
      auto found = member.TeammateDecorateDic.find(slotId);
      return found == member.TeammateDecorateDic.end() ? 0 : found->second;
    };
    icon->SetActive(true);
    name->SetActive(true);
    head->SetPlayer(decorate(PlayerIcon::kBorderDecorate), decorate(PlayerIcon::kIconDecorate), member.TeammateLevel, 0);
    // Names are free text, so they are escaped to keep any markup in them from being rendered.
    templateparts::SetLabel(name, engine::RichText::Escape(member.TeammateName));
    const float scale = id == shown ? 1.0f : 0.9f;
    icon->SetLocalScale({scale, scale, scale});
  }
  // Clears a give-up or quit left from before. A leftover willQuitCapture would make ClickQuit end
  // the capture instead of asking to leave.
  isGiveUp = false;
  willQuitCapture = false;
}

// Serves both a new choice and a plain refresh, since UpdateMirvaleBallCount calls it with the
// current index. The clamp keeps the index within ballPropId, and the choice is stored before the
// early return, so it holds even without a throw pad.
void WinCapturePet::SwitchCaptureBall(int index) {
  index = CaptureRules::ClampBallIndex(index);
  nowChooseBallType = index;
  for (size_t i = 0; i < ballObjs.size(); ++i)
    if (ballObjs[i]) templateparts::Show(ballObjs[i]->Find("select"), static_cast<int>(i) == index);
  if (!shotObj) return;
  const int32_t itemId = ballPropId[static_cast<size_t>(index)];
  const auto row = Config::PropData::GetItem(itemId);
  templateparts::SetLabel(shotObj->Find("ball/ballname"), ItemName(itemId));
  if (SceneObject* thumb = shotObj->Find("joystick/ballThumb"); thumb && row)
    ChangeSpriteSync("prop_icon", row->prop_icon, thumb->GetComponent<engine::Image>());
  const int32_t held = HeldCount(itemId);
  // With none held, the pad shows its disabled cover and hides both the hint text and the count.
  templateparts::Show(shotObj->Find("disable"), held <= 0);
  templateparts::Show(shotObj->Find("ball/text"), held > 0);
  templateparts::Show(shotObj->Find("ball/ballcount"), held > 0);
  if (held > 0) templateparts::SetLabel(shotObj->Find("ball/ballcount/count"), std::to_string(held));
}

void WinCapturePet::UpdateMirvaleBallCount() {
  // ballObjs is filled only by the owner view, so for a watcher the bag and rate messages end
  // here.
  if (ballObjs.empty()) return;
  const auto constants = Config::GameConstant::GetItemDefault();
  const double addRate = constants ? constants->capFail_addRate : 0;
  // A quality outside the table gives a rate of 0 and not a read past its end.
  const float qualityRate = constants && petQuality >= 0 && static_cast<size_t>(petQuality) < constants->capture_rate.size()
                                ? constants->capture_rate[static_cast<size_t>(petQuality)]
                                : 0;
  for (size_t i = 0; i < 3 && i < ballObjs.size(); ++i) {
    SceneObject* ball = ballObjs[i].get();
    if (!ball) continue;
    const int32_t held = HeldCount(ballPropId[i]);
    templateparts::SetLabel(ball->Find("count"), std::to_string(held));
    templateparts::Show(ball->Find("disable"), held <= 0);
    const int key = static_cast<int>(i);
    // The failures counted for this ball kind give a multiplier, which goes into the rate with the
    // quality's rate and the ball's own. Each kind has its own failure count, so a miss with one
    // leaves the other two unchanged.
    const float m = CaptureRules::FailureMultiplier(CaptureUseBallFail[key], addRate);
    const float r = CaptureRules::CaptureRate(qualityRate, ballCapRate[i], m);
    templateparts::SetLabel(ball->Find("desc"), Localization::StrFormat(Lang("-400450"), Qz::Format("{0:0.00}", r)));
    CaptureUseBallBenchmark[key] = r;
    // Keeps the first rate above 0, while CaptureUseBallBenchmark follows every refresh. If the
    // rate is 12 at first and 15 later, this stays 12 and the other becomes 15. A rate of 0 leaves
    // the slot open for the next refresh.
    if (StarCaptureBenchmark[key] <= 0) StarCaptureBenchmark[key] = r;
  }
  // Selecting the same ball again brings the pad's count and disabled cover up to date with the
  // bag.
  SwitchCaptureBall(nowChooseBallType);
}

// Quality 1 and any value not listed add nothing, so the opening tip then starts directly with the
// pet sentence.
std::string WinCapturePet::GetContentByQuality() const {
  switch (petQuality) {
    case 0: return Lang("-400439");
    case 2: return Lang("-400440");
    case 3: return Lang("-400441");
    case 4: return Lang("-400442");
    case 5: return Lang("-400443");
    default: return {};
  }
}

std::string WinCapturePet::GetPetQualityAndName(int quality) {
  if (quality == 0) return Lang("-400444");
  // Builds the text id from its last digit: quality 2 gives -400445 and quality 5 gives -400448.
  // The upper bound matters, because quality 7 would append "10" and form an unrelated id.
  if (quality >= 2 && quality <= 5) return Lang("-40044" + std::to_string(3 + quality));
  return Lang("-400449");
}

void WinCapturePet::ShowOrHideCaptureUI(bool isShow) {
  templateparts::Show(Child("offset/up"), isShow);
  templateparts::Show(Child("offset/bottomleft"), isShow);
  if (NDCPetCapture* capture = ndcCapture.get(); capture && capture->showCaptureUserId == MyId()) {
    for (const auto& ball : ballObjs) templateparts::Show(ball.get(), isShow);
    templateparts::Show(Child("offset/topright"), isShow);
    // The pad is only ever turned on here; hiding the rest of the window leaves it as it is.
    if (isShow) templateparts::Show(shotObj.get(), true);
  }
}

engine::Routine WinCapturePet::CountDown() {
  // Two clocks run in this loop: the give-up deadline uses the engine's time, the course's
  // remaining time the server's.
  const double deadline = engine::Time::time() + kGiveUpSeconds;
  templateparts::Show(autoPassTip.get(), !closeAutoPass);
  static const engine::WaitForSeconds step{0.5f};
  for (;;) {
    // Worked out afresh on each pass, so late wake-ups do not add up. With endTime 1000 and server
    // time 940.4, the 59.6 s left are cut to 59.
    showTime(static_cast<int64_t>(static_cast<double>(endTime) - Qz::Tools::ServerTime()));
    if (closeAutoPass) {
      templateparts::Show(autoPassTip.get(), false);
    } else if (engine::Time::time() > deadline) {
      // Set before giving up, so the following passes take the first branch and the leave is not
      // requested again every half second.
      closeAutoPass = true;
      GiveUpCapture();
    } else if (autoPassTip) {
      templateparts::SetLabel(autoPassTip->Find("Text"), std::to_string(static_cast<int>(deadline - engine::Time::time())));
    }
    co_await step;
  }
}

void WinCapturePet::showTime(int64_t seconds) {
  const auto digits = CaptureRules::TimeDigits(seconds);
  for (size_t i = 0; i < timeObjs.size(); ++i) {
    SceneObject* place = timeObjs[i].get();
    if (!place) continue;
    // A negative digit marks a place that is not used, and its object is hidden.
    place->SetActive(digits[i] >= 0);
    if (digits[i] >= 0)
      ChangeSpriteSync("battle_ui", "up_" + std::to_string(digits[i]), place->GetComponent<engine::Image>());
  }
}

// Shrinks the text to 0.7 and grows it back, one second each way; each wait lasts as long as its
// tween, so the two do not overlap. The reference is tested after every wait because the object
// may be destroyed meanwhile.
engine::Routine WinCapturePet::TextScaleAnimation() {
  engine::Ref<SceneObject> text(Child("offset/bottom/shot/ball/text"));
  static const engine::WaitForSeconds wait{1};
  while (text) {
    engine::DOScale(text.get(), 0.7f, 1);
    co_await wait;
    if (!text) break;
    engine::DOScale(text.get(), 1.0f, 1);
    co_await wait;
  }
}

// While a throw is being played nothing is sent; only isGiveUp records the wish.
void WinCapturePet::GiveUpCapture() {
  isGiveUp = true;
  if (!isMirvaleMoving && ndcCapture) ndcCapture->SendCapturePetLeave();
}

void WinCapturePet::ClickQuit() {
  NDCPetCapture* capture = ndcCapture.get();
  if (!capture) return;
  // CaptureFinish has already marked the course as over, so only the local end is left to run.
  // Before that point the click just sends a leave request and the window stays as it is.
  if (willQuitCapture) {
    captureEnded = true;
    capture->CaptureEnd();
  } else {
    capture->SendCapturePetLeave();
  }
}

void WinCapturePet::SwitchWatchTeamPlayer(int64_t id) {
  const float now = static_cast<float>(engine::Time::time());
  // lastSwitchTime starts at 0: within the engine's first 5 s even a first
  // switch waits.
  if (now - lastSwitchTime < kSwitchSeconds) {
    templateparts::Tip("-300456", 2);
    return;
  }
  // Taken before the checks below, so clicking the teammate already shown also starts the
  // five-second wait.
  lastSwitchTime = now;
  NDCPetCapture* capture = ndcCapture.get();
  if (!capture || id == capture->showCaptureUserId) return;
  capture->ShowPlayerCapture(id);
  if (SceneObject* icons = Child("offset/leftName/icons"))
    for (int i = 0; i < icons->childCount(); ++i) {
      SceneObject* icon = icons->GetChild(i);
      const float scale = icon->name() == std::to_string(id) ? 1.0f : 0.8f;
      icon->SetLocalScale({scale, scale, scale});
    }
}

// Clones the template line beside itself under the same parent. The copy is activated explicitly
// because it takes over the template's active state.
void WinCapturePet::AddText(const std::string& text) {
  SceneObject* line = Child("offset/bottomleft/captureList/Viewport/Content/item");
  if (!line) return;
  SceneObject* copy = engine::Instantiate(line, line->parent());
  copy->SetActive(true);
  templateparts::SetLabel(copy, text);
}

// Writes one line per throw, for a catch or a miss. It needs the thrower's actor for the name, and
// for a catch also the thrower's state for the pet.
void WinCapturePet::AddCapRecondText(const Pb::Battle_PetCapture_Capture_Notify& pbmsg) {
  Player* thrower = CharacterManager::Exists() ? CharacterManager::Singleton().GetPlayer(pbmsg.userid()) : nullptr;
  if (!thrower) return;  // no actor for that user: no line
  const std::string ball = ItemName(Config::CaptureConstant::GetBallIdByCapType(pbmsg.captype()));
  // The notice's own flag says whether the throw caught.
  if (pbmsg.issuc()) {
    const Pb::UserPetCaptureState* state = StateOf(pbmsg.userid());
    if (!state) return;  // no capture state for the thrower: no line
    const auto pet = Config::PetData::GetPetData(state->protoid());
    // The quality text is itself a pattern: the pet's name is put into it, and the result becomes
    // the last argument of the catch line.
    const std::string petName =
        Localization::StrFormat(GetPetQualityAndName(state->quality()), pet ? Lang(pet->pet_name) : "");
    AddText(Localization::StrFormat(Lang("-400454"), engine::RichText::Escape(thrower->nickName), ball, petName));
  } else {
    AddText(Localization::StrFormat(Lang("-400455"), engine::RichText::Escape(thrower->nickName), ball));
  }
}

void WinCapturePet::OpenQuickBuy(int32_t itemId) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // The parameter is attached before Open, so the window already has it when it opens.
  manager->CreateWindow(BundlePath::shop_ui, MainWinFile::ToolDetail, "WinBuyToolShortcut")
      ->SetParam(std::any(std::vector<int32_t>{itemId, 4}))
      .Open();
}

// --- Handlers called by name ---

void WinCapturePet::CaptureFinish() {
  // Set even while a throw is being played. In that case the end does not run here and
  // captureEnded stays false, so OnDestroy can still run it if the window closes first.
  willQuitCapture = true;
  if (!isMirvaleMoving && ndcCapture) {
    captureEnded = true;
    ndcCapture->CaptureEnd();
  }
  // Sent in both cases, also when the end has been held back. After CaptureEnd this line uses only
  // a static key and no state of the window.
  Messenger::Broadcast(kFinishCloseEvent);
}

// Only adds a record line; the teammate entries are not rebuilt here. A leaver without an actor
// adds no line.
void WinCapturePet::CapturePlayerLeave(const Pb::Battle_PetCapture_Leave_Notify& notice) {
  Player* leaver = CharacterManager::Exists() ? CharacterManager::Singleton().GetPlayer(notice.userid()) : nullptr;
  if (leaver) AddText(Localization::StrFormat(Lang("-400456"), engine::RichText::Escape(leaver->nickName)));
}

void WinCapturePet::ShowOtnerPlayerCap() { ShowOtherCaptureUI(); }
// The base rates come from ballCapRate and the failure counts from CaptureUseBallFail, so this
// shows whatever those hold at the time of the message.
void WinCapturePet::CaptureRateChange() { UpdateMirvaleBallCount(); }

// The message is not filtered by item: any change in the bag recounts all three balls.
void WinCapturePet::RecBagItemChangeNotify() {
  UpdateMirvaleBallCount();
}

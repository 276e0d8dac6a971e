/*
 * Lets the player focus one of three pet models in the drama scene and send it as the chosen task
 * award. Start wires the icons and the card, then CreateModle requests the models, which
 * ModelReady collects in pets. A click on a model or its icon ends in DeamaChoosePet::chooseThis,
 * which moves the shared camera, fills the card through Init and registers itself as choosepet.
 * Back undoes this through choosepet; enter works out the position in the task and sends the
 * award. The window closes on the response, not on the click.
 */
#include "drama/WinShowTimeChoosePet.h"

#include <charconv>

#include "boot/loader/BundleLoader.h"
#include "boot/login/WinChoose.h"
#include "engine/core/Routine.h"
#include "protocol/task/NDCTask.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/system/Random.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/task/task.pb.h"
#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

// The arrays here share one index with petid and petModelID: index 1 is icon 13080021, placeholder
// "10021_1" and model 10021. Reordering one means reordering them all.
constexpr const char* kSmallIcons[] = {"1/13080001", "2/13080021", "3/13080011"};
constexpr const char* kBigIcons[] = {"1/big_13080001", "2/big_13080021", "3/big_13080011"};
constexpr const char* kPlaceholders[] = {"10001", "10021_1", "10011"};
// The camera's end rotation and the action of each pet, by index.
const engine::Vector3 kEndRotation[] = {{7.589f, 251.775f, -0.286f}, {8.488f, 267.816f, -0.227f},
                                        {7.375f, 284.954f, -360.43f}};
constexpr int32_t kAction[] = {6, 14, 6};
constexpr int32_t kStand = 6;
constexpr const char* kRadarBundle = "choose_ui";
constexpr const char* kRadarTexture = "Hexagon_upper 2";

// The whole text must be a number that fits int32_t: "10021" gives 10021, while "big_13080001", a
// number with a suffix and empty text give nullopt.
std::optional<int32_t> ToInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Models are recognised by object name, so "10011" gives 2; -1 means the name is not one of the
// three.
int IndexOfModel(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == std::to_string(WinShowTimeChoosePet::petModelID[i])) return i;
  return -1;
}

engine::Text* TextAt(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* object = root ? root->Find(path) : nullptr;
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

// The pet's description among the game constants.
std::optional<std::string> Description(int64_t petId) {
  Config::Ptr<Config::GameConstant> constants = Config::GameConstant::GetItemDefault();
  if (!constants) return std::nullopt;
  // Each starter has its own description field; Brisko's is spelt "brasko", and the other two
  // follow the fields' order, which runs down the pet ids.
  switch (petId) {
    case 13080021: return constants->brasko_resume;
    case 13080011: return constants->tidmore_resume;
    case 13080001: return constants->velwick_resume;
    default: return std::nullopt;
  }
}

}  // namespace

// --- WinShowTimeChoosePet ---

void WinShowTimeChoosePet::Awake() {
  MainWin::Awake();
  Receive(NDCTask::kSelectAwardView, &WinShowTimeChoosePet::RecTaskTargetTaskSelectAward);
}

void WinShowTimeChoosePet::Start() {
  // Registers this object as a view for the award response; OnDestroy removes it again.
  if (auto* task = NetDataControllerManager::Singleton().GetModel<NDCTask>())
    task->AddView(NDCTask::kSelectAwardView, gameObject());
  engine::SceneObject* self = gameObject();
  hand = engine::Ref<engine::SceneObject>(self->Find("hand"));
  radarChart = engine::Ref<engine::SceneObject>(self->Find("RadarChart"));
  engine::SceneObject* card = radarChart.get();
  // The card starts hidden, and chooseThis shows it through ShowAndHideRadar.
  if (card) card->SetActive(false);
  enterBtn = engine::Ref<engine::SceneObject>(card ? card->FindDescendant("enterBtn") : nullptr);
  backBtn = engine::Ref<engine::SceneObject>(card ? card->FindDescendant("backBtn") : nullptr);
  radar = engine::Ref<engine::SceneObject>(card ? card->Find("bg/mid/radar") : nullptr);
  heads_tran = engine::Ref<engine::SceneObject>(self->Find("heads"));
  for (int i = 0; i < 3; ++i) {
    small_pet_icon[i] = engine::Ref<engine::SceneObject>(heads_tran ? heads_tran->Find(kSmallIcons[i]) : nullptr);
    big_pet_icon[i] = engine::Ref<engine::SceneObject>(heads_tran ? heads_tran->Find(kBigIcons[i]) : nullptr);
    if (small_pet_icon[i]) {
      AddEventCallBack(small_pet_icon[i].get(), engine::EventTriggerType::PointerClick,
                       UIPointerCallback(this, &WinShowTimeChoosePet::OnClickPetIcon));
      small_pet_icon[i]->SetActive(true);
    }
    if (big_pet_icon[i]) big_pet_icon[i]->SetActive(false);
  }
  if (radar) {
    auto* drawing = radar->GetComponent<RadarChart>();
    if (!drawing) drawing = radar->AddComponent<RadarChart>();
    radarDrawing = engine::Ref<RadarChart>(drawing);
    // The callback holds a Ref and tests it, so a texture that arrives after the chart is gone is
    // dropped.
    engine::Ref<RadarChart> target = radarDrawing;
    BundleLoader::VoidLoadAssetAsync(
        kRadarBundle, kRadarTexture,
        [target](std::shared_ptr<engine::Asset> asset) {
          auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
          if (!texture) {
            Qz::Logger::LogErrorFormat("创建图片模板出错,{0}不存在Name:{1}", kRadarBundle, kRadarTexture);
            return;
          }
          if (target) target->m_Texture = texture;
        },
        engine::AssetKind::Texture2D);
  }
  if (hand) {
    // Both moves take 0.8 s and reverse forever, so the hand swings to and fro along a slanted
    // line.
    engine::DOLocalMoveY(hand.get(), -185, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::DOLocalMoveX(hand.get(), 30, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  pet_name = engine::Ref<engine::Text>(TextAt(card, "bg/top/Text"));
  pet_ill_num = engine::Ref<engine::Text>(TextAt(card, "bg/top/num/Text"));
  attribute = engine::Ref<engine::Text>(TextAt(card, "bg/down/attribute/Text"));
  Location = engine::Ref<engine::Text>(TextAt(card, "bg/down/Location/Text"));
  desc = engine::Ref<engine::Text>(TextAt(card, "bg/down/character/Text"));
  HideGuide();
  // Emptied before the models are requested, since ModelReady appends to this list.
  pets.clear();
  StartRoutine(CreateModle());
  // A model id set before Start fills the card's fields at once; the card itself stays hidden
  // until a pet is focused.
  if (pet_model_id != 0) Init();
  for (const auto& button : {backBtn, enterBtn})
    if (button)
      AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                       UIPointerCallback(this, &WinShowTimeChoosePet::ShowBagUI));
}

void WinShowTimeChoosePet::OnDestroy() {
  if (auto* task = NetDataControllerManager::Singleton().GetModel<NDCTask>()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Requests one model per placeholder, with the placeholder's parent, position, angles and scale,
// so each model stands exactly where its placeholder stood. If the drama object is not in the
// scene, no model is requested, but the guide event still goes out.
engine::Routine WinShowTimeChoosePet::CreateModle() {
  dreamTran = engine::Ref<engine::SceneObject>(engine::SceneObject::FindInScene(kDramaPath));
  if (dreamTran) {
    for (int i = 0; i < 3; ++i) placeholders[i] = engine::Ref<engine::SceneObject>(dreamTran->Find(kPlaceholders[i]));
    // Models in the order "10001", "10011", "10021".
    for (int i : {0, 2, 1}) {
      engine::SceneObject* holder = placeholders[i].get();
      if (!holder) continue;
      const std::string model = std::to_string(petModelID[i]);
      // A model may be ready after the window is gone; the Ref lets the callback notice that and
      // do nothing.
      engine::Ref<WinShowTimeChoosePet> self(this);
      CreateModel::CreatePetModel(Qz::Tools::GetPetNpcBundleNameByName(model), model, model, holder->parent(),
                                  holder->localPosition(), holder->localEulerAngles(), holder->localScale(), false,
                                  [self, i](CreateModel* made) {
                                    if (self) self->ModelReady(i, made);
                                  });
    }
  }
  // The event sent in Start is repeated one frame later, so a listener that registers in between
  // hears it too.
  co_await engine::NextFrame{};
  HideGuide();
}

void WinShowTimeChoosePet::ModelReady(int index, CreateModel* model) {
  if (!dreamTran || !model) return;
  engine::SceneObject* object = model->gameObject();
  // The camera has to be in place before DeamaChoosePet::Start runs, because Start records the
  // rotation that BackCameraBegin returns to.
  if (auto* pet = object->GetComponent<DeamaChoosePet>()) {
    pet->anima = engine::Ref<engine::Animator>(object->GetComponentInChildren<engine::Animator>(true));
    engine::SceneObject* camera = dreamTran->Find("Camera");
    pet->Deamacamera = engine::Ref<engine::Camera>(camera ? camera->GetComponent<engine::Camera>() : nullptr);
  }
  // The list follows the order in which models become ready, not the index order, so users of pets
  // match by name. The placeholder stays visible until its model is there.
  pets.push_back(engine::Ref<engine::SceneObject>(object));
  if (placeholders[index]) placeholders[index]->SetActive(false);
}

// Fills the card for pet_model_id, which must be set first. Both table checks come before the
// first SetText, so a missing row keeps the previous texts instead of mixing two pets.
void WinShowTimeChoosePet::Init() {
  Config::Ptr<Config::PetData> row = Config::PetData::GetPetDataByPetModel(pet_model_id);
  if (!row) return;
  if (!Config::PetDepa::GetItem(row->pet_depa_1)) return;
  // Without a translation the table's own pet_name text is shown.
  if (pet_name) pet_name->SetText(Qz::Format("{0}", Localization::GetString(row->pet_name).value_or(row->pet_name)));
  if (pet_ill_num) pet_ill_num->SetText(Qz::Format("{0}", row->pet_StoryId));
  if (attribute) attribute->SetText(Qz::Format("{0}", Config::PetDepa::GetPetDepaName(row->pet_depa_1)));
  if (Location) Location->SetText(Qz::Format("{0}", Config::PetData::GetPetTeam_role(row->team_role)));
  if (desc)
    if (std::optional<std::string> text = Description(row->pet_id)) desc->SetText(*text);
  if (radarDrawing) radarDrawing->m_Weights = Config::PetData::GetPetRadarChart(row->pet_id);
}

// Hides every model except the one of this name; a name that matches none hides them all.
// ShowAllPet reverses it.
void WinShowTimeChoosePet::SelectShowPet(const std::string& _name) {
  for (const auto& pet : pets)
    if (pet) pet->SetActive(pet->name() == _name);
}

void WinShowTimeChoosePet::ShowAllPet() {
  for (const auto& pet : pets)
    if (pet) pet->SetActive(true);
}

// The focused pet has its big icon shown and the others their small ones: index 1 shows big 1 and
// small 0 and 2.
void WinShowTimeChoosePet::ChooseShowPetIcon(int _index) {
  for (int i = 0; i < 3; ++i) {
    if (small_pet_icon[i]) small_pet_icon[i]->SetActive(i != _index);
    if (big_pet_icon[i]) big_pet_icon[i]->SetActive(i == _index);
  }
}

bool WinShowTimeChoosePet::IconShown(int index, bool big) const {
  const auto& icon = big ? big_pet_icon[index] : small_pet_icon[index];
  return icon && icon->activeSelf();
}

// The pointing hand is the card's opposite: it shows while no card is open.
void WinShowTimeChoosePet::ShowAndHideRadar(bool show) {
  if (radarChart) radarChart->SetActive(show);
  if (hand) hand->SetActive(!show);
}

void WinShowTimeChoosePet::HideGuide() { Messenger::Broadcast(WinShowTimeChoosePet::kGuideDramaStart, int32_t{0}); }

void WinShowTimeChoosePet::OnClickPetIcon(engine::PointerEventData& eventData) {
  const double now = engine::Time::time();
  // Clicks less than 1 s after the last accepted one are dropped; the time is stored before the
  // name is checked, so a click without a valid id counts as well.
  if (now - deletime < 1) return;
  deletime = now;
  engine::SceneObject* clicked = eventData.pointerPress.get();
  if (!clicked) clicked = eventData.pointerEnter.get();
  const std::optional<int32_t> id = clicked ? ToInt(clicked->name()) : std::nullopt;
  // The previous focus is undone first. BackCameraBegin clears isfirstClick on the previous pet,
  // so choosing that same pet again runs the full camera move and not just a card refill.
  ShowAndHideRadar(false);
  ShowAllPet();
  if (choosepet) choosepet->BackCameraBegin();
  if (!id) return;
  for (int i = 0; i < 3; ++i) {
    if (petid[i] != *id) continue;
    // Icons are named by pet id and models by model id, so the shared index translates: 13080021
    // is index 1, hence model "10021".
    const std::string model = std::to_string(petModelID[i]);
    // Works on a copy of the list, so the loop holds even if pets changes while chooseThis runs.
    for (const auto& pet : std::vector<engine::Ref<engine::SceneObject>>(pets))
      if (pet && pet->name() == model)
        if (auto* choose = pet->GetComponent<DeamaChoosePet>()) choose->chooseThis();
  }
}

// Both card buttons share this handler and are told apart by object name, so renaming either
// object in the layout disables it.
void WinShowTimeChoosePet::ShowBagUI(engine::PointerEventData& eventData) {
  engine::SceneObject* clicked = eventData.pointerPress.get();
  if (!clicked) return;
  if (clicked->name() == "backBtn")
    OnClick(Btn_type::backBtn);
  else if (clicked->name() == "enterBtn")
    OnClick(Btn_type::enterBtn);
}

// Walks the whole target tree. Each finished 并行 node raises Parallel_progress, and one still in
// progress has its subtree counted into frequency. OnClick must zero both counters before the
// walk.
void WinShowTimeChoosePet::task_step(const Model::TaskTargetState& node) {
  if (node.type == Model::TaskTargetState::并行) {
    if (node.state == Model::TaskTargetState::进行中)
      tesk_targert(node);
    else if (node.state == Model::TaskTargetState::已完成)
      ++Parallel_progress;
  }
  for (const auto& child : node.ChildTaskTargetList)
    if (child) task_step(*child);
}

// Counts finished nodes whose type value is at most 205, in this node and everything below it.
void WinShowTimeChoosePet::tesk_targert(const Model::TaskTargetState& node) {
  if (static_cast<int32_t>(node.type) <= 205 && node.state == Model::TaskTargetState::已完成) ++frequency;
  for (const auto& child : node.ChildTaskTargetList)
    if (child) tesk_targert(*child);
}

void WinShowTimeChoosePet::OnClick(Btn_type type) {
  if (type == Btn_type::backBtn) {
    ShowAndHideRadar(false);
    ShowAllPet();
    if (choosepet) choosepet->BackCameraBegin();
    for (int i = 0; i < 3; ++i) {
      if (small_pet_icon[i]) small_pet_icon[i]->SetActive(true);
      if (big_pet_icon[i]) big_pet_icon[i]->SetActive(false);
    }
    return;
  }
  if (type != Btn_type::enterBtn) return;
  Model::Task* task = Model::User::Me && Model::User::Me->m_TaskManager
                          ? Model::User::Me->m_TaskManager->GetTask(kTaskId)
                          : nullptr;
  if (!task || !task->TaskConfig) return;
  // Both counters are members that the walk adds to, so without this reset a second click on enter
  // would count on from the first.
  frequency = 0;
  Parallel_progress = 0;
  if (task->m_TaskTargetState) task_step(*task->m_TaskTargetState);
  // Guards: a missing row (the task's, the limit's, the reward's) or a list
  // shorter than the position read (the steps, the limit's conditions, a
  // reward entry) sends nothing; it would otherwise be read missing or out
  // of range.
  const auto& steps = task->TaskConfig->completeValue;
  if (steps.size() == 0) return;
  const int32_t count = static_cast<int32_t>(steps.size());
  // Finished steps give the index of the current one, held to the last step: with 3 steps, 1
  // finished gives index 1, and 3 finished gives 2 instead of 3.
  const int32_t progress = Parallel_progress < count ? Parallel_progress : count - 1;
  Config::Ptr<Config::TaskLimit> limit = Config::TaskLimit::GetTaskLimit(steps[static_cast<size_t>(progress)]);
  if (!limit || frequency < 0 || static_cast<size_t>(frequency) >= limit->limit_condit.size()) return;
  // Follows the tables from step to limit to reward. With Parallel_progress 1 and frequency 0 it
  // reads steps[1], then that limit's limit_condit[0], whose second value is the reward id.
  const auto& condit = limit->limit_condit[static_cast<size_t>(frequency)];
  if (condit.size() < 2) return;
  Config::Ptr<Config::Game_Reward> reward = Config::Game_Reward::GetGameReward(condit[1]);
  if (!reward) return;
  // The award is the position in the reward's list, not a pet id: if the third entry's pet has the
  // chosen model, 2 is sent.
  int32_t award = 0;
  for (size_t i = 0; i < reward->props_id.size(); ++i) {
    const auto& entry = reward->props_id[i];
    if (entry.size() < 2) return;
    Config::Ptr<Config::PetData> pet = Config::PetData::GetPetData(entry[1]);
    if (!pet) return;
    if (pet->pet_model == pet_model_id) award = static_cast<int32_t>(i);
  }
  NDCTask::SendTaskTargetTaskSelectAward(kTaskId, {progress, frequency}, award);
}

void WinShowTimeChoosePet::RecTaskTargetTaskSelectAward(std::shared_ptr<Pb::Task_TargetTaskSelectAward_Response>) {
  // Copied to a local before closing, so the call after Close does not read the window's member.
  engine::Event<> confirm = OnConfirmDelegate;
  Close();
  confirm();
}

void WinShowTimeChoosePet::Close() {
  // Repeated calls stop here, so the two events below go out once per window.
  if (closedOrClosing) return;
  MainWin::Close();
  Messenger::Broadcast(WinShowTimeChoosePet::kGuideDramaEnd, int32_t{0});
  Messenger::Broadcast(kFinishEvent);
}

// --- DeamaChoosePet ---

void DeamaChoosePet::OnPointerClick(engine::PointerEventData&) { chooseThis(); }

void DeamaChoosePet::Start() {
  StartRoutine(PlayIdleAnimation());
  if (Deamacamera) cameraInitialRotation = Deamacamera->gameObject()->eulerAngles();
}

// Focuses this pet. The first click turns the camera, starts the zoom, hides the other models and
// plays the action; further clicks, until BackCameraBegin clears isfirstClick, just refill the
// card. Without a camera the card is still filled.
void DeamaChoosePet::chooseThis() {
  WindowManager* manager = WindowManager::Instance().get();
  winchoose = engine::Ref<WinShowTimeChoosePet>(manager ? manager->GetWindow<WinShowTimeChoosePet>() : nullptr);
  const std::string name = gameObject()->name();
  if (Deamacamera && !isfirstClick) {
    // Back stays hidden during the zoom and is shown by ViewChange at its end, so it cannot be
    // pressed while the view is still narrowing.
    if (winchoose && winchoose->backBtn) winchoose->backBtn->SetActive(false);
    const int index = IndexOfModel(name);
    if (index >= 0) {
      // A click during this pet's own zoom is ignored, so two zooms never narrow the view
      // together.
      if (ViewChangeViewChange.IsRunning()) return;
      ViewChangeViewChange = StartRoutine(ViewChange());
      engine::DOLocalRotate(Deamacamera->gameObject(), kEndRotation[index], 0).SetEase(engine::Ease::Linear);
      if (winchoose) {
        winchoose->SelectShowPet(name);
        winchoose->ChooseShowPetIcon(index);
      }
      PlayActionAnimation(kAction[index]);
    }
    isfirstClick = true;
  }
  if (!winchoose) return;
  winchoose->ShowAndHideRadar(true);
  // Init reads pet_model_id, so the id is set first. Registering choosepet lets the window's back
  // button return the camera through this pet.
  winchoose->pet_model_id = ToInt(name).value_or(0);
  winchoose->Init();
  winchoose->choosepet = engine::Ref<DeamaChoosePet>(this);
}

engine::Routine DeamaChoosePet::ViewChange() {
  while (Deamacamera && Deamacamera->fieldOfView() > endfieldOfView) {
    Deamacamera->SetFieldOfView(Deamacamera->fieldOfView() - interval * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  if (winchoose && winchoose->backBtn) winchoose->backBtn->SetActive(true);
  ViewChangeViewChange = {};
}

// Restores rotation and field of view at once, without a reverse zoom, and lets the next click
// focus this pet anew.
void DeamaChoosePet::BackCameraBegin() {
  if (!Deamacamera) {
    Qz::Logger::LogError("找不到摄像机");
    return;
  }
  engine::DORotate(Deamacamera->gameObject(), cameraInitialRotation, 0).SetEase(engine::Ease::Linear);
  Deamacamera->SetFieldOfView(viewInitialConst);
  isfirstClick = false;
}

engine::Routine DeamaChoosePet::PlayIdleAnimation() {
  for (;;) {
    // lastPlayAniTime holds when the next stand action is due, not when the last one played. It
    // starts at 0, so the first one plays almost at once.
    if (engine::Time::time() > lastPlayAniTime) PlayActionAnimation(kStand);
    co_await Qz::Tools::wait1s;
  }
}

void DeamaChoosePet::PlayActionAnimation(int32_t actionType) {
  static engine::Random random(static_cast<int32_t>(engine::Time::frameCount()));
  // Each action, clicked or idle, pushes the next idle one at least 25 s ahead, so idling does not
  // cut into a chosen pet's action. It is set before the animator test, so a pet without one is
  // not retried every second.
  lastPlayAniTime = engine::Time::time() + random.Next(25, 45);
  if (!anima) return;
  anima->SetInteger("actionType", actionType);
  StartRoutine(ChangeAnimatorValue());
}

engine::Routine DeamaChoosePet::ChangeAnimatorValue() {
  // The action number stands until the end of the frame and is then cleared, so it acts as a
  // one-time trigger and does not start the action again.
  co_await engine::WaitForEndOfFrame{};
  if (!anima) co_return;
  anima->SetInteger("actionType", 0);
  anima->SetBool("interrupt", false);
}

/*
 * Runs a three-card reward flip for one ring goal. Start binds the cards, buttons and server
 * messages, then ShowInit draws everything from the user's ring state. Tapping a face-up card
 * before any has been taken turns and swaps the cards; tapping a back sends a take request, whose
 * answer opens that card. FlopIndex carries the chosen card from the tap through purchase, request
 * and answer, and SurplusCount, read from the goal's state, decides whether a tap may take one.
 * The mask is raised while a request or a shuffle is running and lowered when it ends.
 */
#include "tasks/WinRunTaskFlop.h"

#include "engine/core/AnyParam.h"
#include "tasks/TaskWindowParts.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

// One row per card, front name first, then back. ParseBtnType knows the same names, so a renamed
// scene node has to change in both places.
constexpr const char* kCardNames[3][2] = {
    {"card_1_front", "card_1_back"}, {"card_2_front", "card_2_back"}, {"card_3_front", "card_3_back"}};
constexpr float kTurn = 0.3f;
constexpr float kSwap = 0.5f;
const engine::Vector3 kFaceOn{0, 0, 0};
const engine::Vector3 kEdgeOn{0, 90, 0};

using taskparts::Show;

// Reads one column of the settings row 1, chosen by member pointer. A missing row gives 0, which
// for the purchase limit means that no flip can be bought.
int32_t RingGlobal(int32_t Config::TaskRingGlobal::*field) {
  auto row = Config::TaskRingGlobal::GetTaskRingGlobal(1);
  return row ? (*row).*field : 0;
}

}  // namespace

std::optional<WinRunTaskFlop::Btn_type> WinRunTaskFlop::ParseBtnType(std::string_view name) {
  static constexpr std::pair<std::string_view, Btn_type> kNames[] = {
      {"bgBtn", Btn_type::bgBtn},         {"card_1_front", Btn_type::card_1_front},
      {"card_1_back", Btn_type::card_1_back}, {"card_2_front", Btn_type::card_2_front},
      {"card_2_back", Btn_type::card_2_back}, {"card_3_front", Btn_type::card_3_front},
      {"card_3_back", Btn_type::card_3_back}, {"buyBtn", Btn_type::buyBtn},
  };
  for (const auto& [text, type] : kNames)
    if (text == name) return type;
  return std::nullopt;
}

void WinRunTaskFlop::Register() {
  taskparts::RegisterOnce<WinRunTaskFlop>(kClassName);
}

void WinRunTaskFlop::OnInit(std::any param) {
  // A parameter of another type leaves id as it is. ShowInit and both requests use id as the goal.
  if (const auto* goal = engine::ParamCast<int32_t>(&param)) id = *goal;
  MainWin::OnInit(std::move(param));
}

void WinRunTaskFlop::Awake() {
  MainWin::Awake();
  bgRect = engine::Ref<engine::SceneObject>(gameObject()->Find("bg"));
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinRunTaskFlop::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (NDCTask* task = NDCTask::Instance()) {
    // The window registers for the three messages it handles below; OnDestroy takes the
    // registration back with RemoveView.
    task->AddView(NDCTask::kRecTaskTakeRingGoalBonus, root);
    task->AddView(NDCTask::kRecTaskRingGoalStateChanged, root);
    task->AddView(NDCTask::kRecTaskBuyRingGoalCount, root);
  }
  Receive(NDCTask::kRecTaskTakeRingGoalBonus, &WinRunTaskFlop::RecTaskTakeRingGoalBonus);
  Receive(NDCTask::kRecTaskRingGoalStateChanged, &WinRunTaskFlop::RecTaskRingGoalStateChanged);
  Receive(NDCTask::kRecTaskBuyRingGoalCount, &WinRunTaskFlop::RecTaskBuyRingGoalCount);

  bgBtn = engine::Ref<engine::SceneObject>(root->Find("bgBtn"));
  Tip_Text = engine::Ref<engine::Text>(root->Find("bg/tip/Text") ? root->Find("bg/tip/Text")->GetComponent<engine::Text>()
                                                                  : nullptr);
  card_content = engine::Ref<engine::SceneObject>(root->Find("bg/mid/ImageArr"));
  mask = engine::Ref<engine::SceneObject>(root->Find("bg/mid/mask"));
  // The background and the six card faces share one tap handler, which tells them apart by object
  // name. The buy buttons stay out of this list because their callback needs the card index.
  btnsArray = {bgBtn};
  const std::string price = Qz::Format("<color=#fd3537>{0}</color>", RingGlobal(&Config::TaskRingGlobal::buyFlopCost));
  const engine::Ref<WinRunTaskFlop> self(this);
  for (int i = 0; i < 3; ++i) {
    Card& card = cards[i];
    engine::SceneObject* content = card_content.get();
    card.root = engine::Ref<engine::SceneObject>(content ? content->Find("card_" + std::to_string(i + 1)) : nullptr);
    engine::SceneObject* cardRoot = card.root.get();
    card.front = engine::Ref<engine::SceneObject>(cardRoot ? cardRoot->Find(kCardNames[i][0]) : nullptr);
    card.back = engine::Ref<engine::SceneObject>(cardRoot ? cardRoot->Find(kCardNames[i][1]) : nullptr);
    card.grid = engine::Ref<engine::SceneObject>(card.front ? card.front->Find("grid") : nullptr);
    card.Buy = engine::Ref<engine::SceneObject>(cardRoot ? cardRoot->Find("Buy") : nullptr);
    btnsArray.push_back(card.front);
    btnsArray.push_back(card.back);
    // The cards start face up with their rewards showing; the backs appear after a shuffle or once
    // a card has been taken.
    Show(card.back.get(), false);
    if (engine::SceneObject* buy = card.Buy.get()) {
      if (engine::SceneObject* label = buy->Find("Image/Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(price);
      if (engine::SceneObject* button = buy->Find("buyBtn"))
        AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                         UIPointerCallback(self, [this, i](engine::PointerEventData&) { OnClickBuy(i); }),
                         UIType::Other);
    }
  }
  SetMask(false);
  Maxflop = RingGlobal(&Config::TaskRingGlobal::maxBuyFlopCount);
  for (const auto& button : btnsArray) {
    if (!button) continue;
    engine::SceneObject* clicked = button.get();
    AddEventCallBack(clicked, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, clicked](engine::PointerEventData&) { ShowMenuUI(clicked); }),
                     UIType::CommonButton);
  }
  // Comes last because it draws into the cards and the tip label bound above.
  ShowInit();
}

void WinRunTaskFlop::OnDestroy() {
  if (NDCTask* task = NDCTask::Instance()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

bool WinRunTaskFlop::masked() const { return mask && mask->activeSelf(); }

void WinRunTaskFlop::SetMask(bool shown) { Show(mask.get(), shown); }

void WinRunTaskFlop::ShowMenuUI(engine::SceneObject* clicked) {
  if (!clicked) return;
  if (const auto type = ParseBtnType(clicked->name())) OnClick(*type);
}

// --- Refresh ---

void WinRunTaskFlop::ShowInit() {
  auto& me = Model::User::Me;
  if (!me || !me->m_TaskRingStateData) return;
  const auto& goals = me->m_TaskRingStateData->GoalStateDic;
  const auto found = goals.find(id);
  if (found == goals.end() || !found->second) return;
  // This is the goal held in the user's model, so changes made through it, such as the reordering
  // further down, outlast this call.
  taskringgoal = found->second;
  Model::TaskRingGoalState& goal = *taskringgoal;
  SurplusCount = goal.ResidualCount;
  auto setTip = [this](const char* textId) {
    if (engine::Text* tip = Tip_Text.get()) tip->SetText(Localization::GetString(textId).value_or(textId));
  };
  if (goal.takenIndexes.empty()) {
    for (Card& card : cards) Show(card.Buy.get(), false);
    setTip(SurplusCount < 1 ? "-1005081" : "-1005080");
  } else {
    // Set once any card has been taken. From then on the rewards keep their order and a tap on a
    // front no longer shuffles.
    isFirstSelect = true;
    bool untaken = false;
    for (int i = 0; i < 3; ++i) {
      Card& card = cards[i];
      // takenIndexes holds card positions from 0. With {1} taken and no flips left, the second
      // card lies open while the first and third show their backs and a buy button.
      const bool taken = std::find(goal.takenIndexes.begin(), goal.takenIndexes.end(), i) != goal.takenIndexes.end();
      untaken = untaken || !taken;
      Show(card.front.get(), taken);
      Show(card.back.get(), !taken);
      Show(card.Buy.get(), !taken && SurplusCount < 1);
      // ShuffleCards leaves the fronts edge-on, so the visible face has to be turned back to be
      // seen.
      if (engine::SceneObject* face = taken ? card.front.get() : card.back.get())
        engine::DOLocalRotate(face, kFaceOn, kTurn);
    }
    // With at least one card taken, -1005081 appears only when no flips are left and all three
    // cards are open.
    setTip(SurplusCount > 0 || (untaken && SurplusCount < 1) ? "-1005080" : "-1005081");
  }
  const auto base = me->m_TaskRingStateData->baseState;
  const auto award = Config::TaskRingStepAward::GetTaskRingStepAward(id);
  const size_t ring = base ? static_cast<size_t>(base->m_RingType) : 0;
  // Guard: a ring type without its reward gives none instead of reading out of range.
  const int32_t rewardId = award && ring >= 1 && ring <= award->award.size() ? award->award[ring - 1] : 0;
  const auto reward = rewardId ? Config::Game_Reward::GetGameReward(rewardId) : nullptr;
  // Guard: without three card indexes the cards keep their looks instead of reading out
  // of range.
  if (!reward || reward->props_id.empty() || goal.AwardIndexeList.size() < 3) return;
  // Until a card is taken, every redraw mixes the order in the model's own list. Afterwards it
  // must stay put, or cards already open would show other rewards.
  if (!isFirstSelect) Qz::Tools::Shuffle(goal.AwardIndexeList);
  for (int i = 0; i < 3; ++i) {
    // The list maps card to reward entry: with {2, 0, 1} the first card shows props_id[2].
    const int32_t index = goal.AwardIndexeList[i];
    // Guard: an index past the reward's entries leaves its card as it is instead of
    // reading out of range.
    if (index < 0 || static_cast<size_t>(index) >= reward->props_id.size()) continue;
    ShowReward(reward->props_id[index], cards[i].grid.get());
  }
}

void WinRunTaskFlop::ShowReward(const Config::Array<int32_t>& entry, engine::SceneObject* cell) {
  // Guard: an entry without item and count shows nothing, not read out of range.
  if (entry.size() < 3) return;
  // The item id and count sit at positions 1 and 2; position 0 is not used for the cell.
  ShowReward(entry[1], entry[2], cell);
}

void WinRunTaskFlop::ShowReward(int32_t item, int64_t count, engine::SceneObject* cell) {
  if (!cell) return;
  auto row = Config::PropData::GetItem(item);
  // An unknown item leaves the cell with its former picture and text.
  if (!row) return;
  if (engine::SceneObject* quality = cell->Find("quality"))
    ChangeSpriteAsync("prop_quality", Config::PropData::GetQualityBorderNameInAssetBundle(row->prop_quality),
                      quality->GetComponent<engine::Image>());
  if (engine::SceneObject* label = cell->Find("Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(Qz::Format("{0}*{1}", row->prop_name(), count));
  if (engine::SceneObject* icon = cell->Find("Item"))
    taskparts::LoadItemIcon(*this, icon->GetComponent<engine::Image>(), row->prop_icon);
}

// --- Taps ---

void WinRunTaskFlop::OnClick(Btn_type type) {
  switch (type) {
    case Btn_type::bgBtn:
      WinClose();
      return;
    case Btn_type::card_1_back:
    case Btn_type::card_2_back:
    case Btn_type::card_3_back:
      if (SurplusCount >= 1) {
        // Relies on the enum values of the backs rising in steps of two from 2: a value of 4 gives
        // (4 - 2) / 2 = 1, the second card. Reordering the enum would select the wrong card.
        FlopIndex = (static_cast<int32_t>(type) - 2) / 2;
        SendTaskTakeRingGoalBonus();
      } else {
        templateparts::Tip("-300421");
      }
      return;
    case Btn_type::card_1_front:
    case Btn_type::card_2_front:
    case Btn_type::card_3_front:
      if (SurplusCount < 1)
        templateparts::Tip("-300421");
      else if (!isFirstSelect)
        ShuffleCards();
      return;
    // A buy button's tap is handled by OnClickBuy through its own callback, not here.
    default:
      return;
  }
}

void WinRunTaskFlop::SendTaskTakeRingGoalBonus() {
  const double now = engine::Time::time();
  // Requests closer together than kTakeEvery are dropped. The check stands before SetMask(true),
  // since a dropped request gets no answer that would lower the mask again.
  if (now - deletime < kTakeEvery) {
    Qz::Logger::LogError("时间不到");
    return;
  }
  deletime = now;
  Qz::Logger::Log("正在展示奖励：" + std::to_string(FlopIndex));
  SetMask(true);
  Pb::Task_TakeRingGoalBonus request;
  request.set_goalid(id);
  request.set_index(FlopIndex);
  NDCTask::SendTaskTakeRingGoalBonus(request);
}

void WinRunTaskFlop::RecTaskTakeRingGoalBonus(std::shared_ptr<Pb::Task_TakeRingGoalBonus_Response> answer) {
  // Cleared first so that an empty or missing answer cannot show the previous reward again.
  reward_prop_id = 0;
  num = 0;
  if (answer)
    for (const auto& entry : answer->items()) {
      // Each entry overwrites the one before, so with several items the last one is shown.
      reward_prop_id = entry.key();
      num = entry.value();
    }
  // Without an item or a count no card is turned, but the mask below is lowered in either case so
  // that the window does not stay covered.
  if (reward_prop_id != 0 && num != 0 && FlopIndex >= 0 && FlopIndex < 3) {
    Card& card = cards[FlopIndex];
    ShowReward(reward_prop_id, num, card.grid.get());
    Show(card.back.get(), false);
    Show(card.front.get(), true);
    if (card.front) engine::DOLocalRotate(card.front.get(), kFaceOn, kTurn);
  }
  SetMask(false);
}

// ShowInit reads the user's model and not the notice, so the model has to be up to date before
// this runs.
void WinRunTaskFlop::RecTaskRingGoalStateChanged(std::shared_ptr<Pb::Task_RingGoalStateChanged_Notify>) { ShowInit(); }

void WinRunTaskFlop::RecTaskBuyRingGoalCount(std::shared_ptr<Pb::Task_BuyRingGoalCount_Response>) {
  // A bought flip is spent at once on the card whose buy button set FlopIndex. The send interval
  // applies here too.
  SendTaskTakeRingGoalBonus();
}

// --- Buying a flip ---

void WinRunTaskFlop::OnClickBuy(int32_t index) {
  // Stored before the box opens because the confirmation and the purchase answer do not carry the
  // card index. Cancelling sends nothing.
  FlopIndex = index;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(Localization::GetString("-300016").value_or("-300016"),
                                            Localization::StrFormat("-100717", RingGlobal(&Config::TaskRingGlobal::buyFlopCost)),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinRunTaskFlop::OnConfirmBuy));
}

void WinRunTaskFlop::OnConfirmBuy() {
  const int32_t bought = taskringgoal ? taskringgoal->BuyFlopCount : 0;
  // The limit counts purchases for this goal: with Maxflop 3 and 2 bought, one more passes; with 3
  // bought the tip appears instead.
  if (Maxflop - bought < 1) {
    templateparts::Tip("-300422");
    return;
  }
  Pb::Task_BuyRingGoalCount request;
  request.set_goalid(id);
  NDCTask::SendTaskBuyRingGoalCount(request);
}

// --- Shuffle and close ---

void WinRunTaskFlop::ShuffleCards() {
  SetMask(true);
  const engine::Ref<WinRunTaskFlop> self(this);
  // The counter is shared by the three callbacks, so only the last turn to finish goes on. A
  // missing front is counted straight away, letting the others still reach three.
  auto turned = std::make_shared<int>(0);
  for (Card& card : cards) {
    engine::SceneObject* front = card.front.get();
    if (!front) {
      ++*turned;
      continue;
    }
    // At 90 degrees a card is seen from its edge, so front and back can be exchanged without a
    // visible jump.
    engine::DOLocalRotate(front, kEdgeOn, kTurn).OnComplete([self, turned] {
      WinRunTaskFlop* win = self.get();
      // The window may be gone by the time the turn ends, hence the check before its cards are
      // used.
      if (!win || ++*turned < 3) return;
      for (Card& each : win->cards) {
        Show(each.front.get(), false);
        Show(each.back.get(), true);
        if (each.back) engine::DOLocalRotate(each.back.get(), kFaceOn, kTurn);
      }
      win->StartRoutine(win->SwapCards());
    });
  }
}

engine::Routine WinRunTaskFlop::SwapCards() {
  engine::SceneObject* one = cards[0].root.get();
  engine::SceneObject* two = cards[1].root.get();
  engine::SceneObject* three = cards[2].root.get();
  // The mask was raised by ShuffleCards and has to come down on this early exit as well.
  if (!one || !two || !three) {
    SetMask(false);
    co_return;
  }
  // The home places are read before anything moves; later reads would catch the cards on their
  // way.
  const engine::Vector3 p1 = one->position(), p2 = two->position(), p3 = three->position();
  static const engine::WaitForSeconds kPause{0.3f};
  // First and second change places, then the first goes on to the third place while the third
  // takes the second. A move lasts 0.5 seconds but the pause only 0.3, so the steps overlap.
  engine::DOMove(one, p2, kSwap);
  engine::DOMove(two, p1, kSwap);
  co_await kPause;
  engine::DOMove(one, p3, kSwap);
  engine::DOMove(three, p2, kSwap);
  co_await kPause;
  // Every card returns home, so the swapping is only for show: cards[i] still stands at place i,
  // and FlopIndex keeps naming the same card.
  engine::DOMove(one, p1, kSwap);
  engine::DOMove(two, p2, kSwap);
  engine::DOMove(three, p3, kSwap);
  co_await kPause;
  SetMask(false);
}

void WinRunTaskFlop::WinClose() {
  if (bgRect) DoMoveUI({0, 800}, bgRect.get(), false, 1);
  // Closing is left to a routine because Close at this point would end the window before the slide
  // could be seen.
  StartRoutine(CloseAfterSlide());
}

engine::Routine WinRunTaskFlop::CloseAfterSlide() {
  co_await engine::WaitForSeconds(0.5f);
  Close();
}

// Does not reorder the list: it makes ten draws and appends each number not yet present. Repeats
// are dropped, not drawn again, so draws of 4, 7, 4 add only 4 and 7, and the list may grow by
// fewer than ten. ShowInit mixes its rewards with Qz::Tools::Shuffle instead.
void WinRunTaskFlop::Shuffle(std::vector<int32_t>& list) {
  for (int i = 0; i < 10; ++i) {
    const int32_t drawn = Qz::Tools::CRandom().Next(0, 11);
    if (std::find(list.begin(), list.end(), drawn) == list.end()) list.push_back(drawn);
  }
}

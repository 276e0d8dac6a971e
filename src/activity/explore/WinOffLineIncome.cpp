/*
 * Shows the reward gathered while hanging up and handles collecting it, taking a quick reward,
 * choosing a capture target and walking to a battlefield. What it draws comes from the shared
 * Model::HangupData record and the configuration tables; taps send requests through NDCHangUp,
 * whose answers reach the Rev methods, which redraw the affected parts. InitData redraws the whole
 * window, at start and again on the enter-game event. An answer of take type 1 empties the
 * record's reward after showing it, while other types open WinOffLineIncomeBox with the gains
 * carried in the answer. Lists are made of clones of a hidden template, which has to survive each
 * clearing.
 */
#include "activity/explore/WinOffLineIncome.h"

#include <cmath>
#include <vector>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "activity/explore/ExploreParts.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "home/WinHome.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/Hangup.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/WinAutoCaptureSet.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/pet/NDCHangUp.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/MapObjectTables.h"
#include "tables/OrderedDict.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace {

using namespace exploreparts;

constexpr const char* kBadItemLog = "服务器给的离线收益 item id 错误 id=";
// First value of the {kind, id, count} triple that AddItemCells hands to each cell.
constexpr int32_t kRewardKind = 4;

// Borrowed and possibly null. It is not const because InitData and RevHangUpRewardTakeResponse
// write to the shared record through it.
Model::HangupData* Record() { return Model::User::Me ? Model::User::Me->m_HangupData.get() : nullptr; }

// A card whose end time equals the server's current time has already ended. Missing user or
// recharge data counts as no card.
bool MonthCardRunning() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_ReRechargeData && me->m_ReRechargeData->MonthCardEndTime() > ServerNow();
}

// The battlefield row of a hang-up position, logged when either is missing.
std::shared_ptr<Config::BattleField> FieldOfPosition(int32_t position) {
  const auto row = Config::HangUpPosition::GetItem(position);
  if (!row) {
    Qz::Logger::Log(Qz::Format("WinOffLineIncome: hang-up position {0} is not in the table", position));
    return nullptr;
  }
  // The lookup takes two steps: the position row names a battlefield, and that id finds the field
  // row. The result may be null, so callers have to test it.
  auto field = Config::BattleField::GetBattleField(row->field_Id);
  if (!field) Qz::Logger::Log(Qz::Format("WinOffLineIncome: battlefield {0} is not in the table", row->field_Id));
  return field;
}

// The ball item of capture kind 1 to 3 (second value of its cost row).
int32_t BallOf(int index) {
  // The index starts at 0, so kind 1 is index 0. A row {3, 205} gives 205; a missing table, row or
  // second value gives 0. A negative index becomes a huge size_t and also ends in 0.
  const auto& constants = Config::CaptureConstant::configs;
  if (!constants || constants->capture_Cost.size() <= static_cast<size_t>(index)) return 0;
  const auto& row = constants->capture_Cost[static_cast<size_t>(index)];
  return row.size() >= 2 ? row[1] : 0;
}

// Destroys the children of `list` but its template.
void ClearClones(engine::SceneObject* list, engine::SceneObject* keep) {
  if (!list) return;
  // The children are gathered first and destroyed afterwards, so the index loop does not depend on
  // when a destroyed child leaves the list.
  std::vector<engine::SceneObject*> gone;
  for (int i = 0; i < list->childCount(); ++i)
    if (engine::SceneObject* child = list->GetChild(i); child && child != keep) gone.push_back(child);
  for (engine::SceneObject* child : gone) engine::Destroy(child);
}

// One cell per item of `items` the item table knows, in their order, named
// after the item id; an unknown id is logged and skipped.
void AddItemCells(WinBase* owner, engine::SceneObject* list, engine::SceneObject* itemTemplate,
                  std::span<const std::pair<int32_t, int64_t>> items) {
  // The caller guarantees a list and a template. The loop only adds cells, so a list that is
  // refilled has to be cleared first, as FillItems does.
  for (const auto& [id, count] : items) {
    if (!Config::PropData::GetItem(id)) {
      Qz::Logger::Log(kBadItemLog + std::to_string(id));
      continue;
    }
    engine::SceneObject* cell = engine::Instantiate(itemTemplate, list);
    cell->SetName(std::to_string(id));
    cell->SetActive(true);
    // A template that already carries the component is reused as it is; adding a second one would
    // leave two on the same cell.
    auto* prop = cell->GetComponent<PropRewardData>();
    if (!prop) prop = cell->AddComponent<PropRewardData>();
    // The cell takes 32-bit values, so a larger count is held at the limit instead of wrapping:
    // 3000000000 becomes 2147483647.
    prop->InitPropData(std::vector<int32_t>{kRewardKind, id, engine::SaturateCast<int32_t>(count)}, owner);
  }
}

// One value of the quick hang-up's cost row: the callers use index 1 as the currency item and
// index 2 as the price. A missing constant or a short row gives 0.
int32_t HangupCost(size_t index) {
  const auto constant = Config::GameConstant::GetItemDefault();
  return constant && constant->hangup_Cost.size() > index ? constant->hangup_Cost[index] : 0;
}

}  // namespace

// --- WinOffLineIncome ---------------------------------------------------------------

void WinOffLineIncome::Register() { RegisterOnce<WinOffLineIncome>(kClassName); }

// 125 minutes gives "02" and "05" in the hour text, 45 gives the minute text with 45, and 0 gives
// an empty string. Exactly 60 already uses the hour text, with "01" and "00".
std::string WinOffLineIncome::HangUpTimeText(int64_t minutes) {
  const int64_t h = minutes / 60;
  const int64_t m = minutes % 60;
  if (h >= 1) return Localization::StrFormat("-1006039", Qz::Format("{0:D2}", h), Qz::Format("{0:D2}", m));
  if (m >= 1) return Localization::StrFormat("-400543", m);
  return {};
}

// The chance counts hundredths of a percent: 1250 becomes 12.50%. Values above 10000 are shown as
// 100.00%.
std::string WinOffLineIncome::ChanceText(int32_t chance) {
  const double percent = chance > 10000 ? 100.0 : chance / 100.0;
  return Qz::Format("{0:F2}%", percent);
}

// Constructor and destructor are defined here, where WinPetParent is a complete type, which
// deleting the object held by winPetParent_ requires.
WinOffLineIncome::WinOffLineIncome() = default;
WinOffLineIncome::~WinOffLineIncome() = default;

void WinOffLineIncome::OnInit(std::any param) { MainWin::OnInit(std::move(param)); }

// Null when the controller is not registered or has another type, so each caller tests the result
// before sending or registering.
NDCHangUp* WinOffLineIncome::HangUp() const {
  return dynamic_cast<NDCHangUp*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCHangUp));
}

// The close flag only selects the UIType passed on; the action itself still has to close the
// window.
void WinOffLineIncome::Bind(engine::SceneObject* button, std::function<void()> action, bool close) {
  exploreparts::OnTap(this, button, std::move(action), close ? UIType::UICloseButton : UIType::Other);
}

// The icon helper, the node references and the hidden templates all have to be in place before
// InitData, which uses them to draw.
void WinOffLineIncome::Start() {
  MainWin::Start();
  winPetParent_ = std::make_unique<WinPetParent>(this);
  // The window works on its own copy of the settings, or on default ones when there is no record.
  // OnSettings later shares this copy with the settings window.
  if (const Model::HangupData* record = Record())
    saveSetting = std::make_shared<Model::Setting>(record->HangupSettingData);
  else
    saveSetting = std::make_shared<Model::Setting>();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* bg = Child(root, "bg0");
  closeBtn = NodeRef(bg, "tittle/close_btn");
  infoBtn = NodeRef(bg, "tittle/info_btn");
  rewardList = NodeRef(bg, "off_line_income/scroll/list");
  // The templates live inside the lists they fill, which is why clearing a list has to spare them.
  rewardItem = NodeRef(rewardList.get(), "item");
  timeText = NodeRef(bg, "off_line_income/title_bg/time/text");
  item0 = NodeRef(bg, "hang_up_point/item0");
  item1 = NodeRef(bg, "hang_up_point/item1");
  arrow = NodeRef(bg, "hang_up_point/arrow");
  goBtn = NodeRef(bg, "hang_up_point/btn");
  captureTitle = NodeRef(bg, "arrest_traget/tittle_bg/text");
  captureItem = NodeRef(bg, "arrest_traget/item");
  ballList = NodeRef(captureItem.get(), "consume/scroll/list");
  ballItem = NodeRef(ballList.get(), "item");
  captureToggle = NodeRef(bg, "arrest_traget/arrest_toggle");
  captureYes = NodeRef(captureToggle.get(), "yes");
  changeBtn = NodeRef(bg, "arrest_traget/change_target_btn");
  quickBtn = NodeRef(bg, "quick_hang_up_bg/quick_hang_up_btn");
  quickInfo = NodeRef(quickBtn.get(), "info");
  quickDiamond = NodeRef(quickBtn.get(), "dimon_bg");
  quickGrey = NodeRef(bg, "quick_hang_up_bg/quick_hang_up_hui");
  collectBtn = NodeRef(bg, "get_income_btn");
  setBtn = NodeRef(bg, "set_btn");
  panel = NodeRef(root, "bg1");
  panelList = NodeRef(panel.get(), "bg/scroll/list");
  panelItem = NodeRef(panelList.get(), "item");
  // Each clone is switched on when it is made; the templates stay hidden so that they do not
  // appear as an extra, empty entry.
  for (engine::SceneObject* hidden : {rewardItem.get(), ballItem.get(), panelItem.get()}) Show(hidden, false);

  // Registers the root for the three answers handled below; OnDestroy removes the same object.
  if (NDCHangUp* hangUp = HangUp()) {
    hangUp->AddView(NDCHangUp::kRevHangupSetCapturePetResp, root);
    hangUp->AddView(NDCHangUp::kRevHangUpSetAutoCaptureResp, root);
    hangUp->AddView(NDCHangUp::kRevHangUpRewardTakeResponse, root);
  }
  Receive(NDCHangUp::kRevHangupSetCapturePetResp, &WinOffLineIncome::RevHangupSetCapturePetResp);
  Receive(NDCHangUp::kRevHangUpSetAutoCaptureResp, &WinOffLineIncome::RevHangUpSetAutoCaptureResp);
  Receive(NDCHangUp::kRevHangUpRewardTakeResponse, &WinOffLineIncome::RevHangUpRewardTakeResponse);
  Receive(kSetBattleId, &WinOffLineIncome::SetBattleId);
  const engine::Ref<WinOffLineIncome> self(this);
  // Entering the game again resets the hang-up battle flag and redraws everything from the record.
  // The callback holds a Ref, so it does nothing once the window is gone.
  listener_.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([self] {
                            if (!self) return;
                            IsHangUpBattle = false;
                            self->InitData();
                          }));
  InitData();

  Bind(closeBtn.get(), [this] { OnClose(); }, true);
  Bind(infoBtn.get(), [] {});
  Bind(goBtn.get(), [this] { OnGoNext(); });
  Bind(captureToggle.get(), [this] { OnSwitch(); });
  Bind(changeBtn.get(), [this] { OnChangeTarget(); });
  Bind(quickBtn.get(), [this] { OnQuickHangUp(); });
  Bind(collectBtn.get(), [this] { OnCollect(); });
  Bind(setBtn.get(), [this] { OnSettings(); });
  Bind(Child(panel.get(), "top/close"), [this] { Show(panel.get(), false); });
  // The three menu entries differ only in the group of positions that ShowChangeTargetInfo then
  // lists.
  Bind(Child(panel.get(), "menu/evo0"), [this] { OnMenu(ChangeTargetMenuType::初始); });
  Bind(Child(panel.get(), "menu/evo1"), [this] { OnMenu(ChangeTargetMenuType::进化1型); });
  Bind(Child(panel.get(), "menu/evo2"), [this] { OnMenu(ChangeTargetMenuType::进化2型); });
}

// The listener goes first, so no enter-game event reaches a window that is being taken down. The
// HUD is restored here and not in OnClose, so it also comes back when GoToBattle or other code
// closes the window.
void WinOffLineIncome::OnDestroy() {
  listener_.RemoveAllListener();
  if (NDCHangUp* hangUp = HangUp()) hangUp->RemoveView(gameObject());
  if (WindowManager* manager = Windows())
    if (auto* home = manager->GetWindow<WinHome>()) home->ControlHomeActive(true, false);
  MainWin::OnDestroy();
}

void WinOffLineIncome::SetBattleId(int64_t) {}

void WinOffLineIncome::InitData() {
  ShowHangUpTime();
  ShowRewardInfo();
  Model::HangupData* record = Record();
  // Position 0 is replaced by 1 in the shared record itself, not just for this drawing, so
  // OnGoNext later starts from the same position.
  if (record && record->currentHangupPos == 0) record->currentHangupPos = 1;
  // One field row supplies both entries: its own battle_id for the current place and its
  // nextbattle_ID for the next. Without a row both ids are 0, which hides the next entry.
  const auto current = record ? FieldOfPosition(record->currentHangupPos) : nullptr;
  ShowHangUpInfo(current ? current->battle_id : 0, item0.get(), false);
  ShowHangUpInfo(current ? current->nextbattle_ID : 0, item1.get(), true);
  ShowAutoCaptureTarget();
  ShowQuickHangUpInfo();
  // The target panel is rebuilt only while it is open; OnChangeTarget fills it when it is shown.
  if (panel && panel->activeSelf()) ShowChangeTargetInfo();
}

// Without a record the time counts as 0, which leaves the label empty.
void WinOffLineIncome::ShowHangUpTime() {
  const Model::HangupData* record = Record();
  SetLabel(timeText.get(), HangUpTimeText(record ? record->hangUpTime : 0));
}

// Clearing before adding makes repeated calls give the same list instead of a growing one. An
// empty span just empties the list.
void WinOffLineIncome::FillItems(engine::SceneObject* list, engine::SceneObject* itemTemplate,
                                 std::span<const std::pair<int32_t, int64_t>> items) {
  if (!list || !itemTemplate) return;
  ClearClones(list, itemTemplate);
  AddItemCells(this, list, itemTemplate, items);
}

// Without a record the list is emptied, so cells from an earlier drawing do not remain.
void WinOffLineIncome::ShowRewardInfo() {
  const Model::HangupData* record = Record();
  if (record)
    FillItems(rewardList.get(), rewardItem.get(), {record->reward.reward.begin(), record->reward.reward.end()});
  else
    FillItems(rewardList.get(), rewardItem.get(), {});
}

void WinOffLineIncome::ShowHangUpInfo(int64_t fieldId, engine::SceneObject* tran, bool isNext) {
  const auto field = fieldId != 0 ? Config::BattleField::GetBattleField(fieldId) : nullptr;
  // Only the next place is hidden when it has no field, together with the arrow and the go button,
  // which make no sense without a destination. The current entry keeps its visibility and its old
  // contents.
  if (isNext) {
    Show(tran, field != nullptr);
    Show(arrow.get(), field != nullptr);
    Show(goBtn.get(), field != nullptr);
  }
  if (!field || !tran) return;
  const auto pet = Config::PetData::GetPetData(field->core_pet);
  if (engine::SceneObject* icon = Child(tran, "IconBg"))
    winPetParent_->RefreshItemIcon(field->core_pet, icon, WinPetParent::LoadImgType::横版, false);
  // A core pet missing from the table leaves the name empty, while the two experience values still
  // come from the field.
  SetLabel(Child(tran, "Text"), pet ? TextOf(pet->pet_name) : std::string());
  SetLabel(Child(tran, "playerEXP/exp"), Localization::StrFormat("-1006040", field->player_lvl));
  SetLabel(Child(tran, "PetEXP/exp"), Localization::StrFormat("-1006040", field->pet_lvl));
}

void WinOffLineIncome::ShowAutoCaptureTarget() {
  const Model::HangupData* record = Record();
  // The capture target has its own position in the record, separate from currentHangupPos, so the
  // player can hang up in one place and capture the pet of another.
  const auto position = record ? Config::HangUpPosition::GetItem(record->capturepetHangPos) : nullptr;
  const auto field = position ? Config::BattleField::GetBattleField(position->field_Id) : nullptr;
  Show(captureItem.get(), field != nullptr);
  if (field) {
    const auto pet = Config::PetData::GetPetData(field->core_pet);
    if (engine::SceneObject* icon = Child(captureItem.get(), "icon_bg"))
      winPetParent_->RefreshItemIcon(field->core_pet, icon, WinPetParent::LoadImgType::横版, false);
    SetLabel(Child(captureItem.get(), "name"),
             Localization::StrFormat("-1006044", pet ? TextOf(pet->pet_name) : std::string(), field->capture_level));
    // A non-null field implies a non-null record, because the position was looked up through it;
    // that is why record is used here without a test.
    FillItems(ballList.get(), ballItem.get(), {record->cost_balls.begin(), record->cost_balls.end()});
  }
  // The switch is drawn even without a target, since it does not depend on one.
  ShowCaptureSwitch();
}

// The tick follows the record, not the tap. OnSwitch only sends a request, and the mark is redrawn
// when the answer arrives.
void WinOffLineIncome::ShowCaptureSwitch() {
  const Model::HangupData* record = Record();
  const bool on = record && record->captureOpen;
  Show(captureYes.get(), on);
  SetLabel(captureTitle.get(), Localization::StrFormat("-1006042", TextOf(on ? "-1006043" : "-1004895")));
}

void WinOffLineIncome::ShowQuickHangUpInfo() {
  const Model::HangupData* record = Record();
  const auto constant = Config::GameConstant::GetItemDefault();
  // Two limits apply. PayCount against pay_Count decides whether a quick hang-up is offered at
  // all: at 5 of 5 only the grey button shows. freeCount against free_Count then decides the
  // price: with 2 free and 1 used, one is left and the free label shows.
  const bool available = record && constant && record->PayCount < constant->pay_Count;
  Show(quickBtn.get(), available);
  Show(quickGrey.get(), !available);
  if (!available) return;
  const bool free = int64_t{constant->free_Count} - record->freeCount >= 1;
  Show(quickInfo.get(), free);
  Show(quickDiamond.get(), !free);
  if (free) return;
  // The price part is filled only when no free one is left: cost value 1 gives the icon's item and
  // value 2 the number beside it.
  if (engine::SceneObject* icon = Child(quickDiamond.get(), "icon"))
    winPetParent_->RefreshItemIcon(HangupCost(1), icon, WinPetParent::LoadImgType::横版, false);
  SetLabel(Child(quickDiamond.get(), "text"), std::to_string(HangupCost(2)));
}

// Rebuilds the rows for the chosen group. The old rows go first, so a group that is not in the
// table leaves the panel empty instead of showing the previous one.
void WinOffLineIncome::ShowChangeTargetInfo() {
  if (!panelList || !panelItem) return;
  ClearClones(panelList.get(), panelItem.get());
  const Model::HangupData* record = Record();
  const std::vector<int32_t>* group = Config::HangUpPosition::GetGroupItem(static_cast<int32_t>(changeTargetMenuType));
  if (!group) return;
  for (int32_t position : *group) {
    const auto field = FieldOfPosition(position);
    // A position without a field was already logged by FieldOfPosition; it is left out and the
    // others still appear.
    if (!field) continue;
    const auto pet = Config::PetData::GetPetData(field->core_pet);
    engine::SceneObject* row = engine::Instantiate(panelItem.get(), panelList.get());
    row->SetName(std::to_string(position));
    row->SetActive(true);
    if (engine::SceneObject* icon = Child(row, "icon_bg"))
      winPetParent_->RefreshItemIcon(field->core_pet, icon, WinPetParent::LoadImgType::竖版, false);
    SetLabel(Child(row, "name"),
             Localization::StrFormat("-1006044", pet ? TextOf(pet->pet_name) : std::string(), field->capture_level));
    engine::SceneObject* rates = Child(row, "auto_catch_rate/scroll/list");
    engine::SceneObject* rateItem = Child(rates, "item");
    // Each cloned row brings its own rate template, so it has to be hidden in every row, not once
    // for the panel.
    Show(rateItem, false);
    // The order has to match capture_Cost: entry 0 belongs to the ball returned by BallOf(0), and
    // so on. Without a pet row the chances are 0 and read 0.00%.
    const int32_t chances[] = {pet ? pet->Ball1_probability : 0, pet ? pet->Ball2_probability : 0,
                               pet ? pet->Ball3_probability : 0};
    for (int ball = 0; ball < 3 && rateItem; ++ball) {
      const int32_t ballId = BallOf(ball);
      engine::SceneObject* rate = engine::Instantiate(rateItem, rates);
      rate->SetActive(true);
      if (engine::SceneObject* icon = Child(rate, "icon")) {
        winPetParent_->RefreshItemIcon(ballId, rate, WinPetParent::LoadImgType::横版, false);
        // ballId is captured by value, as the tap comes long after the loop has moved on.
        Bind(icon, [this, ballId] { OpenItemSource(ballId); });
      }
      SetLabel(Child(rate, "num"), ChanceText(chances[ball]));
    }
    // A position in activedPos can be set as the capture target; another one offers the walk to
    // its battlefield instead. Exactly one of the two conditions holds, so the row shows one
    // button or the other.
    const bool active =
        record && std::find(record->activedPos.begin(), record->activedPos.end(), position) != record->activedPos.end();
    engine::SceneObject* setTarget = Child(row, "set_traget_btn");
    engine::SceneObject* battle = Child(row, "battle_btn");
    Show(setTarget, active);
    Show(battle, !active);
    SetLabel(Child(setTarget, "Text"), TextOf("-1006036"));
    SetLabel(Child(battle, "Text0"), TextOf("-200320"));
    SetLabel(Child(battle, "Text1"), TextOf("-1006037"));
    // Only sends the request. The displayed target changes in RevHangupSetCapturePetResp.
    Bind(setTarget, [this, position] {
      Pb::HangupSetCapturePet request;
      request.set_capturepethangpos(position);
      if (NDCHangUp* hangUp = HangUp()) hangUp->SendHangupSetCapturePet(request);
    });
    // The handler keeps its own copy of the field row, so it does not depend on the local pointer,
    // which ends with this loop pass.
    const Config::BattleField fieldCopy = *field;
    Bind(battle, [this, fieldCopy] { GoToBattle(fieldCopy); });
  }
}

// Reached from the ball icons and from a quick hang-up the player cannot pay for. The item id
// travels in a one-element vector.
void WinOffLineIncome::OpenItemSource(int32_t itemId) {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::vector<int32_t>{itemId})
        .SetShowCoverBack(true)
        .Open();
}

void WinOffLineIncome::OnClose() { Close(); }

// The next field is worked out again from the record at the tap, so it follows the current
// position even if the drawing is older. Where there is no next field, a tip is shown and the
// window stays open.
void WinOffLineIncome::OnGoNext() {
  const Model::HangupData* record = Record();
  const auto current = record ? FieldOfPosition(record->currentHangupPos) : nullptr;
  const auto next = current ? Config::BattleField::GetBattleField(current->nextbattle_ID) : nullptr;
  if (!next) {
    Tip(TextOf("-1006065"), 2, false);
    return;
  }
  GoToBattle(*next);
}

void WinOffLineIncome::GoToBattle(const Config::BattleField& field) {
  // The centre needs x, y and z. With fewer values the call is logged and dropped before the
  // window closes.
  if (field.monster_center.size() < 3) {
    Qz::Logger::Log(Qz::Format("WinOffLineIncome: battlefield {0} has no centre", field.battle_id));
    return;
  }
  engine::Vector3 destination(field.monster_center[0], field.monster_center[1], field.monster_center[2]);
  // The table's height is replaced by the ground height at that point, so the destination lies on
  // the terrain.
  destination.y = ActorWorld::Get().GetGroundPos(destination, false);
  // The callback captures the destination by value and not the window, because the window is
  // closed right after the path starts. It raises the hang-up battle flag before sending the
  // player to meet the monster.
  auto path = MapPath::CreatePath(destination, [destination] {
    IsHangUpBattle = true;
    if (CharacterManager::Exists())
      if (Player* me = CharacterManager::Singleton().myCharacter.get()) me->AutoMeetMonster(true, destination);
  });
  if (path) path->Go();
  // The window closes even when no path was made.
  Close();
}

// Switching off needs neither a month card nor a ball; switching on needs both. A missing ball
// leads to the shop and a missing card to the recharge window, each after a confirmation.
void WinOffLineIncome::OnSwitch() {
  const double now = engine::Time::realtimeSinceStartup();
  // The guard runs from the last request sent. lastSwitch_ is set only on that branch, so a tap
  // that ends in a message box does not start a new wait.
  if (now - lastSwitch_ < kSwitchGuardSeconds) {
    Tip(TextOf("-1006066"), 2, false);
    return;
  }
  const Model::HangupData* record = Record();
  const bool on = record && record->captureOpen;
  WindowManager* manager = Windows();
  if (!manager) return;
  if (on || MonthCardRunning()) {
    if (on || Config::CaptureConstant::IsHaveBall()) {
      lastSwitch_ = now;
      Pb::HangUpSetAutoCapture request;
      // Sends the wanted state, the opposite of the record's. The record is left alone here, so
      // the display does not run ahead of the answer.
      request.set_isopen(!on);
      if (NDCHangUp* hangUp = HangUp()) hangUp->SendHangUpSetAutoCapture(request);
      return;
    }
    if (MessageBox* box = manager->ShowMessageBox(TextOf("-1004103"), TextOf("-1006068"), MessageBox::ButtonType::MB_OKCANCEL))
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] {
                              if (WindowManager* m = Windows())
                                m->CreateWindow(BundlePath::shop_ui, MainWinFile::Shop, "WinShop")->SetShowCoverBack(true).Open();
                            }));
    return;
  }
  if (MessageBox* box = manager->ShowMessageBox(TextOf("-1004103"), TextOf("-1006067"), MessageBox::ButtonType::MB_OKCANCEL))
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] {
                            if (WindowManager* m = Windows())
                              m->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")
                                  ->SetShowCoverBack(true)
                                  .Open();
                          }));
}

void WinOffLineIncome::OnChangeTarget() {
  const Model::HangupData* record = Record();
  // The panel opens when capture is already on or a month card is running, so a player whose card
  // has ended can still change the target while capture stays on.
  if (!(record && record->captureOpen) && !MonthCardRunning()) {
    WindowManager* manager = Windows();
    if (!manager) return;
    if (MessageBox* box = manager->ShowMessageBox(TextOf("-1004103"), TextOf("-1006067"), MessageBox::ButtonType::MB_OKCANCEL))
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] {
                              if (WindowManager* m = Windows())
                                m->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")
                                    ->SetShowCoverBack(true)
                                    .Open();
                            }));
    return;
  }
  // The panel is shown before it is filled, and its rows are rebuilt at each opening, so they
  // reflect the positions active now.
  Show(panel.get(), true);
  ShowChangeTargetInfo();
}

void WinOffLineIncome::OnMenu(ChangeTargetMenuType type) {
  changeTargetMenuType = type;
  ShowChangeTargetInfo();
}

// Checks the limit again although the button is hidden at the limit, since the record may have
// changed after the last drawing. The request is sent only after the player confirms.
void WinOffLineIncome::OnQuickHangUp() {
  const Model::HangupData* record = Record();
  const auto constant = Config::GameConstant::GetItemDefault();
  if (!record || !constant) return;
  if (record->PayCount >= constant->pay_Count) {
    Tip(TextOf("-1006069"), 2, false);
    return;
  }
  const bool free = int64_t{constant->free_Count} - record->freeCount > 0;
  // The table holds seconds and the text shows minutes: 5400 gives 90. Dividing by 60.0 keeps a
  // fraction, so 5430 gives 90.5.
  const double minutes = constant->hangup_FastTime / 60.0;
  const int32_t currency = HangupCost(1);
  const int32_t price = HangupCost(2);
  WindowManager* manager = Windows();
  if (!manager) return;
  const std::string text = free ? Localization::StrFormat("-1006076", minutes)
                                : Localization::StrFormat("-1006077", price, minutes);
  MessageBox* box = manager->ShowMessageBox(TextOf("-1004103"), text, MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  const engine::Ref<WinOffLineIncome> self(this);
  // Whether it is free, the currency and the price are fixed when the box opens, so the player
  // confirms what the text said. The balance is read only at the confirmation, and too little
  // currency opens the item's source window instead of sending a request.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([self, free, currency, price] {
                          if (!self) return;
                          if (!free && Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(currency)) < price) {
                            self->OpenItemSource(currency);
                            return;
                          }
                          Pb::HangUpRewardTake_Request request;
                          // Take type 2 is the free quick hang-up and 3 the paid one; OnCollect
                          // uses 1 for the gathered reward.
                          request.set_taketype(free ? 2 : 3);
                          if (NDCHangUp* hangUp = self->HangUp()) hangUp->SendHangUpRewardTakeRequest(request);
                        }));
}

// Changes nothing locally; the reward stays in the record and on screen until the answer of take
// type 1 clears it.
void WinOffLineIncome::OnCollect() {
  Pb::HangUpRewardTake_Request request;
  request.set_taketype(1);
  if (NDCHangUp* hangUp = HangUp()) hangUp->SendHangUpRewardTakeRequest(request);
}

void WinOffLineIncome::OnSettings() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::battle_ui, MainWinFile::autoCaptureSet, "WinAutoCaptureSet")
        ->SetParam(std::vector<std::any>{saveSetting, WinAutoCaptureSet::AutoCaptureSetType::OFF_LINE})
        .SetShowCoverBack(false)
        .Open();
}

// The answer's contents are not used; the target is drawn again from the record.
void WinOffLineIncome::RevHangupSetCapturePetResp(const Pb::HangupSetCapturePet_Resp&) { ShowAutoCaptureTarget(); }

void WinOffLineIncome::RevHangUpSetAutoCaptureResp(const Pb::HangUpSetAutoCapture_Resp&) { ShowCaptureSwitch(); }

void WinOffLineIncome::RevHangUpRewardTakeResponse(const NDCHangUp::RewardTake& rr) {
  Model::HangupData* record = Record();
  if (rr.response.taketype() == 1) {
    if (record) {
      // The items have to be shown before the clearing below, because the record is the only
      // source of the collected list. After that the reward, the time and the balls used start
      // again from empty.
      ShowItems({record->reward.reward.begin(), record->reward.reward.end()});
      record->reward.reward.Clear();
      record->hangUpTime = 0;
      record->cost_balls.Clear();
    }
  } else if (WindowManager* manager = Windows()) {
    // The answer is copied into the parameter list, so the box does not depend on the reference
    // received here. The record's gathered reward is left untouched, as a quick hang-up does not
    // collect it.
    manager->CreateWindow(BundlePath::off_line_income_ui, MainWinFile::off_line_income_box, WinOffLineIncomeBox::kClassName)
        ->SetParam(std::vector<std::any>{rr})
        .SetShowCoverBack(true)
        .Open();
  }
  // Redrawn for every take type: a collection empties the list and the time, and a quick hang-up
  // can change the free and paid counts behind the button.
  ShowHangUpTime();
  ShowRewardInfo();
  ShowAutoCaptureTarget();
  ShowQuickHangUpInfo();
}

// --- WinOffLineIncomeBox ---------------------------------------------------------------

void WinOffLineIncomeBox::Register() { RegisterOnce<WinOffLineIncomeBox>(kClassName); }

WinOffLineIncomeBox::WinOffLineIncomeBox() = default;
WinOffLineIncomeBox::~WinOffLineIncomeBox() = default;

void WinOffLineIncomeBox::OnInit(std::any param) {
  // The answer is the first list element and is copied into pb before param is moved to the base
  // class. With another kind of parameter pb stays as it was, so no gains are taken from it.
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty())
    if (const auto* answer = engine::ParamCast<NDCHangUp::RewardTake>(&list->front())) pb = *answer;
  MainWin::OnInit(std::move(param));
}

void WinOffLineIncomeBox::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  gainList = NodeRef(root, "bg/bg_main/get/scroll/list");
  gainItem = NodeRef(gainList.get(), "item");
  ballList = NodeRef(root, "bg/bg_main/consume/scroll/list");
  ballItem = NodeRef(ballList.get(), "item");
  okBtn = NodeRef(root, "bg/group/btn_ok");
  // The templates are hidden before InitData clones them; AddItemCells switches each clone on.
  Show(gainItem.get(), false);
  Show(ballItem.get(), false);
  InitData();
  exploreparts::OnTap(
      this, okBtn.get(), [this] { Close(); }, UIType::Other);
}

// Runs once from Start, so the lists are filled without being cleared first.
void WinOffLineIncomeBox::InitData() {
  // The gains in the server's order; experience above 0 under its key.
  Config::OrderedDict<int32_t, int64_t> gains;
  for (const auto& [id, count] : pb.awards) gains.Set(id, count);
  const auto& reward = pb.response.reward();
  // Experience is not part of the awards but a separate field, so it is entered under a reserved
  // key and drawn like an item. AddItemCells skips keys the item table does not know, so both keys
  // need a row there.
  if (reward.userexp() > 0) gains.Set(Model::HangUpReward::kUserExpKey, reward.userexp());
  if (reward.petexp() > 0) gains.Set(Model::HangUpReward::kPetExpKey, reward.petexp());
  if (gainList && gainItem) AddItemCells(this, gainList.get(), gainItem.get(), {gains.begin(), gains.end()});
  Config::OrderedDict<int32_t, int64_t> balls;
  for (const auto& [id, count] : pb.useBalls) balls.Set(static_cast<int32_t>(id), count);
  // Without used balls the list is left alone, with just its hidden template.
  if (!balls.empty() && ballList && ballItem)
    AddItemCells(this, ballList.get(), ballItem.get(), {balls.begin(), balls.end()});
}

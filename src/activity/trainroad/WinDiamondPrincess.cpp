/*
 * Runs a prize-draw window: a board of reward cells, a row of point chests over a slider, a notice
 * list and a countdown. Start finds the nodes, registers for the server's answers and then asks
 * for the user state; the first such answer builds the chests and the board. The draw, refresh and
 * chest buttons send requests, and the answers are stored in the shared activity model before the
 * views are redrawn from it. After a draw the model changes at once, but the board, slider and
 * chests follow only when the blink animation ends. isOnGetEffect keeps another draw from being
 * sent until then.
 */
#include "activity/trainroad/WinDiamondPrincess.h"

#include <algorithm>
#include <string>

#include "activity/trainroad/TrainRoadParts.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/lumbrox.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using namespace trainroadparts;
using Princess = Model::DiamondPrincessActivity;

// Ids for the localization lookup, not texts; kPrincessRefreshText and kPrincessTenThousand are
// formatted with one number.
constexpr const char* kPrincessFree = "-100047";
constexpr const char* kPrincessCapTip = "-1005479";
constexpr const char* kPrincessBoxTitle = "-300016";
constexpr const char* kPrincessShortText = "-400783";
constexpr const char* kPrincessRefreshText = "-300112";
constexpr const char* kPrincessRuleText = "-1005478";
constexpr const char* kPrincessTenThousand = "-300159";
constexpr int32_t kPrincessShopProp = 202;
// How many undrawn cells blink before the awarded one when more than this many are left.
constexpr int kPrincessDecoys = 4;
// Compared with column 0 of a reward row; a match shows the grade label of the cell.
constexpr int32_t kPrincessPetKind = 4;
// Compared with column 6 of a pet row; a match picks the icon with the _b suffix and shows the
// Yise node.
constexpr int32_t kPrincessVariant = 10000;
constexpr int32_t kPrincessUnknownGrade = 99;

// The parameter is accepted as either integer width because the cast matches the stored type
// exactly. Anything else, an empty parameter included, gives 0.
int32_t PrincessActivityId(const std::any& param) {
  if (const auto* id = engine::ParamCast<int32_t>(&param)) return *id;
  if (const auto* id = engine::ParamCast<int64_t>(&param)) return static_cast<int32_t>(*id);
  return 0;
}

// The pointer refers into the reward's own data, so it may be used only while that reward lives.
// Null stands for no reward or no rows, which PrincessRowAt accepts.
const Config::Array<int32_t>* PrincessFirstRow(const Princess::LumbroxReward* reward) {
  if (!reward || reward->props_id.empty()) return nullptr;
  return &reward->props_id[0];
}

// Columns used here are 0 kind, 1 item id, 2 count, 4 grade and 6 variant. A missing row or a row
// too short reads as 0, so callers need no length checks.
int32_t PrincessRowAt(const Config::Array<int32_t>* row, size_t i) { return row && i < row->size() ? (*row)[i] : 0; }

// Writes the grade as coloured text and tints the outline. The grade is an index into the constant
// tables: pet_score2color holds the text colour first and the outline colour second,
// pet_score2name holds the text id.
void PrincessShowPetZizhi(engine::SceneObject* label, int32_t grade) {
  if (!label) return;
  label->SetActive(true);
  auto* outline = label->GetComponent<engine::Outline>();
  // This must come before the table lookup, as 99 is a marker and not an index.
  if (grade == kPrincessUnknownGrade) {
    SetLabel(label, "<color=#FFFFFF>?</color>");
    if (outline) outline->SetEffectColor(engine::Color(0, 0, 0, 1));
    return;
  }
  const auto constant = Config::GameConstant::GetItemDefault();
  if (!constant || grade < 0) return;
  const auto g = static_cast<size_t>(grade);
  // A grade beyond the colour table falls back to white, and one beyond the name table to an empty
  // name, so a short table is never read past its end.
  const std::string color = g < constant->pet_score2color.size() && !constant->pet_score2color[g].empty()
                                ? constant->pet_score2color[g][0]
                                : std::string("#FFFFFF");
  const std::string name = g < constant->pet_score2name.size() ? TextOf(constant->pet_score2name[g]) : std::string();
  SetLabel(label, Qz::Format("<color={0}>{1}</color>", color, name));
  if (outline && g < constant->pet_score2color.size() && constant->pet_score2color[g].size() > 1 &&
      !constant->pet_score2color[g][1].empty())
    outline->SetEffectColor(Config::GameConstant::StringToColor(constant->pet_score2color[g][1]));
}

}  // namespace

void WinDiamondPrincess::Register() { RegisterOnce<WinDiamondPrincess>(kClassName); }

// Takes whole seconds, not negative; 3725 gives 1 hour, 62 - 60 = 2 minutes and 5 seconds, so
// 01:02:05. Hours are not wrapped into days: 90000 reads 25:00:00.
std::string WinDiamondPrincess::GetTimeForTimeStamp(int64_t t) {
  const int64_t hours = t / 3600, minutes = t / 60 - hours * 60, seconds = t % 60;
  auto part = [](int64_t v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); };
  return part(hours) + ":" + part(minutes) + ":" + part(seconds);
}

// The id has to be kept here, because Start looks up the activity with it and each request carries
// it.
void WinDiamondPrincess::OnInit(std::any param) {
  MainWin::OnInit(param);
  activityId = PrincessActivityId(param);
}

void WinDiamondPrincess::Start() {
  MainWin::Start();
  // A picker set before Start is kept, so the choice of blinking cells can be made predictable
  // from outside.
  if (!nextIndex) nextIndex = [this](int32_t bound) { return random_.Next(bound); };
  engine::SceneObject* bg = Child(gameObject(), "Bg");
  engine::SceneObject* left = Child(bg, "Left");
  engine::SceneObject* right = Child(bg, "Right");
  time_text = NodeRef(bg, "Time/Text");
  close_btn = NodeRef(bg, "Close");
  notice_content = NodeRef(left, "Notice/Scroll View/Viewport/Content");
  notice_item = NodeRef(left, "Notice/Notice_Item");
  NoNotice = NodeRef(left, "Notice/NoNotice");
  baozi_text = NodeRef(left, "Baozi/Text");
  Baozi_img = NodeRef(left, "Baozi/Image");
  diamond_text = NodeRef(left, "Diamond/Text");
  get_btn = NodeRef(left, "Get");
  refresh_btn = NodeRef(left, "Refresh");
  refreshTime = NodeRef(left, "Text/RefreshTime");
  rule_btn = NodeRef(left, "Rule");
  engine::SceneObject* boxAndSlider = Child(right, "BoxAndSlider");
  maps = NodeRef(right, "Maps");
  maps_item = NodeRef(right, "Maps_Item");
  box_content = NodeRef(boxAndSlider, "Box");
  box_item = NodeRef(boxAndSlider, "Box_Item");
  box_slide = NodeRef(boxAndSlider, "Slider");
  // The templates are hidden, and each copy made from them is switched on separately.
  Show(maps_item.get(), false);
  Show(box_item.get(), false);
  Show(notice_item.get(), false);
  if (NDCActivity* controller = NDCActivity::Instance()) {
    // An unknown id or an activity of another type leaves _activity null. The methods that need it
    // then return early, and the window opens without a board.
    _activity = std::dynamic_pointer_cast<Princess>(controller->FindDynamicActivity(activityId));
    controller->AddView(NDCActivity::kLumbroxReceivedRewardRsp, gameObject());
    controller->AddView(NDCActivity::kLumbroxDrawRsp, gameObject());
    controller->AddView(NDCActivity::kLumbroxRefreshRsp, gameObject());
    controller->AddView(NDCActivity::kLumbroxGetUserStateRsp, gameObject());
  }
  // The handlers are in place before the request at the end of Start, so its answer finds both
  // them and the node references ready.
  Receive(NDCActivity::kLumbroxReceivedRewardRsp, &WinDiamondPrincess::LumbroxReceivedRewardRsp);
  Receive(NDCActivity::kLumbroxDrawRsp, &WinDiamondPrincess::LumbroxDrawRsp);
  Receive(NDCActivity::kLumbroxRefreshRsp, &WinDiamondPrincess::LumbroxRefreshRsp);
  Receive(NDCActivity::kLumbroxGetUserStateRsp, &WinDiamondPrincess::LumbroxGetUserStateRsp);
  OnTap(
      this, close_btn.get(), [this] { OnClose(); }, UIType::CommonButton);
  OnTap(this, get_btn.get(), [this] { GetAward(); }, UIType::CommonButton);
  OnTap(this, rule_btn.get(), [this] { OpenRuleDic(); }, UIType::CommonButton);
  OnTap(this, refresh_btn.get(), [this] { RefreshAward(); }, UIType::CommonButton);
  const engine::Ref<WinDiamondPrincess> self(this);
  listener.AddListener<>(GlobalEvent_Type::Lumbrox活动消息_刷新,
                         MessengerListener::Callback<>(self, [this] { AddNoticeMessge(); }));
  listener.AddListener<>(GlobalEvent_Type::Lumbrox包子道具_刷新,
                         MessengerListener::Callback<>(self, [this] { UpdateDiamondAndBaozi(); }));
  // Notices come from the chat data already held by the user, so they are shown without waiting
  // for the server.
  InitNoticeMessge();
  // The answer to this request fills the rest of the window; until it arrives there are no chests
  // and no cells.
  if (_activity) _activity->DynAct_LumbroxGetUserStateReq(activityId);
}

// The listener callbacks and both routines use this object, so they are ended before the base
// class is torn down.
void WinDiamondPrincess::OnDestroy() {
  _updateTimeCorotine.Stop();
  _selectCorotine.Stop();
  listener.RemoveAllListener();
  if (NDCActivity* controller = NDCActivity::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- Answers ---

void WinDiamondPrincess::LumbroxGetUserStateRsp(const Princess::StateAnswer& rsp) {
  if (!_activity) return;
  _activity->ApplyUserState(rsp.state, rsp.pool);
  UpdateDiamondAndBaozi();
  SetRefreshTime();
  // Only the first answer builds the panels. UpdateTime asks for the state again when the
  // countdown runs out, and SetBoxAwared adds chests without clearing old ones, so a second pass
  // would double them.
  if (isStart) {
    isStart = false;
    TimeSet();
    SetBoxAwared();
    UpdateSlider();
    InitAwardPanel();
  }
}

// A refresh brings a new pool, so the whole board is rebuilt. The chests stay as built, and only
// their state and the slider are brought up to date.
void WinDiamondPrincess::LumbroxRefreshRsp(const Princess::StateAnswer& rsp) {
  if (!_activity) return;
  _activity->ApplyUserState(rsp.state, rsp.pool);
  InitAwardPanel();
  UpdateDiamondAndBaozi();
  UpdateBoxAwardState();
  UpdateSlider();
  SetRefreshTime();
}

void WinDiamondPrincess::LumbroxDrawRsp(const Princess::DrawAnswer& rsp) {
  if (!_activity) return;
  // The result is stored before the animation starts, so the model already holds it while the
  // cells still show the old masks; SelectAward redraws them at its end.
  _activity->ApplyDraw(rsp.rsp, rsp.pool);
  // A blink still running is ended first, so that two routines never light cells at the same time.
  _selectCorotine.Stop();
  // The animation and the countdown run on Main, so a window hidden for a
  // while goes on counting; the window stops both when it is destroyed, as
  // left running they would write into a window already gone after any close
  // other than the close button.
  _selectCorotine =
      WindowManager::StartOnMain(SelectAward(rsp.rsp.rewardid(), ExtendPB::ToOrderedPairs(rsp.rsp.items())));
}

void WinDiamondPrincess::LumbroxReceivedRewardRsp(const Pb::DynAct_LumbroxReceivedRewardRsp& rsp) {
  // The items are shown before the activity check, so the player sees what was received even when
  // there is no activity to update.
  ShowItems(ExtendPB::ToOrderedPairs(rsp.items()));
  if (!_activity) return;
  // The answer's list replaces the old one as a whole; its positions match the chest order in the
  // configuration.
  _activity->m_receivedRewards.assign(rsp.adduprewards().begin(), rsp.adduprewards().end());
  UpdateBoxAwardState();
}

// --- Buttons ---

void WinDiamondPrincess::GetAward() {
  if (!_activity) return;
  // The cap is checked before the price, so a player out of draws gets the tip and not the offer
  // to buy more items.
  if (_activity->m_currentDrawTimes >= Princess::kMaxDraws) {
    Tip(TextOf(kPrincessCapTip), 2);
    return;
  }
  const std::optional<int32_t> cost = _activity->NextCost();
  // Guard: a configuration with fewer costs than draws has no price here.
  if (!cost) {
    Qz::Logger::Log(Qz::Format("WinDiamondPrincess: no cost for draw {0}; no draw", _activity->m_currentDrawTimes + 1));
    return;
  }
  const int32_t item = _activity->config.LumbroxConstantConfig.consumption_id;
  const int64_t held = Model::User::Me ? Model::User::Me->GetPileItemsCount(item) : 0;
  // Without a user the count is 0. A free draw still passes, since 0 < 0 is false; with a cost of
  // 3 and 2 held the message box appears and nothing is sent.
  if (held < *cost) {
    if (WindowManager* manager = Windows()) {
      MessageBox* box =
          manager->ShowMessageBox(TextOf(kPrincessBoxTitle), TextOf(kPrincessShortText), MessageBox::ButtonType::MB_OKCANCEL);
      if (box)
        box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinDiamondPrincess>(this), [item] {
                                // The callback takes only the item id by value and looks the
                                // window manager up again, since it runs later, when OK is
                                // pressed.
                                if (WindowManager* windows = Windows())
                                  windows->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter")
                                      ->SetShowCoverBack(true)
                                      .SetParam(std::any(std::vector<std::any>{kPrincessShopProp, item}))
                                      .Open();
                              }));
    }
    return;
  }
  if (isOnGetEffect) return;
  // Set before sending, so a second tap during the round trip does not send another draw.
  // SelectAward clears it after the last blink.
  isOnGetEffect = true;
  _activity->DynAct_LumbroxDrawReq(activityId);
}

void WinDiamondPrincess::RefreshAward() {
  if (!_activity || isOnGetEffect) return;
  // With no refresh used yet the request goes out without a question; from the second on the price
  // has to be confirmed.
  if (_activity->m_currentRefreshTimes < 1) {
    _activity->DynAct_LumbroxRefreshReq(activityId);
    return;
  }
  WindowManager* manager = Windows();
  if (!manager) return;
  const int32_t price = _activity->config.LumbroxConstantConfig.refresh_cost;
  MessageBox* box = manager->ShowMessageBox(TextOf(kPrincessBoxTitle), Localization::StrFormat(kPrincessRefreshText, price),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  // The price is captured by value, so the amount checked is the one the player read in the box.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinDiamondPrincess>(this), [this, price] {
                          if (!_activity) return;
                          // The balance is read when OK is pressed, not when the box opens,
                          // because it may change in between. Without a user this counts as too
                          // few diamonds.
                          if (Model::User::Me && Model::User::Me->Diamond >= price) {
                            _activity->DynAct_LumbroxRefreshReq(activityId);
                          } else if (WindowManager* windows = Windows()) {
                            windows->CloseAllTips();
                            windows->DiamondShortageJumpRecharge();
                          }
                        }));
}

void WinDiamondPrincess::OpenRuleDic() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetParam(std::vector<std::any>{0, TextOf(kPrincessRuleText)})
        .SetShowCoverBack(false)
        .Open();
}

// Gives the item of the reward's first row, or 0 when the activity, the reward or the row is
// missing; OpenGetWay opens nothing for 0.
int32_t WinDiamondPrincess::ItemOfReward(int32_t rewardId) const {
  return _activity ? PrincessRowAt(PrincessFirstRow(_activity->GetRewardById(rewardId)), 1) : 0;
}

void WinDiamondPrincess::OpenGetWay(int32_t itemId) {
  if (itemId == 0) return;
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::vector<int32_t>{itemId}))
        .Open();
}

// The index is the chest's position in integral_box, and the same number is used for the received
// list and for the request.
void WinDiamondPrincess::ClickRewardBox(int32_t index) {
  if (!_activity || index < 0) return;
  const auto i = static_cast<size_t>(index);
  const auto& received = _activity->m_receivedRewards;
  // A chest without its entry counts as not earned, as any other below 1.
  const int32_t state = i < received.size() ? received[i].receivedstate() : -1;
  if (state < 1) {
    _activity->DynAct_LumbroxReceivedRewardReq(activityId, index);
    return;
  }
  const auto& boxes = _activity->config.LumbroxConstantConfig.integral_box;
  // Reached with a state of 1 or more: no request is sent, and the tap leads to the item's source
  // window. A box entry is [points needed, reward id].
  if (i < boxes.size() && boxes[i].size() > 1) OpenGetWay(ItemOfReward(boxes[i][1]));
}

void WinDiamondPrincess::OnReward(int32_t rewardId) { OpenGetWay(ItemOfReward(rewardId)); }

void WinDiamondPrincess::OnClose() {
  _updateTimeCorotine.Stop();
  _selectCorotine.Stop();
  Close();
}

// --- Views ---

void WinDiamondPrincess::UpdateDiamondAndBaozi() {
  if (!_activity) return;
  const auto& constant = _activity->config.LumbroxConstantConfig;
  Picture(this, Baozi_img.get(), "prop_icon", std::to_string(constant.consumption_id));
  const std::optional<int32_t> cost = _activity->NextCost();
  // A cost below 1 reads as free. With 12 held and a cost of 3 the label is 12/3; when no next
  // cost exists it ends in /0.
  if (cost && *cost < 1) {
    SetLabel(baozi_text.get(), TextOf(kPrincessFree));
  } else {
    const int64_t held = Model::User::Me ? Model::User::Me->GetPileItemsCount(constant.consumption_id) : 0;
    SetLabel(baozi_text.get(), Qz::Format("{0}/{1}", held, cost.value_or(0)));
  }
  if (_activity->m_currentRefreshTimes < 1)
    SetLabel(diamond_text.get(), TextOf(kPrincessFree));
  else
    SetLabel(diamond_text.get(), Qz::Format("{0}", constant.refresh_cost));
}

void WinDiamondPrincess::TimeSet() {
  if (!_activity) return;
  SetLabel(time_text.get(), Qz::Format("{0}-{1}", DateTime(_activity->startTime), DateTime(_activity->endTime)));
}

// The points at the full width of the bar: the last chest's need plus 30, so that chest stands
// short of the right end. Chest places and the slider must both use this scale to line up. It
// reads _activity unchecked, so callers test it first.
float WinDiamondPrincess::PointScale() const {
  const auto& boxes = _activity->config.LumbroxConstantConfig.integral_box;
  const int32_t last = !boxes.empty() && !boxes.back().empty() ? boxes.back()[0] : 0;
  return static_cast<float>(last) + 30;
}

// Copies one chest per integral_box entry. The copies must stay in configuration order, because
// UpdateBoxAwardState matches them to the received states by counting children.
void WinDiamondPrincess::SetBoxAwared() {
  engine::SceneObject* content = box_content.get();
  engine::SceneObject* templ = box_item.get();
  if (!_activity || !content || !templ) return;
  const auto& boxes = _activity->config.LumbroxConstantConfig.integral_box;
  const float scale = PointScale();
  auto* rect = content->GetComponent<engine::RectTransform>();
  const float width = rect ? rect->rect().width : 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int32_t need = boxes[i].empty() ? 0 : boxes[i][0];
    engine::SceneObject* box = engine::Instantiate(templ, content);
    box->SetName(std::to_string(i));
    if (auto* place = box->GetComponent<engine::RectTransform>())
      place->SetAnchoredPosition3D({width * static_cast<float>(need) / scale, 10, 0});
    box->SetActive(true);
    SetLabel(Child(box, "Text"), std::to_string(need));
    // A box without a reward id looks up reward 0; if nothing is found the count reads 0.
    const auto* row = PrincessFirstRow(_activity->GetRewardById(boxes[i].size() > 1 ? boxes[i][1] : 0));
    SetLabel(Child(box, "Count"), std::to_string(PrincessRowAt(row, 2)));
    if (const auto item = Config::PropData::GetItem(PrincessRowAt(row, 1))) {
      Picture(this, Child(box, "Open"), "prop_icon", item->prop_icon);
      Picture(this, Child(box, "Border"), "prop_quality", Qz::Format("p_{0}_s", item->prop_quality));
    }
    // The tap handler keeps its own copy of the index, as the loop variable is gone when it runs.
    const auto index = static_cast<int32_t>(i);
    OnTap(
        this, box, [this, index] { ClickRewardBox(index); }, UIType::Other);
  }
  UpdateBoxAwardState();
}

// The shake moves the box on the y axis only and loops without end, so it lasts until DOKill is
// called on the box.
void WinDiamondPrincess::ShakeBox(engine::SceneObject* box, float strength) {
  engine::DOShakePosition(box, 3, engine::Vector3(0, strength, 0), 10, 90, false, true).SetLoops(-1);
}

// Applies the received states to the chests: 0 shakes, 1 shows the Off node without shaking. It
// runs after several answers, so it has to bear being repeated on the same chests.
void WinDiamondPrincess::UpdateBoxAwardState() {
  engine::SceneObject* content = box_content.get();
  if (!_activity || !content) return;
  const auto& received = _activity->m_receivedRewards;
  int index = 0;
  for (int c = 0; c < content->childCount(); ++c) {
    engine::SceneObject* box = content->GetChild(c);
    if (!box || box == box_item.get()) continue;
    // The index counts chests only and skips the template, so it can differ from the child
    // position c.
    const auto i = static_cast<size_t>(index++);
    const int32_t state = i < received.size() ? received[i].receivedstate() : -1;
    // Killing a shake leaves the box wherever it was at that moment, so y is put back to 10, the
    // height SetBoxAwared gave it, while x is kept.
    auto rest = [box] {
      engine::DOKill(box);
      if (auto* place = box->GetComponent<engine::RectTransform>()) {
        const auto at = place->anchoredPosition3D();
        place->SetAnchoredPosition3D({at.x, 10, 0});
      }
    };
    if (state == 1) {
      Show(Child(box, "Off"), true);
      rest();
    } else if (state == 0) {
      // The old shake is ended before a new one starts; otherwise each update would stack one more
      // endless shake on the box.
      rest();
      ShakeBox(box, 10);
      Show(Child(box, "Off"), false);
    } else {
      Show(Child(box, "Off"), false);
    }
  }
}

// The fill is points over PointScale, capped at 1: if the last chest needs 100, the scale is 130
// and 65 points fill half. The value is set without notifying the slider's listeners.
void WinDiamondPrincess::UpdateSlider() {
  if (!_activity) return;
  if (auto* slider = box_slide ? box_slide->GetComponent<engine::Slider>() : nullptr)
    slider->SetValueWithoutNotify(std::min(static_cast<float>(_activity->m_point) / PointScale(), 1.0f));
}

void WinDiamondPrincess::InitAwardPanel() {
  engine::SceneObject* board = maps.get();
  engine::SceneObject* templ = maps_item.get();
  if (!_activity || !board || !templ) return;
  // The board is laid anew for every pool, whatever its size: cleared only
  // above 24 cells, a smaller pool's answer would lay its cells beside the
  // old ones.
  for (int i = board->childCount() - 1; i >= 0; --i)
    if (engine::SceneObject* cell = board->GetChild(i); cell != templ) engine::DestroyImmediate(cell);
  // The old references point to destroyed cells, so the map is emptied before the new cells are
  // entered by reward id.
  mapsPool.clear();
  for (const auto& [rewardId, drawn] : _activity->m_drawPool) {
    engine::SceneObject* cell = engine::Instantiate(templ, board);
    cell->SetName(std::to_string(rewardId));
    mapsPool[rewardId] = engine::Ref<engine::SceneObject>(cell);
    cell->SetActive(true);
    const Princess::LumbroxReward* reward = _activity->GetRewardById(rewardId);
    const auto* row = PrincessFirstRow(reward);
    const int32_t count = PrincessRowAt(row, 2);
    // Counts from 10000 up are shortened: 20000 passes 2 to the localized text, while 9999 is
    // written in full. The division drops any remainder.
    SetLabel(Child(cell, "Num"), count >= 10000 ? Localization::StrFormat(kPrincessTenThousand, count / 10000)
                                                 : std::to_string(count));
    const auto item = Config::PropData::GetItem(PrincessRowAt(row, 1));
    std::string icon = item ? item->prop_icon : std::string();
    if (PrincessRowAt(row, 0) == kPrincessPetKind) {
      PrincessShowPetZizhi(Child(cell, "Quality"), PrincessRowAt(row, 4));
      if (PrincessRowAt(row, 6) == kPrincessVariant) {
        // The suffix must be added before the icon is requested further down, as the name is
        // passed to Picture there.
        icon += "_b";
        Show(Child(cell, "Yise"), true);
      }
    } else {
      Show(Child(cell, "Quality"), false);
      Show(Child(cell, "Yise"), false);
    }
    const int32_t id = rewardId;
    OnTap(
        this, cell, [this, id] { OnReward(id); }, UIType::Other);
    Picture(this, Child(cell, "Icon"), "prop_icon", icon);
    if (item) Picture(this, Child(cell, "Border"), "prop_quality", Qz::Format("p_{0}_s", item->prop_quality));
    // A rare_type of 0 to 2 shows the mark, and a cell whose reward is not found goes without it.
    Show(Child(cell, "Special"), reward && reward->rare_type < 3);
    Show(Child(cell, "Mask"), drawn);
    Show(Child(cell, "Select"), false);
  }
}

// Changes only the masks of the cells that are there, so it fits after a draw, when the pool keeps
// its ids. A new pool needs InitAwardPanel.
void WinDiamondPrincess::UpdateAwardPanelState() {
  if (!_activity) return;
  for (const auto& [rewardId, cell] : mapsPool) {
    Qz::Logger::Log(rewardId);
    const auto it = std::find_if(_activity->m_drawPool.begin(), _activity->m_drawPool.end(),
                                 [id = rewardId](const auto& entry) { return entry.first == id; });
    Show(Child(cell.get(), "Mask"), it != _activity->m_drawPool.end() && it->second);
  }
}

// Lists the cells to blink in order, with the awarded one always last, where the animation stops.
// With four or fewer undrawn cells all of them blink in pool order; with more, four are picked at
// random.
std::vector<int32_t> WinDiamondPrincess::BlinkSequence(int32_t rewardId) {
  std::vector<int32_t> candidates;
  if (_activity)
    for (const auto& [id, drawn] : _activity->m_drawPool)
      if (!drawn) candidates.push_back(id);
  std::vector<int32_t> sequence;
  if (candidates.size() > static_cast<size_t>(kPrincessDecoys)) {
    for (int k = 0; k < kPrincessDecoys; ++k) {
      // The last candidate is never picked.
      const int32_t bound = static_cast<int32_t>(candidates.size()) - 1;
      // With six candidates the bound is 5 and the index 0 to 4. At least five candidates enter
      // the loop, so the bound is still 1 or more in the fourth round and the clamp range stays
      // valid.
      const int32_t at = std::clamp(nextIndex ? nextIndex(bound) : 0, 0, bound - 1);
      sequence.push_back(candidates[static_cast<size_t>(at)]);
      // A picked cell is removed, so the same decoy cannot come twice.
      candidates.erase(candidates.begin() + at);
    }
  } else {
    sequence = candidates;
  }
  sequence.push_back(rewardId);
  return sequence;
}

// The items are taken by value because the routine outlives the answer that started it. Each cell
// blinks twice in 0.1 + 0.05 + 0.1 + 0.2 = 0.45 seconds, so four decoys and the award take about
// 2.25 seconds.
engine::Routine WinDiamondPrincess::SelectAward(int32_t rewardId, std::vector<std::pair<int32_t, int64_t>> items) {
  static const engine::WaitForSeconds on{0.1f}, gap{0.05f}, off{0.2f};
  co_await engine::NextFrame{};
  isOnGetEffect = true;
  for (int32_t id : BlinkSequence(rewardId)) {
    const auto it = mapsPool.find(id);
    // An id without a cell gives null and passes through the same waits, so the rhythm does not
    // change.
    engine::SceneObject* cell = it == mapsPool.end() ? nullptr : it->second.get();
    engine::SceneObject* select = Child(cell, "Select");
    Show(select, true);
    co_await on;
    Show(select, false);
    co_await gap;
    Show(select, true);
    co_await on;
    Show(select, false);
    co_await off;
  }
  // The lock is released before the views are redrawn, and the reward window comes last, over a
  // board that already shows the result.
  isOnGetEffect = false;
  UpdateDiamondAndBaozi();
  UpdateAwardPanelState();
  UpdateSlider();
  UpdateBoxAwardState();
  ShowItems(items);
}

void WinDiamondPrincess::SetRefreshTime() {
  if (!_activity) return;
  // The end of the countdown is the last refresh time plus the renewal period; UpdateTime also
  // uses this value to recognise a time it has asked about.
  curFreshTime = static_cast<int32_t>(_activity->m_refreshTime) + static_cast<int32_t>(Princess::kRenewSeconds);
  const int64_t remaining = curFreshTime - ServerNow();
  // Guard: a refresh time already past reads 00:00:00, not negative parts.
  SetLabel(refreshTime.get(), GetTimeForTimeStamp(std::max<int64_t>(remaining, 0)));
  // The previous countdown is stopped first, or two routines would write different times into the
  // same label.
  _updateTimeCorotine.Stop();
  _updateTimeCorotine = WindowManager::StartOnMain(UpdateTime(remaining));
}

// Counts its own ticks down from the start value and does not read the server clock again. At zero
// it asks for the user state, and that answer calls SetRefreshTime, which starts the next
// countdown.
engine::Routine WinDiamondPrincess::UpdateTime(int64_t remaining) {
  static const engine::WaitForSeconds tick{1};
  while (remaining >= 1) {
    co_await tick;
    --remaining;
    SetLabel(refreshTime.get(), GetTimeForTimeStamp(std::max<int64_t>(remaining, 0)));
  }
  // Guard: an answer that still carries a refresh time already past starts
  // a countdown that is over at once; asking again for it would poll the
  // server once per round trip for as long as it keeps that time. Each
  // refresh time is asked about once; the clock then stays at 00:00:00.
  if (askedForFreshTime == curFreshTime) co_return;
  askedForFreshTime = curFreshTime;
  if (_activity) _activity->DynAct_LumbroxGetUserStateReq(activityId);
}

// Returns the new row so the caller can move it, or null when the template or the list node is
// missing.
engine::SceneObject* WinDiamondPrincess::AddNoticeRow(const std::string& text) {
  engine::SceneObject* templ = notice_item.get();
  engine::SceneObject* content = notice_content.get();
  if (!templ || !content) return nullptr;
  engine::SceneObject* row = engine::Instantiate(templ, content);
  row->SetActive(true);
  if (auto* label = row->GetComponentInChildren<engine::Text>()) label->SetText(text);
  return row;
}

void WinDiamondPrincess::InitNoticeMessge() {
  const auto* chats = Model::User::Me && Model::User::Me->m_ChatData ? &Model::User::Me->m_ChatData->LumbroxChatMSG
                                                                      : nullptr;
  Show(NoNotice.get(), !chats || chats->empty());
  if (!chats) return;
  // Only the last kNoticeRows messages are shown. The sizes are unsigned, so the comparison keeps
  // a shorter list from wrapping round to a huge start index.
  const size_t first = chats->size() > kNoticeRows ? chats->size() - kNoticeRows : 0;
  for (size_t i = first; i < chats->size(); ++i)
    if ((*chats)[i]) AddNoticeRow((*chats)[i]->GetChatMessage());
}

void WinDiamondPrincess::AddNoticeMessge() {
  const auto* chats = Model::User::Me && Model::User::Me->m_ChatData ? &Model::User::Me->m_ChatData->LumbroxChatMSG
                                                                      : nullptr;
  Show(NoNotice.get(), !chats || chats->empty());
  // The event carries no message, so the newest one is read from the end of the chat list; a null
  // entry adds no row.
  if (!chats || chats->empty() || !chats->back()) return;
  if (engine::SceneObject* row = AddNoticeRow(chats->back()->GetChatMessage())) row->SetAsFirstSibling();
  // As many rows as the list keeps: the oldest goes from the bottom.
  engine::SceneObject* content = notice_content.get();
  // Removal has to be immediate, because the loop ends only when childCount really falls.
  while (content && content->childCount() > static_cast<int>(kNoticeRows))
    engine::DestroyImmediate(content->GetChild(content->childCount() - 1));
}

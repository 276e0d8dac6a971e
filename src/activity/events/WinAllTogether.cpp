/*
 * Runs the family donation event: the window with its donation page and its progress page, the
 * task cells on the latter, and the dialog that sends the items. The window subscribes to the
 * controller's three answers and then asks for the family's figures; the first answer builds the
 * boxes and tasks, later ones refresh them. Each answer first fetches the activity record again by
 * id, and the drawing methods read from that record. Timed tasks run a watcher on the map scene
 * and claimable boxes shake endlessly, so both are stopped when the window goes.
 */
#include "activity/events/WinAllTogether.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/AllTogetherActivity.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "qz/Logger.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;
using eventparts::Child;
using eventparts::SetLabel;
using eventparts::Show;
using UIType = UIPointerEventTrigger::UIType;
using Together = Model::AllTogetherActivity;

// The views Start adds to the controller for this window; each of them also has a Receive handler
// there.
constexpr std::string_view kTogetherViews[] = {NDCActivity::kUpdateUnitySubmitItemWin.name,
                                               NDCActivity::kUpdateUnityTakeAwardWin.name,
                                               NDCActivity::kUpdateFamilyUnityInfoWin.name};
constexpr float kBoxShakeSeconds = 4;
constexpr float kBoxShakeStrength = 4;
// The map type where the arena walk is refused, and the arena shop's type.
constexpr int32_t kNoWalkMapType = 2;
constexpr int32_t kArenaShopType = 1;
constexpr const char* kNoNpcLog = "该地图上没有此npc";

// An answer without items opens no reward display.
void TogetherShowReward(const RewardManager::Items& items) {
  if (items.empty()) return;
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
}

// Both ends are excluded. With an endTime of 1000 and a removeTime of 2000, the whole-second clock
// is inside from 1001 to 1999.
bool TogetherInAwardPeriod(const Together& activity) {
  const double now = eventparts::Now();
  return now > static_cast<double>(activity.endTime) && now < static_cast<double>(activity.removeTime);
}

// A strip part at (x, y) of its row: the rect's anchored position, which
// the layout keeps.
void TogetherPlace(SceneObject* part, float x, float y) {
  if (auto* rect = part->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({x, y});
  else
    part->SetLocalPosition({x, y, 0});
}

// Null while no map is loaded, which the callers check for.
MapScene* TogetherScene() { return MapSceneManager::Sington().nowMapScene.get(); }

// RefreshTasks keeps a cell's row when this returns true. A field added to the row and drawn by
// the cell has to be compared here too, or its changes would not reach the screen.
bool SameTask(const Config::TaskAllTogether& a, const Config::TaskAllTogether& b) {
  return a.id == b.id && a.sub_type == b.sub_type && a.award_num == b.award_num && a.complete_num == b.complete_num &&
         a.team_double == b.team_double && a.rate == b.rate && a.target_value == b.target_value &&
         a.done_num == b.done_num && a.limit == b.limit && a.is_Done == b.is_Done && a.name == b.name &&
         a.desc == b.desc && a.pic_path == b.pic_path && a.main_type == b.main_type && a.time == b.time;
}

}  // namespace

// --- The task cell ---

void AllTogetherItem::OnStart() {
  // SetTask calls this by hand right after adding the cell, as InitItem writes to the nodes bound
  // here.
  SceneObject* root = gameObject();
  icon = eventparts::NodeRef(root, "Icon/Image");
  title = eventparts::NodeRef(root, "Title/Text");
  des = eventparts::NodeRef(root, "Des");
  starttask = eventparts::NodeRef(root, "Starttask");
  Over = eventparts::NodeRef(root, "over");
  TimeLimit = eventparts::NodeRef(root, "TimeLimit");
  TimeText = eventparts::NodeRef(root, "Time");
  mLock = eventparts::NodeRef(root, "Lock");
  LockDes = eventparts::NodeRef(mLock.get(), "LockDes/Text");
  eventparts::OnTap(
      this, starttask.get(), [this] { OnSelect(); }, UIType::Other);
  // The picture takes clicks and does nothing with them.
  eventparts::OnTap(this, icon.get(), [] {}, UIType::Other);
}

// Only stores the row; the cell looks the same until InitItem runs.
void AllTogetherItem::SetParam(std::shared_ptr<Config::TaskAllTogether> row) { task = std::move(row); }

bool AllTogetherItem::IsComplete() const { return task && Together::IsDone(*task); }

// Redraws the whole cell from its row. It can be called again at any time, as it stops the old
// watcher before it may start a new one.
void AllTogetherItem::InitItem() {
  if (!task) return;
  // A task named "Fish" with 2 of 5 done reads "Fish(2/5)".
  SetLabel(title.get(), Qz::Format("{0}({1}/{2})", task->name, task->done_num, task->complete_num));
  SetLabel(des.get(), task->desc);
  Show(Child(starttask.get(), "RedPoint"), false);
  // Without a user the level counts as 0, so a task with a limit above 0 is drawn locked.
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // RefreshTasks compares these two with the present level and scene to decide whether the cell
  // needs drawing again.
  drawnLevel = level;
  drawnInScene = TogetherScene() != nullptr;
  // Otherwise a second drawing of a timed task would leave two watchers running on the scene.
  checkTime.Stop();
  // A level equal to the limit already opens the task.
  if (level < task->limit) {
    Show(mLock.get(), true);
    SetLabel(LockDes.get(), Localization::StrFormat(kLockText, task->limit));
    // The go button, the time mark and the time text stay as they are,
    // under the lock's cover, which takes the taps.
    Show(Over.get(), false);
  } else {
    // A finished task swaps the go button for the "over" mark.
    const bool done = IsComplete();
    Show(starttask.get(), !done);
    Show(Over.get(), done);
    Show(mLock.get(), false);
    // The type is held as text; "2" marks a task that can only be done within its time windows.
    const bool timed = task->main_type == "2";
    Show(TimeLimit.get(), timed);
    Show(TimeText.get(), false);
    if (timed) {
      // The watcher runs on the map scene (the page may be hidden) and ends
      // with the cell or the window, whichever goes first; off a map there
      // is none.
      if (MapScene* scene = TogetherScene()) {
        // CheckTime waits before its first look, so the state is set once here. It may hide the go
        // button shown a few lines above.
        CheckTimeOnce();
        checkTime = scene->StartRoutine(CheckTime(engine::Ref<AllTogetherItem>(this)));
      }
    }
  }
  // Off a map the picture is left unchanged. As drawnInScene is then false, the next refresh on a
  // map draws the cell again and loads it.
  if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
    if (TogetherScene()) ChangeSpriteSync("unlock_icon", task->pic_path, image);
}

// Writes one line per window: {9, 0, 11, 30} reads "9:00-11:30". A zero minute is written "00",
// and a window with fewer than four numbers is skipped.
std::string AllTogetherItem::TimeWindowsText(const Config::TaskAllTogether& row) {
  auto number = [](int32_t value) { return value == 0 ? std::string("00") : std::to_string(value); };
  std::string text;
  for (const auto& window : row.time) {
    if (window.size() < 4) continue;
    if (!text.empty()) text += "\n";
    text += Qz::Format("{0}:{1}-{2}:{3}", std::to_string(window[0]), number(window[1]), std::to_string(window[2]),
                       number(window[3]));
  }
  return text;
}

// Within a time window the go button shows unless the task is finished; outside it the window
// times take the button's place.
void AllTogetherItem::CheckTimeOnce() {
  if (!task) return;
  if (Config::TaskAllTogether::IsCanDo(*task)) {
    Show(starttask.get(), !IsComplete());
    Show(TimeText.get(), false);
  } else {
    Show(TimeText.get(), true);
    Show(starttask.get(), false);
    SetLabel(TimeText.get(), TimeWindowsText(*task));
  }
}

// Static, with a weak handle as its parameter: the routine belongs to the scene and may outlive
// the cell, so it must not hold `this`. The handle is tested again after each wait, since the cell
// can go while the routine sleeps.
engine::Routine AllTogetherItem::CheckTime(engine::Ref<AllTogetherItem> self) {
  static const engine::WaitForSeconds tick{kCheckSeconds};
  while (self) {
    co_await tick;
    if (AllTogetherItem* cell = self.get()) cell->CheckTimeOnce();
  }
}

void AllTogetherItem::OnDestroy() {
  // The routine runs on the scene, so destroying the cell alone would leave it waiting until its
  // next tick.
  checkTime.Stop();
  WinBase::OnDestroy();
}

// Maps a task's sub type to the link OnSelect opens. 0 means no link: sub type 2 walks to the
// arena shop instead, and unknown types do nothing.
int AllTogetherItem::LinkOfSubType(int32_t subType) {
  switch (subType) {
    case 1: return 2200;
    case 2: return 0;
    case 3: return 2302;
    case 4: return 2301;
    case 5: return 2700;
    case 6: return 900;
    case 7: return 2609;
    case 8: return 2608;
    case 9: return 3100;
    default: return 0;
  }
}

void AllTogetherItem::OnSelect() {
  if (!task) return;
  if (task->sub_type == 2) {
    WalkToArenaShop();
    return;
  }
  const int link = LinkOfSubType(task->sub_type);
  // Without a link the tap has no effect and the window stays open.
  if (link == 0) return;
  HyperLinkManager::Instance().OpenWindow(link, 0, {});
  // The window is looked up after the link has run, so nothing is closed when it is no longer
  // open.
  if (WinAllTogether* open = WinAllTogether::Open()) open->Close();
}

void AllTogetherItem::WalkToArenaShop() {
  MapScene* scene = TogetherScene();
  // Checked before anything is closed, so a refused walk leaves the windows as they were.
  if (scene && scene->mapConfig && scene->mapConfig->map_type == kNoWalkMapType) {
    eventparts::Tip(kArenaMapTip, 2);
    return;
  }
  // Closing the windows may take this cell with it. The code below works on locals alone, and an
  // added line must not use the cell's members.
  if (WindowManager* manager = eventparts::Windows()) manager->CloseOpenUIWindow();
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  // Without a player the search starts from the origin.
  const engine::Vector3 from = me ? me->nextPos() : engine::Vector3{};
  const auto found = Config::NPCData::GetNpcAndPosByShopType(from, kArenaShopType);
  if (!found) {
    Qz::Logger::LogError(kNoNpcLog);
    return;
  }
  // Comes after the search, so a map without the shop's character does not touch the home window.
  HomeWindow::ControlHomeActive(true, false);
  NPC* npc = dynamic_cast<NPC*>(found->npc.get());
  // The walk takes time and the character may be gone on arrival, so the callback holds a weak
  // handle and opens the shop only if it still resolves.
  const engine::Ref<NPC> target(npc);
  auto path = MapPath::CreatePath(found->position, [target] {
    if (NPC* arrived = target.get()) arrived->OpenNpcShop(NPC::NpcShopType::arena);
  });
  if (!path) return;
  // The path has to know the character's map before Go starts the walk.
  if (npc && npc->config) path->SetMapId(npc->config->npc_map);
  path->Go();
}

// --- The window ---

WinAllTogether::WinAllTogether() = default;
WinAllTogether::~WinAllTogether() = default;

void WinAllTogether::Register() {
  eventparts::RegisterOnce<WinAllTogether>(kClassName);
  eventparts::RegisterOnce<AllTogetherItem>(AllTogetherItem::kClassName);
  eventparts::RegisterOnce<WinSendDonateDetial>(WinSendDonateDetial::kClassName);
}

// Null when there is no window manager, no such window, or one of another class.
WinAllTogether* WinAllTogether::Open() {
  WindowManager* manager = eventparts::Windows();
  return manager ? dynamic_cast<WinAllTogether*>(manager->GetWindow(kClassName)) : nullptr;
}

void WinAllTogether::OnInit(std::any param) {
  MainWin::OnInit(param);
  // Start finds the record by this id, so it has to be set first; a parameter of another type
  // leaves it unchanged.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) activityId = *id;
}

void WinAllTogether::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  Bg = eventparts::NodeRef(root, "AllTogetherRoot/Bg");
  SceneObject* bg = Bg.get();
  Btn_close = eventparts::NodeRef(bg, "Btn_Close");
  Btn_top = eventparts::NodeRef(bg, "Btn_top_On");
  Btn_down = eventparts::NodeRef(bg, "Btn_down_On");
  TopPanel = eventparts::NodeRef(bg, "TopPanel");
  SceneObject* top = TopPanel.get();
  donateTime = eventparts::NodeRef(top, "DonateTime");
  priceTime = eventparts::NodeRef(top, "PriceTime");
  myItemNum = eventparts::NodeRef(top, "DownBox/Item_Me/Text");
  tipBtn_1 = eventparts::NodeRef(top, "DownBox/Item_Me/TipBtn_1");
  icon_1 = eventparts::NodeRef(top, "DownBox/Item_Me/Icon/Icon_1");
  familyItemNum = eventparts::NodeRef(top, "DownBox/Item_Famliy/Text");
  tipBtn_2 = eventparts::NodeRef(top, "DownBox/Item_Famliy/TipBtn_2");
  icon_2 = eventparts::NodeRef(top, "DownBox/Item_Famliy/Icon/Icon_2");
  donateItemNum = eventparts::NodeRef(top, "DownBox/DonatedNum");
  Btn_donate = eventparts::NodeRef(top, "DownBox/Btn_Donate");
  DownPanel = eventparts::NodeRef(bg, "DownPanel");
  Content = eventparts::NodeRef(DownPanel.get(), "Top/Scroll View/Viewport/Content");
  Slider = eventparts::NodeRef(Content.get(), "Award/Slider");
  Baoxiang = eventparts::NodeRef(Content.get(), "Award/Baoxiang/item");
  ItemNum = eventparts::NodeRef(Content.get(), "Award/ItemNum/item");
  TaskItem = eventparts::NodeRef(DownPanel.get(), "Down/Scroll View/ViewPort/Content/TaskItem");
  // These three are patterns that SetContent and SetTask clone; they are not shown themselves.
  for (SceneObject* templ : {Baoxiang.get(), ItemNum.get(), TaskItem.get()}) Show(templ, false);

  NDCActivity* controller = eventparts::Activities();
  // Fetches the record before the lines at the end of Start, which send the request through it.
  FollowRecord();
  if (controller)
    for (std::string_view view : kTogetherViews) controller->AddView(std::string(view), root);
  // The handlers are in place before the request at the end of Start, so its answer finds them.
  Receive(NDCActivity::kUpdateFamilyUnityInfoWin, &WinAllTogether::UpdateFamilyUnityInfoWin);
  Receive(NDCActivity::kUpdateUnitySubmitItemWin, &WinAllTogether::UpdateUnitySubmitItemWin);
  Receive(NDCActivity::kUpdateUnityTakeAwardWin, &WinAllTogether::UpdateUnityTakeAwardWin);
  Receive(kIsNoTimeQuery, &WinAllTogether::IsNoTimeQuery);

  // The tap reads `activity` when it is pressed, so after a new login it shows the text of the
  // record then held.
  eventparts::OnTap(
      this, tipBtn_1.get(),
      [this] {
        if (activity) ShowTip(icon_1.get(), activity->config.des1);
      },
      UIType::Other);
  eventparts::OnTap(
      this, tipBtn_2.get(),
      [this] {
        if (activity) ShowTip(icon_2.get(), activity->config.des2);
      },
      UIType::Other);
  eventparts::OnTap(
      this, Btn_close.get(), [this] { Close(); }, UIType::Other);
  eventparts::OnTap(
      this, Btn_top.get(), [this] { InitPanel(true, false); }, UIType::Other);
  eventparts::OnTap(
      this, Btn_down.get(), [this] { InitPanel(false, true); }, UIType::Other);
  eventparts::OnTap(
      this, Btn_donate.get(), [this] { SendDonate(); }, UIType::Other);
  // The window opens on the donation page.
  InitPanel(true, false);
  if (!activity) return;
  // The answer to this request is what builds the boxes and the task list; until then the progress
  // page has neither.
  activity->GetFamilyUnityInfo();
  if (eventparts::Now() > static_cast<double>(activity->endTime)) Messenger::Broadcast(GlobalEvent_Type::已过捐赠时间);
}

// Ends what would go on without the window: the endless shakes, the cells' watchers on the scene
// and the controller's view of this object. The base class comes last.
void WinAllTogether::OnDestroy() {
  shakes.StopAll();
  for (auto& cell : taskCells)
    if (AllTogetherItem* item = cell.get()) item->checkTime.Stop();
  if (NDCActivity* controller = eventparts::Activities()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinAllTogether::FollowRecord() {
  // Every role login rebuilds the controller's records (a link lost and
  // back logs in again while the window stays open): an answer is read
  // from the record the controller now holds for the id, or the window
  // would show the figures and rewards of one that nothing updates any
  // more.
  NDCActivity* controller = eventparts::Activities();
  // May come back null, when there is no controller or the id is no longer held, so each handler
  // tests `activity` right after this call.
  activity = Together::Find(activityId, controller ? &controller->dynamicActivities : nullptr);
}

// The first answer builds the page and sets `built`; a later one only refreshes. Without that flag
// each repeated answer would add another set of boxes and cells and one more red point listener.
void WinAllTogether::UpdateFamilyUnityInfoWin() {
  FollowRecord();
  if (!activity) return;
  if (!built) {
    if (SceneObject* down = Btn_down.get()) {
      auto* listener = down->AddComponent<RPP::RPPListener>();
      listener->SetRedPointObject(down->FindChild("RedPoint"));
      // The callback copies the id and looks the record up on each call, so it holds neither the
      // window nor a record that a login has replaced.
      const int32_t id = activityId;
      listener->RegRPPEvents({GlobalEvent_Type::红点_同心结_目标可进行, GlobalEvent_Type::红点_同心结_进度奖励能领取}, [id] {
        NDCActivity* now = eventparts::Activities();
        const auto held = Together::Find(id, now ? &now->dynamicActivities : nullptr);
        return held && held->CheckRewardOrRed();
      });
      // Draws the red point once now, without waiting for the first event.
      listener->OnUpdateEvent();
    }
  }
  TimeSet();
  DownBoxSet();
  if (!built) {
    // Boxes first, then the slider and the tasks. SetContent ends by drawing the state of the
    // boxes it has just cloned.
    SetContent();
    SetSlider();
    SetTask();
    built = true;
    return;
  }
  // A repeated answer refreshes what stands.
  SetSlider();
  UpdateBoxAwardState();
  RefreshTasks();
}

// A donation changes the player's count and the family total, and a higher total can open a box,
// so figures, slider and boxes are redrawn before the reward is shown. The tasks are not touched.
void WinAllTogether::UpdateUnitySubmitItemWin() {
  FollowRecord();
  if (!activity) return;
  TimeSet();
  DownBoxSet();
  SetSlider();
  UpdateBoxAwardState();
  TogetherShowReward(activity->submit_reward);
}

// Taking a box changes neither the totals nor the slider, so only the boxes are redrawn.
void WinAllTogether::UpdateUnityTakeAwardWin() {
  FollowRecord();
  if (!activity) return;
  UpdateBoxAwardState();
  TogetherShowReward(activity->getitems);
}

// The "Off" picture of a tab is shown while that tab's own page is open.
void WinAllTogether::InitPanel(bool panel_1, bool panel_2) {
  Show(TopPanel.get(), panel_1);
  Show(DownPanel.get(), panel_2);
  Show(Child(Btn_top.get(), "Btn_top_Off"), panel_1);
  Show(Child(Btn_down.get(), "Btn_down_Off"), panel_2);
}

// The end of the donation period is also the start of the claiming period, so endTime appears in
// both texts.
void WinAllTogether::TimeSet() {
  if (!activity) return;
  SetLabel(donateTime.get(), Localization::StrFormat(kDonateTimeText, eventparts::StampText(activity->startTime),
                                                     eventparts::StampText(activity->endTime)));
  SetLabel(priceTime.get(), Localization::StrFormat(kPriceTimeText, eventparts::StampText(activity->endTime),
                                                    eventparts::StampText(activity->removeTime)));
}

void WinAllTogether::DownBoxSet() {
  if (!activity) return;
  // Before the player's data has arrived the two personal counts read 0.
  const auto& user = activity->m_userData;
  SetLabel(myItemNum.get(), Localization::StrFormat(kMyItemsText, user ? user->actitemnum() : 0));
  SetLabel(familyItemNum.get(), Localization::StrFormat(kFamilyItemsText, activity->FamilyTotal()));
  SetLabel(donateItemNum.get(), Localization::StrFormat(kDonatedText, user ? user->submititemnum() : 0));
  // One answer drives both red points: the one on the tab leads to the one on the donate button.
  const bool red = Together::CheckFamilyConcentricActivityRed(activity.get());
  Show(Child(Btn_top.get(), "RedPoint"), red);
  Show(Child(Btn_donate.get(), "RedPoint"), red);
}

// The bar is full 300 past the last threshold. With a last threshold of 900, a total of 600 gives
// 600 / 1200 = 0.5, 900 gives 0.75, and 1500 is cut from 1.25 to 1.
float WinAllTogether::SliderValue(int32_t total, int32_t lastThreshold) {
  const float value = static_cast<float>(total) / static_cast<float>(lastThreshold + 300);
  return std::min(1.0f, value);
}

void WinAllTogether::SetContent() {
  if (!activity) return;
  const auto& boxesCfg = activity->config.AwardInfos;
  if (boxesCfg.empty()) return;
  // The last box sets the scale of the strip, so the boxes are expected in rising order of their
  // thresholds.
  const int32_t last = boxesCfg.back().Activity_Num;
  // The strip is drawn at a third of a unit per point, and the extra 100 matches the 300
  // SliderValue adds. With a last threshold of 900 the width is 400 and the last box stands at
  // 300, three quarters along, where the bar reads 0.75. The divisor, the 100 and the 300 must
  // change together.
  if (auto* grid = Content ? Content->GetComponent<engine::GridLayoutGroup>() : nullptr)
    grid->SetCellSize({static_cast<float>(last / 3 + 100), 100});
  for (size_t c = 0; c < boxesCfg.size(); ++c) {
    const auto& info = boxesCfg[c];
    if (SceneObject* templ = Baoxiang.get()) {
      SceneObject* box = Clone(templ, false, true);
      // UpdateBoxAwardState finds the box again by this name, which counts from 0.
      box->SetName(std::to_string(c));
      // Only the first entry of the reward is pictured: its second value is the item and its third
      // the count. A missing or short entry leaves the pattern's own picture and text.
      if (const auto reward = activity->GetRewardById(info.RewardId); reward && reward->props_id.size() > 0) {
        const auto& entry = reward->props_id[0];
        if (entry.size() >= 3) {
          SetLabel(Child(box, "Off/Count"), std::to_string(entry[2]));
          if (auto* image = Child(box, "Off/Icon") ? Child(box, "Off/Icon")->GetComponent<engine::Image>() : nullptr)
            if (const auto prop = Config::PropData::GetItem(entry[1])) ChangeSpriteSync("prop_icon", prop->prop_icon, image);
        }
      }
      // Seven frames take turns: box 0 gets frame_1, box 6 gets frame_7 and box 7 starts again
      // with frame_1.
      if (auto* frame = Child(box, "Off") ? Child(box, "Off")->GetComponent<engine::Image>() : nullptr)
        ChangeSpriteSync("trainroad_ui", Qz::Format("frame_{0}", static_cast<int>(c % 7 + 1)), frame);
      TogetherPlace(box, static_cast<float>(info.Activity_Num / 3), -25);
      // The activity counts boxes from 1, while names and vector places count from 0. The tap
      // keeps its own copy of the number.
      const int32_t number = static_cast<int32_t>(c) + 1;
      eventparts::OnTap(
          this, box, [this, number] { ClickBoxBack(number); }, UIType::Other);
      boxes.emplace_back(box);
    }
    if (SceneObject* templ = ItemNum.get()) {
      SceneObject* label = Clone(templ, false, true);
      label->SetName(std::to_string(c));
      SetLabel(Child(label, "Text"), std::to_string(info.Activity_Num));
      TogetherPlace(label, static_cast<float>(info.Activity_Num / 3), -19);
      labels.emplace_back(label);
    }
  }
  // Runs after the loop, as it looks up the clones by name.
  UpdateBoxAwardState();
}

// Uses the same last threshold as SetContent, so the bar and the boxes share one scale.
void WinAllTogether::SetSlider() {
  if (!activity || activity->config.AwardInfos.empty()) return;
  if (auto* slider = Slider ? Slider->GetComponent<engine::Slider>() : nullptr)
    slider->SetValue(SliderValue(activity->FamilyTotal(), activity->config.AwardInfos.back().Activity_Num));
}

void WinAllTogether::UpdateBoxAwardState() {
  if (!activity) return;
  // The clones are looked up beside the pattern, under its parent.
  SceneObject* strip = Baoxiang ? Baoxiang->parent() : nullptr;
  if (!strip) return;
  for (size_t c = 0; c < activity->config.AwardInfos.size(); ++c) {
    const std::string name = std::to_string(c);
    SceneObject* open = Child(strip, name + "/Open");
    SceneObject* red = Child(strip, name + "/RedPoint");
    SceneObject* off = Child(strip, name + "/Off");
    const int32_t number = static_cast<int32_t>(c) + 1;
    // A box already taken is shown open without its red point, and its shake ends here.
    if (activity->GetDayGoalState(number) == Together::kBoxTaken) {
      Show(open, true);
      Show(red, false);
      shakes.Stop(off);
      continue;
    }
    Show(open, false);
    if (TogetherInAwardPeriod(*activity) && activity->GetDayGoalState(number) == Together::kBoxCanTake) {
      // Called on every refresh; ShakeSet ignores an icon that is already shaking, so the shakes
      // do not pile up.
      shakes.Start(off, kBoxShakeSeconds, kBoxShakeStrength, true);
      Show(red, true);
    }
  }
}

// A tap does one of three things: it says the box was taken, claims it, or opens a preview of its
// content.
void WinAllTogether::ClickBoxBack(int32_t number) {
  if (!activity) return;
  if (activity->GetDayGoalState(number) == Together::kBoxTaken) {
    eventparts::Tip(kTakenText, 5);
    return;
  }
  const double now = eventparts::Now();
  // Kept in a member because the preview window asks for it later through IsNoTimeQuery. Here both
  // ends count as inside the claiming period.
  IsNoTime = now < static_cast<double>(activity->endTime) || now > static_cast<double>(activity->removeTime);
  if (!IsNoTime && activity->GetDayGoalState(number) == Together::kBoxCanTake) {
    // The box is redrawn only when the answer reaches UpdateUnityTakeAwardWin.
    activity->SendFamilyUnityTakeAward(number);
    return;
  }
  const auto& boxesCfg = activity->config.AwardInfos;
  // Keeps the `number - 1` below within the list.
  if (number < 1 || number > static_cast<int32_t>(boxesCfg.size())) return;
  const auto reward = activity->GetRewardById(boxesCfg[static_cast<size_t>(number - 1)].RewardId);
  WindowManager* manager = eventparts::Windows();
  if (!reward || !manager) return;
  // The preview asks IsNoTime for its time hint.
  manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
      ->SetParam(std::any(std::shared_ptr<Config::Game_Reward>(reward)))
      .SetShowCoverBack(true)
      .Open();
}

// Builds the rows, sorts them into display order and makes one cell for each. It clones without
// clearing earlier cells, so it must run once a window; RefreshTasks handles later answers.
void WinAllTogether::SetTask() {
  if (!activity) return;
  alltaskStart = activity->BuildTaskRows();
  const bool donating = eventparts::Now() < static_cast<double>(activity->endTime);
  // Holds whether donations were still open when the list was built. RefreshTasks carries this
  // value over instead of working it out again.
  for (auto& row : alltaskStart) row->is_Done = donating;
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // The runs are shown in this order: open tasks, open timed tasks, finished ones, locked ones.
  // Finished is tested before locked, so a finished task above the player's level stands with the
  // finished.
  std::vector<std::shared_ptr<Config::TaskAllTogether>> runs[4];
  for (const auto& row : alltaskStart) {
    const bool done = Together::IsDone(*row);
    const bool locked = level < row->limit;
    if (done)
      runs[2].push_back(row);
    else if (locked)
      runs[3].push_back(row);
    else
      runs[row->main_type == "2" ? 1 : 0].push_back(row);
  }
  alltaskEnd.clear();
  // Within a run the rows keep the order of the list. A locked, B finished, C timed and D plain
  // come out as D, C, B, A.
  for (const auto& run : runs) alltaskEnd.insert(alltaskEnd.end(), run.begin(), run.end());
  SceneObject* templ = TaskItem.get();
  if (!templ) return;
  for (const auto& row : alltaskEnd) {
    SceneObject* copy = Clone(templ, false, true);
    auto* cell = copy->AddComponent<AllTogetherItem>();
    copy->SetName(std::to_string(row->id));
    // The order matters: nodes, then row, then drawing, as InitItem needs both.
    cell->OnStart();
    cell->SetParam(row);
    cell->InitItem();
    taskCells.emplace_back(cell);
  }
}

// Updates the standing cells in place from the task list. Cells are neither added, removed nor
// moved, so a task that gets finished keeps its position until the window is opened again.
void WinAllTogether::RefreshTasks() {
  if (!activity) return;
  const auto& tasks = activity->config.Task_Config;
  // The first task of each id, as the cells find their rows by id.
  taskIndex.clear();
  for (uint32_t i = 0; i < tasks.size(); ++i) taskIndex.emplace_back(tasks[i].Id, i);
  // Pairs sort by id and then by position, so equal ids keep their first position in front. The
  // sort is skipped when the ids already rise.
  if (!std::is_sorted(taskIndex.begin(), taskIndex.end())) std::sort(taskIndex.begin(), taskIndex.end());
  const auto find = [&](int32_t id) -> int64_t {
    // Searching with position 0 lands on the first pair of that id. Ids 7, 3, 7 sort to (3,1),
    // (7,0), (7,2), so 7 finds position 0; an id not in the list gives -1.
    const auto at = std::lower_bound(taskIndex.begin(), taskIndex.end(), std::pair<int32_t, uint32_t>{id, 0});
    return at != taskIndex.end() && at->first == id ? static_cast<int64_t>(at->second) : -1;
  };
  // Read once here and passed to each FillTaskRow call below.
  const int32_t vitality = Model::AllTogetherActivity::TaskVitality();
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  const bool inScene = TogetherScene() != nullptr;
  // Null marks a task that no cell has claimed yet; the last loop looks for these.
  alltaskStart.assign(tasks.size(), nullptr);
  Config::TaskAllTogether row;
  for (auto& cell : taskCells) {
    AllTogetherItem* item = cell.get();
    // The handles are weak, so a cell already destroyed is passed over.
    if (!item || !item->task) continue;
    const int64_t at = find(item->task->id);
    if (at < 0) continue;
    activity->FillTaskRow(tasks[static_cast<size_t>(at)], vitality, row);
    // Copied before the comparison, so this flag does not make the rows differ.
    row.is_Done = item->task->is_Done;
    // A cell keeps its row while the task reads the same; one showing the
    // same task for the same level and scene is not drawn again, except a
    // timed task, as its watcher starts from the drawing.
    const bool same = SameTask(*item->task, row);
    const bool unchanged = same && item->drawnLevel == level && item->drawnInScene == inScene && row.main_type != "2";
    // `row` is filled again for the next cell, so a changed task gets its own copy.
    if (!same) item->SetParam(std::make_shared<Config::TaskAllTogether>(row));
    if (!unchanged) item->InitItem();
    // The list shares the row its cell holds, rather than a second copy that could drift from it.
    alltaskStart[static_cast<size_t>(at)] = item->task;
  }
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (alltaskStart[i]) continue;
    // Tasks without a cell still get a row, so the list ends with one row per task, in the order
    // of the configuration.
    auto fresh = std::make_shared<Config::TaskAllTogether>();
    activity->FillTaskRow(tasks[i], vitality, *fresh);
    alltaskStart[i] = std::move(fresh);
  }
}

// Without a family or without items the player gets a tip instead of the dialog; the family is
// checked first, so someone lacking both reads about the family.
void WinAllTogether::SendDonate() {
  if (!activity || !activity->m_userData) return;
  if (activity->m_userData->familyid() < 1) {
    eventparts::Tip(kNoFamilyText, 5);
    return;
  }
  if (activity->m_userData->actitemnum() <= 0) {
    eventparts::Tip(kNoItemsText, 5);
    return;
  }
  WindowManager* manager = eventparts::Windows();
  if (!manager) return;
  // Carries the id rather than the record, so the dialog can look up the one held at the time it
  // needs it. The reward may be null, and the dialog then shows no cells.
  WinSendDonateDetial::Param param{activityId, activity->GetRewardById(activity->config.Submit_RewardId)};
  manager->CreateWindow(BundlePath::explore_ui, MainWinFile::SendDonateDetail, WinSendDonateDetial::kClassName)
      ->SetParam(std::any(param))
      .SetShowCoverBack(true)
      .Open();
}

// The tip window takes a list whose first value is the text and whose second is the place. Without
// an anchor the place is the origin.
void WinAllTogether::ShowTip(engine::SceneObject* anchor, const std::string& text) {
  WindowManager* manager = eventparts::Windows();
  if (!manager) return;
  const engine::Vector3 at = anchor ? anchor->position() : engine::Vector3{};
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
      ->SetParam(std::any(std::vector<std::any>{std::any(text), std::any(at)}))
      .SetShowCoverBack(false)
      .Open();
}

// --- The donation dialog ---

void WinSendDonateDetial::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* given = engine::ParamCast<Param>(&param)) {
    activityId = given->activityId;
    // A null reward does not overwrite the one already held.
    if (given->reward) gameReward = given->reward;
  }
}

void WinSendDonateDetial::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  WinName = eventparts::NodeRef(root, "Bg/Top/Text");
  Content = eventparts::NodeRef(root, "Bg/Center/ViewPort/Content");
  // The pattern is a child of Content; when either is missing the handle is empty and
  // CreatRewardCell makes no cells.
  cellTemplate = engine::Ref<SceneObject>(Content ? Content->FindChild("BaoxiangItem") : nullptr);
  Deblocking = eventparts::NodeRef(root, "Bg/Deblocking");
  D_Describe = eventparts::NodeRef(Deblocking.get(), "Describe");
  D_Family = eventparts::NodeRef(D_Describe.get(), "Image/Family");
  Send = eventparts::NodeRef(Deblocking.get(), "Send");
  Back = eventparts::NodeRef(Deblocking.get(), "Back");
  Show(cellTemplate.get(), false);
  eventparts::OnTap(this, Child(root, "Mask"), [this] { Close(); }, UIType::CommonButton);
  eventparts::OnTap(this, Back.get(), [this] { Close(); }, UIType::CommonButton);
  eventparts::OnTap(this, Send.get(), [this] { SendDanote(); }, UIType::CommonButton);
  // Runs last, as it fills the labels and clones the pattern found above.
  InitPanel();
}

void WinSendDonateDetial::InitPanel() {
  SetLabel(WinName.get(), eventparts::TextOf(kTitle));
  ShowReward();
}

void WinSendDonateDetial::ShowReward() {
  NDCActivity* controller = eventparts::Activities();
  // Looked up again by id, since a login may have replaced the record while the window was open.
  const auto activity = Together::Find(activityId, controller ? &controller->dynamicActivities : nullptr);
  const int32_t count = activity && activity->m_userData ? activity->m_userData->actitemnum() : 0;
  SetLabel(D_Describe.get(), Qz::Format(kDescribe, count));
  const auto& me = Model::User::Me;
  const std::string family = me && me->m_FamilyData ? me->m_FamilyData->FamilyName : std::string();
  // A family name is chosen by players, so it goes through RichText::Escape before it joins the
  // label's text.
  SetLabel(D_Family.get(), Qz::Format(kFamily, engine::RichText::Escape(family)));
  if (gameReward) CreatRewardCell(*gameReward, 0);
}

// Adds one cell per item and walks into nested rewards, so the cells of a group stand where the
// group entry was.
void WinSendDonateDetial::CreatRewardCell(const Config::Game_Reward& reward, int depth) {
  for (const auto& entry : reward.props_id) {
    if (entry.size() >= 2 && entry[0] == ItemCell::kGroupEntryKind) {
      const auto nested = Config::Game_Reward::GetGameReward(entry[1]);
      // A reward that names itself, directly or through others, would otherwise recurse without
      // end. With a limit of 3, depths 0, 1 and 2 are drawn and a group found at depth 2 is logged
      // and skipped; the entries after it still get their cells.
      if (!nested || depth + 1 >= kMaxDepth) {
        Qz::Logger::LogError(Qz::Format("WinSendDonateDetial: reward {0} inside {1} is {2}; skipped", entry[1],
                                        reward.reward_id, nested ? "too deep" : "missing"));
        continue;
      }
      CreatRewardCell(*nested, depth + 1);
      continue;
    }
    // The cell takes a plain vector, so the entry is copied out of the table's own array type.
    std::vector<int32_t> values(entry.begin(), entry.end());
    if (SceneObject* templ = cellTemplate.get()) {
      SceneObject* cell = Clone(templ, false, true);
      if (auto* item = cell->AddComponent<ChestRewardItem>()) item->InitCell(values);
    }
  }
}

// Sends all the items the player holds, as counted at the tap and not when the label was written.
// Without a record or player data nothing is sent, but the dialog closes either way.
void WinSendDonateDetial::SendDanote() {
  NDCActivity* controller = eventparts::Activities();
  const auto activity = Together::Find(activityId, controller ? &controller->dynamicActivities : nullptr);
  if (activity && activity->m_userData) activity->SendFamilyUnitySubmitItem(activity->m_userData->actitemnum());
  Close();
}

// The HUD's activity entries: the carnival and sale buttons with their
// drop-downs, the single activity buttons, the hand-over of the other groups
// to the notification row, the time-limited button with its waiting queue,
// the recharge entries, the first mystery gacha and the air drop's city.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/ads/AdManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeActivities.h"

#include "home/ApplyChatActivity.h"
#include "home/HomeParts.h"
#include "home/WinApplyChat.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/FeatureRecords.h"
#include "model/Gashapon.h"
#include "model/Pet.h"
#include "model/ReRecharge.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/BossTables.h"
#include "tables/CampTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjectHooks.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "protocol/activity/ExploreControllers.h"
#include "world/WinMinMap.h"

namespace {

using templateparts::Child;
using templateparts::Show;
using homeparts::TextOfId;
using homeparts::TwoDigits;

using Activity = std::shared_ptr<Model::DynamicActivity>;
using ActivityList = std::vector<Activity>;

// Pause between two looks for a plug that may not be there yet: HandOverToApplyChat waits for
// "WinApplyChat" this way, WaitMinMapThenAsk for "WinMinMap".
constexpr float kActPollSeconds = 0.1f;
constexpr float kActStateSeconds = 1;
// The escort's refusals stay up longer than an ordinary tip.
constexpr float kActEscortTipSeconds = 5;
// This value and the next three are compared with the type() of a time-limited record. They are
// unrelated to the type and activityType of a Model::DynamicActivity, which have small numbers of
// their own.
constexpr int32_t kActWorldBoss = 21;
constexpr int32_t kActAirDrop = 25;
constexpr int32_t kActFamilyBattle = 29;
constexpr int32_t kActCampBattle = 35;
// Not a record type: it is matched against the second fb_type number of an ActivityOverview row,
// and ClickCampEscort casts the same number to the NPC shop type it opens. Changing it alters both
// uses.
constexpr int32_t kActCampEscortLink = 23;
// Text ids, not display text: they go through TextOfId before they reach a label.
constexpr const char* kActCarnivalText = "-1000008";
constexpr const char* kActSaleText = "-1000007";
constexpr const char* kActEndedText = "-400527";

// Gives null for a missing node as well as for a node without the component, so one test at the
// call covers both cases.
engine::RectTransform* ActRect(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RawImage* ActRawAt(engine::SceneObject* parent, const char* path) {
  engine::SceneObject* node = Child(parent, path);
  return node ? node->GetComponent<engine::RawImage>() : nullptr;
}

// May be null; the callers in this file test it before they create a window.
WindowManager* ActManager() { return WindowManager::Instance().get(); }

// Opens a window by class name with the activity's id as its parameter and
// the cover behind it.
void ActOpenActivityWindow(const char* bundle, const char* asset, const char* type, int32_t id) {
  // The id travels in a std::any as int32_t, so a window has to take it out as exactly that type;
  // any_cast does not convert between integer types.
  if (WindowManager* manager = ActManager())
    manager->CreateWindow(bundle, asset, type)->SetParam(std::any(id)).SetShowCoverBack(true).Open();
}

std::string ActMainWinAsset(MainWinFile file) {
  // A file without a registered name gives an empty string instead of failing.
  return WindowFileNames::MainWinFileName(static_cast<int>(file)).value_or(std::string());
}

// Without a user the level counts as 0, so TimelimitActivityOpen then refuses every record whose
// limit is above 0.
int32_t ActPlayerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// No current scene counts as not being in battle.
bool ActInBattle() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->IsInBattle();
}

}  // namespace

// --- Building the entries ---

void WinHome::InitActivityEntries() {
  // InitDynamicActivity, GetTimelimitActivities and the record handlers create the state in the
  // same way, because a message or request may come first. Keep the test: replacing an existing
  // state would lose its entries, its queue and its routine handles.
  if (!_activities) _activities = std::make_shared<HomeActivities>();
  // Each message takes two steps: Receive ties it to a method of this window, and AddView below
  // names the HUD's object to the controller as a view of it. A new message needs both.
  Receive(NDCActivity::kInitDynamicActivity, &WinHome::InitDynamicActivity);
  Receive(NDCActivity::kTimelimitActivityOpen, &WinHome::TimelimitActivityOpen);
  Receive(NDCActivity::kTimelimitActivityClose, &WinHome::TimelimitActivityClose);
  Receive(NDCActivity::kTimelimitActivityRecvAll, &WinHome::TimelimitActivityRecvAll);
  Receive(NDCGashapon::kOpenWinFirstGashapon, &WinHome::OpenWinFirstGashapon);
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  if (NetDataController* activity = controllers.GetModel(NDCType::NDCActivity)) {
    activity->AddView(NDCActivity::kInitDynamicActivity, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityOpen, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityClose, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityRecvAll, gameObject());
  }
  if (NetDataController* gashapon = controllers.GetModel(NDCType::NDCGashapon))
    gashapon->AddView(NDCGashapon::kOpenWinFirstGashapon, gameObject());
  // The click callbacks hold this reference to the window instead of a bare pointer.
  const engine::Ref<WinHome> self(this);
  auto bind = [&](engine::SceneObject* button, void (WinHome::*click)(engine::PointerEventData&), UIType kind) {
    if (button)
      AddEventCallBack(button, engine::EventTriggerType::PointerClick, UIPointerCallback(self, click), kind);
  };
  // The carnival and sale buttons open something (their click sound says so).
  bind(_serverCarnival_Btn.get(), &WinHome::ClickServerCarnival, UIType::UIOpenButton);
  bind(_timelimitSale_Btn.get(), &WinHome::ClickLimitSale, UIType::UIOpenButton);
  // "switch" is a child of this button and has a click of its own, bound on the next line;
  // ClickTimelimitActivity ignores presses that landed on it.
  bind(_timeLimitAct_Btn.get(), &WinHome::ClickTimelimitActivity, UIType::CommonButton);
  bind(Child(_timeLimitAct_Btn.get(), "switch"), &WinHome::OnClickSwitchActivity, UIType::CommonButton);
}

// Rebuilds the entries from the controller's current list. activityType decides the place: 1 the
// carnival group, 2 the sale group, 3 a button of its own, anything else the notification row. The
// old single buttons are collected first, since clearing the entries drops the list's references
// to them.
void WinHome::InitDynamicActivity() {
  if (!_activities) _activities = std::make_shared<HomeActivities>();
  HomeActivities& state = *_activities;
  std::vector<engine::Ref<engine::SceneObject>> reuse;
  for (const auto& [entry, activity] : state.entries) {
    // Types 1 and 2 are left out of the reuse because their entries are either the fixed group
    // button, which must not turn into a single button, or drop-down copies, which RebuildDropDown
    // destroys itself.
    if (!activity || activity->activityType == 1 || activity->activityType == 2) continue;
    if (engine::SceneObject* object = entry.get()) {
      object->SetActive(false);
      // An object goes in once even if several entries name it; otherwise two activities would be
      // written onto the same button.
      if (std::find(reuse.begin(), reuse.end(), entry) == reuse.end()) reuse.push_back(entry);
    }
  }
  state.entries.clear();
  // Both drop-downs close on a refresh, as their contents may be about to change or a group may
  // shrink to one activity and need no panel.
  Show(_serverCarnivalDown.get(), false);
  Show(_timelimitSaleDwon.get(), false);

  ActivityList carnival, sale, single, rest;
  if (NDCActivity* controller = NDCActivity::Instance()) {
    for (const Activity& activity : controller->dynamicActivities) {
      if (!activity) continue;
      switch (activity->activityType) {
        case 1: carnival.push_back(activity); break;
        case 2: sale.push_back(activity); break;
        case 3: single.push_back(activity); break;
        default: rest.push_back(activity); break;
      }
    }
  }

  // A hand-over still waiting for the row carries the previous list. Unless it is stopped, it
  // would deliver that list too once the row appears.
  state.waitApplyChat.Stop();
  const engine::Ref<WinHome> self(this);
  // Read before the call, because the order in which arguments are evaluated is not fixed:
  // rest.empty() written beside std::move(rest) could see the list already emptied.
  const bool anyRest = !rest.empty();
  state.waitApplyChat = StartRoutine(HandOverToApplyChat(self, std::move(rest), anyRest));

  for (size_t i = 0; i < single.size(); ++i) {
    engine::SceneObject* entry = nullptr;
    // Old buttons are used up first and the prefab is copied only for the surplus. With 2 old
    // buttons and 3 activities, i = 0 and 1 reuse and i = 2 instantiates.
    if (i < reuse.size()) {
      entry = reuse[i].get();
      // A reused button still has the click callback of its last use, and another is added below;
      // without this step one tap would run the handler twice.
      RemoveAllEventCallBack(entry);
    } else if (engine::SceneObject* prefab = dynamicBtnPrefab.get()) {
      entry = engine::Instantiate(prefab, prefab->parent());
      entry->SetAsFirstSibling();
    }
    // With neither an old button nor a prefab, the later activities could not get a button either,
    // so the loop ends.
    if (!entry) break;
    entry->SetActive(true);
    const Activity& activity = single[i];
    engine::SceneObject* iconNode = Child(entry, "Icon");
    float iconWidth = 0;
    if (engine::RawImage* icon = ActRawAt(entry, "Icon")) {
      if (engine::RectTransform* rect = icon->rectTransform()) {
        // With both anchors on one point, sizeDelta is the icon's own size and not a difference
        // from its parent's, which is what the width taken from it below relies on.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
      }
      icon->SetNativeSize();
      ChangeRawImageByUrl(activity->icon, icon);
    }
    if (engine::RectTransform* rect = ActRect(iconNode)) iconWidth = rect->sizeDelta().x;
    engine::SceneObject* nameNode = Child(entry, "name");
    templateparts::SetLabel(nameNode, activity->name);
    float nameWidth = 0;
    // The layout is brought up to date for the new name before its preferred width is read in this
    // same frame.
    if (engine::RectTransform* rect = ActRect(nameNode)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (engine::Text* name = homeparts::Text(nameNode)) nameWidth = name->preferredWidth();
    // The button is as wide as the wider of icon and name, plus 10: an icon of 80 and a name of 96
    // give 106. The height stays as it was.
    if (engine::RectTransform* rect = ActRect(entry)) rect->SetSizeDelta({std::max(iconWidth, nameWidth) + 10, rect->sizeDelta().y});
    state.entries.emplace_back(engine::Ref<engine::SceneObject>(entry), activity);
    AddEventCallBack(entry, engine::EventTriggerType::PointerClick, UIPointerCallback(self, &WinHome::ClickDynamicActivity),
                     UIType::Other);
  }
  for (size_t i = single.size(); i < reuse.size(); ++i) Show(reuse[i].get(), false);

  // One row per group button, so that both groups go through the same steps. columns is the
  // drop-down's full row length, and group is the number given to AttachGroupRedPoint.
  struct Group {
    engine::SceneObject* button;
    engine::SceneObject* panel;
    const ActivityList& list;
    const char* picture;
    const char* text;
    int columns;
    int group;
  };
  for (const Group& group : {Group{_serverCarnival_Btn.get(), _serverCarnivalDown.get(), carnival, "icon_kuanghuan",
                                   kActCarnivalText, 4, 1},
                             Group{_timelimitSale_Btn.get(), _timelimitSaleDwon.get(), sale, "icon_xianshi", kActSaleText,
                                   6, 2}}) {
    if (!group.button) continue;
    if (group.list.empty()) {
      group.button->SetActive(false);
      continue;
    }
    group.button->SetActive(true);
    // A lone activity takes over the group button: icon, name and an entry under the button
    // itself, so the click handler finds the activity and opens it directly. From two activities
    // on, the button has no entry, the lookup finds nothing and the click toggles the drop-down.
    if (group.list.size() == 1) {
      const Activity& activity = group.list.front();
      if (engine::RawImage* icon = ActRawAt(group.button, "Icon")) ChangeRawImageByUrl(activity->icon, icon);
      templateparts::SetLabel(Child(group.button, "Text"), activity->name);
      state.entries.emplace_back(engine::Ref<engine::SceneObject>(group.button), activity);
      CheckOperationalActivitiesRed(group.button, activity);
    } else {
      if (engine::RawImage* icon = ActRawAt(group.button, "Icon")) ChangeRawImage("homeui", group.picture, icon);
      templateparts::SetLabel(Child(group.button, "Text"), TextOfId(group.text));
      RebuildDropDown(group.panel, group.list, group.columns);
      AttachGroupRedPoint(group.button, group.group);
    }
  }

  // One routine serves every refresh, as it reads the entries anew on each round; starting another
  // here would only double the work.
  if (!state.stateTexts.IsRunning()) state.stateTexts = StartRoutine(ActivityStateTexts(self));
}

// Replaces the copies in the drop-down and fits its background to them. It appends to
// _activities->entries, so the state must exist and the old entries must be cleared beforehand, as
// InitDynamicActivity does.
void WinHome::RebuildDropDown(engine::SceneObject* panel, const ActivityList& list, int columns) {
  if (!panel) return;
  engine::SceneObject* bg = Child(panel, "bg");
  engine::SceneObject* templ = Child(bg, "template");
  if (bg) {
    // Counts down because DestroyImmediate takes the child out at once and the later ones move up;
    // counting up would skip the neighbour of each destroyed child. The template stays, being the
    // source of the copies.
    for (int i = bg->childCount() - 1; i >= 0; --i)
      if (engine::SceneObject* child = bg->GetChild(i); child != templ) engine::DestroyImmediate(child);
  }
  const engine::Ref<WinHome> self(this);
  if (templ) {
    for (const Activity& activity : list) {
      engine::SceneObject* copy = engine::Instantiate(templ, bg);
      copy->SetName(std::to_string(activity->id));
      if (engine::RawImage* icon = ActRawAt(copy, "Icon")) ChangeRawImageByUrl(activity->icon, icon);
      // The entry ties the copy to its activity: ClickDynamicActivity looks up the pressed object
      // there, and ActivityStateTexts finds the "Desc" label to write through it.
      _activities->entries.emplace_back(engine::Ref<engine::SceneObject>(copy), activity);
      templateparts::SetLabel(Child(copy, "name"), activity->name);
      copy->SetActive(true);
      AddEventCallBack(copy, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, &WinHome::ClickDynamicActivity), UIType::Other);
      CheckOperationalActivitiesRed(copy, activity);
    }
  }
  const int n = static_cast<int>(list.size());
  // A cell is 120 wide and the frame adds 22. Three activities in a 4-column panel give 3 x 120 +
  // 22 = 382; a full row gives the fixed 502 (4 columns) or 742 (6 columns), which follow the same
  // sum. A different column count or cell width means changing these constants as well.
  const float width = n < columns ? n * 120.0f + 22 : (columns == 4 ? 502.0f : 742.0f);
  // Rows are rounded up and 110 high each: 5 activities in 4 columns take 2 rows, 220. The cast
  // matters, since integer division would drop the started row before ceil sees it.
  const float height = std::ceil(static_cast<float>(n) / columns) * 110;
  if (engine::RectTransform* rect = ActRect(panel)) rect->SetSizeDelta({width, height});
  // "bg0" and "bg2" share the width left after 22 in the middle: a panel of 382 gives each 180.
  // The test keeps the size from going below 0.
  const float side = width / 2 > 11 ? width / 2 - 11 : 0;
  for (const char* name : {"bg0", "bg2"})
    if (engine::RectTransform* rect = ActRect(Child(panel, name))) rect->SetSizeDelta({side, height});
  if (engine::RectTransform* rect = ActRect(Child(panel, "bg1"))) rect->SetSizeDelta({rect->sizeDelta().x, height + 8});
}

// Rewrites the "Desc" label of each entry that has one, once per tick. The loop over the entries
// contains no wait, so a refresh on the same thread cannot change the list in the middle of a
// round.
engine::Routine WinHome::ActivityStateTexts(engine::Ref<WinHome> home) {
  static const engine::WaitForSeconds tick{kActStateSeconds};
  while (home) {
    for (const auto& [entry, activity] : _activities->entries) {
      engine::SceneObject* desc = Child(entry.get(), "Desc");
      if (!desc || !activity) continue;
      using State = Model::DynamicActivity::State;
      std::string text;
      switch (activity->state) {
        case State::Shown:
          text = Qz::Format("<color=#00FF14>{0}</color>", Qz::Tools::GetStartTimeTip(activity->startTime));
          break;
        case State::Start:
          text = Qz::Format("<color=#00FF14>{0}</color>", Qz::Tools::GetEndTimeTip(activity->endTime));
          break;
        case State::End: text = Qz::Format("<color=#FD313B>{0}</color>", TextOfId(kActEndedText)); break;
        // Any other state leaves text empty, which clears what an earlier state wrote.
        default: break;
      }
      templateparts::SetLabel(desc, text);
    }
    co_await tick;
  }
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference to InitDynamicActivity's local list would dangle after the first wait.
engine::Routine WinHome::HandOverToApplyChat(engine::Ref<WinHome> home, ActivityList rest, bool any) {
  static const engine::WaitForSeconds poll{kActPollSeconds};
  // Ends with the HUD: the routine runs on it and checks it on every poll.
  while (home && !home->PlugNamed("WinApplyChat")) co_await poll;
  if (!home) co_return;
  if (any) {
    // The row keeps what it shows of each activity, and the record, whose
    // state its tap reads.
    ApplyChatActivities items;
    items.reserve(rest.size());
    for (const auto& activity : rest) {
      if (!activity) continue;
      items.push_back({activity->id, activity->type, activity->icon, static_cast<double>(activity->endTime), activity});
    }
    // With no activities left the row gets a close message instead of an empty list, so limit
    // activities it was given earlier do not stay behind.
    home->CallPlug("WinApplyChat", WinApplyChat::kCreateLimitActivity, std::move(items));
  } else
    home->CallPlug("WinApplyChat", WinApplyChat::kCloseLimitActivity);
}

// --- Clicks on the dynamic entries ---

void WinHome::ClickServerCarnival(engine::PointerEventData& data) {
  // An activity is found only while the group consists of that one; otherwise the tap opens or
  // closes the panel. Either way the sale drop-down and the other button groups close, so just one
  // of them is open at a time.
  if (Activity activity = _activities ? _activities->Find(data.pointerPress.get()) : nullptr) {
    CreateDynamicActivity(activity);
  } else if (engine::SceneObject* panel = _serverCarnivalDown.get()) {
    panel->SetActive(!panel->activeSelf());
  }
  Show(_timelimitSaleDwon.get(), false);
  HideMoreGroup();
  HideActionGroup();
  HideFunctionPreviewGroup();
}

// The counterpart of ClickServerCarnival with the two panels exchanged; a change to the one
// usually belongs in the other.
void WinHome::ClickLimitSale(engine::PointerEventData& data) {
  if (Activity activity = _activities ? _activities->Find(data.pointerPress.get()) : nullptr) {
    CreateDynamicActivity(activity);
  } else if (engine::SceneObject* panel = _timelimitSaleDwon.get()) {
    panel->SetActive(!panel->activeSelf());
  }
  Show(_serverCarnivalDown.get(), false);
  HideMoreGroup();
  HideActionGroup();
  HideFunctionPreviewGroup();
}

void WinHome::ClickDynamicActivity(engine::PointerEventData& data) {
  if (Activity activity = _activities ? _activities->Find(data.pointerPress.get()) : nullptr)
    CreateDynamicActivity(activity);
}

// Opens what belongs to the activity's type, which is separate from activityType, the number that
// chose its place on the HUD. Afterwards the drop-downs and groups close, even when the type is
// unknown or the activity has vanished.
void WinHome::CreateDynamicActivity(const Activity& activity) {
  if (!activity) return;
  using State = Model::DynamicActivity::State;
  const bool ended = activity->state == State::End;
  const int32_t id = activity->id;
  // Kinds whose ended activity opens nothing, and which are looked up again
  // (a vanished one opens nothing).
  const int32_t type = activity->type;
  const bool checked = type == 6 || (type >= 8 && type <= 13);
  // Returns before the closing steps, so an open drop-down stays open after a tap on an ended
  // activity. Type 13 is looked up again like the others but is not held back by its ended state.
  if (ended && (type == 6 || (type >= 8 && type <= 12))) return;
  bool present = true;
  if (checked) {
    NDCActivity* controller = NDCActivity::Instance();
    present = controller && controller->FindDynamicActivity(id);
  }
  if (present) {
    switch (type) {
      case 3: ActOpenActivityWindow("trainroad_ui", "TrainRoad", "WinTrainRoad", id); break;
      case 4: ActOpenActivityWindow("alltoghter_ui", "AllTogether", "WinAllTogether", id); break;
      case 5: ActOpenActivityWindow("carvediamond_ui", "CarveDiamond", "WinCarveDiamond", id); break;
      case 6:
        // The string returned here is a temporary that lives until the whole call is over, so the
        // pointer from c_str() is valid inside it but must not be kept for later.
        ActOpenActivityWindow("recharge_ui", ActMainWinAsset(MainWinFile::AccumulateRecharge).c_str(),
                           "WinAccumulateRecharge", id);
        break;
      case 7:
        // The one type that opens no window from here: the ad manager gets the activity's adId.
        if (AdManager* ads = AdManager::Instance.get()) ads->ShowGivenAd(activity->adId);
        break;
      case 8: ActOpenActivityWindow("recharge_ui", "WinContinuousRecharge", "WinContinuousRecharge", id); break;
      case 9:
        if (WindowManager* manager = ActManager())
          if (auto record = manager->CreateGashapon()) record->SetParam(std::any(id)).SetShowCoverBack(true).Open();
        break;
      case 10: ActOpenActivityWindow("activity_ui", "TrainerRank", "WinTrainerRank", id); break;
      case 11: ActOpenActivityWindow("activity_ui", "StrongestMirvale", "WinStrongestMirvale", id); break;
      case 12: ActOpenActivityWindow("diamondprincess_ui", "DiamondPrincess", "WinDiamondPrincess", id); break;
      case 13: ActOpenActivityWindow("kireprays_ui", "KirePrays", "WinKirePrays", id); break;
      default: break;
    }
  }
  Show(_serverCarnivalDown.get(), false);
  Show(_timelimitSaleDwon.get(), false);
  HideGroup();
}

// --- The time-limited button ---

bool WinHome::ControlTimelimitActivity() const {
  // The button belongs to the Global map outside battle, and only while a record is shown or
  // waiting. ShowTimelimitRecord sets nowShow before it asks, so for a fresh record only the map
  // and battle conditions decide.
  if (_mapType != MapScene::MapType::Global || ActInBattle()) return false;
  return _activities && (_activities->nowShow || !_activities->waiting.empty());
}

void WinHome::GetTimelimitActivities() {
  if (!_activities) _activities = std::make_shared<HomeActivities>();
  // The request goes out only once the "WinMinMap" plug exists: at once if it is there, otherwise
  // from a routine that waits for it.
  if (PlugNamed("WinMinMap")) {
    if (NDCActivity* controller = NDCActivity::Instance()) {
      // Set before the request is sent, so that it already holds whenever the answer is handled.
      NDCActivity::ActivityGetOpenDatasByEnter = true;
      controller->SendGetTimelimitActivity();
    }
    return;
  }
  // Repeated calls restart the wait; without the stop, each waiting routine would send its own
  // request when the plug appears.
  _activities->waitMinMap.Stop();
  _activities->waitMinMap = StartRoutine(WaitMinMapThenAsk(engine::Ref<WinHome>(this)));
}

engine::Routine WinHome::WaitMinMapThenAsk(engine::Ref<WinHome> home) {
  static const engine::WaitForSeconds poll{kActPollSeconds};
  while (home && !home->PlugNamed("WinMinMap")) co_await poll;
  // The loop also ends when the HUD is gone, and then nothing is requested.
  if (!home) co_return;
  if (NDCActivity* controller = NDCActivity::Instance()) {
    NDCActivity::ActivityGetOpenDatasByEnter = true;
    controller->SendGetTimelimitActivity();
  }
}

// Takes in one opened record. It is dropped, not queued, when its type has no table row or the
// player is below the row's limit; a level equal to the limit passes. The first accepted record is
// shown and later ones queue up.
void WinHome::TimelimitActivityOpen(const Pb::Activity_Open_Notify& record) {
  if (!_activities) _activities = std::make_shared<HomeActivities>();
  HomeActivities& state = *_activities;
  if (WindowHooks::IsBanShuReview()) return;
  auto row = Config::ActivityOverview::GetItem(record.type());
  if (!row || ActPlayerLevel() < row->limit) return;
  if (state.nowShow) {
    Show(Child(_timeLimitAct_Btn.get(), "switch"), true);
    state.waiting.push_back(record);
    // Only a strictly higher priority displaces the shown record: against a shown 5, a 7 takes
    // over and another 5 waits. A shown record without a table row always gives way.
    auto shownRow = Config::ActivityOverview::GetItem(state.nowShow->type());
    if (!shownRow || row->priority > shownRow->priority) SwitchLimitActivity(record);
    return;
  }
  ShowTimelimitRecord(record);
}

// Makes the record the shown one and fills the button from it. The queue is left to the caller,
// which removes the record afterwards if it came from there.
void WinHome::ShowTimelimitRecord(const Pb::Activity_Open_Notify& record) {
  HomeActivities& state = *_activities;
  auto row = Config::ActivityOverview::GetItem(record.type());
  // Must come before the visibility check below, which looks at nowShow; set later, a first record
  // would find nothing shown or waiting and keep the button hidden.
  state.nowShow = record;
  engine::SceneObject* button = _timeLimitAct_Btn.get();
  Show(button, ControlTimelimitActivity());
  if (row) {
    if (engine::SceneObject* icon = Child(button, "icon"); icon && !row->pic_path.empty())
      if (auto* image = icon->GetComponent<engine::Image>()) ChangeSpriteAsync("unlock_icon", row->pic_path, image);
    templateparts::SetLabel(Child(button, "name"), Localization::GetString(row->name).value_or(row->name));
  }
  // Decides whether "desc" or "time" is visible; the time text is written further down in either
  // case and simply stays unseen while its label is hidden.
  ShowActivityDetail(record);
  ShowSwitchByQueue();
  const engine::DateTime start = Qz::Tools::TimeFromUnixstamp(record.starttime());
  const engine::DateTime end = Qz::Tools::TimeFromUnixstamp(record.endtime());
  templateparts::SetLabel(Child(button, "time"), Qz::Format("{0}:{1}-{2}:{3}", TwoDigits(start.Hour()), TwoDigits(start.Minute()),
                                             TwoDigits(end.Hour()), TwoDigits(end.Minute())));
  if (record.type() == kActFamilyBattle) {
    if (Player* me = MapObjectHooks::Me()) {
      if (!HomeActivities::guildStartIsShow) return;
      if (!me->IsInFamilyBattle()) {
        // Cleared as the window is opened, so later family battle records do not open it again
        // until the flag is set anew. A player already in the battle neither sees the window nor
        // uses up the flag.
        HomeActivities::guildStartIsShow = false;
        if (WindowManager* manager = ActManager())
          manager->CreateWindow(BundlePath::guild_ui, MainWinFile::guildstart, "WinGuildStart")
              ->SetShowCoverBack(true)
              .Open();
      }
    }
  }
  isLimitTimeActiOpen = true;
  SetActiveOrHideUnlockFunction(false);
}

// The record's data holds a serialized message whose kind depends on the record's type, so it may
// be parsed only after the type has been tested. An air drop shows its city and a world boss its
// name in place of the time; other types show the time.
void WinHome::ShowActivityDetail(const Pb::Activity_Open_Notify& record) {
  engine::SceneObject* button = _timeLimitAct_Btn.get();
  engine::SceneObject* desc = Child(button, "desc");
  engine::SceneObject* time = Child(button, "time");
  Show(desc, true);
  if (record.type() == kActAirDrop) {
    Pb::AirDrop_OpenData drop;
    drop.ParseFromString(record.data());
    if (auto city = Config::CityData::GetCityData(drop.cityid())) {
      Show(time, false);
      templateparts::SetLabel(desc, Localization::GetString(city->city_name).value_or(city->city_name));
    } else {
      // The city is not in the table, so the time is shown as for an ordinary activity.
      Show(time, true);
      Show(desc, false);
    }
  } else if (record.type() == kActWorldBoss) {
    Show(time, false);
    Pb::WorldBoss_OpenData boss;
    boss.ParseFromString(record.data());
    const int32_t bossId = boss.bossdata().bossid();
    if (auto row = Config::BossBattleData::GetBossData(bossId))
      templateparts::SetLabel(desc, Localization::GetString(row->copy_name).value_or(row->copy_name));
    else
      Qz::Logger::LogError(Qz::Format("世界BOSS {0} 未找到", bossId));
  } else {
    Show(time, true);
    Show(desc, false);
  }
}

void WinHome::ShowSwitchByQueue() {
  Show(Child(_timeLimitAct_Btn.get(), "switch"), _activities && !_activities->waiting.empty());
}

// Puts the shown record back in the queue and shows the given one. With A shown, B waiting and C
// arriving with a higher priority, the queue goes from B, C to B, C, A, and ends as B, A once C is
// taken out.
void WinHome::SwitchLimitActivity(const Pb::Activity_Open_Notify& record) {
  HomeActivities& state = *_activities;
  if (state.nowShow) {
    state.waiting.push_back(*state.nowShow);
    state.nowShow.reset();
  }
  ShowTimelimitRecord(record);
  // The record itself leaves the queue: the first entry equal to it field
  // by field.
  const std::string wanted = record.SerializeAsString();
  for (auto it = state.waiting.begin(); it != state.waiting.end(); ++it)
    if (it->SerializeAsString() == wanted) {
      state.waiting.erase(it);
      break;
    }
}

void WinHome::OnClickSwitchActivity(engine::PointerEventData&) {
  if (!_activities || !_activities->nowShow) return;
  HomeActivities& state = *_activities;
  // Rotates the queue: with A shown and B, C waiting it becomes B, C, A; B is shown and leaves, so
  // C, A wait. Repeated taps thus go through all records in turn.
  state.waiting.push_back(*state.nowShow);
  state.nowShow.reset();
  // Shown while still queued: "switch" shows for it.
  ShowTimelimitRecord(Pb::Activity_Open_Notify(state.waiting.front()));
  state.waiting.erase(state.waiting.begin());
}

void WinHome::TimelimitActivityClose(const Pb::Activity_Closed_Notify& closed) {
  if (!_activities) return;
  HomeActivities& state = *_activities;
  // Closing the shown record moves the next one up. A waiting record just leaves the queue, and
  // "switch" is then updated, as it may have been the last one.
  if (state.nowShow && NDCActivity::CompareLimitActivity(*state.nowShow, closed)) {
    CloseNowTimelimitActi();
    return;
  }
  for (auto it = state.waiting.begin(); it != state.waiting.end(); ++it)
    if (NDCActivity::CompareLimitActivity(*it, closed)) {
      state.waiting.erase(it);
      // The erase invalidates the iterator, so the loop has to end here; one closing message
      // removes one waiting record.
      break;
    }
  ShowSwitchByQueue();
}

void WinHome::CloseNowTimelimitActi() {
  HomeActivities& state = *_activities;
  // Hidden first; ShowTimelimitRecord brings the button back if a record waits and the map allows
  // it. The next record is the front of the queue, whatever its priority.
  Show(_timeLimitAct_Btn.get(), false);
  state.nowShow.reset();
  if (state.waiting.empty()) return;
  // Shown while still queued: "switch" shows for it.
  ShowTimelimitRecord(Pb::Activity_Open_Notify(state.waiting.front()));
  state.waiting.erase(state.waiting.begin());
}

// The answer replaces everything known so far, and each record passes through the same checks as a
// single opening. Priorities 3, 5, 4 in this order end with 5 shown and 3, 4 waiting.
void WinHome::TimelimitActivityRecvAll(const Pb::Activity_GetOpenDatas_Response& response) {
  if (!_activities) _activities = std::make_shared<HomeActivities>();
  _activities->nowShow.reset();
  _activities->waiting.clear();
  for (const Pb::Activity_Open_Notify& record : response.data()) TimelimitActivityOpen(record);
}

void WinHome::ClickTimelimitActivity(engine::PointerEventData& data) {
  // The "switch" child lies on the button: its tap is its own.
  if (engine::SceneObject* pressed = data.pointerPress.get())
    if (pressed == Child(_timeLimitAct_Btn.get(), "switch")) return;
  if (!_activities || !_activities->nowShow) return;
  // A copy, so the rest of the method does not depend on nowShow staying as it is while windows
  // are opened.
  const Pb::Activity_Open_Notify record = *_activities->nowShow;
  Player* me = MapObjectHooks::Me();
  // Camp battles are settled before the table lookup and need no row. A player in the battle gets
  // the information window, one without a camp (CampID below 1) a tip, and everyone else the
  // window for joining.
  if (record.type() == kActCampBattle) {
    WindowManager* manager = ActManager();
    if (!manager) return;
    if (me && me->isInCampBattle)
      manager->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightInfo, "WinCampFightInfo")->SetShowCoverBack(false).Open();
    else if (!me || me->CampID < 1)
      manager->ShowTip("-300004");
    else
      manager->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightJoin, "WinCampFightJoin")->SetShowCoverBack(false).Open();
    return;
  }
  auto row = Config::ActivityOverview::GetItem(record.type());
  // The link is the second number of fb_type, so a shorter list has nothing to open.
  if (!row || row->fb_type.size() < 2) return;
  const int32_t link = row->fb_type[1];
  if (link == kActCampEscortLink) {
    ClickCampEscort();
    return;
  }
  Pb::WorldBoss_OpenData boss;
  boss.ParseFromString(record.data());
  // Stays 0 when the parsed data holds no bossdata; the link is opened with that value all the
  // same.
  const int32_t bossId = boss.has_bossdata() ? boss.bossdata().bossid() : 0;
  HyperLinkManager::Instance().OpenWindow(link, bossId, HyperLinkManager::Action());
}

// A TransId above 0 means an escort is running and leads to the NPC where it is handed in;
// otherwise TransLineID selects the task and the player is sent to the NPC that gives it out.
void WinHome::ClickCampEscort() {
  Model::User* user = Model::User::Me.get();
  const auto* transport = user && user->m_CampData ? user->m_CampData->CampTransportData.get() : nullptr;
  if (!transport) {
    templateparts::Tip("-300002", kActEscortTipSeconds);
    return;
  }
  auto constants = Config::CampEscortConstantData::GetCampEscortConstantData();
  if (constants && transport->Count > constants->escort_max) {
    templateparts::Tip(Qz::Format(TextOfId("-300022"), constants->escort_max), kActEscortTipSeconds);
    return;
  }
  if (transport->TransId > 0) {
    // An escort under way: to its commit NPC, then the materiel window.
    auto task = Config::CampEscortTaskData::GetCampEscortTaskData(transport->TransId);
    auto npc = task ? Config::NPCData::GetNPCData(task->commit_npcId) : nullptr;
    // The three coordinates are read by index, so a shorter position list must be turned away
    // first.
    if (!npc || npc->npc_position.size() < 3) return;
    const engine::Vector3 pos{npc->npc_position[0], npc->npc_position[1], npc->npc_position[2]};
    MapPath::CreatePath(pos, [] {
      if (WindowManager* manager = ActManager())
        manager->CreateWindow(BundlePath::camp_ui, MainWinFile::CampMateriel, "WinCampMateriel")
            ->SetParam(std::any(std::vector<std::any>{std::any(int32_t{2})}))
            .SetShowCoverBack(false)
            .Open();
    })->SetStopDis(0.5f).Go();
    return;
  }
  auto task = Config::CampEscortTaskData::GetLineIDCampEscortTaskData(transport->TransLineID);
  if (!task) {
    templateparts::Tip("-300003", kActEscortTipSeconds);
    return;
  }
  CharacterManager& characters = CharacterManager::Singleton();
  // The giving NPC has to be among the loaded characters, because the walk ends by opening the
  // shop on that very object; its table row alone would not be enough.
  auto found = characters.allNpcs.find(task->appect_npcId);
  if (found == characters.allNpcs.end() || !found->second) {
    Qz::Logger::Log("该地图上没有此npc");
    return;
  }
  auto row = Config::NPCData::GetNPCData(task->appect_npcId);
  if (!row || row->npc_position.size() < 3) return;
  const engine::Vector3 pos{row->npc_position[0], row->npc_position[1], row->npc_position[2]};
  // The callback runs later, so it keeps a reference and tests it again: the NPC may have
  // disappeared while the player was on the way.
  const engine::Ref<NPC> npc = found->second;
  MapPath::CreatePath(pos, [npc] {
    if (NPC* target = npc.get()) target->OpenNpcShop(static_cast<NPC::NpcShopType>(kActCampEscortLink));
  })->SetMapId(row->npc_map).SetRoomId(row->npc_room).Go();
}

// --- Recharge, the first mystery gacha, the air drop's city ---

void WinHome::InitRecharge() {
  WindowManager* manager = ActManager();
  if (!manager) return;
  // The recharge type is set from the open callback because the window object to invoke it on is
  // only handed over there.
  manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")
      ->SetShowCoverBack(true)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([](MainWin* win) {
        if (win) win->Invoke("SetRechargeType", std::any(1));
      }))
      .Open();
}

void WinHome::InitFirstRecharge() {
  Model::User* user = Model::User::Me.get();
  // Missing user or recharge data counts as not received, so the first recharge window is then
  // offered too. Once the reward is received, or while IsBanShuReview holds, the ordinary recharge
  // window opens instead.
  const bool received = user && user->m_ReRechargeData && user->m_ReRechargeData->IsfirstRechargedReceived();
  if (!received && !WindowHooks::IsBanShuReview()) {
    if (WindowManager* manager = ActManager())
      manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::first_recharge, "WinFirstRecharge")
          ->SetShowCoverBack(true)
          .Open();
    return;
  }
  InitRecharge();
}

void WinHome::OpenWinFirstGashapon() {
  Model::User* user = Model::User::Me.get();
  if (!user || !user->m_GashaponData || !user->m_GashaponData->mysteryGashaponInfo) return;
  const Model::MysteryGashaponInfo& mystery = *user->m_GashaponData->mysteryGashaponInfo;
  // Measured by server time, so the device's clock has no influence; at exactly EndTime the offer
  // is already over.
  if (!mystery.CanGetFirstOpenGashaponReward || Qz::Tools::ServerTime() >= static_cast<double>(mystery.EndTime)) return;
  if (WindowManager* manager = ActManager())
    manager->CreateWindow(BundlePath::gashapon_ui, MainWinFile::first_gashapon_limit_activity,
                          "WinFirstGashaponLlimitActivity")
        ->SetShowCoverBack(true)
        .Open();
}

// Finds the city from the position of the air drop's NPC. INT32_MIN stands for "no city" and
// covers every failure: no map plug, controller, scene or world, no usable NPC row, or a position
// outside any city. Callers have to test for it before using the id.
int32_t WinHome::GetAirDropCityID() {
  if (!PlugNamed("WinMinMap")) return INT32_MIN;
  // The cast gives null both for a missing controller and for one of another class, so the single
  // test below covers the two.
  auto* drop = dynamic_cast<NDCAirDrop*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCAirDrop));
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!drop || !scene || !scene->world) return INT32_MIN;
  auto npc = Config::NPCData::GetNPCData(drop->npcId);
  if (!npc || npc->npc_position.size() < 3) return INT32_MIN;
  const engine::Vector3 pos{npc->npc_position[0], npc->npc_position[1], npc->npc_position[2]};
  auto city = scene->world->GetCityByPos(pos);
  return city ? city->city_id : INT32_MIN;
}

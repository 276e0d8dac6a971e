/*
 * Runs the dungeon window: groups on the left, difficulties below, and on the right the chosen
 * dungeon with its rewards, monsters, chest, sweep and entry buttons. Choosing a group calls
 * UpdateDifficultyPanel, which picks a difficulty and leads to UpdateMainPanel; the shared state
 * is CopyGroupID, copyID and currentCopyProcess, and most redraws read copyID rather than take it
 * as an argument. Buttons send requests through the controllers, and the panel is redrawn when the
 * answers come back. Handlers are attached in Awake and the object is added as a view in Start.
 */
#include "battle/dungeon/WinCopy.h"

#include <algorithm>
#include <functional>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "battle/dungeon/CopyMonsterItem.h"
#include "battle/dungeon/DungeonHooks.h"
#include "battle/dungeon/DungeonViews.h"
#include "engine/core/AnyParam.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "engine/core/SceneObject.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/NDCTeam.h"
#include "model/Chat.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GameCopyTrigger.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

using namespace DungeonViews;

namespace {

// Without a user the level is 0, which fails the check against any positive copy_level.
int32_t PlayerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// Removes the children from index `keep` up. Lists here pass keep = 1 because child 0 is the
// template from which the new cells are cloned; removing it would leave nothing to clone.
void ClearChildrenFrom(engine::SceneObject* content, int keep) {
  if (!content) return;
  // Runs from the end because each removal shifts the children behind it. The child leaves its
  // parent before Destroy, so childCount is right straight away, whenever the object itself goes.
  for (int i = content->childCount() - 1; i >= keep; --i) {
    engine::SceneObject* child = content->GetChild(i);
    WinBase::RemoveAllEventCallBack(child);
    child->SetParent(nullptr, false);
    engine::Destroy(child);
  }
}

const Model::CopyUserData* Dungeons() {
  const Model::User* me = Model::User::Me.get();
  return me ? me->m_CopyUserData.get() : nullptr;
}

// A red point on `button` ("RedPoint" under it) that re-checks on every
// dungeon red-point event, checked at once.
void ListenRedPoint(engine::SceneObject* button, std::function<bool(const Model::CopyUserData&)> check) {
  if (!button) return;
  auto* listener = button->AddComponent<RPP::RPPListener>();
  // The check fetches the player's data at the time of each event instead of holding a pointer,
  // and no data means no red point.
  listener->RegRPPEvents({GlobalEvent_Type::副本_宝箱_可领取}, [check = std::move(check)] {
    const Model::CopyUserData* data = Dungeons();
    return data && check(*data);
  });
  listener->UpdateEvent();
}

}  // namespace

// --- CopyMapItem ---

void CopyMapItem::Start() {
  // Finds the cell's nodes, then draws it. GroupId, CopyType and owner have to be set by then,
  // since InitPanle and the red-point check read them; WinCopy::InitPanle sets them right after
  // adding the component.
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  Bord = templateparts::NodeRef(root, "Bord");
  Icon = templateparts::NodeRef(root, "Bord/Icon");
  Choosed = templateparts::NodeRef(root, "Bord/Choosed");
  Title = templateparts::NodeRef(root, "Title/Text");
  Stars = templateparts::NodeRef(root, "Title/StarCount");
  NoFinishTip = templateparts::NodeRef(root, "NoFinishTip");
  templateparts::SetLabel(NoFinishTip.get(), Localization::StrFormat("-300643"));
  if (NoFinishTip) NoFinishTip->SetActive(false);
  engine::Ref<CopyMapItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (CopyMapItem* cell = self.get()) cell->OnSelect();
                   }));
  InitPanle();
  ListenRedPoint(root, [self](const Model::CopyUserData& data) {
    const CopyMapItem* cell = self.get();
    return cell && data.RPAnyCopyGroupShow(cell->GroupId);
  });
}

// Sums the stars of the group's unlocked dungeons against 3 for each configured row. With four
// rows, two of them unlocked with 3 and 2 stars, the text is "5 / 12"; a group without rows gives
// "0 / 0".
std::string CopyMapItem::StarText() const {
  Config::Rows<Config::CopyMainData> rows;
  auto& lists = CopyType == 1 ? Config::CopyMainData::CopyMainGroupSelfConfigDic
                              : Config::CopyMainData::CopyMainGroupTeamConfigDic;
  lists.TryGetValue(GroupId, rows);
  int32_t stars = 0;
  for (const auto& row : rows)
    if (const Model::CopyRecord* record = Record(row->copy_id); record && record->Unlock) stars += record->PassStar;
  return Qz::Format("{0} / {1}", stars, 3 * static_cast<int32_t>(rows.size()));
}

// Tells whether any dungeon of the group has a run in the player's model, whatever its difficulty;
// InitPanle uses the answer to show or hide NoFinishTip.
bool CopyMapItem::UpdateWaveDisplay() const {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CopyUserData) return false;
  for (int32_t id : Config::CopyMainData::GetCopyGroupByMapID(GroupId))
    if (me->m_CopyUserData->copyProcess.contains(id)) return true;
  return false;
}

void CopyMapItem::InitPanle() {
  if (auto map = Config::MapData::GetMapItem(GroupId)) templateparts::SetLabel(Title.get(), map->map_name);
  templateparts::SetLabel(Stars.get(), StarText());
  // A cell marked as the default selects itself while it is being drawn, and this is what first
  // fills the rest of the window.
  if (IsDefalut) OnSelect();
  if (auto* image = Icon ? Icon->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("copy_icon", std::to_string(GroupId), image);
  if (NoFinishTip) NoFinishTip->SetActive(UpdateWaveDisplay());
}

void CopyMapItem::OnSelect() {
  WinCopy* window = owner.get();
  // Choosing the same group again does nothing, so the difficulty the player picked in it is kept.
  if (window && window->currentGroup.get() == this) return;
  // The previous cell loses its mark before currentGroup is overwritten, as that reference is the
  // only way back to it here.
  if (window)
    if (CopyMapItem* previous = window->currentGroup.get(); previous && previous->Choosed) previous->Choosed->SetActive(false);
  if (window) window->currentGroup = engine::Ref<CopyMapItem>(this);
  if (Choosed) Choosed->SetActive(true);
  if (window) window->UpdateDifficultyPanel(GroupId);
  // Comes after the panel update because the red-point checks made in WinCopy::Start read
  // CopyGroupID and copyID at the time they run.
  Model::CopyUserData::UpdateRedPointData();
}

// --- WinCopy ---

WinCopy* WinCopy::Open() {
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow<WinCopy>() : nullptr;
}

// Accepts either an empty parameter, which starts at the first group, or a list of [trigger type,
// target]. A parameter of another shape leaves the fields from that point on as they were.
void WinCopy::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) {
    if (!param.has_value()) copyindex = 0;
    return;
  }
  if (slots->size() < 2) return;
  const auto* type = engine::ParamCast<int32_t>(&(*slots)[0]);
  if (!type) return;
  triggerType = static_cast<TriggerType>(*type);
  // copyindex has two meanings. Opened by a trigger it is the map_id of the entrance, matched
  // against group ids; otherwise it is a position counted from 1, with 0 for the first cell.
  // InitPanle tells them apart by triggerType, so the two fields have to be set together.
  if (triggerType == TriggerType::Trigger) {
    if (const auto* trigger = engine::ParamCast<engine::Ref<GameCopyTrigger>>(&(*slots)[1])) {
      gameCopyTrigger = *trigger;
      if (GameCopyTrigger* live = trigger->get()) copyindex = live->copyData.map_id;
    }
  } else if (const auto* index = engine::ParamCast<int32_t>(&(*slots)[1])) {
    copyindex = *index;
  }
}

// Attaches the message handlers and looks up the nodes. Each message takes two steps, Receive here
// and AddView with the same name in Start, so a new one has to be added in both places.
void WinCopy::Awake() {
  MainWin::Awake();
  Receive(NDCGameCopy::kRecOnFb_Enter_Response, &WinCopy::RecOnFb_Enter_Response);
  Receive(NDCGameCopy::kRecFb_ProcessChanged_Notify, &WinCopy::RecFb_ProcessChanged_Notify);
  Receive(NDCGameCopy::kOnRecFb_GetFbProcess_Response, &WinCopy::OnRecFb_GetFbProcess_Response);
  Receive(NDCGameCopy::kOnRecFb_ResetProcess_Response, &WinCopy::OnRecFb_ResetProcess_Response);
  Receive(NDCGameCopy::kRecFb_Sweep_Response, &WinCopy::RecFb_Sweep_Response);
  Receive(NDCGameCopy::kRecFb_TakeFirstReward_Response, &WinCopy::RecFb_TakeFirstReward_Response);
  Receive(NDCGameCopy::kRecFb_Take3StarReward_Response, &WinCopy::RecFb_Take3StarReward_Response);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinCopy::RecBagItemChangeNotify);
  Receive(NDCTeam::kAotuTeamShoutCreateTeam, &WinCopy::AotuTeamShoutCreateTeam);
  Receive(NDCTeam::kAotuTeamShoutSetTeamTarget, &WinCopy::AotuTeamShoutSetTeamTarget);
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* bg = root->Find("bg")) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  CloseBtn = templateparts::NodeRef(root, "CopyRoot/Image/Top/Close");
  LeftContent = templateparts::NodeRef(root, "CopyRoot/Image/Left/ViewPort/Content");
  groupTemplate = templateparts::NodeRef(LeftContent.get(), "TaskItem");
  engine::SceneObject* top = root->Find("CopyRoot/Image/RightTop/Top");
  TaskName = templateparts::NodeRef(top, "DesTitle");
  TaskPower = templateparts::NodeRef(top, "Power");
  TaskDescribe = templateparts::NodeRef(top, "Describe");
  MonsterContent = templateparts::NodeRef(top, "TaskInfo/TaskList/Viewport/Content/TaskItem/Award/ViewPort/Content");
  TaskAwardContent = templateparts::NodeRef(top, "TaskInfo/TaskList/Viewport/Content/AwardOfPass/Award/ViewPort/Content");
  Award = templateparts::NodeRef(top, "Award");
  FirstReward = templateparts::NodeRef(Award.get(), "FirstReward");
  AwardBord = templateparts::NodeRef(Award.get(), "FirstReward/Bord");
  Star = templateparts::NodeRef(Award.get(), "Star");
  FirstAwardDes = templateparts::NodeRef(Award.get(), "AwardCount");
  RewardCount = templateparts::NodeRef(Award.get(), "RewardCount");
  MopUp = templateparts::NodeRef(Award.get(), "MopUp");
  Reset = templateparts::NodeRef(Award.get(), "Reset");
  Zuduihanhua = templateparts::NodeRef(Award.get(), "Zuduihanhua");
  MopUpDesc = templateparts::NodeRef(Award.get(), "MopUpDesc");
  engine::SceneObject* bottom = root->Find("CopyRoot/Image/RightBottom");
  RemainCount = templateparts::NodeRef(bottom, "RemainCount");
  Wave = templateparts::NodeRef(bottom, "Wave");
  GoChallenge = templateparts::NodeRef(bottom, "GoChallenge");
  Jixutiaozhan = templateparts::NodeRef(bottom, "JixuChallenge");
  DifficultyContent = templateparts::NodeRef(bottom, "ViewPort/Content");
  StarTip = templateparts::NodeRef(root, "CopyRoot/Image/StarTip");
}

// Ties a click to a member function. The callback holds a Ref instead of a bare `this`, so a click
// that comes after the window is gone does nothing.
void WinCopy::Bind(engine::SceneObject* button, void (WinCopy::*action)()) {
  if (!button) return;
  engine::Ref<WinCopy> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self, action](engine::PointerEventData&) {
                     if (WinCopy* w = self.get()) (w->*action)();
                   }));
}

// Joins the controllers, prepares the difficulty cells and only then calls InitPanle, because
// selecting a group fills the cells collected in Golist.
void WinCopy::Start() {
  MainWin::Start();
  ndc_ = NDCGameCopy::Instance();
  if (ndc_) {
    ndc_->AddView(NDCGameCopy::kRecOnFb_Enter_Response, gameObject());
    ndc_->AddView(NDCGameCopy::kRecFb_ProcessChanged_Notify, gameObject());
    ndc_->AddView(NDCGameCopy::kOnRecFb_GetFbProcess_Response, gameObject());
    ndc_->AddView(NDCGameCopy::kOnRecFb_ResetProcess_Response, gameObject());
    ndc_->AddView(NDCGameCopy::kRecFb_Sweep_Response, gameObject());
    ndc_->AddView(NDCGameCopy::kRecFb_TakeFirstReward_Response, gameObject());
    ndc_->AddView(NDCGameCopy::kRecFb_Take3StarReward_Response, gameObject());
  }
  // A bag change can move the sweep's cost item count.
  ndcBag = NetDataControllerManager::Singleton().GetModel<NDCBag>();
  if (ndcBag) ndcBag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
  if (NDCTeam* team = NDCTeam::Instance())
    for (std::string_view view : {NDCTeam::kAotuTeamShoutCreateTeam.name, NDCTeam::kAotuTeamShoutSetTeamTarget.name})
      team->AddView(std::string(view), gameObject());
  if (DifficultyContent)
    for (int i = 0; i < DifficultyContent->childCount(); ++i) {
      engine::SceneObject* cell = DifficultyContent->GetChild(i);
      // Golist keeps the order of the scene's children. UpdateDifficultyPanel relies on it, both
      // to show the first cells and to prefer the later ones.
      Golist.emplace_back(cell);
      engine::Ref<WinCopy> self(this);
      engine::Ref<engine::SceneObject> held(cell);
      // Made while the cell is shown, so the listener ends with it.
      ListenRedPoint(cell, [self, held](const Model::CopyUserData& data) {
        const WinCopy* w = self.get();
        // The dungeon is worked out anew at each check from the current group and the cell's name,
        // so one listener per cell serves whichever group is chosen.
        return w && held && data.RPDefficultShow(GetCopyID(w->CopyGroupID, CellDifficulty(held.get())));
      });
      cell->SetActive(false);
      AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [self, held](engine::PointerEventData&) {
                         if (WinCopy* w = self.get()) w->OnDifficult(held.get());
                       }),
                       UIType::Tab);
    }
  CopyMapItems.clear();
  AwardOfPastItem.clear();
  // An empty reference makes the first OnSelect take effect instead of being taken for a repeat.
  currentGroup = {};
  // Selection can reach the main panel, so every node and list it draws into has to be in place by
  // now.
  InitPanle(copyindex);
  engine::Ref<WinCopy> self(this);
  ListenRedPoint(AwardBord.get(), [self](const Model::CopyUserData& data) {
    const WinCopy* w = self.get();
    return w && data.RPFirstReward(w->copyID);
  });
  if (Star) {
    engine::Ref<WinCopy> self(this);
    AddEventCallBack(Star.get(), engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                       // A click on the stars toggles the explanation; the mask bound below can
                       // only close it.
                       if (WinCopy* w = self.get(); w && w->StarTip) w->StarTip->SetActive(!w->StarTip->activeInHierarchy());
                     }));
  }
  if (engine::SceneObject* mask = StarTip ? StarTip->Find("Mask") : nullptr) {
    engine::Ref<WinCopy> self(this);
    AddEventCallBack(mask, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (WinCopy* w = self.get(); w && w->StarTip) w->StarTip->SetActive(false);
                     }));
  }
  Bind(CloseBtn.get(), &WinCopy::Close);
  Bind(GoChallenge.get(), &WinCopy::OnGoChallenge);
  // Both buttons lead to the same action. UpdateWaveDisplay shows one of them at a time, and
  // OnGoChallenge decides for itself between entering and walking.
  Bind(Jixutiaozhan.get(), &WinCopy::OnGoChallenge);
  Bind(Reset.get(), &WinCopy::OnResetCopy);
  Bind(MopUp.get(), &WinCopy::OnMopUp);
  if (engine::SceneObject* icon = MopUpDesc ? MopUpDesc->Find("Icon") : nullptr) Bind(icon, &WinCopy::OnMopupProp);
  Bind(FirstReward.get(), &WinCopy::OnTakeAward);
  Bind(Zuduihanhua.get(), &WinCopy::OnZuduihanhua);
  // The guide starts last, when the groups are built and the buttons respond.
  if (DungeonHooks::GuideDue(36)) DungeonHooks::StartGuide(36);
}

// Clears the entrance's IsTrigger before the base class closes. The close button, a successful
// entry, the walk to an entrance and the finished shout all leave through here.
void WinCopy::Close() {
  if (GameCopyTrigger* entrance = gameCopyTrigger.get()) entrance->IsTrigger = false;
  MainWin::Close();
}

// True when a trigger opened the window and the chosen dungeon belongs to that trigger's group.
// Opened at the entrance of group 5, it turns false once the player picks a dungeon of group 7,
// and the main button then walks instead of entering.
bool WinCopy::AtOwnEntrance() const {
  if (triggerType != TriggerType::Trigger) return false;
  GameCopyTrigger* entrance = gameCopyTrigger.get();
  auto row = Config::CopyMainData::GetCopyData(copyID);
  return entrance && row && row->group_id == entrance->copyData.map_id;
}

// Builds one cell per group in the order of the config map, marks the starting cell and scrolls to
// it. It both adds cells and moves the content from where it stands, so it is meant to run once
// per window.
void WinCopy::InitPanle(int32_t index) {
  for (const auto& [group, rows] : Config::CopyMainData::CopyMainGroupSelfConfigDic) {
    if (!groupTemplate) break;
    engine::SceneObject* cell = Clone(groupTemplate.get(), false, true);
    cell->SetName("Group" + std::to_string(group));
    auto* item = cell->AddComponent<CopyMapItem>();
    item->owner = engine::Ref<WinCopy>(this);
    item->SetGroupID(group, CopyType);
    CopyMapItems.emplace_back(item);
  }
  const int count = static_cast<int>(CopyMapItems.size());
  if (triggerType == TriggerType::Trigger) {
    for (const auto& item : CopyMapItems)
      if (item && item->GroupId == index) {
        item->SetDefault();
        // The offset counts rows to scroll: group 5 gives 3, which moves the content by 300 below.
        // Group 24 stays at the top.
        offset = index == 24 ? 0 : index - 2;
      }
  } else if (count >= index && index >= 0) {  // Guard: a negative position names no cell.
    if (index == 0) {
      if (count > 0) CopyMapItems[0]->SetDefault();
      offset = 0;
    } else {
      // Positions count from 1, so index 3 takes CopyMapItems[2] and scrolls by 2 rows. The test
      // above, count >= index, keeps index - 1 inside the list.
      CopyMapItems[index - 1]->SetDefault();
      offset = index - 1;
    }
  }
  if (auto* rect = LeftContent ? LeftContent->GetComponent<engine::RectTransform>() : nullptr) {
    engine::Vector2 at = rect->anchoredPosition();
    at.y += static_cast<float>(offset) * 100;
    rect->SetAnchoredPosition(at);
  }
}

// Shows as many difficulty cells as the group has rows, redraws their locks and stars, and picks a
// default. The cells are reused between groups, so each pass sets both the locked and the unlocked
// look.
void WinCopy::UpdateDifficultyPanel(int32_t GroupId) {
  CopyGroupID = GroupId;
  for (const auto& cell : Golist)
    if (cell) cell->SetActive(false);
  size_t next = 0;
  for (const auto& [id, row] : Config::CopyMainData::CopyMainConfigDic)
    if (row->group_id == GroupId && next < Golist.size()) Golist[next++]->SetActive(true);
  engine::SceneObject* chosen = nullptr;
  for (size_t i = 0; i < Golist.size(); ++i) {
    engine::SceneObject* cell = Golist[i].get();
    if (!cell) continue;
    const int32_t d = CellDifficulty(cell);
    if (IsCopyUnlock(GroupId, d)) {
      templateparts::Show(templateparts::Child(cell, "UnLock"), true);
      templateparts::Show(templateparts::Child(cell, "Lock"), false);
      templateparts::Show(templateparts::Child(cell, "Choosed"), false);
      // Inside the loop copyID only serves the star lookup and ends on the last unlocked cell;
      // SetDefaultDifficult sets it to the chosen dungeon afterwards.
      copyID = GetCopyID(GroupId, d);
      SetStars(cell->Find("UnLock/Star"), Stars(copyID));
      auto row = Config::CopyMainData::GetCopyMainData(GroupId, d);
      // Later cells replace earlier ones, so the last unlocked cell whose level the player meets
      // wins. With levels 10, 30 and 50 all unlocked, a player at level 35 gets the second. The
      // first cell needs no level, only its unlock.
      if (i == 0 || (row && PlayerLevel() >= row->copy_level)) chosen = cell;
    } else {
      templateparts::Show(templateparts::Child(cell, "UnLock"), false);
      templateparts::Show(templateparts::Child(cell, "Lock"), true);
      templateparts::Show(templateparts::Child(cell, "Choosed"), false);
    }
  }
  // With no cell chosen in the loop the first one is taken even if it is locked, so the right side
  // still has a dungeon to show.
  if (!chosen && !Golist.empty()) chosen = Golist[0].get();
  if (chosen) SetDefaultDifficult(chosen);
}

namespace {

// Moves the mark and the 1.1 scale to a new cell. The old cell is reset first; this order matters
// when both are the same cell, because it then ends up marked.
void Highlight(engine::Ref<engine::SceneObject>& current, engine::SceneObject* cell) {
  if (engine::SceneObject* previous = current.get()) {
    templateparts::Show(templateparts::Child(previous, "Choosed"), false);
    if (engine::SceneObject* unlock = previous->Find("UnLock")) unlock->SetLocalScale({1, 1, 1});
  }
  current = engine::Ref<engine::SceneObject>(cell);
  templateparts::Show(templateparts::Child(cell, "Choosed"), true);
  if (engine::SceneObject* unlock = cell->Find("UnLock")) unlock->SetLocalScale({1.1f, 1.1f, 1.1f});
}

}  // namespace

// Handles the player's click, which unlike the default choice needs an unlocked dungeon. A click
// on the cell already highlighted skips the redraw.
void WinCopy::OnDifficult(engine::SceneObject* cell) {
  if (!cell) return;
  const int32_t d = CellDifficulty(cell);
  if (!IsCopyUnlock(CopyGroupID, d)) return;
  copyID = GetCopyID(CopyGroupID, d);
  if (currentItem.get() == cell) return;
  Highlight(currentItem, cell);
  UpdateMainPanel(copyID);
  Model::CopyUserData::UpdateRedPointData();
}

// Has no shortcut for an unchanged cell: after a change of group the same cell stands for another
// dungeon, so the panel has to be drawn again.
void WinCopy::SetDefaultDifficult(engine::SceneObject* cell) {
  Highlight(currentItem, cell);
  copyID = GetCopyID(CopyGroupID, CellDifficulty(cell));
  UpdateMainPanel(copyID);
}

void WinCopy::SetLabel(const char* textId) {
  templateparts::SetLabel(GoChallenge ? GoChallenge->Find("Text") : nullptr, Localization::StrFormat(textId));
}

// Redraws the right side. Callers set copyID to the same dungeon first, because UpdateMopUp,
// UpdateReward and UpdateCopyProcess read the member and not the parameter.
void WinCopy::UpdateMainPanel(int32_t CopyId) {
  auto row = Config::CopyMainData::GetCopyData(CopyId);
  if (row) {
    templateparts::SetLabel(TaskName.get(), row->map_res);
    templateparts::SetLabel(TaskPower.get(), Localization::StrFormat("-300085", row->copy_level));
    templateparts::SetLabel(TaskDescribe.get(), Qz::Format("{0}", row->Info));
  }
  SetStars(Star.get(), Stars(CopyId));
  // The reward preview: one reward cell per row whose item exists, with the
  // row's tag picture.
  if (engine::SceneObject* content = TaskAwardContent.get()) {
    ClearChildrenFrom(content, 1);
    if (row && content->childCount() > 0)
      for (const auto& entry : row->Copy_rewardShow) {
        // Guard: a row shorter than [kind, item id, tag] is skipped.
        if (entry.size() < 3 || !Config::PropData::GetItem(entry[1])) continue;
        engine::SceneObject* cell = Clone(content->GetChild(0), false, true);
        cell->SetName(std::to_string(entry[1]));
        cell->AddComponent<PropRewardData>()->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), this);
        engine::SceneObject* tag = cell->Find("Icon/Type");
        // A cell without a tag node stays in the list and just shows no tag.
        if (!tag) continue;
        tag->SetActive(entry[2] != 0);
        if (entry[2] != 0)
          ChangeSpriteAsync(Localization::GetLangBundle(), "icon_tip_" + std::to_string(entry[2]),
                            tag->GetComponent<engine::Image>());
      }
  }
  ShowAllMonsters(CopyId);
  UpdateMopUp();
  UpdateReward();
  const Model::CopyRecord* record = Record(CopyId);
  templateparts::SetLabel(RewardCount.get(), Localization::StrFormat("-300081") + (record && record->TaskFirstReward ? "1/1" : "0/1"));
  // Sets the buttons to the state without a run. UpdateMopUp has already called UpdateCopyProcess,
  // and these lines overwrite what it drew, so the call at the end is needed to bring a run back.
  // In a team this state stays until the server answers.
  if (GoChallenge) GoChallenge->SetActive(true);
  if (Jixutiaozhan) Jixutiaozhan->SetActive(false);
  SetLabel(AtOwnEntrance() ? "-100170" : "-200320");
  UpdateCopyProcess();
}

// Lists the dungeon's monsters, one cell per kind of picture, with unit_type 3 first, then 4, then
// the rest in table order.
void WinCopy::ShowAllMonsters(int32_t CopyId) {
  engine::SceneObject* content = MonsterContent.get();
  if (!content) return;
  ClearChildrenFrom(content, 1);
  // These references belong to the cells just removed, so the list is emptied together with them.
  AwardOfPastItem.clear();
  Config::Rows<Config::CopyBattleData> rows;
  if (!Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.TryGetValue(CopyId, rows) || content->childCount() == 0)
    return;
  std::vector<Config::Ptr<Config::CopyBattleData>> ordered;
  for (int32_t kind : {3, 4})
    for (const auto& r : rows)
      if (r->unit_type == kind) ordered.push_back(r);
  for (const auto& r : rows)
    if (r->unit_type != 3 && r->unit_type != 4) ordered.push_back(r);
  std::vector<std::string> shown;
  for (const auto& r : ordered) {
    auto npc = Config::NPCData::GetNPCData(r->unit_show);
    const std::string icon = npc ? npc->icon_name : std::string();
    // Pictures that differ only after the first underscore count as one monster: "wolf_1" and
    // "wolf_2" both give "wolf". A name without an underscore is used whole, and rows without an
    // NPC share the empty key.
    const std::string key = icon.substr(0, icon.find('_'));
    // The first row of a key wins. Thanks to the ordering above, a unit_type 3 row keeps its Boss
    // mark even when an ordinary row has the same picture.
    if (std::find(shown.begin(), shown.end(), key) != shown.end()) continue;
    shown.push_back(key);
    engine::SceneObject* cell = Clone(content->GetChild(0), false, true);
    cell->SetName(key);
    templateparts::Show(templateparts::Child(cell, "Bord/Boss"), r->unit_type == 3);
    templateparts::Show(templateparts::Child(cell, "Bord/Yinmi"), r->unit_type == 4);
    cell->AddComponent<CopyMonsterItem>()->InitCell(r);
    AwardOfPastItem.emplace_back(cell);
  }
}

// Alone, the run is in the player's model and is drawn at once. In a team it is asked from the
// server, and OnRecFb_GetFbProcess_Response draws it when the answer arrives.
void WinCopy::UpdateCopyProcess() {
  if (InTeam()) {
    AskTeamProcess(copyID);
    return;
  }
  UpdateWaveDisplay(ModelProcess(copyID));
}

void WinCopy::UpdateWaveDisplay(const std::optional<Model::CopyProcess>& process) {
  // Kept for OnResetCopy, which may only give up a run that is on display.
  currentCopyProcess = process;
  templateparts::SetLabel(Wave.get(), WaveText(copyID, process));
  if (process) {
    SetInteractable(Reset.get(), !InTeam() || IsCaptain());
    const bool own = AtOwnEntrance();
    // With a run, the window opened at the dungeon's own entrance offers Jixutiaozhan and any
    // other shows GoChallenge, so exactly one of the two is active.
    if (GoChallenge) GoChallenge->SetActive(!own);
    if (Jixutiaozhan) Jixutiaozhan->SetActive(own);
    SetLabel(own ? "-100170" : "-200320");
  } else {
    SetInteractable(Reset.get(), false);
    if (GoChallenge) GoChallenge->SetActive(true);
    if (Jixutiaozhan) Jixutiaozhan->SetActive(false);
  }
}

// Nothing is redrawn here; the display changes when the reset answer comes in.
void WinCopy::OnResetCopy() { ResetProcess(copyID, currentCopyProcess); }

// OnGoChallenge enters with isTry = true, which lets the server answer with the members who
// failed. After the player confirms that question the same request goes out again with false.
void WinCopy::Enter(bool isTry) {
  Pb::Fb_Enter request;
  request.set_fbid(copyID);
  request.set_istry(isTry);
  if (ndc_) ndc_->Fb_Enter(request);
}

// At the dungeon's own entrance this asks to enter; anywhere else it sends the character to the
// entrance and closes the window.
void WinCopy::OnGoChallenge() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig && scene->mapConfig->map_type == 2) {
    templateparts::Tip("-300001", 2);
    return;
  }
  auto row = Config::CopyMainData::GetCopyData(copyID);
  if (AtOwnEntrance()) {
    SetLabel("-100170");
    // The level is tested here for a lone player and for a captain. A plain team member skips the
    // test and the request goes on to the server.
    const bool gated = !InTeam() || IsCaptain();
    if (gated && row && PlayerLevel() < row->copy_level) {
      templateparts::Tip("-1005180", 3);
      return;
    }
    if (MapPath::CheckRoleState("", nullptr)) return;
    Enter(true);
    return;
  }
  SetLabel("-200320");
  engine::Vector3 target;
  bool found = false;
  for (const auto& [id, entrance] : Config::CopyData::CopyDataConfigs)
    if (row && entrance->map_id == row->group_id) {
      // Guard: an entrance without three coordinates leaves the character's position.
      if (entrance->copy_point.size() >= 3)
        target = {entrance->copy_point[0], entrance->copy_point[1], entrance->copy_point[2]};
      found = entrance->copy_point.size() >= 3;
      break;
    }
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  // Without a usable entrance the path leads to where the character already stands, so target is
  // never left unset while there is a character.
  if (!found && me) target = me->gameObject()->position();
  HomeWindow::ControlHomeActive(true, false);
  if (me)
    if (auto path = MapPath::CreatePath(target, {})) path->Go();
  Close();
}

// Gives at most the first two failed members, joined by a comma, even if the answer lists more.
std::string WinCopy::FailedNames(const Pb::Fb_Enter_Response& answer) {
  if (answer.failedinfos_size() == 0) return {};
  // The members' names are theirs to choose: they go into the question inert.
  std::string names = engine::RichText::Escape(Model::UserFbEnterFailedInfo(answer.failedinfos(0)).userName);
  if (answer.failedinfos_size() >= 2)
    names += "," + engine::RichText::Escape(Model::UserFbEnterFailedInfo(answer.failedinfos(1)).userName);
  return names;
}

void WinCopy::RecOnFb_Enter_Response(std::any message) {
  const auto* answer = engine::ParamCast<Pb::Fb_Enter_Response>(&message);
  if (!answer) return;
  // No failed try means the entry went through, so the window closes. Otherwise the player is
  // asked whether to go on without the listed members' consent to the check.
  if (!answer->istryfailed()) {
    Close();
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  // The colour tag is put around names that are already escaped, so it takes effect while tags
  // inside a name do not.
  const std::string names = Qz::Format("<color=#42E84AFF>{0}</color>", FailedNames(*answer));
  MessageBox* box = windows->ShowMessageBox(Localization::GetString("-100668"), Localization::StrFormat("-1005179", names),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  engine::Ref<WinCopy> self(this);
  // The box can still be open when this window is gone, so the callback checks its Ref before it
  // enters.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [self] {
                          if (WinCopy* w = self.get()) w->Enter(false);
                        }));
}

void WinCopy::RecFb_ProcessChanged_Notify(std::any message) {
  const auto* notice = engine::ParamCast<Pb::Fb_ProcessChanged_Notify>(&message);
  // The notice only says which dungeon changed; the run itself is read from the model, which has
  // to be up to date by the time this is called.
  if (notice && notice->fbid() == copyID) UpdateWaveDisplay(ModelProcess(copyID));
}

// An answer without a process gives nullopt, which draws the runs left and disables Reset.
void WinCopy::OnRecFb_GetFbProcess_Response(std::any message) { UpdateWaveDisplay(AnsweredProcess(message)); }

void WinCopy::OnRecFb_ResetProcess_Response(std::any message) {
  // Other reset answers leave the shown run alone.
  if (ResetDropsRun(message)) UpdateWaveDisplay(std::nullopt);
}

// --- Chest ---

void WinCopy::UpdateReward() {
  if (AwardBord) {
    // The running shake is stopped before the position is set, or it would move the chest again.
    // The reset is needed because a shake can stop anywhere off centre.
    engine::DOKill(AwardBord.get());
    AwardBord->SetLocalPosition({0, 0, 0});
  }
  const Model::CopyRecord* record = Record(copyID);
  const int32_t stars = record ? record->PassStar : 0;
  const bool first = record && record->TaskFirstReward;
  const bool three = record && record->Task3StarReward;
  bool opened = false;
  chestShakes = false;
  const char* caption = nullptr;
  // With 3 stars both rewards count: the chest shakes until both are taken and opens only then.
  // With 1 or 2 stars only the first reward is due, so after it is taken the chest is still but
  // closed. Without stars it neither shakes nor opens.
  if (stars == 3) {
    caption = first ? "-300083" : "-300082";
    opened = first && three;
    chestShakes = !(first && three);
  } else if (stars == 1 || stars == 2) {
    caption = first ? "-300083" : "-300082";
    chestShakes = !first;
  }
  if (caption) templateparts::SetLabel(FirstAwardDes.get(), Localization::StrFormat(caption));
  // A due chest shakes sideways, fading out every 3 s, until redrawn.
  if (chestShakes && AwardBord)
    engine::DOShakePosition(AwardBord.get(), kChestShakeSeconds, {25, 0, 0}, 10, 90, false, true).SetLoops(-1);
  templateparts::Show(templateparts::Child(FirstReward.get(), "Bord/Icon"), !opened);
  templateparts::Show(templateparts::Child(FirstReward.get(), "Bord/IconOpened"), opened);
}

// A click takes a due reward, or else previews one. The cases match those in UpdateReward and have
// to change together with them.
void WinCopy::OnTakeAward() {
  const Model::CopyRecord* record = Record(copyID);
  const int32_t stars = record ? record->PassStar : 0;
  const bool first = record && record->TaskFirstReward;
  const bool three = record && record->Task3StarReward;
  auto row = Config::CopyMainData::GetCopyData(copyID);
  auto preview = [&](int32_t reward) {
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
          ->SetParam(std::shared_ptr<Config::Game_Reward>(Config::Game_Reward::GetGameReward(reward)))
          .SetShowCoverBack(true)
          .Open();
  };
  // One click takes one reward, the first before the 3-star one. With 3 stars and nothing taken,
  // the first click asks for the first reward, a click after the record is updated asks for the
  // second, and later clicks only show the tip.
  if (stars == 3 || ((stars == 1 || stars == 2) && !first)) {
    if (!first) {
      Pb::Fb_TakeFirstReward request;
      request.set_fbid(copyID);
      if (ndc_) ndc_->Fb_TakeFirstReward(request);
    } else if (!three) {
      Pb::Fb_Take3StarReward request;
      request.set_fbid(copyID);
      if (ndc_) ndc_->Fb_Take3StarReward(request);
    } else {
      templateparts::Tip("-300076", 5);
    }
    return;
  }
  // Reached without stars, which previews the first reward, or with 1 or 2 stars and the first
  // reward taken, which previews the 3-star one.
  if (row) preview(stars == 0 ? row->first_reward : row->ThreeStars_reward);
}

namespace {

// The reward display gets the answer's items, in order.
void ShowRewards(const google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>& items) {
  RewardManager::Items list;
  for (const auto& entry : items) list.emplace_back(entry.key(), entry.value());
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(list);
}

}  // namespace

void WinCopy::RecFb_TakeFirstReward_Response(std::any message) {
  // The chest is redrawn from the player's record, not from the answer, so this happens even if
  // the message has another type.
  UpdateReward();
  if (const auto* answer = engine::ParamCast<Pb::Fb_TakeFirstReward_Response>(&message)) ShowRewards(answer->items());
}
void WinCopy::RecFb_Take3StarReward_Response(std::any message) {
  UpdateReward();
  if (const auto* answer = engine::ParamCast<Pb::Fb_Take3StarReward_Response>(&message)) ShowRewards(answer->items());
}

// --- Sweep ---

void WinCopy::UpdateMopUp() {
  // Redraws the runs, the button and the cost. It runs on a change of dungeon, on a bag change and
  // after a sweep.
  const int32_t remaining = RemainingRuns();
  // The text is clamped while the test below uses the raw number: 6 used of 5 shows 0 of 5.
  templateparts::SetLabel(RemainCount.get(), Localization::StrFormat("-300084", std::max(remaining, 0), MaxRuns()));
  UpdateCopyProcess();
  SetInteractable(MopUp.get(), remaining >= 1 && Stars(copyID) == 3);
  auto row = Config::CopyMainData::GetCopyData(copyID);
  // Guard: a cost shorter than [kind, id, amount] draws no cost.
  if (!row || row->copy_consume.size() < 3) return;
  const int32_t kind = row->copy_consume[0], id = row->copy_consume[1], amount = row->copy_consume[2];
  auto item = Config::PropData::GetItem(id);
  if (!item) {
    Qz::Logger::LogWarning("配置出错！");
    return;
  }
  if (engine::SceneObject* icon = MopUpDesc ? MopUpDesc->Find("Icon") : nullptr)
    if (auto* image = icon->GetComponent<engine::Image>(); image && !item->prop_icon.empty())
      ChangeSpriteAsync("prop_icon", item->prop_icon, image);
  const Model::User* me = Model::User::Me.get();
  int64_t held = 0;
  // Kind 1 is a currency, gold for id 1 and diamonds for other ids; any other kind is counted in
  // the bag. Without a user the amount held is 0.
  if (me) held = kind == 1 ? (id == 1 ? me->Gold : me->Diamond) : me->GetPileItemsCount(id);
  // Red marks a shortage and green enough: 3 held of 5 is red, 5 of 5 is green.
  const char* format = held < amount ? "<color=#f40000>{0}</color>/{1}" : "<color=#16bd41>{0}</color>/{1}";
  templateparts::SetLabel(MopUpDesc.get(), Qz::Format(format, GetNumToString(held), amount));
}

// Repeats the conditions UpdateMopUp used for the button, since the state may have changed since
// it was drawn and a MopUp node without a button counts as interactable.
void WinCopy::OnMopUp() {
  if (!Interactable(MopUp.get())) return;
  if (RemainingRuns() < 1) {
    templateparts::Tip("-300079", 5);
    return;
  }
  if (Stars(copyID) != 3) {
    templateparts::Tip("-300077", 5);
    return;
  }
  auto row = Config::CopyMainData::GetCopyData(copyID);
  if (!row) {
    Qz::Logger::LogError("副本配置出错！");
    return;
  }
  // Each shortage below ends the method before the request, and each kind of cost has its own way
  // out: a tip for gold, the recharge route for diamonds, an offer to buy for items.
  if (row->copy_consume.size() >= 3) {  // Guard: a cost shorter than [kind, id, amount] checks nothing.
    const int32_t kind = row->copy_consume[0], id = row->copy_consume[1], amount = row->copy_consume[2];
    const Model::User* me = Model::User::Me.get();
    WindowManager* windows = WindowManager::Instance().get();
    if (kind == 1 && id == 1 && me && me->Gold < amount) {
      templateparts::Tip("-300045", 5);
      return;
    }
    if (kind == 1 && id != 1 && me && me->Diamond < amount) {
      if (windows) windows->DiamondShortageJumpRecharge();
      return;
    }
    if (kind != 1 && me && me->GetPileItemsCount(id) < amount) {
      MessageBox* box = windows ? windows->ShowMessageBox(Localization::GetString("-300016"),
                                                          Localization::GetString("-300078"),
                                                          MessageBox::ButtonType::MB_OKCANCEL)
                                : nullptr;
      if (box)
        box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinCopy>(this), [id] {
                                if (WindowManager* w = WindowManager::Instance().get())
                                  w->CreateWindow(BundlePath::shop_ui, MainWinFile::ToolDetail, "WinBuyToolShortcut")
                                      ->SetParam(std::vector<int32_t>{id, 4})
                                      .Open();
                              }));
      return;
    }
  }
  // Nothing is deducted here; the counts follow when the sweep answer or a bag change calls
  // UpdateMopUp.
  Pb::Fb_Sweep request;
  request.set_fbid(copyID);
  if (ndc_) ndc_->Fb_Sweep(request);
}

void WinCopy::OnMopupProp() {
  auto row = Config::CopyMainData::GetCopyData(copyID);
  // Only the item id at index 1 is needed, so two entries are enough here, while the cost display
  // needs three.
  if (!row || row->copy_consume.size() < 2) return;
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay"))
      info->SetShowCoverBack(true).SetParam(std::vector<int32_t>{row->copy_consume[1]}).Open();
}

void WinCopy::RecBagItemChangeNotify(std::any) { UpdateMopUp(); }

void WinCopy::RecFb_Sweep_Response(std::any message) {
  UpdateMopUp();
  const auto* answer = engine::ParamCast<Pb::Fb_Sweep_Response>(&message);
  if (!answer) return;
  // The run's experience shows with its items.
  RewardManager::Items items;
  for (const auto& entry : answer->items()) items.emplace_back(entry.key(), entry.value());
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items, answer->exp(), answer->petexp());
}

// --- Team shout ---

void WinCopy::OnZuduihanhua() {
  auto target = Config::TeamData::GetTeamDataByCopyID(copyID);
  NDCTeam* team = NDCTeam::Instance();
  if (InTeam()) {
    if (!IsCaptain()) {
      templateparts::Tip("-300410", 2);
      return;
    }
    // The captain's own team takes the goal one below the row's.
    if (target && team) {
      Pb::Team_SetGoal request;
      request.set_goalid(target->CloneID - 1);
      team->SendSetTeamTarget(request);
    }
    return;
  }
  if (!team) return;
  Pb::Team_Create request;
  request.set_levellimit(0);
  // The dungeon's goal is not part of the creation; the next step of the chain sets it.
  request.set_goalfbid(-1);
  team->SendTeamCreate(request);
}

void WinCopy::AotuTeamShoutCreateTeam(std::any) {
  // The answer can arrive while the window is closing, and the chain then stops.
  if (closedOrClosing) return;
  auto target = Config::TeamData::GetTeamDataByCopyID(copyID);
  NDCTeam* team = NDCTeam::Instance();
  if (!target || !team) return;
  Pb::Team_SetGoal request;
  // A new team gets CloneID itself, unlike the captain's existing team above: with CloneID 12 this
  // sends 12 and the other 11.
  request.set_goalid(target->CloneID);
  team->SendSetTeamTarget(request);
}

void WinCopy::AotuTeamShoutSetTeamTarget(std::any) {
  if (closedOrClosing) return;
  if (auto target = Config::TeamData::GetTeamDataByCopyID(copyID)) {
    if (NDCChat* chat = NDCChat::Instance()) chat->SendChatMsgRequest(TeamShout(*target));
  } else {
    Qz::Logger::LogWarningFormat("WinCopy: no team goal for dungeon {0}, no shout", copyID);
  }
  // The window closes even when no goal was found and no message went out.
  Close();
}

Pb::ChatRequest WinCopy::TeamShout(const Config::TeamData& target) {
  const Model::User* me = Model::User::Me.get();
  // The message names the members and the free places out of 3: one member gives 1 and 2. Without
  // a user it is 0 and 3.
  const int32_t members = me ? me->TeamAllNum() : 0;
  Pb::ChatRequest request;
  request.set_chatcontent(Localization::StrFormat("-300413", target.city_name) + ", " +
                          Localization::StrFormat("-400671", "1级", "100级") + ", " +
                          Localization::StrFormat("-400672", members, 3 - members, "1级", "100级"));
  request.set_chattype(static_cast<int64_t>(Model::Chat::ChatType::GROUP));
  request.set_senderid(me ? me->ID : 0);
  Pb::Fb_Enter goal;
  // The attached request carries the goal's CloneID in its fbid field, not copyID, so whoever
  // reads the attachment has to treat the number as a team goal.
  goal.set_fbid(target.CloneID);
  return NDCChat::PackAttachTo(request, goal, static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_TEAM_ID));
}

/*
 * Builds a title page from node paths and the title tables, then redraws it from the user's owned
 * and worn titles. StartUp runs once: it finds the nodes, groups the table rows by type, clones
 * the templates and hands over to the Set methods, which fill the clones and bind their events.
 * Clones carry their id as object name, and handlers read it back from there. Toggle changes set
 * SelectedTitleID, clicks redraw the left side from it. Wear and take-off only send requests; the
 * page changes when the NDCTitle messages come back.
 */
#include "look/WinTitlePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "look/LookParts.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCTitle.h"
#include "protocol/common/user_base_info.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr float kArrowTurnSeconds = 0.3f;

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// The member names of the property types 1..15.
constexpr const char* kTitlePropertyNames[WinTitlePanel::kPropertyTypes] = {
    "生命值", "攻击", "物理防御", "特攻", "特防", "命中率", "闪避率", "暴击率",
    "抗暴击率", "伤害加成", "伤害减免", "攻击速度", "移动速度", "攻击距离", "警戒范围"};

std::string TitlePropertyName(int32_t type) {
  return type >= 1 && type <= WinTitlePanel::kPropertyTypes ? kTitlePropertyNames[type - 1] : std::to_string(type);
}

// Reads the id that the Create methods wrote into an object's name; 0 means no id. "1203" gives
// 1203, while an empty name or one with any other character gives 0. At most nine digits are let
// through, because 999999999 still fits an int and std::stoi would throw on a value that does not.
int32_t TitleIdOfName(const engine::SceneObject* object) {
  if (!object) return 0;
  const std::string& name = object->name();
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9) return 0;
  return std::stoi(name);
}

// Null both for an unknown id and for an entry without a row, so callers have one check to make.
Config::Ptr<Config::Title> TitleRowOf(int32_t id) {
  const auto* row = Config::Title::TitleConfigDic.Find(id);
  return row ? *row : nullptr;
}

engine::Toggle* TitleToggleOf(engine::SceneObject* object) { return object ? object->GetComponent<engine::Toggle>() : nullptr; }

// 0 stands for no title worn, and also for no user yet; callers compare ids with it directly.
int32_t WornTitleId() { return Model::User::Me ? Model::User::Me->Title : 0; }

}  // namespace

void WinTitlePanel::Register() { engine::ComponentRegistry::Register<WinTitlePanel>(kClassName); }

// These messages can arrive before StartUp has found the nodes, which is why the three NDCTitle
// handlers check _started first.
WinTitlePanel::WinTitlePanel() {
  Receive(kSetPlayerInfo, &WinTitlePanel::SetPlayerInfo);
  Receive(NDCTitle::kOnTitleAdorn, &WinTitlePanel::onTitleAdorn);
  Receive(NDCTitle::kOnTitleGetNew, &WinTitlePanel::onTitleGetNew);
  Receive(NDCTitle::kOnTitleRemoved, &WinTitlePanel::onTitleRemoved);
}

// Has to come before StartUp, which picks the body model by _otherSex. Setting _otherFashions is
// what marks the page as another player's: an empty but present list still means that player,
// dressed in nothing, and not the own user.
void WinTitlePanel::SetPlayerInfo(const Pb::UserBaseInfo& info) {
  _otherFashions = std::vector<int32_t>(info.equipfashiondresses().begin(), info.equipfashiondresses().end());
  _otherSex = info.sex();
}

bool WinTitlePanel::Owns(int32_t id) const {
  // The conditional yields a temporary copy of the list, kept alive by the reference until the
  // method returns. Without a user nothing is owned.
  const auto& owned = Model::User::Me ? Model::User::Me->TitlesList : std::vector<int32_t>{};
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void WinTitlePanel::Start() {
  MainWin::Start();
  StartUp();
}

void WinTitlePanel::OnDestroy() {
  // Undoes the AddView calls of StartUp, so that the controller no longer holds this object as a
  // view.
  if (NDCTitle* titles = _ndcTitle.get()) titles->RemoveView(gameObject());
  if (engine::SceneObject* camera = RoleCamera.get()) engine::Destroy(camera);
  MainWin::OnDestroy();
}

void WinTitlePanel::StartUp() {
  // A second run would clone every type and title again, since CreateTitltTypes appends to the
  // list without emptying it.
  if (_started) return;
  _started = true;
  // Left and Right come first because the nodes below are looked up from them.
  engine::SceneObject* root = gameObject();
  Left = NodeRef(root, "Bg/Left");
  Right = NodeRef(root, "Bg/Right");
  Roleimage = NodeRef(Left.get(), "UIRoleModel/imgPos/roleimg");
  RoleCamera = NodeRef(Left.get(), "UIRoleModel/Camera");
  content = NodeRef(Right.get(), "ViewPort/Content");
  UserInfo = NodeRef(Left.get(), "UserInfo");
  Locked = NodeRef(Left.get(), "Locked");
  Unlocked = NodeRef(Left.get(), "Unlocked");
  Nonselected = NodeRef(Left.get(), "Nonselected");
  ViewProperty = NodeRef(root, "Bg/ViewProperty");
  QuickSelect = NodeRef(root, "Bg/QuickSelect");
  titlePrefab = NodeRef(root, "Templates/Title");
  titleTypePrefab = NodeRef(root, "Templates/TitleType");
  quickTitlePrefab = NodeRef(root, "Templates/QuickTitle");
  _ndcTitle = engine::Ref<NDCTitle>(
      dynamic_cast<NDCTitle*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCTitle)));
  // Needs RoleCamera from above. The model is delivered through a callback, so the rest of the
  // page does not wait for it.
  CreatRoleModel(_otherFashions ? _otherSex : (Model::User::Me ? Model::User::Me->Sex() : 0));
  title_sortByType.Clear();
  // Every walk over the types goes by ascending id, whatever the table order.
  std::vector<int32_t> typeIds;
  for (const auto& [id, type] : Config::TitleType::TitleTypeConfigDic) typeIds.push_back(id);
  std::sort(typeIds.begin(), typeIds.end());
  // Each type gets its empty list before any title is sorted in, which fixes the order of the
  // dictionary: types 3, 1, 2 in the table are entered as 1, 2, 3.
  for (int32_t id : typeIds) title_sortByType.Set(id, {});
  // A title whose Title_type has no entry in the type table finds no list and is left off the
  // page.
  for (const auto& [id, row] : Config::Title::TitleConfigDic)
    if (row)
      if (auto* list = title_sortByType.Find(row->Title_type)) list->push_back(row);

  const engine::Ref<WinTitlePanel> self(this);
  // Gives a button exactly one click action. Old callbacks are removed first, and a missing node
  // is skipped, so a prefab without one of the buttons still starts. The action is copied into the
  // callback, as it has to outlive this call.
  auto bind = [&](engine::SceneObject* button, auto action) {
    if (!button) return;
    RemoveAllEventCallBack(button);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, action](engine::PointerEventData&) { action(this); }),
                     UIType::CommonButton);
  };
  bind(Child(Unlocked.get(), "Btn_Equip"), [](WinTitlePanel* p) {
    if (NDCTitle* titles = p->_ndcTitle.get()) titles->SendTitleAdornRequest(p->SelectedTitleID);
  });
  bind(Child(Unlocked.get(), "Btn_Take"), [](WinTitlePanel* p) {
    // WornTitleId is read at the click, not at binding, so the request names the title worn at
    // that moment.
    if (NDCTitle* titles = p->_ndcTitle.get(); titles && WornTitleId() != 0) titles->SendTitleRemoveRequest(WornTitleId());
  });
  bind(Child(Nonselected.get(), "Btn_ChangeTitle"), [](WinTitlePanel* p) {
    // The marks are set again before the list is shown, as the worn title may differ from when the
    // entries were filled.
    p->SetQuick_Using();
    Show(p->QuickSelect.get(), true);
  });
  bind(Child(QuickSelect.get(), "Mask"), [](WinTitlePanel* p) { Show(p->QuickSelect.get(), false); });
  for (auto* area : {Locked.get(), Unlocked.get(), Nonselected.get()})
    bind(Child(area, "Btn_Property"), [](WinTitlePanel* p) { p->ShowProperty(); });
  bind(Child(ViewProperty.get(), "Mask"), [](WinTitlePanel* p) { Show(p->ViewProperty.get(), false); });
  if (NDCTitle* titles = _ndcTitle.get()) {
    titles->AddView(NDCTitle::kOnTitleAdorn, root);
    titles->AddView(NDCTitle::kOnTitleGetNew, root);
    titles->AddView(NDCTitle::kOnTitleRemoved, root);
  }

  // From here the order matters: each Create method makes inactive clones, and the Set method
  // after it fills, binds and activates them. SetTitlePanel comes last and, with nothing selected
  // yet, shows the Nonselected area.
  SetUserInfo(nullptr);
  CreateQuickTitle();
  SetQuickTitle();
  CreateTitltTypes();
  SetAllTitleTypes();
  SetAllTitles();
  SetTitlePanel();
}

// --- The left side ---

void WinTitlePanel::SetUserInfo(std::shared_ptr<engine::Sprite> preview) {
  SetLabel(Child(UserInfo.get(), "Name"), Model::User::Me ? Model::User::Me->Nick : std::string());
  engine::SceneObject* title = Child(UserInfo.get(), "Title");
  auto* image = title ? title->GetComponent<engine::Image>() : nullptr;
  if (preview) {
    if (image) image->SetSprite(std::move(preview));
    Show(title, true);
    return;
  }
  const auto worn = WornTitleId() != 0 ? TitleRowOf(WornTitleId()) : nullptr;
  if (worn) {
    Qz::Logger::Log("SetUserInfo: " + worn->Title_IconShow_ID);
    // Shown once its picture has come, at native size; a missing picture
    // leaves the line as it was.
    if (!image || worn->Title_IconShow_ID.empty()) return;
    // The load may end after the image is destroyed, so the callback holds a Ref and checks it
    // before use. An asset that is no sprite fails the cast and is dropped the same way.
    auto arrived = [target = engine::Ref<engine::Image>(image)](std::shared_ptr<engine::Asset> asset) {
      auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
      engine::Image* picture = target.get();
      if (!picture || !sprite) return;
      picture->SetSprite(std::move(sprite));
      picture->SetNativeSize();
      picture->gameObject()->SetActive(true);
    };
    StartRoutine(BundleLoader::LoadAssetAsync(Localization::GetLangBundle(), worn->Title_IconShow_ID, arrived,
                                              engine::AssetKind::Sprite));
    return;
  }
  Qz::Logger::Log("SetUserInfo: null");
  if (image) image->SetSprite(nullptr);
  Show(title, false);
}

void WinTitlePanel::LoadTitlePicture(const std::string& name, engine::SceneObject* image) {
  if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync(Localization::GetLangBundle(), name, picture, false, true);
}

// Chooses one of three areas for the selection: Nonselected without a known title, Locked for one
// not owned, Unlocked for an owned one. Each path hides the other two, so it can be called from
// any earlier state.
void WinTitlePanel::SetTitlePanel() {
  const auto row = SelectedTitleID != 0 ? TitleRowOf(SelectedTitleID) : nullptr;
  Show(UserInfo.get(), true);
  if (!row) {
    Show(Locked.get(), false);
    Show(Unlocked.get(), false);
    Show(Nonselected.get(), true);
    return;
  }
  Show(Nonselected.get(), false);
  if (!Owns(SelectedTitleID)) {
    Show(Unlocked.get(), false);
    Show(Locked.get(), true);
    SetLabel(Child(Locked.get(), "Access/Text"), TitleAccessText(*row));
    SetLabel(Child(Locked.get(), "Property/Text"), TitlePropertyText(*row));
    return;
  }
  Show(Locked.get(), false);
  Show(Unlocked.get(), true);
  SetLabel(Child(Unlocked.get(), "Property/Text"), TitlePropertyText(*row));
  // Exactly one of the two buttons shows: take off for the title being worn, wear for any other
  // owned one.
  const bool worn = SelectedTitleID == WornTitleId();
  Show(Child(Unlocked.get(), "Btn_Take"), worn);
  Show(Child(Unlocked.get(), "Btn_Equip"), !worn);
}

// Builds the "how to earn it" line. A title without an achievement uses its own description;
// otherwise the achievement's text is followed by progress and goal. The live task supplies state
// and text, the TaskLimit row supplies the goal, and either may be missing.
std::string WinTitlePanel::TitleAccessText(const Config::Title& title) {
  if (title.achievement_id == 0) return TextOfId(title.Title_Des);
  Model::TaskManager* tasks = Model::User::Me && Model::User::Me->m_TaskManager ? Model::User::Me->m_TaskManager.get()
                                                                               : nullptr;
  const auto* found = tasks ? tasks->AchieveTasksDataDic.Find(title.achievement_id) : nullptr;
  const Model::Task* task = found && *found ? found->get() : nullptr;
  const auto limit = Config::TaskLimit::GetTaskLimit(title.achievement_id);
  // Without the achievement's records the title tells how to earn it.
  if (!task && !limit) return TextOfId(title.Title_Des);
  int64_t goal = 0;
  // The goal is the last number of the first condition: a first condition of {4, 0, 10} gives 10.
  // Without a usable condition it stays 0.
  if (limit && !limit->limit_condit.empty() && !limit->limit_condit[0].empty()) goal = limit->limit_condit[0].back();
  int64_t progress = 0;
  const int32_t state = task ? task->TaskState : 0;
  // While the task runs, progress is the Num of its first parallel target. Once it can be handed
  // in or is finished, progress is set to the goal, so with a goal of 10 the text ends in （10/10）,
  // whatever the targets hold. In other states it stays 0.
  if (state == Model::Task::任务进行中) {
    if (task->CurrTaskParallelTargetList.empty() || !task->CurrTaskParallelTargetList.front())
      Qz::Logger::LogError(task->TaskName + " 没有 当前并列组的所有简单任务目标 currTaskParallelTargets 为空");
    else
      progress = task->CurrTaskParallelTargetList.front()->Num;
  } else if (state == Model::Task::任务可提交 || state == Model::Task::任务已完成) {
    progress = goal;
  }
  std::string desc;
  if (task) {
    // The task's own text wins; the table row is the fallback for an achievement the user has no
    // task for.
    desc = task->TaskDesc;
  } else if (const auto row = Config::Task::GetTask(title.achievement_id)) {
    desc = row->desc();
  }
  return Qz::Format("{0}<color=#1FA630FF>（{1}/{2}）</color>", desc, progress, goal);
}

// Each add_prop entry is read as {kind, type, value}; shorter ones are skipped. Kind 1 is a share
// in ten-thousandths shown as a percentage: {1, 2, 500} gives "攻击" with 500 / 10000 * 100 = 5.
// Kind 0 passes the value as it is: {0, 1, 300} gives "生命值" with 300. Entries are parted by two
// spaces.
std::string WinTitlePanel::TitlePropertyText(const Config::Title& title) {
  std::string text;
  bool first = true;
  for (const auto& entry : title.add_prop) {
    if (entry.size() < 3) continue;
    if (!first) text += "  ";
    first = false;
    const std::string name = TitlePropertyName(entry[1]);
    if (entry[0] == 1)
      text += Localization::StrFormat("-1005013", name, static_cast<float>(entry[2]) / 10000.0f * 100.0f);
    else if (entry[0] == 0)
      text += Localization::StrFormat("-1005012", name, entry[2]);
  }
  return text;
}

// --- The type and title lists ---

void WinTitlePanel::CreateTitltTypes() {
  engine::SceneObject* list = content.get();
  engine::SceneObject* typeTemplate = titleTypePrefab.get();
  engine::SceneObject* titleTemplate = titlePrefab.get();
  if (!list || !typeTemplate || !titleTemplate) return;
  for (const auto& [typeId, titles] : title_sortByType) {
    engine::SceneObject* typeObject = engine::Instantiate(typeTemplate, list);
    typeObject->SetName(std::to_string(typeId));
    typeObject->SetActive(false);
    engine::SceneObject* holder = Child(typeObject, "TitleContent");
    auto* group = holder ? holder->GetComponent<engine::ToggleGroup>() : nullptr;
    // The headers share the list's group and the titles of one type share their holder's, so a
    // group never spans the titles of two types. Between types the selection is cleared by
    // onTitleTypeChange when a header goes off.
    if (auto* header = TitleToggleOf(Child(typeObject, "TapControl")))
      header->SetGroup(list->GetComponent<engine::ToggleGroup>());
    for (const auto& title : titles) {
      engine::SceneObject* titleObject = engine::Instantiate(titleTemplate, holder);
      titleObject->SetName(std::to_string(title->Title_id));
      titleObject->SetActive(false);
      if (auto* toggle = TitleToggleOf(titleObject)) toggle->SetGroup(group);
    }
  }
}

void WinTitlePanel::SetAllTitleTypes() {
  engine::SceneObject* list = content.get();
  const engine::Ref<WinTitlePanel> self(this);
  for (int i = 0; list && i < list->childCount(); ++i) {
    engine::SceneObject* typeObject = list->GetChild(i);
    // The clone's name is the key into both the type table and the sorted titles. Types without a
    // row or without titles stay hidden.
    const auto* type = Config::TitleType::TitleTypeConfigDic.Find(TitleIdOfName(typeObject));
    const auto* titles = title_sortByType.Find(TitleIdOfName(typeObject));
    if (!type || !*type || !titles || titles->empty()) {
      typeObject->SetActive(false);
      continue;
    }
    engine::SceneObject* header = Child(typeObject, "TapControl");
    SetLabel(Child(header, "Text"), TextOfId((*type)->Type_name));
    if (engine::Toggle* toggle = TitleToggleOf(header)) {
      toggle->onValueChanged.RemoveAllListeners();
      // The listener holds Refs instead of pointers, because the toggle can fire after the panel
      // or the header is gone.
      toggle->onValueChanged.AddListener([self, h = engine::Ref<engine::SceneObject>(header)](bool on) {
        if (WinTitlePanel* panel = self.get()) panel->onTitleTypeChange(on, h.get());
      });
    }
    if (header) {
      RemoveAllEventCallBack(header);
      AddEventCallBack(header, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { SetTitlePanel(); }),
                       UIType::CommonButton);
    }
    // The toggle may already be on in the template, and no change event would come for that, so
    // the content is matched to its state here.
    Show(Child(typeObject, "TitleContent"), TitleToggleOf(header) && TitleToggleOf(header)->isOn());
    typeObject->SetActive(true);
  }
}

void WinTitlePanel::SetAllTitles() {
  engine::SceneObject* list = content.get();
  for (int i = 0; list && i < list->childCount(); ++i) SetOneTypeofTitle(list->GetChild(i));
}

// Lays the titles over the existing children, owned ones first, and renames each child to the id
// it now shows. No object is moved or created, which is why it can run again after each wear or
// take-off.
void WinTitlePanel::SetOneTypeofTitle(engine::SceneObject* typeObject) {
  const auto* titles = title_sortByType.Find(TitleIdOfName(typeObject));
  engine::SceneObject* holder = Child(typeObject, "TitleContent");
  if (!titles || !holder) return;
  std::vector<Config::Ptr<Config::Title>> owned, other;
  for (const auto& title : *titles) (Owns(title->Title_id) ? owned : other).push_back(title);
  auto byId = [](const auto& a, const auto& b) { return a->Title_id < b->Title_id; };
  std::stable_sort(owned.begin(), owned.end(), byId);
  std::stable_sort(other.begin(), other.end(), byId);
  for (int i = 0; i < holder->childCount(); ++i) {
    const size_t at = static_cast<size_t>(i);
    // Positions run through owned and then on into other. With owned {7, 12} and other {3, 9},
    // children 0 and 1 show 7 and 12, child 2 shows other[2 - 2] = 3 and child 3 shows 9. Children
    // beyond both lists get null and are left alone.
    const auto& row = at < owned.size() ? owned[at] : (at - owned.size() < other.size() ? other[at - owned.size()] : nullptr);
    if (!row) continue;
    engine::SceneObject* child = holder->GetChild(i);
    child->SetName(std::to_string(row->Title_id));
    SetTitle(child, *row);
  }
}

// Runs again for the same object on every redraw, so the old listeners and callbacks are removed
// before new ones are added; otherwise one click would be handled several times. The handlers keep
// the object, not the id, and read the name when they fire.
void WinTitlePanel::SetTitle(engine::SceneObject* titleObject, const Config::Title& row) {
  LoadTitlePicture(row.Title_IconShow_ID, Child(titleObject, "TitleImage"));
  const bool owned = Owns(row.Title_id);
  Show(Child(titleObject, "Using"), owned && WornTitleId() == row.Title_id);
  Show(Child(titleObject, "Lock"), !owned);
  const engine::Ref<WinTitlePanel> self(this);
  if (engine::Toggle* toggle = TitleToggleOf(titleObject)) {
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([self, t = engine::Ref<engine::SceneObject>(titleObject)](bool on) {
      if (WinTitlePanel* panel = self.get()) panel->onTitleChange(on, t.get());
    });
  }
  RemoveAllEventCallBack(titleObject);
  AddEventCallBack(titleObject, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, t = engine::Ref<engine::SceneObject>(titleObject)](
                                               engine::PointerEventData&) { onTitleClick(t.get()); }),
                   UIType::CommonButton);
  titleObject->SetActive(true);
}

void WinTitlePanel::onTitleTypeChange(bool isOn, engine::SceneObject* header) {
  if (engine::SceneObject* arrow = Child(header, "arrow"))
    engine::DOLocalRotate(arrow, engine::Vector3{0, 0, isOn ? -90.0f : 0.0f}, kArrowTurnSeconds);
  // Turning the titles off also clears the selection, through onTitleChange, so a closed type
  // leaves no title selected.
  if (!isOn && header) SetTitlesOff(header->parent());
  Show(header ? Child(header->parent(), "TitleContent") : nullptr, isOn);
}

void WinTitlePanel::SetTitlesOff(engine::SceneObject* typeObject) {
  engine::SceneObject* holder = Child(typeObject, "TitleContent");
  for (int i = 0; holder && i < holder->childCount(); ++i)
    if (engine::Toggle* toggle = TitleToggleOf(holder->GetChild(i))) toggle->SetIsOn(false);
}

// Closes each open type, and through onTitleTypeChange also drops the title selected in it.
void WinTitlePanel::SetAllTypeOff() {
  engine::SceneObject* list = content.get();
  for (int i = 0; list && i < list->childCount(); ++i)
    if (engine::Toggle* toggle = TitleToggleOf(Child(list->GetChild(i), "TapControl"))) toggle->SetIsOn(false);
}

// Keeps SelectedTitleID in step with the toggles without redrawing; that is left to the click
// handlers. When a group passes from one title to another, the off call has to come before the on
// call, or the reset here would wipe the new id.
void WinTitlePanel::onTitleChange(bool isOn, engine::SceneObject* titleObject) {
  if (isOn) {
    SelectedTitleID = TitleIdOfName(titleObject);
  } else {
    // Forgetting the object lets onTitleClick accept the same title again later; it ignores a
    // click on the object it remembers.
    SelectedTitleObj = {};
    SelectedTitleID = 0;
  }
}

// Relies on the toggle having set SelectedTitleID, which SetTitlePanel reads. The cell's own
// sprite serves as the preview; if it has not been loaded yet, the null makes SetUserInfo fall
// back to the worn title.
void WinTitlePanel::onTitleClick(engine::SceneObject* titleObject) {
  if (!titleObject || titleObject == SelectedTitleObj.get()) return;
  SelectedTitleObj = engine::Ref<engine::SceneObject>(titleObject);
  SetTitlePanel();
  engine::SceneObject* picture = Child(titleObject, "TitleImage");
  auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
  SetUserInfo(image ? image->sprite() : nullptr);
}

// --- Quick change ---

void WinTitlePanel::CreateQuickTitle() {
  engine::SceneObject* list = Child(QuickSelect.get(), "Scroll/ViewPort/Content");
  engine::SceneObject* entry = quickTitlePrefab.get();
  if (!list || !entry || !Model::User::Me) return;
  // Built again after every change, so the take-off entry stays alone first.
  for (int i = list->childCount() - 1; i >= 1; --i) engine::DestroyImmediate(list->GetChild(i));
  for (int32_t id : Model::User::Me->TitlesList) {
    engine::SceneObject* clone = engine::Instantiate(entry, list);
    clone->SetName(std::to_string(id));
    clone->SetActive(false);
  }
}

// Fills and binds the entries made by CreateQuickTitle. Child 0 is the take-off entry and counts
// as id 0, which equals WornTitleId when nothing is worn, so its "Using" mark then shows by the
// same comparison as the others.
void WinTitlePanel::SetQuickTitle() {
  engine::SceneObject* list = Child(QuickSelect.get(), "Scroll/ViewPort/Content");
  const engine::Ref<WinTitlePanel> self(this);
  for (int i = 0; list && i < list->childCount(); ++i) {
    engine::SceneObject* child = list->GetChild(i);
    RemoveAllEventCallBack(child);
    const int32_t id = i == 0 ? 0 : TitleIdOfName(child);
    if (i == 0) {
      AddEventCallBack(child, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { onQuickTitleRemoveClick(); }),
                       UIType::CommonButton);
    } else {
      AddEventCallBack(child, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, c = engine::Ref<engine::SceneObject>(child)](
                                                   engine::PointerEventData&) { onQuickTitleClick(c.get()); }),
                       UIType::CommonButton);
      if (const auto row = TitleRowOf(id)) LoadTitlePicture(row->Title_IconShow_ID, Child(child, "TitleImage"));
    }
    Show(Child(child, "Using"), id == WornTitleId());
    child->SetActive(true);
  }
}

// Sets only the marks, without loading pictures or binding again, which is enough when the list is
// merely opened.
void WinTitlePanel::SetQuick_Using() {
  engine::SceneObject* list = Child(QuickSelect.get(), "Scroll/ViewPort/Content");
  for (int i = 0; list && i < list->childCount(); ++i)
    Show(Child(list->GetChild(i), "Using"), (i == 0 ? 0 : TitleIdOfName(list->GetChild(i))) == WornTitleId());
}

// Choosing the worn title does nothing, not even close the list. Otherwise the request is sent and
// the types are closed, so the answer is drawn with no title selected and the left side shows the
// Nonselected area.
void WinTitlePanel::onQuickTitleClick(engine::SceneObject* entry) {
  const int32_t id = TitleIdOfName(entry);
  if (id == WornTitleId()) return;
  if (NDCTitle* titles = _ndcTitle.get()) titles->SendTitleAdornRequest(id);
  SetAllTypeOff();
  Show(QuickSelect.get(), false);
}

void WinTitlePanel::onQuickTitleRemoveClick() {
  if (WornTitleId() == 0) return;
  if (NDCTitle* titles = _ndcTitle.get()) titles->SendTitleRemoveRequest(WornTitleId());
  SetAllTypeOff();
  Show(QuickSelect.get(), false);
}

// --- Totals ---

std::vector<int64_t> WinTitlePanel::CalculateProperty(const std::vector<int32_t>& owned) {
  std::vector<int64_t> totals(kPropertyTypes, 0);
  for (int32_t id : owned)
    if (const auto row = TitleRowOf(id))
      for (const auto& entry : row->add_prop)
        if (entry.size() >= 3 && entry[1] >= 1 && entry[1] <= kPropertyTypes) totals[entry[1] - 1] += entry[2];
  return totals;
}

void WinTitlePanel::ShowProperty() {
  const auto totals = CalculateProperty(Model::User::Me ? Model::User::Me->TitlesList : std::vector<int32_t>{});
  engine::SceneObject* rows = Child(ViewProperty.get(), "Content");
  // Row i shows type i + 1, so the rows have to stand in type order in the prefab. The bound by
  // kPropertyTypes keeps extra rows from reading past the totals.
  for (int i = 0; rows && i < rows->childCount() && i < kPropertyTypes; ++i)
    SetLabel(Child(rows->GetChild(i), "ProValue"), Qz::Format("{0}", totals[i]));
  Show(ViewProperty.get(), true);
}

// --- Answers ---

void WinTitlePanel::onTitleAdorn() {
  Qz::Logger::Log("佩戴称号回调==WinTitlePanel==");
  if (!_started) return;
  // The lists are redrawn first and the left side after them, both from the user's worn title, so
  // Model::User has to be updated before this message is sent.
  SetAllTitles();
  SetTitlePanel();
  RefreshQuickAndPicture();
}

void WinTitlePanel::onTitleRemoved() {
  Qz::Logger::Log("取下称号回调==WinTitlePanel==");
  if (!_started) return;
  SetAllTitles();
  SetTitlePanel();
  RefreshQuickAndPicture();
}

// A gained title waits for the next wear or take-off to join the type
// lists; the quick-change list takes it at once.
void WinTitlePanel::onTitleGetNew() {
  if (_started) RefreshQuickAndPicture();
}

// The quick-change list and the worn title's picture follow what is owned
// and worn.
void WinTitlePanel::RefreshQuickAndPicture() {
  // The entries must be rebuilt before they are filled, since new clones are inactive and have no
  // click action. The null preview brings back the worn title's picture in place of a previewed
  // one.
  CreateQuickTitle();
  SetQuickTitle();
  SetUserInfo(nullptr);
}

// --- The body model ---

void WinTitlePanel::CreatRoleModel(int32_t sex) {
  if ((sex != 1 && sex != 2) || !RoleCamera) return;
  const engine::Ref<WinTitlePanel> self(this);
  UICharacterModel::CreateUIModel(
      "characters", sex == 2 ? "woman" : "man", sex == 2 ? "UIwoman" : "UIman", RoleCamera.get(), {0.05f, -1, 4.3f},
      {0, 180, 0}, {1, 1, 1}, false,
      [self](UICharacterModel* model) {
        // If the panel has gone by the time the model is ready, nobody else would own it, so it is
        // destroyed here.
        if (WinTitlePanel* panel = self.get())
          panel->CreateRole(model);
        else if (model)
          engine::Destroy(model->gameObject());
      },
      8, false);
}

void WinTitlePanel::CreateRole(UICharacterModel* model) {
  if (!model) return;
  _model = engine::Ref<UICharacterModel>(model);
  // Another player's list is used even when it is empty; the own fashions serve only when
  // SetPlayerInfo was never received.
  const std::vector<int32_t> outfit =
      _otherFashions ? *_otherFashions : (Model::User::Me ? Model::User::Me->Fashions : std::vector<int32_t>{});
  _dressed = outfit;
  model->UpdateAllDisplayFashion("characters", outfit);
}

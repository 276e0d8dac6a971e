/*
 * Runs the team finder, its result rows and the notice of an accepted application. Choosing a type
 * rebuilds the target list, which settles teamTarget_ and sends a list request; choosing a target,
 * paging and refreshing send requests from the same teamType_, teamTarget_ and page_. The answer
 * comes back through NDCTeam to GetFilterTeamInfor, which replaces the rows, and each new row gets
 * its own copy of a team record to draw and act on. Awake subscribes to the answer before Start
 * sends the first request.
 */
#include "social/team/WinApplyJoinTeam.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "social/team/TeamParts.h"
#include "tables/FamilyTables.h"
#include "tasks/TaskTeamTab.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// The index is the team type less one: "Copy_btn" at index 1 stands for type 2. MarkTypeButtons
// and SelectType both rely on this order.
constexpr const char* kTypeButtons[3] = {"Custom_btn", "Copy_btn", "Activity_btn"};
// Ends in a slash so that child paths can be appended directly.
constexpr const char* kBg = "Root/BackBg/bg/";

// Passes the pressed object on to the handler, since several handlers serve more than one button
// and tell them apart by object name.
UIPointerCallback OnTap(std::function<void(engine::SceneObject*)> run) {
  return UIPointerCallback([run = std::move(run)](engine::PointerEventData& data) { run(data.pointerPress.get()); });
}

}  // namespace

// --- WinApplyJoinTeam ---

void WinApplyJoinTeam::OnInit(std::any param) { (void)param; }

void WinApplyJoinTeam::Awake() {
  MainWin::Awake();
  Receive(NDCTeam::kGetFilterTeamInfor, &WinApplyJoinTeam::GetFilterTeamInfor);
}

void WinApplyJoinTeam::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  const std::string bg = kBg;
  for (int k = 0; k < 3; ++k) typeButtons_[k] = NodeRef(root, bg + kTypeButtons[k]);
  targetList_ = NodeRef(root, bg + "LeftGroup/Viewport/Content");
  copyItem_ = NodeRef(root, bg + "Item_Copy");
  activityItem_ = NodeRef(root, bg + "Item_Activity");
  mask_ = NodeRef(root, bg + "Mask");
  content_ = NodeRef(root, bg + "right_main/bg/Mask/ViewPort/Content");
  // Looked up below content_, so content_ has to be resolved first; spinner_ depends on
  // loadingNode_ in the same way.
  rowTemplate_ = NodeRef(content_.get(), "TeamInfor");
  teamTip_ = NodeRef(root, bg + "right_main/bg/Mask/ViewPort/TeamTip");
  loadingNode_ = NodeRef(root, bg + "right_main/bg/Mask/ViewPort/Loading");
  spinner_ = NodeRef(loadingNode_.get(), "Title/Image");
  pageLabel_ = NodeRef(root, bg + "Bottom/Center/Text");
  title_ = NodeRef(root, "Root/BackBg/Text");
  frontPage_ = NodeRef(root, "Root/FrontBg");
  // These three are only patterns to copy from. They stay hidden, and each copy is switched on
  // after it is instantiated.
  Show(rowTemplate_.get(), false);
  Show(copyItem_.get(), false);
  Show(activityItem_.get(), false);

  const auto common = UIType::CommonButton;
  const auto click = engine::EventTriggerType::PointerClick;
  for (auto& button : typeButtons_)
    AddEventCallBack(button.get(), click, OnTap([this](engine::SceneObject* b) { SelectType(b); }), common);
  for (const char* name : {"Bottom/Left", "Bottom/Right"})
    AddEventCallBack(Child(root, bg + name), click, OnTap([this](engine::SceneObject* b) { Page(b); }), common);
  AddEventCallBack(Child(root, bg + "RightDown/CreatTeam"), click, OnTap([this](auto*) { CreateTeam(); }), common);
  AddEventCallBack(Child(root, bg + "RightDown/Refresh"), click, OnTap([this](auto*) { Refresh(); }), common);
  AddEventCallBack(Child(root, bg + "Btn_go"), click, OnTap([this](auto*) { QuickMatch(); }), common);
  AddEventCallBack(Child(root, "Root/BackBg/exitBtn"), click, OnTap([this](auto*) { Close(); }), common);
  AddEventCallBack(Child(frontPage_.get(), "Btn_back"), click, OnTap([this](auto*) { Close(); }), common);
  for (const char* name : {"Center/Maoxian", "Center/Fuben", "Center/Huodong"})
    AddEventCallBack(Child(frontPage_.get(), name), click, OnTap([this](engine::SceneObject* b) { FrontPage(b); }),
                     common);
  // Has to precede BuildTargetList below, which sends the first request, so that the window is
  // already a view when the answer comes.
  if (NDCTeam* team = teamparts::Controller()) team->AddView(NDCTeam::kGetFilterTeamInfor, root);

  // Type and page are set before the calls below, which read them to draw the label and the marks
  // and to build the first request.
  teamType_ = 1;
  page_ = 0;
  WritePageLabel();
  MarkTypeButtons();
  BuildTargetList();
}

void WinApplyJoinTeam::MarkTypeButtons() {
  for (int k = 0; k < 3; ++k) Show(Child(typeButtons_[k].get(), "Open"), k + 1 == teamType_);
}

// Rebuilds the targets for teamType_, picks a default target, goes back to the first page and asks
// the server for that list. Types 2 and 3 take their targets from the TeamData table; any other
// type has no list and uses target 1 behind the mask.
void WinApplyJoinTeam::BuildTargetList() {
  // Removal is immediate so that MarkTargets, called further down, finds only the new items among
  // the children.
  for (engine::SceneObject* child : teamparts::Children(targetList_.get())) engine::DestroyImmediate(child);
  if (teamType_ == 2 || teamType_ == 3) {
    const auto rows = Config::TeamData::GetTeamDataByTypeId(teamType_);
    // A type without rows selects nothing: the target stays 0 and the list
    // asks for no target of it.
    teamTarget_ = rows.empty() ? 0 : rows.front()->CloneID;
    Show(mask_.get(), false);
    engine::SceneObject* item = (teamType_ == 2 ? copyItem_ : activityItem_).get();
    for (const auto& row : rows) {
      if (!item || !targetList_) break;
      engine::SceneObject* copy = engine::Instantiate(item, targetList_.get());
      copy->SetActive(true);
      // The object name carries the target id: a row with CloneID 12 becomes "12", which
      // MarkTargets and SelectTarget turn back into a number. Renaming the copies would break
      // both.
      copy->SetName(std::to_string(row->CloneID));
      SetLabel(Child(copy, "Text"), teamparts::TextOf(row->CopyNText_id));
      if (auto* icon = Child(copy, "Icon") ? Child(copy, "Icon")->GetComponent<engine::Image>() : nullptr)
        teamparts::LoadSprite(this, teamType_ == 2 ? "copy_icon" : "activity_bg", std::to_string(row->img_id), icon);
      AddEventCallBack(copy, engine::EventTriggerType::PointerClick,
                       OnTap([this](engine::SceneObject* b) { SelectTarget(b); }), UIType::CommonButton);
    }
    // Runs after the loop because it compares the names of the finished copies; it highlights the
    // first row, chosen as the default above.
    MarkTargets();
  } else {
    teamTarget_ = 1;
    Show(mask_.get(), true);
  }
  // A page number belongs to one type and target, so the new list starts again at page 0.
  page_ = 0;
  WritePageLabel();
  SendListRequest();
}

void WinApplyJoinTeam::MarkTargets() {
  // The fallback is -1 rather than 0 because teamTarget_ is 0 for a type without rows; a child
  // whose name is no number would otherwise be highlighted then.
  for (engine::SceneObject* child : teamparts::Children(targetList_.get()))
    Show(Child(child, "Border"), teamparts::NameNumber(child, -1) == teamTarget_);
}

void WinApplyJoinTeam::SelectType(engine::SceneObject* button) {
  const std::string name = button ? button->name() : "";
  // A name that matches no button leaves the type as it was, but the target list is still rebuilt
  // and requested again.
  for (int k = 0; k < 3; ++k)
    if (name == kTypeButtons[k]) teamType_ = k + 1;
  MarkTypeButtons();
  BuildTargetList();
}

void WinApplyJoinTeam::SelectTarget(engine::SceneObject* item) {
  // The current target is the fallback, so an item without a numeric name keeps the selection.
  teamTarget_ = static_cast<int32_t>(teamparts::NameNumber(item, teamTarget_));
  MarkTargets();
  SendListRequest();
}

// Steps one page back for the button named "Left" and one forward for any other. At page 0 a step
// back returns early, so page_ never goes negative and no request is sent.
void WinApplyJoinTeam::Page(engine::SceneObject* button) {
  const bool left = button && button->name() == "Left";
  if (left && page_ == 0) return;
  page_ += left ? -1 : 1;
  WritePageLabel();
  SendPageRequest();
}

void WinApplyJoinTeam::Refresh() {
  page_ = 0;
  WritePageLabel();
  SendListRequest();
}

// Sends the type and target selected at this moment and closes without waiting; without a
// controller nothing is sent, yet the window still closes.
void WinApplyJoinTeam::QuickMatch() {
  Pb::Team_FastMatch request;
  request.set_teamtype(teamType_);
  request.set_goalid(teamTarget_);
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamFastMatch(request);
  Close();
}

void WinApplyJoinTeam::CreateTeam() {
  Pb::Team_Create request;
  request.set_levellimit(0);
  request.set_teamtype(teamType_);
  request.set_goalfbid(teamTarget_);
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamCreate(request);
  Close();
}

// Leaves the opening page for the finder beneath it. The button only chooses the title: teamType_
// and the list requested in Start stay as they are, and an unknown name keeps the present title.
void WinApplyJoinTeam::FrontPage(engine::SceneObject* button) {
  const std::string name = button ? button->name() : "";
  const char* title = name == "Maoxian" ? "冒险组队" : name == "Fuben" ? "副本组队" : name == "Huodong" ? "活动组队" : nullptr;
  if (title) SetLabel(title_.get(), title);
  Show(frontPage_.get(), false);
}

// Asks for page_ of the current type and target without showing the spinner. Callers set those
// fields first, as the request is built from them.
void WinApplyJoinTeam::SendListRequest() {
  Pb::Team_GetFilterTeams request;
  request.set_teamtype(teamType_);
  request.set_goalfbid(teamTarget_);
  request.set_lvlimitmin(1);
  request.set_lvlimitmax(100);
  request.set_page(page_);
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamGetFilterTeams(request);
}

void WinApplyJoinTeam::SendPageRequest() {
  Pb::Team_GetFilterTeams request;
  request.set_teamtype(teamType_);
  request.set_goalfbid(teamTarget_);
  request.set_lvlimitmin(0);
  request.set_lvlimitmax(100);
  request.set_page(page_);
  // Shown before sending, so the answer's HideSpinner comes after it.
  ShowSpinner();
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamGetFilterTeams(request);
}

void WinApplyJoinTeam::ShowSpinner() {
  Show(teamTip_.get(), false);
  Show(loadingNode_.get(), true);
  loading_ = true;
  if (engine::SceneObject* image = spinner_.get()) {
    // Ends the rotation left from an earlier page request, so quick page changes don't pile up
    // tweens on one image.
    engine::DOKill(image);
    engine::DOLocalRotate(image, engine::Vector3{0, 0, -360}, 2, engine::RotateMode::Fast);
  }
}

void WinApplyJoinTeam::HideSpinner() {
  Show(loadingNode_.get(), false);
  // The tween is stopped explicitly; hiding the node alone is not relied on to end it.
  if (engine::SceneObject* image = spinner_.get()) engine::DOKill(image);
  loading_ = false;
}

// page_ counts from 0 and the label from 1, so page_ 0 reads "1".
void WinApplyJoinTeam::WritePageLabel() { SetLabel(pageLabel_.get(), std::to_string(page_ + 1)); }

// Replaces the shown rows with those of the answer. The spinner and the old tip go first, whatever
// the answer holds, and the tip returns when the count is 0 or the row template or its parent is
// gone.
void WinApplyJoinTeam::GetFilterTeamInfor(const Pb::Team_GetFilterTeams_Response& answer) {
  HideSpinner();
  Show(teamTip_.get(), false);
  // A Ref whose object has already been destroyed is empty and is skipped.
  for (auto& row : rows_)
    if (row) engine::DestroyImmediate(row.get());
  rows_.clear();
  if (answer.count() > 0 && rowTemplate_ && content_) {
    for (const Pb::FilterTeamInfo& record : answer.teams()) {
      engine::SceneObject* copy = engine::Instantiate(rowTemplate_.get(), content_.get());
      copy->SetName(std::to_string(record.id()));
      copy->SetActive(true);
      // The record is handed over right after the component is added, because TeamInfoItem::Start
      // fills the row only if it already has one.
      copy->AddComponent<TeamInfoItem>()->SetRecord(record);
      rows_.emplace_back(copy);
    }
  } else {
    Show(teamTip_.get(), true);
  }
}

// --- TeamInfoItem ---

void TeamInfoItem::SetRecord(const Pb::FilterTeamInfo& record) {
  // Keeps a copy, because the row reads the record again on later taps, when the answer it came
  // from may be gone.
  record_ = record;
  hasRecord_ = true;
}

void TeamInfoItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The head is optional: a row without it has no portrait and no captain menu, but can still
  // apply. A PlayerIcon already on the head is reused so that it doesn't get a second one.
  if (engine::SceneObject* head = Child(root, "Captain/head_icon")) {
    icon_ = engine::Ref<PlayerIcon>(head->GetComponent<PlayerIcon>() ? head->GetComponent<PlayerIcon>()
                                                                       : head->AddComponent<PlayerIcon>());
    AddEventCallBack(head, engine::EventTriggerType::PointerClick, OnTap([this](auto*) { OpenCaptainMenu(); }),
                     UIType::CommonButton);
  }
  AddEventCallBack(Child(root, "BT_Apply"), engine::EventTriggerType::PointerClick,
                   OnTap([this](auto*) { Apply(); }), UIType::CommonButton);
  if (hasRecord_) Fill();
}

// Writes the record into the row's labels, pictures and buttons. Capacity depends on the team's
// goal: with 2 members and a goal that has no table row it is 3, so the label reads "2/3" and the
// apply button shows; with 3 members the full mark shows instead.
void TeamInfoItem::Fill() {
  engine::SceneObject* root = gameObject();
  const auto decoration = [&](int key) {
    auto it = record_.leaderdecorate().find(key);
    // A decoration the captain doesn't have is missing from the map and counts as 0.
    return it == record_.leaderdecorate().end() ? 0 : it->second;
  };
  if (PlayerIcon* icon = icon_.get())
    icon->SetPlayer(decoration(PlayerIcon::kBorderDecorate), decoration(PlayerIcon::kIconDecorate), record_.leaderlv(),
                    0);
  const auto row = Config::TeamData::GetTeamData(record_.goalfbid());
  const int32_t capacity = teamparts::Capacity(record_.goalfbid());
  SetLabel(Child(root, "Image/Member"), Qz::Format("{0}/{1}", record_.membercount(), capacity));
  // The table text is used only when the team has no target name of its own and its goal has a
  // row. A name from the record is escaped, as it goes into a rich-text label.
  const std::string target = record_.targetname().empty() && row ? teamparts::TextOf(row->CopyNText_id)
                                                                  : teamparts::Escaped(record_.targetname());
  SetLabel(Child(root, "TeamTargetText"), target);
  // Picture names are built from the count, such as "rs_2" for two members; a count outside 1 to 3
  // leaves the present picture in place.
  if (record_.membercount() >= 1 && record_.membercount() <= 3)
    if (auto* image = Child(root, "Image") ? Child(root, "Image")->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteSync("team_ui", "rs_" + std::to_string(record_.membercount()), image);
  const bool room = record_.membercount() < capacity;
  Show(Child(root, "BT_Apply"), room);
  Show(Child(root, "TeamFull"), !room);
  Show(Child(root, "AlreadyApply"), false);
  SetLabel(Child(root, "CaptainNameText"), teamparts::Escaped(record_.leadername()));
  SetLabel(Child(root, "CaptainNameText/LevelText"), Localization::StrFormat("-300165", record_.leaderlv()));
  SetLabel(Child(root, "TeamTargetText/TeamLimit/Levelvalue"),
           Qz::Format("{0}-{1}", record_.lvlimitmin(), record_.lvlimitmax()));
}

// Applies to the team through its captain: the request carries the leader's user id, not the team
// id. The button gives way to the applied mark at once, without waiting for an answer, which also
// prevents a second tap on this row.
void TeamInfoItem::Apply() {
  Pb::Team_ApplyJoin request;
  request.set_userid(record_.leaderid());
  if (NDCTeam* team = teamparts::Controller()) team->SendApplyJoinTeam(request);
  Show(Child(gameObject(), "BT_Apply"), false);
  Show(Child(gameObject(), "AlreadyApply"), true);
}

void TeamInfoItem::OpenCaptainMenu() {
  // The std::any holds exactly the type leaderid() returns, and a std::any cast needs the exact
  // type, so changing that field's type affects the window that reads it.
  teamparts::Open(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel", false,
                  std::any(record_.leaderid()));
}

// --- WinApplyJoinTeamNotice ---

void WinApplyJoinTeamNotice::OnInit(std::any param) {
  // A parameter of another type or none leaves the notice without its message, and the windows
  // below are not touched.
  const auto* notice = engine::ParamCast<Pb::Team_BeAgreeApplyJoin_Notify>(&param);
  if (!notice) return;
  notice_ = *notice;
  SetLabel(Child(gameObject(), "Bg/Message"), teamparts::TextOf("-400656"));
  teamparts::CloseWindow("WinJoinTeam");
  // The tab is refreshed only while the home window is open and the tab itself exists.
  if (teamparts::OpenWindowObject("WinHome"))
    if (TaskTeamTab* tab = TaskTeamTab::Instance()) tab->LoadTeammateInfor(true);
}

void WinApplyJoinTeamNotice::Start() {
  MainWin::Start();
  AddEventCallBack(Child(gameObject(), "Bg/BT_Close"), engine::EventTriggerType::PointerClick,
                   OnTap([this](auto*) { Close(); }), UIType::UICloseButton);
}

/*
 * Puts the captain's advert into the chat and runs the list of players asking to join. The advert
 * reads the open WinCreateTeam window once, in Start, keeps the result in lines_ and builds a chat
 * request from it on a click. The list makes its rows from the model's record and files them by
 * applicant id in rows_. A row's buttons, or Bulk acting through the same rows, send a reply and
 * leave the row standing. It goes later, when OnTeamApplyRemoved arrives, and Update then brings
 * back the empty-list sign.
 */
#include "social/team/WinTeamShout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "model/Chat.h"
#include "model/Family.h"
#include "model/User.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "social/team/TeamParts.h"
#include "social/team/WinCreateTeam.h"
#include "tables/FamilyTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using teamparts::LabelOf;
using templateparts::SetLabel;
using templateparts::Show;

// Gives the text of the dropdown's current choice, or empty text when there is no dropdown.
std::string Shown(const engine::Dropdown* dropdown) {
  if (!dropdown) return {};
  const auto& options = dropdown->options();
  const int value = dropdown->value();
  // Guard: a choice outside the options reads empty instead of out of range.
  return value >= 0 && static_cast<size_t>(value) < options.size() ? options[static_cast<size_t>(value)].text
                                                                    : std::string();
}

}  // namespace

// --- WinTeamShout ---

void WinTeamShout::Start() {
  MainWin::Start();
  SetTeamShout();
  engine::SceneObject* root = gameObject();
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(Child(root, "BG/ST_TeamShout"), click,
                   UIPointerCallback([this](auto&&...) { SendShout(ST_TeamShout); }), UIType::CommonButton);
  AddEventCallBack(Child(root, "BG/ST_FamilyShout"), click,
                   UIPointerCallback([this](auto&&...) { SendShout(ST_FamilyShout); }), UIType::CommonButton);
  AddEventCallBack(root, click, UIPointerCallback([this](auto&&...) { Close(); }), UIType::CommonButton);
}

// First fills lines_ from the three labels, so that Content still has something to send when the
// window or the team is missing and the method stops early. Later changes in the team window do
// not reach the advert unless this runs again.
void WinTeamShout::SetTeamShout() {
  engine::SceneObject* root = gameObject();
  for (size_t i = 0; i < std::size(kLinePaths); ++i) lines_[i] = LabelOf(Child(root, kLinePaths[i]));
  WinCreateTeam* window = WinCreateTeam::Current();
  Model::TeamInfo* team = teamparts::Team();
  if (!window || !team) return;
  const auto target = team->TeamTargetData();
  const bool custom = !target || target->type_id == Config::TeamData::自定义;
  const std::string low = Shown(window->GetRequireDropdownMin());
  const std::string high = Shown(window->GetRequireDropdownMax());
  const int32_t members = Model::User::Me ? Model::User::Me->TeamAllNum() : 0;
  const std::string typed = window->GetCustomInput();
  // With 2 members and the choices "20" and "60", the second line gets 20 and 60 and the third
  // gets 2, 1, 20 and 60, since one of three seats is free.
  lines_ = {custom ? Localization::StrFormat("-400670", typed)
                   : Localization::StrFormat("-300413", Shown(window->GetTargetDropdown())),
            Localization::StrFormat("-400671", low, high),
            Localization::StrFormat("-400672", members, teamparts::FreePlaces(members), low, high)};
  // The label's copy of a typed target is made safe for rich text; the
  // message carries the target as typed.
  SetLabel(Child(root, kLinePaths[0]),
           custom ? Localization::StrFormat("-400670", teamparts::Escaped(typed)) : lines_[0]);
  // Starts at 1 because the target's label was set just above from the escaped text; writing
  // lines_[0] here would undo that.
  for (size_t i = 1; i < std::size(kLinePaths); ++i) SetLabel(Child(root, kLinePaths[i]), lines_[i]);
}

std::string WinTeamShout::Content() const { return lines_[0] + ", " + lines_[1] + ", " + lines_[2]; }

// A family shout without a family and an unknown type both return early, so nothing is sent and
// the window stays open. Both valid kinds share the steps at the end, and Close runs even when
// there is no chat controller to send through.
void WinTeamShout::SendShout(ShoutType type) {
  using Chat = Model::Chat;
  Pb::ChatRequest request;
  Pb::Fb_Enter goal;
  int32_t kind = 0;
  if (type == ST_FamilyShout) {
    const auto& family = Model::User::Me ? Model::User::Me->m_FamilyData : nullptr;
    if (!family || family->FamilyID < 1) return templateparts::Tip("-300414", 3);
    request.set_chattype(static_cast<int64_t>(Chat::ChatType::FAMILY));
    goal.set_fbid(0);
    kind = static_cast<int32_t>(Chat::ChatAttachType::ATTACH_FAMILY_CALL);
  } else if (type == ST_TeamShout) {
    const Model::TeamInfo* team = teamparts::Team();
    request.set_chattype(static_cast<int64_t>(Chat::ChatType::GROUP));
    goal.set_fbid(team ? team->TeamTarget : 0);
    kind = static_cast<int32_t>(Chat::ChatAttachType::ATTACH_TEAM_ID);
  } else {
    return;
  }
  request.set_chatcontent(Content());
  request.set_senderid(teamparts::MyId());
  NDCChat::PackAttachTo(request, goal, kind);
  if (NDCChat* chat = NDCChat::Instance()) chat->SendChatMsgRequest(request);
  Close();
}

// --- WinApplyInforSingle ---

void WinApplyInforSingle::SetApplyData(std::shared_ptr<Apply> data) {
  apply_ = std::move(data);
  engine::SceneObject* root = gameObject();
  if (!apply_) return;
  SetLabel(Child(root, "Name"), teamparts::Escaped(apply_->ApplyerName));
  SetLabel(Child(root, "Name/Level"), Qz::Format("{0}级", apply_->ApplyerLevel));
  SetLabel(Child(root, "GuildName"), teamparts::Escaped(apply_->ApplyerGuildName));
  if (engine::SceneObject* head = Child(root, "head_icon")) {
    if (!icon_)
      icon_ = engine::Ref<PlayerIcon>(head->GetComponent<PlayerIcon>() ? head->GetComponent<PlayerIcon>()
                                                                         : head->AddComponent<PlayerIcon>());
    const auto decoration = [&](int key) {
      auto it = apply_->ApplyDecorateDic.find(key);
      return it == apply_->ApplyDecorateDic.end() ? 0 : it->second;
    };
    icon_->SetPlayer(decoration(PlayerIcon::kBorderDecorate), decoration(PlayerIcon::kIconDecorate),
                     apply_->ApplyerLevel, 0);
  }
  const auto click = engine::EventTriggerType::PointerClick;
  // The old click handlers go first. Without this, filling the same row twice would bind two
  // handlers to a button, and one click would send two replies.
  RemoveAllEventCallBack(Child(root, "BT_Agree"), click);
  RemoveAllEventCallBack(Child(root, "BT_Ignore"), click);
  AddEventCallBack(Child(root, "BT_Agree"), click, UIPointerCallback([this](auto&&...) { Agree(); }),
                   UIType::CommonButton);
  AddEventCallBack(Child(root, "BT_Ignore"), click, UIPointerCallback([this](auto&&...) { Ignore(); }),
                   UIType::CommonButton);
}

void WinApplyInforSingle::Agree() {
  if (!apply_) return;
  if (Model::User::Me && Model::User::Me->TeamAllNum() > 3) return templateparts::Tip("-300361", 3);
  Pb::Team_ReplyApplyJoin reply;
  reply.set_userid(apply_->ApplyerID);
  reply.set_isagree(true);
  if (NDCTeam* team = teamparts::Controller()) team->SendBeApplyJoinTeamResult(reply);
}

void WinApplyInforSingle::Ignore() {
  if (!apply_) return;
  Pb::Team_ReplyApplyJoin reply;
  reply.set_userid(apply_->ApplyerID);
  reply.set_isagree(false);
  if (NDCTeam* team = teamparts::Controller()) team->SendBeApplyJoinTeamResult(reply);
}

// --- WinControlApplyList ---

void WinControlApplyList::Awake() {
  // The handlers are registered ahead of Start. An UpdateApplyList call between the two adds no
  // row, because template_ and group_ are still empty, but Start then builds its rows from
  // whatever the model holds.
  MainWin::Awake();
  Receive(NDCTeam::kOnTeamApplyRemoved, &WinControlApplyList::OnTeamApplyRemoved);
  Receive(kUpdateApplyList, &WinControlApplyList::UpdateApplyList);
}

void WinControlApplyList::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  group_ = templateparts::NodeRef(root, "Bg/Center/ViewPort/ApplyInforGroup");
  template_ = templateparts::NodeRef(root, "Bg/ApplyInfor");
  noApply_ = templateparts::NodeRef(root, "Bg/NoApply");
  Show(template_.get(), false);
  const Model::TeamInfo* team = teamparts::Team();
  const bool any = team && !team->RecordTeamApplyReqInforDic.empty();
  Show(noApply_.get(), !any);
  if (any)
    for (const auto& [id, apply] : team->RecordTeamApplyReqInforDic) AddRow(apply);
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(Child(root, "Bg/BT_RefuseAll"), click, UIPointerCallback([this](auto&&...) { Bulk(BT_RefuseAll); }),
                   UIType::CommonButton);
  AddEventCallBack(Child(root, "Bg/BT_AgreeAll"), click, UIPointerCallback([this](auto&&...) { Bulk(BT_AgreeAll); }),
                   UIType::CommonButton);
  AddEventCallBack(Child(root, "Mask"), click, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::UICloseButton);
  AddEventCallBack(Child(root, "Bg/Title/BT_Close"), click, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::UICloseButton);
  if (NDCTeam* controller = teamparts::Controller()) controller->AddView(NDCTeam::kOnTeamApplyRemoved, root);
}

// This brings the empty-list sign back after the last row goes, since OnTeamApplyRemoved does not
// touch it. It looks at the group's children, not at rows_.
void WinControlApplyList::Update() {
  MainWin::Update();
  if (teamparts::Children(group_.get()).empty()) Show(noApply_.get(), true);
}

void WinControlApplyList::AddRow(const std::shared_ptr<WinApplyInforSingle::Apply>& apply) {
  // The applicant's id is the key, so a player listed by Start gets no second row when
  // UpdateApplyList names the same id.
  if (!apply || !template_ || !group_ || rows_.count(apply->ApplyerID)) return;
  engine::SceneObject* copy = engine::Instantiate(template_.get(), group_.get());
  copy->SetName(apply->ApplyerName);
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3{});
  copy->SetLocalEulerAngles(engine::Vector3{});
  copy->SetLocalScale(engine::Vector3::one());
  auto* row = copy->AddComponent<WinApplyInforSingle>();
  row->SetApplyData(apply);
  rows_[apply->ApplyerID] = engine::Ref<WinApplyInforSingle>(row);
}

// The message carries just an id, so the application has to be in the model's record before it is
// sent. An unknown id, or one already listed, changes nothing.
void WinControlApplyList::UpdateApplyList(int64_t id) {
  const Model::TeamInfo* team = teamparts::Team();
  auto apply = team ? team->GetTeamApplyReqInfor(id) : nullptr;
  if (!apply || rows_.count(id)) return;
  Show(noApply_.get(), false);
  AddRow(apply);
}

void WinControlApplyList::Bulk(ButtonType type) {
  if (teamparts::Children(group_.get()).empty()) return;
  const Model::TeamInfo* team = teamparts::Team();
  if (!team) return;
  std::vector<int64_t> ids;
  // The ids are copied out first, so the replies below are sent without an open iterator into the
  // model's map.
  for (const auto& [id, apply] : team->RecordTeamApplyReqInforDic) ids.push_back(id);
  auto rowOf = [this](int64_t id) -> WinApplyInforSingle* {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
  };
  if (type == BT_RefuseAll) {
    for (int64_t id : ids)
      if (WinApplyInforSingle* row = rowOf(id)) row->Ignore();
    return;
  }
  if (type != BT_AgreeAll) return;
  const int32_t members = Model::User::Me ? Model::User::Me->TeamAllNum() : 0;
  // The clamp has to come before the cast: 4 members would give -1 free places, and as a size_t
  // that is a huge number which would lift the limit.
  const size_t free = static_cast<size_t>(std::max(0, teamparts::FreePlaces(members)));
  size_t agreed = 0;
  for (int64_t id : ids) {
    // The member count is read once, so agreed tracks the places given away in this loop. With 2
    // members and 5 applications, one row agrees, the loop stops, and 5 > 1 shows the tip. An id
    // without a row uses up no place.
    if (agreed == free) break;
    if (WinApplyInforSingle* row = rowOf(id)) {
      row->Agree();
      ++agreed;
    }
  }
  if (ids.size() > free) templateparts::Tip("-300361", 3);
}

// The object is destroyed at once, so Update's next look at the group no longer finds it. Erasing
// the entry lets the same player be listed again later, as AddRow refuses an id that rows_ still
// holds.
void WinControlApplyList::OnTeamApplyRemoved(const Pb::Team_ApplyRemoved_Notify& notice) {
  auto it = rows_.find(notice.userid());
  if (it == rows_.end()) return;
  if (WinApplyInforSingle* row = it->second.get()) engine::DestroyImmediate(row->gameObject());
  rows_.erase(it);
}

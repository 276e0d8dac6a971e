/*
 * Lists people to invite into the team on three tabs (online friends, online family members,
 * players nearby) and sends the invitations. The first visit to a tab shows a short loading phase;
 * later visits and pulls past the end of the list each run another building pass, which clones the
 * template into cells. For each candidate the window requests a user record and caches the answer,
 * while the cell polls that cache until it can fill itself. Progress is kept per tab, and closing
 * the window stops the tabs' routines and empties the cache and the candidate tables. Team notices
 * switch the team sign on the cells concerned.
 */
#include "social/team/WinInvitePartner.h"

#include <algorithm>
#include <functional>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "social/team/TeamParts.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Indexed by tab, like kLogTexts, panels_, contents_ and titles_. The kind stored in a cell is the
// tab index plus 1, so a change of order here has to be made in all of these places.
constexpr const char* kTabs[3] = {"BT_Friend_OFF", "BT_FamilyMember_OFF", "BT_NearbyPlayer_OFF"};
constexpr const char* kLogTexts[3] = {"在线好友：", "家族成员：", "附近玩家："};

// Any tween still on the image is killed first, so that two of them never turn it at the same
// time.
void Spin(engine::SceneObject* loading) {
  if (engine::SceneObject* image = Child(loading, "Title/Image")) {
    engine::DOKill(image);
    engine::DOLocalRotate(image, engine::Vector3{0, 0, -360}, 2);
  }
}

WinInvitePartner* OpenPartnerWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinInvitePartner>() : nullptr;
}

}  // namespace

// --- WinInvitePartner ---

void WinInvitePartner::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* group = Child(root, "Bg/PanelGroup");
  // The nodes are found by position, not by name: child t of the group is the panel, its child 0
  // the scroll view, then child 0 twice more for viewport and content, and the panel's child 1 the
  // label. Reordering the prefab's children breaks this; a missing node leaves an empty handle.
  for (int t = 0; t < 3; ++t) {
    engine::SceneObject* panel = group ? group->GetChild(t) : nullptr;
    panels_[t] = engine::Ref<engine::SceneObject>(panel);
    engine::SceneObject* view = panel ? panel->GetChild(0) : nullptr;
    engine::SceneObject* viewport = view ? view->GetChild(0) : nullptr;
    contents_[t] = engine::Ref<engine::SceneObject>(viewport ? viewport->GetChild(0) : nullptr);
    titles_[t] = engine::Ref<engine::SceneObject>(panel ? panel->GetChild(1) : nullptr);
  }
  template_ = NodeRef(root, "Bg/ApplyInfor");
  loading_ = NodeRef(root, "Bg/Loading");
  // Both nodes stay hidden as patterns for cloning, so their copies have to be switched on
  // explicitly.
  Show(template_.get(), false);
  Show(loading_.get(), false);
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinInvitePartner::OnGetOtherUserInfo);
  Receive(NDCTeam::kRecOnTeamAddTeammate, &WinInvitePartner::RecOnTeamAddTeammate);
  Receive(NDCTeam::kOnTeamRemoveTeammate, &WinInvitePartner::OnTeamRemoveTeammate);
}

// Copies the friends and family members who are online at this moment. Someone who comes online
// later does not join these tables while the window is open.
void WinInvitePartner::Start() {
  MainWin::Start();
  tabs_ = {};
  const auto& me = Model::User::Me;
  if (me && me->m_FriendsData && !me->m_FriendsData->friends.empty())
    for (const auto& [id, record] : me->m_FriendsData->friends)
      if (record && record->isOnline) _onLineFriendsDic.emplace_back(id, record);
  // The family list is skipped unless it has more than one entry, because the player's own entry
  // is left out below.
  if (me && me->m_FamilyData && me->m_FamilyData->FamilyMemberList.size() > 1)
    for (const auto& member : me->m_FamilyData->FamilyMemberList)
      if (member.roleid() != me->ID && member.isonline()) _onLineFamilyDic.emplace_back(member.roleid(), member);
  SwitchPanel(0);
  engine::SceneObject* root = gameObject();
  const auto click = engine::EventTriggerType::PointerClick;
  for (int t = 0; t < 3; ++t)
    AddEventCallBack(Child(root, std::string("Bg/Left/ToggleGroup/") + kTabs[t]), click,
                     UIPointerCallback([this, t](auto&&...) {
                       CurrentButtonType = t;
                       SwitchPanel(t);
                     }),
                     UIType::Tab);
  AddEventCallBack(Child(root, "Bg/Title/BT_Close"), click, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::UICloseButton);
  for (int t = 0; t < 3; ++t) {
    engine::SceneObject* panel = panels_[static_cast<size_t>(t)].get();
    engine::SceneObject* view = panel ? panel->GetChild(0) : nullptr;
    // The tab index is captured with the listener, so the one handler knows which list was
    // scrolled.
    if (auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr)
      scroll->onValueChanged.AddListener([this, t](engine::Vector2 pos) { OnScrollRectChanged(t, pos); });
  }
  auto& controllers = NetDataControllerManager::Singleton();
  // The controllers get this window's root as a view for the same three messages whose handlers
  // Awake registered.
  if (auto* account = controllers.GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kOnGetOtherUserInfo, root);
  if (NDCTeam* team = teamparts::Controller())
    for (std::string_view view : {NDCTeam::kRecOnTeamAddTeammate.name, NDCTeam::kOnTeamRemoveTeammate.name})
      team->AddView(std::string(view), root);
}

// Stops the loading, pull and build routines of each tab, so that none resumes on the tables
// emptied here.
void WinInvitePartner::Close() {
  _userInforDic.clear();
  _onLineFriendsDic.clear();
  _onLineFamilyDic.clear();
  for (Tab& tab : tabs_)
    for (engine::RoutineHandle* slot : {&tab.first, &tab.pull, &tab.build}) {
      StopRoutine(*slot);
      *slot = {};
    }
  MainWin::Close();
}

engine::SceneObject* WinInvitePartner::Content(int index) const {
  return index >= 0 && index < 3 ? contents_[static_cast<size_t>(index)].get() : nullptr;
}

// Shows one panel and starts its next pass. A tab seen before builds on at once; a new one goes
// through the loading phase. An index outside 0 to 2 leaves all panels hidden.
void WinInvitePartner::SwitchPanel(int index) {
  for (auto& panel : panels_) Show(panel.get(), false);
  if (index < 0 || index > 2) return;
  Show(panels_[static_cast<size_t>(index)].get(), true);
  Tab& tab = tabs_[static_cast<size_t>(index)];
  if (tab.firstPulled) {
    PullApplyInfor(index, false);
    return;
  }
  StopRoutine(tab.first);
  tab.first = StartRoutine(FirstPullUserInfor(index));
}

// Advances the page counter and restarts the tab's build. A pass still running is stopped, and the
// new one finds the cells it left through the repeat check, so nobody is listed twice.
void WinInvitePartner::PullApplyInfor(int index, bool clearPull) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  ++tab.recordPullPage;
  StopRoutine(tab.build);
  tab.build = StartRoutine(CreateList(index));
  // Reopens the tab for the next pull; OnScrollRectChanged ignores scrolling while the flag is
  // set.
  if (clearPull) tab.pulling = false;
}

// The counter is set to 1 here and PullApplyInfor raises it to 2 before the build starts, so the
// first pass of CreateList runs with page 2. Its follow-up pass depends on that.
engine::Routine WinInvitePartner::FirstPullUserInfor(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  tab.recordPullPage = 1;
  tab.firstPulled = true;
  Show(loading_.get(), true);
  Spin(loading_.get());
  co_await engine::WaitForSeconds(kFirstLoad);
  Show(loading_.get(), false);
  if (engine::SceneObject* image = Child(loading_.get(), "Title/Image")) engine::DOKill(image);
  PullApplyInfor(index, false);
}

void WinInvitePartner::OnScrollRectChanged(int index, engine::Vector2 pos) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  // The list has to be dragged past its end: a y of -0.05 does nothing, -0.1 or lower starts a
  // pull. The pulling flag then turns the stream of scroll events into a single pull.
  if (pos.y > -0.1f || tab.pulling) return;
  tab.pulling = true;
  StopRoutine(tab.pull);
  tab.pull = StartRoutine(PullUserInfor(index));
}

// Adds a spinning copy of the loading node to the list's content, or removes the one added before.
// Removing is harmless when none was made, as the handle is then empty.
void WinInvitePartner::ShowLoading(int index, bool show) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  engine::SceneObject* content = Content(index);
  if (!show) {
    // The indicator itself goes, not whatever is last: the list may have
    // gained cells behind it meanwhile.
    if (tab.indicator) engine::DestroyImmediate(tab.indicator.get());
    tab.indicator = {};
    return;
  }
  if (!content || !loading_) return;
  engine::SceneObject* indicator = engine::Instantiate(loading_.get(), content);
  indicator->SetActive(true);
  Spin(indicator);
  tab.indicator = engine::Ref<engine::SceneObject>(indicator);
}

engine::Routine WinInvitePartner::PullUserInfor(int index) {
  ShowLoading(index, true);
  co_await engine::NextFrame{};
  ShowLoading(index, false);
  // The flag was set by the scroll handler that started this routine, so passing it on makes
  // PullApplyInfor clear it.
  PullApplyInfor(index, tabs_[static_cast<size_t>(index)].pulling);
}

// Tells whether a list already has a cell for this id. A cell whose record is missing has no id
// and matches nobody, so its person can be given a new cell.
bool WinInvitePartner::CheckRepeat(int64_t playerID, engine::SceneObject* group, int type) {
  for (engine::SceneObject* child : teamparts::Children(group))
    if (auto* cell = child->GetComponent<WinTeammateInforInInvitePanelSingle>())
      if (cell->RecordId(type + 1) == playerID) return true;
  return false;
}

// The answer comes back through OnGetOtherUserInfo. The cache is not consulted first, so an id may
// be requested again by a later pass.
void WinInvitePartner::RequestRecord(int64_t id) {
  ++requests_;
  Pb::GetOtherUserInfo request;
  request.set_id(id);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->GetOtherUserInfo(request);
}

// Clones the template for one candidate. Of the last three arguments, the one that belongs to the
// tab is used and the others may be null.
void WinInvitePartner::CreateCell(int index, int64_t id, std::shared_ptr<Model::Friend> friendRecord,
                                  const Pb::Family_Member_list_Item* member, Player* player) {
  engine::SceneObject* content = Content(index);
  if (!content || !template_) return;
  engine::SceneObject* copy = engine::Instantiate(template_.get(), content);
  copy->SetName(std::to_string(id));
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3{});
  copy->SetLocalEulerAngles(engine::Vector3{});
  copy->SetLocalScale(engine::Vector3::one());
  auto* cell = copy->AddComponent<WinTeammateInforInInvitePanelSingle>();
  // Must come before the Init call, which already looks for the cached record through the window.
  cell->SetWindow(this);
  if (index == BT_Friend_OFF) {
    cell->InitFriendsData(std::move(friendRecord));
  } else if (index == BT_FamilyMember_OFF) {
    if (member) cell->InitFamliyMemberData(*member);
  } else {
    cell->InitNearbyPlayerData(player, id);
  }
}

// One pass of a tab's list: the first page (or the whole short list) in one
// frame, then the follow-up pass by the page counter.
engine::Routine WinInvitePartner::CreateList(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  engine::SceneObject* content = Content(index);
  const bool nearby = index == BT_NearbyPlayer_OFF;
  const int64_t me = teamparts::MyId();
  // The nearby pass's own table of the scene's players (the own player
  // included; it never gets a request or a cell).
  std::vector<std::pair<int64_t, engine::Ref<Player>>> players;
  // Taken afresh in each pass, with weak handles because a player may leave the scene during the
  // waits. Players marked for delayed deletion are left out.
  if (nearby) {
    const auto& characters = CharacterManager::Singleton();
    for (const auto& [id, player] : characters.players)
      if (id > 0 && !characters.delayDeletePlayers.count(id)) players.emplace_back(id, player);
  }
  // The source table's keys; the own player is not counted.
  const std::function<std::vector<int64_t>()> keys = [&] {
    std::vector<int64_t> ids;
    if (index == BT_Friend_OFF)
      for (const auto& entry : _onLineFriendsDic) ids.push_back(entry.first);
    else if (index == BT_FamilyMember_OFF)
      for (const auto& entry : _onLineFamilyDic) ids.push_back(entry.first);
    else
      for (const auto& entry : players)
        if (entry.first != me) ids.push_back(entry.first);
    return ids;
  };
  const std::function<bool(int64_t)> hasCell = [&](int64_t id) { return CheckRepeat(id, content, index); };
  // A cell with the record the source table holds for `id`, or for the
  // list pass the model's own record of it.
  const std::function<void(int64_t, bool)> create = [&](int64_t id, bool fromModel) {
    // The model flag matters for friends and family only; nearby players come from this pass's
    // table either way. A candidate whose record cannot be found gets no cell.
    if (index == BT_Friend_OFF) {
      std::shared_ptr<Model::Friend> record;
      if (fromModel) {
        const auto& data = Model::User::Me ? Model::User::Me->m_FriendsData : nullptr;
        if (data)
          if (auto it = data->friends.find(id); it != data->friends.end()) record = it->second;
      } else {
        for (const auto& [key, value] : _onLineFriendsDic)
          if (key == id) record = value;
      }
      if (record) CreateCell(index, id, record, nullptr, nullptr);
    } else if (index == BT_FamilyMember_OFF) {
      const Pb::Family_Member_list_Item* member = nullptr;
      if (fromModel) {
        if (const auto& family = Model::User::Me ? Model::User::Me->m_FamilyData : nullptr)
          for (const auto& item : family->FamilyMemberList)
            if (item.roleid() == id) {
              member = &item;
              break;
            }
      } else {
        for (const auto& [key, value] : _onLineFamilyDic)
          if (key == id) member = &value;
      }
      if (member) CreateCell(index, id, nullptr, member, nullptr);
    } else {
      for (const auto& [key, player] : players)
        if (key == id && player) CreateCell(index, id, nullptr, nullptr, player.get());
    }
  };

  std::vector<int64_t> ids = keys();
  // For nearby players the own one is subtracted, so a table of 4 reports 3. The sum is signed,
  // since an empty table would otherwise wrap to a huge number.
  Qz::Logger::LogError(kLogTexts[index] +
                       std::to_string(nearby ? static_cast<int64_t>(players.size()) - 1 : static_cast<int64_t>(ids.size())));
  engine::SceneObject* title = titles_[static_cast<size_t>(index)].get();
  // Once everything is listed, neither the label nor the listing is touched again. For a short
  // list this matters: the table pass below takes the shown candidates out of the source, and
  // reading it as empty would bring up the label over a filled list.
  bool listed = !tab.allPullDown;
  if (listed && !nearby) {
    Show(title, ids.empty());
    listed = !ids.empty();
  } else if (listed && players.size() < 2) {
    // The nearby label is never hidden again while the window is open.
    if (players.size() == 1) Show(title, true);
    listed = false;
  }
  if (listed) {
    // The nearby limit counts table entries with the own player among them, so 4 entries mean
    // three candidates. The other two tabs count candidates alone.
    const bool shortList = nearby ? players.size() <= 4 : ids.size() < kPage;
    if (shortList) {
      for (int64_t id : ids) RequestRecord(id);
      for (int64_t id : ids)
        if (!hasCell(id)) create(id, false);
      tab.allPullDown = true;
    } else if (tab.recordPullNumber == 0) {
      // First page of a long list. Records are requested for the first kPage ids, while
      // recordPullNumber counts the cells really made and becomes the starting point of the next
      // page.
      for (size_t i = 0; i < kPage && i < ids.size(); ++i) RequestRecord(ids[i]);
      for (int64_t id : ids) {
        if (tab.recordPullNumber >= static_cast<int>(kPage)) break;
        if (hasCell(id)) continue;
        create(id, false);
        ++tab.recordPullNumber;
      }
    } else {
      const size_t n = static_cast<size_t>(tab.recordPullNumber);
      // The first test protects the second: with n beyond the size, the unsigned subtraction would
      // wrap. A remainder of kPage - 1 is the tail and finishes the list; a remainder of exactly
      // kPage still counts as a full page, and the end is noticed on a later pass.
      if (n >= ids.size() || ids.size() - n < kPage) {
        for (size_t i = n; i < ids.size(); ++i) RequestRecord(ids[i]);
        for (size_t i = n; i < ids.size(); ++i)
          if (!hasCell(ids[i])) {
            create(ids[i], false);
            ++tab.recordPullNumber;
          }
        tab.allPullDown = true;
      } else {
        for (size_t i = n; i < n + kPage; ++i) RequestRecord(ids[i]);
        size_t made = 0;
        // Counts new cells instead of positions, so ids that already have a cell are stepped over
        // and the walk may go beyond the requested range.
        for (size_t i = n; i < ids.size() && made < kPage; ++i)
          if (!hasCell(ids[i])) {
            create(ids[i], false);
            ++tab.recordPullNumber;
            ++made;
          }
      }
    }
  }
  co_await engine::WaitForSeconds(0.1f);

  // Follow-up pass.
  std::vector<engine::Ref<WinTeammateInforInInvitePanelSingle>> cells;
  // Kept as weak handles, because cells can be destroyed here or during the waits that follow.
  // Cells made from now on are not part of this list.
  for (WinTeammateInforInInvitePanelSingle* cell : Cells(index)) cells.emplace_back(cell);
  if (nearby && players.size() == cells.size()) co_return;
  // Compares the page counter with the cells present. After the first pull the page is 2, so a
  // list holding just one page of cells differs (2 * kPage against kPage), the counter drops to 1
  // and the table pass runs.
  if (tab.recordPullPage * static_cast<int>(kPage) != static_cast<int>(cells.size())) {
    int made = 0;
    // Takes back the step made by PullApplyInfor, so that the next pull aims at the same page
    // again.
    --tab.recordPullPage;
    if (tab.recordPullPage == 1) {
      // Table pass: the candidates with a cell leave the table.
      const std::function<bool(int64_t)> shown = [&](int64_t id) {
        for (const auto& cell : cells)
          if (cell && cell->RecordId(index + 1) == id) return true;
        return false;
      };
      if (index == BT_Friend_OFF)
        std::erase_if(_onLineFriendsDic, [&](const auto& entry) { return shown(entry.first); });
      else if (index == BT_FamilyMember_OFF)
        std::erase_if(_onLineFamilyDic, [&](const auto& entry) { return shown(entry.first); });
      else
        std::erase_if(players, [&](const auto& entry) { return shown(entry.first); });
      // Read after the erasing, so it holds just the candidates still without a cell. For friends
      // and family the erasing lasts, as those tables belong to the window; the nearby table ends
      // with this pass.
      const std::vector<int64_t> rest = keys();
      for (int64_t id : rest) RequestRecord(id);
      for (int64_t id : rest) {
        if (hasCell(id)) continue;
        create(id, false);
        // Gives up the frame after every kCellsPerFrame new cells, which spreads the cost of
        // cloning a long list.
        if (++made % kCellsPerFrame == 0) co_await engine::NextFrame{};
      }
    } else {
      // List pass: cells without a record of the tab's kind go.
      for (const auto& cell : cells) {
        if (!cell) continue;
        // A cell with a record takes its id off the list of candidates. One without, such as a
        // nearby player who has left the scene, is destroyed.
        if (auto id = cell->RecordId(index + 1))
          std::erase(ids, *id);
        else
          engine::DestroyImmediate(cell->gameObject());
      }
      const size_t n = static_cast<size_t>(tab.recordPullNumber);
      for (size_t i = n; i < ids.size(); ++i) RequestRecord(ids[i]);
      for (size_t i = n; i < ids.size(); ++i) {
        if (hasCell(ids[i])) continue;
        create(ids[i], true);
        ++tab.recordPullNumber;
        if (++made % kCellsPerFrame == 0) co_await engine::NextFrame{};
      }
    }
    co_await engine::WaitForSeconds(0.1f);
  }
  // Gives the cells that stood before the follow-up another try at their data and pictures; those
  // destroyed meanwhile have empty handles and are skipped.
  for (const auto& cell : cells)
    if (cell) cell->CheckLoad();
}

// Children without the cell component are passed over, so other nodes in the content do not
// disturb the count.
std::vector<WinTeammateInforInInvitePanelSingle*> WinInvitePartner::Cells(int index) const {
  std::vector<WinTeammateInforInInvitePanelSingle*> cells;
  for (engine::SceneObject* child : teamparts::Children(Content(index)))
    if (auto* cell = child->GetComponent<WinTeammateInforInInvitePanelSingle>()) cells.push_back(cell);
  return cells;
}

// The first answer for an id is kept and later ones are dropped, so the cached record does not
// change while the window is open. The cells are not told; their own polling finds it.
void WinInvitePartner::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  if (answer.has_user()) _userInforDic.try_emplace(answer.user().roleid(), answer.user());
}

// The pointer leads into the cache that Close empties, so callers look the record up again each
// time instead of keeping it.
const Pb::UserBaseInfo* WinInvitePartner::GetUserInfor(int64_t id) const {
  auto it = _userInforDic.find(id);
  return it == _userInforDic.end() ? nullptr : &it->second;
}

// Goes through all three tabs, because the same person can be listed as a friend, a family member
// and a nearby player at once.
void WinInvitePartner::MarkTeam(int64_t id, bool inTeam) {
  for (int t = 0; t < 3; ++t)
    for (WinTeammateInforInInvitePanelSingle* cell : Cells(t))
      if (cell->RecordId(t + 1) == id) cell->Refresh(inTeam);
}

void WinInvitePartner::RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice) {
  MarkTeam(notice.member().userid(), true);
}

void WinInvitePartner::OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice) {
  MarkTeam(notice.userid(), false);
}

// --- WinTeammateInforInInvitePanelSingle ---

std::optional<int64_t> WinTeammateInforInInvitePanelSingle::RecordId(int kind) const {
  if (kind != kind_) return std::nullopt;
  if (kind_ == 1) return FriendData ? std::optional<int64_t>(FriendData->id) : std::nullopt;
  if (kind_ == 2) return FamilyData.roleid();
  if (kind_ == 3) return PlayerData ? std::optional<int64_t>(id_) : std::nullopt;
  return std::nullopt;
}

void WinTeammateInforInInvitePanelSingle::SetWindow(WinInvitePartner* window) {
  window_ = engine::Ref<WinInvitePartner>(window);
}

// Falls back to the open window found through the window manager when the cell was given none or
// its window is gone.
WinInvitePartner* WinTeammateInforInInvitePanelSingle::Window() const {
  return window_ ? window_.get() : OpenPartnerWindow();
}

// Looks up the cell's nodes and starts over: both pictures count as not loaded, and old click
// listeners are removed so that a cell set up twice does not invite twice for one click.
void WinTeammateInforInInvitePanelSingle::Find() {
  engine::SceneObject* root = gameObject();
  invite_ = NodeRef(root, "BT_Invite");
  already_ = NodeRef(invite_.get(), "AlreadyInvite");
  cdImage_ = NodeRef(already_.get(), "LoadingCD");
  haveTeam_ = NodeRef(root, "HaveTeam");
  _isImageLoadDownArray = {false, false};
  RemoveAllEventCallBack(invite_.get(), engine::EventTriggerType::PointerClick);
  AddEventCallBack(invite_.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([this](auto&&...) { ClickInvite(); }), UIType::CommonButton);
}

// Sets kind, record and id before Find and UpdateData, which is the order those need: UpdateData
// searches the cache by id and switches nodes that Find has looked up. The other two Init methods
// keep the same order.
void WinTeammateInforInInvitePanelSingle::InitFriendsData(std::shared_ptr<Model::Friend> record) {
  kind_ = 1;
  FriendData = std::move(record);
  id_ = FriendData ? FriendData->id : 0;
  Find();
  UpdateData();
}

void WinTeammateInforInInvitePanelSingle::InitFamliyMemberData(const Pb::Family_Member_list_Item& record) {
  kind_ = 2;
  FamilyData = record;
  id_ = record.roleid();
  Find();
  UpdateData();
}

void WinTeammateInforInInvitePanelSingle::InitNearbyPlayerData(Player* player, int64_t id) {
  kind_ = 3;
  PlayerData = engine::Ref<Player>(player);
  id_ = id;
  Find();
  UpdateData();
}

bool WinTeammateInforInInvitePanelSingle::haveTeam() const { return haveTeam_ && haveTeam_->activeSelf(); }

std::string WinTeammateInforInInvitePanelSingle::secondsText() const {
  engine::SceneObject* text = cdImage_ ? cdImage_->GetChild(0) : nullptr;
  return teamparts::LabelOf(text);
}

// Writes the cell's texts and starts its pictures, or returns false and changes nothing while the
// user record is not cached. Friends need that record too, for the power value, though their name
// and level come from the friend entry.
bool WinTeammateInforInInvitePanelSingle::Fill() {
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  if (!record) return false;
  engine::SceneObject* root = gameObject();
  const std::string name = kind_ == 1 && FriendData ? FriendData->name : record->nick();
  const int32_t level = kind_ == 1 && FriendData ? FriendData->lv : record->lv();
  SetLabel(Child(root, "PlayerName"), teamparts::Escaped(name));
  SetLabel(Child(root, "PlayerName/Level"), Localization::StrFormat("-400673", level));
  SetLabel(Child(root, "HeadImage/Level"), std::to_string(level));
  SetLabel(Child(root, "SuperPower"), Localization::StrFormat("-400680", record->power()));
  // A decoration that is not worn reads as 0. Key 5 is used for the portrait and key 1 for the
  // frame.
  const auto decoration = [&](int key) {
    auto it = record->equipdecorates().find(key);
    return it == record->equipdecorates().end() ? 0 : it->second;
  };
  if (kind_ == 1) {
    // A friend's pictures come from the friend's own decorations only.
    const auto at = [this](int key) {
      if (!FriendData || !FriendData->decorate) return 0;
      auto it = FriendData->decorate->find(key);
      return it == FriendData->decorate->end() ? 0 : it->second;
    };
    LoadHeadImage(at(5), at(1));
  } else if (kind_ == 2) {
    LoadHeadImage(FamilyData.icon(), FamilyData.headframe());
  } else {
    LoadHeadImage(decoration(5), decoration(1));
  }
  return true;
}

// Refreshes the team sign and tries to fill the cell, starting the polling if the record is not
// there yet. It can switch the sign on but not off; that is left to Refresh.
void WinTeammateInforInInvitePanelSingle::UpdateData() {
  if (kind_ == 3) {
    // Looked up again by id, since the player object may have been replaced. A player no longer in
    // the scene ends the update without any polling.
    PlayerData = engine::Ref<Player>(CharacterManager::Singleton().GetPlayer(id_));
    if (!PlayerData) return;
    if (PlayerData->FollowCaptainID != 0) Show(haveTeam_.get(), true);
  }
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  if (record && kind_ != 3 && record->teamleaderid() != 0) Show(haveTeam_.get(), true);
  if (!Fill()) {
    // Stopping the earlier wait keeps one polling routine per cell when CheckLoad runs the update
    // again.
    StopRoutine(wait_);
    wait_ = StartRoutine(WaitData());
  }
}

engine::Routine WinTeammateInforInInvitePanelSingle::WaitData() {
  // Looks every 0.1 s for as long as the cell lives.
  for (;;) {
    co_await engine::WaitForSeconds(0.1f);
    if (Fill()) co_return;
  }
}

// Repeats the whole update while either picture is still missing; a cell with both loaded is left
// alone.
void WinTeammateInforInInvitePanelSingle::CheckLoad() {
  if (!(_isImageLoadDownArray[0] && _isImageLoadDownArray[1])) UpdateData();
}

// Loads border (flag 0) and portrait (flag 1) independently, so a repeated call fetches just the
// picture that has not arrived.
void WinTeammateInforInInvitePanelSingle::LoadHeadImage(int32_t portrait, int32_t frame) {
  engine::SceneObject* root = gameObject();
  const auto load = [&](int32_t id, const char* path, size_t flag) {
    if (_isImageLoadDownArray[flag]) return;
    const auto row = Config::DecorateItem::GetItem(id);
    auto* image = Child(root, path) ? Child(root, path)->GetComponent<engine::Image>() : nullptr;
    // Without a row (or an image) there is nothing to load: the template's
    // picture stays and the image counts as loaded.
    if (!row || !image || row->prop_icon1.empty()) {
      _isImageLoadDownArray[flag] = true;
      return;
    }
    // The sprite may arrive after the cell is destroyed, so the callback holds a weak handle and
    // checks it before setting the flag.
    const engine::Ref<WinTeammateInforInInvitePanelSingle> self(this);
    // The image takes whatever came, turns opaque white, and only then
    // counts as loaded.
    teamparts::LoadSprite(this, "prop_icon", row->prop_icon1, image, [self, flag](engine::Image* picture) {
      picture->SetColor(engine::Color::white());
      if (WinTeammateInforInInvitePanelSingle* cell = self.get()) cell->_isImageLoadDownArray[flag] = true;
    });
  };
  load(frame, "HeadImage/Border", 0);
  load(portrait, "HeadImage/Head", 1);
}

void WinTeammateInforInInvitePanelSingle::Refresh(bool inTeam) { Show(haveTeam_.get(), inTeam); }

// Checks the candidate against the team's level limits and, for nearby players, the camps, then
// sends the invitation and starts the cooldown. The level is taken from the record of the cell's
// own kind, not from the cached answer.
void WinTeammateInforInInvitePanelSingle::ClickInvite() {
  if (!CharacterManager::Singleton().myCharacter) return;
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  int32_t level = 0;
  std::string name;
  if (kind_ == 1 && FriendData) {
    level = FriendData->lv;
    name = FriendData->name;
  } else if (kind_ == 2) {
    level = FamilyData.level();
    name = FamilyData.name();
  } else if (kind_ == 3) {
    // The scene player as the cell last took it: gone once it left the scene.
    if (!PlayerData) {
      Qz::Logger::LogError(Qz::Format("距离太远，CharacterManager.Singleton.GetPlayer中取不到‘{0}’玩家",
                                      record ? record->nick() : std::to_string(id_)));
      return;
    }
    level = PlayerData->Level;
    name = PlayerData->nickName;
  }
  const auto& me = Model::User::Me;
  // Guard: a maximum of 0 is a team without an upper level (the team record
  // starts at 0 and the target window treats it as unset); read as a bound
  // it would refuse every candidate.
  if (me && me->m_TeamInfoData &&
      (level < me->m_TeamInfoData->TeamLevelLimitMin ||
       (me->m_TeamInfoData->TeamLevelLimitMax > 0 && level > me->m_TeamInfoData->TeamLevelLimitMax)))
    return templateparts::Tip(Localization::StrFormat("-400765", teamparts::Escaped(name)), 3);
  // PlayerData can be dereferenced here because the branch for kind 3 above has returned if it was
  // empty. Different camps alone do not refuse the invitation; one of the two must also be in the
  // camp-transport state.
  if (kind_ == 3 && me && me->m_CampData && me->m_CampData->Campid != PlayerData->CampID) {
    Player* own = CharacterManager::Singleton().myCharacter.get();
    if ((own && own->IsCampTrans()) || PlayerData->IsCampTrans()) return templateparts::Tip("-300248", 3);
  }
  // During the cooldown a further click sends no second request, but the countdown below starts
  // again from the beginning.
  if (!_isClickInvite) {
    _isClickInvite = true;
    Show(already_.get(), true);
    if (auto* image = cdImage_ ? cdImage_->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(kCDTime);
    SetLabel(cdImage_ ? cdImage_->GetChild(0) : nullptr, "11");
    Pb::Team_InviteJoin request;
    request.set_userid(id_);
    if (NDCTeam* team = teamparts::Controller()) team->SendInviteJoinTeam(request);
  }
  StopRoutine(countdown_);
  countdown_ = StartRoutine(RefreshCDTime());
}

engine::Routine WinTeammateInforInInvitePanelSingle::RefreshCDTime() {
  engine::Image* image = cdImage_ ? cdImage_->GetComponent<engine::Image>() : nullptr;
  engine::SceneObject* text = cdImage_ ? cdImage_->GetChild(0) : nullptr;
  for (int n = 1;; ++n) {
    if (kCDTime <= static_cast<float>(n)) {
      if (image) image->SetFillAmount(0);
      SetLabel(text, "");
      // Cleared here at the end of the count, which is what lets ClickInvite send again.
      _isClickInvite = false;
      Show(already_.get(), false);
      co_return;
    }
    if (image) image->SetFillAmount((kCDTime - static_cast<float>(n)) / kCDTime);
    SetLabel(text, std::to_string(static_cast<int>(kCDTime) - n));
    co_await engine::WaitForSeconds(1);
  }
}

void WinTeammateInforInInvitePanelSingle::OnDisable() {
  // The handle is emptied after stopping, so the next click does not try to stop a routine that
  // has already gone.
  StopRoutine(countdown_);
  countdown_ = {};
  WinBase::OnDisable();
}

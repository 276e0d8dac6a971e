/*
 * Shows a filtered, paged list of teams to join, and lets the player apply to one row, apply to
 * the listed rows in one go, or create a team. Filter changes, a refresh and a pull past the
 * list's end go through Fetch, which sends the filter with a page number and puts a loading row
 * into the list. The answer arrives in GetFilterTeamInfor, and after a delay Display replaces the
 * loading row with cloned team rows. The page number is shared by both halves, so Display judges
 * an answer by the page requested last. Each row keeps its own record, apply state and countdown.
 */
#include "social/team/WinJoinTeam.h"

#include <string>

#include "actors/CharacterManager.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "model/Camp.h"
#include "model/User.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "social/team/TeamParts.h"
#include "tables/AppearanceTables.h"
#include "tables/FamilyTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

// Entry 0 is not offered in the dropdowns: option i stands for entry i + 1, a shift that LevelOf
// and OptionOf must both keep.
constexpr int32_t kJoinLevels[] = {0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// Option 0 gives level 1 and option 10 gives 100; an index outside the list gives 0.
int32_t LevelOf(int index) {
  const int i = index + 1;
  return i >= 1 && i < static_cast<int>(std::size(kJoinLevels)) ? kJoinLevels[i] : 0;
}

constexpr const char* kDecorationBundle = "prop_icon";
// These two are keys into a record's leaderdecorate map, whose values are the item ids looked up
// for their icons.
constexpr int32_t kBorderDecorate = 1;
constexpr int32_t kHeadDecorate = 5;

engine::Image* ImageAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* node = Child(root, path);
  return node ? node->GetComponent<engine::Image>() : nullptr;
}

// Inverse of LevelOf: level 30 is entry 4, so option 3. A level that is not in the table falls
// back to option 0.
int OptionOf(int32_t level) {
  for (int i = 1; i < static_cast<int>(std::size(kJoinLevels)); ++i)
    if (kJoinLevels[i] == level) return i - 1;
  return 0;
}

}  // namespace

// Each node and dropdown may be missing from the layout, so the later steps test them before use.
// The dropdowns are filled and preset before their listeners are attached, which leaves the single
// Fetch at the end as the one that loads the first page.
void WinJoinTeam::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  SetCaptureScreenBg(root->GetComponent<engine::Image>());
  content_ = NodeRef(root, "Bg/Center/ViewPort/Content");
  rowTemplate_ = NodeRef(root, "Bg/Center/ViewPort/TeamInfor");
  loadingTemplate_ = NodeRef(root, "Bg/Loading");
  noTeam_ = NodeRef(root, "Bg/NoTeam");
  Show(rowTemplate_.get(), false);
  Show(loadingTemplate_.get(), false);
  Show(noTeam_.get(), false);
  auto dropdown = [&](const char* path) {
    engine::SceneObject* node = Child(root, path);
    return engine::Ref<engine::Dropdown>(node ? node->GetComponent<engine::Dropdown>() : nullptr);
  };
  target_ = dropdown("Bg/Top/Target/Dropdown");
  minDropdown_ = dropdown("Bg/Top/Require/Dropdown");
  maxDropdown_ = dropdown("Bg/Top/Require/Dropdown1");
  if (engine::Dropdown* d = target_.get()) {
    std::vector<std::string> names;
    // A null row still adds an empty name, so an option's index stays equal to its row's position
    // in the table; OnTargetChange sends that index as the goal.
    for (const auto& [id, row] : Config::TeamData::TeamDataConfigDic)
      names.push_back(row ? teamparts::TextOf(row->city_name) : "");
    d->ClearOptions();
    d->AddOptions(names);
    d->onValueChanged.AddListener([this](int i) { OnTargetChange(i); });
  }
  std::vector<std::string> levels;
  for (size_t i = 1; i < std::size(kJoinLevels); ++i) levels.push_back(Qz::Format("{0}级", kJoinLevels[i]));
  for (engine::Dropdown* d : {minDropdown_.get(), maxDropdown_.get()})
    if (d) {
      d->ClearOptions();
      d->AddOptions(levels);
    }
  // Eleven levels are offered, so this selects option 10, level 100. It is set without notifying,
  // as a display change only.
  if (engine::Dropdown* d = maxDropdown_.get()) d->SetValueWithoutNotify(static_cast<int>(levels.size()) - 1);
  if (engine::Dropdown* d = minDropdown_.get()) d->onValueChanged.AddListener([this](int i) { OnMinChange(i); });
  if (engine::Dropdown* d = maxDropdown_.get()) d->onValueChanged.AddListener([this](int i) { OnMaxChange(i); });
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(Child(root, "Bg/Title/BT_Back"), click, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::UICloseButton);
  AddEventCallBack(Child(root, "Bg/ButtonGroup/BT_Refresh"), click, UIPointerCallback([this](auto&&...) { Refresh(); }),
                   UIType::CommonButton);
  AddEventCallBack(Child(root, "Bg/ButtonGroup/BT_CreateTeam"), click,
                   UIPointerCallback([this](auto&&...) { CreateTeam(); }), UIType::CommonButton);
  AddEventCallBack(Child(root, "Bg/ButtonGroup/BT_OneTouchApply"), click,
                   UIPointerCallback([this](auto&&...) { ApplyAll(); }), UIType::CommonButton);
  if (engine::SceneObject* center = Child(root, "Bg/Center"))
    if (auto* scroll = center->GetComponent<engine::ScrollRect>())
      scroll->onValueChanged.AddListener([this](engine::Vector2 pos) {
        if (pos.y <= -0.1f) Pull();
      });
  // The answer's handler is registered before the first request goes out below.
  Receive(NDCTeam::kGetFilterTeamInfor, &WinJoinTeam::GetFilterTeamInfor);
  if (NDCTeam* team = teamparts::Controller()) team->AddView(NDCTeam::kGetFilterTeamInfor, root);
  Fetch(1, true);
}

// Counts by component, since the loading row is a child of the same content node and must not
// count as a team.
size_t WinJoinTeam::rowCount() const {
  size_t n = 0;
  for (engine::SceneObject* child : teamparts::Children(content_.get())) n += child->GetComponent<WinTeamInforSingle>() != nullptr;
  return n;
}

// With clear the content node is emptied, the loading row included, and ShowLoading then puts in a
// new one. Without it the rows stay and the next page is added below them. Requests from here are
// not held back by loading_; that flag only limits Pull.
void WinJoinTeam::Fetch(int32_t page, bool clear) {
  if (clear)
    for (engine::SceneObject* child : teamparts::Children(content_.get())) engine::DestroyImmediate(child);
  page_ = page;
  Pb::Team_GetFilterTeams request;
  request.set_goalfbid(goal_);
  request.set_lvlimitmin(min_);
  request.set_lvlimitmax(max_);
  request.set_page(page_);
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamGetFilterTeams(request);
  ShowLoading();
}

void WinJoinTeam::ShowLoading() {
  Show(noTeam_.get(), false);
  // At most one loading row exists at a time, so a second request during a wait keeps the one
  // already shown.
  if (loadingRow_ || !loadingTemplate_ || !content_) return;
  engine::SceneObject* row = engine::Instantiate(loadingTemplate_.get(), content_.get());
  row->SetActive(true);
  if (engine::SceneObject* image = Child(row, "Title/Image"))
    engine::DOLocalRotate(image, engine::Vector3{0, 0, -360}, 2);
  loadingRow_ = engine::Ref<engine::SceneObject>(row);
}

void WinJoinTeam::RemoveLoading() {
  if (engine::SceneObject* row = loadingRow_.get()) engine::DestroyImmediate(row);
  loadingRow_ = {};
}

void WinJoinTeam::OnTargetChange(int index) {
  // Option 0 means no particular goal and is sent as -1; option 3 is sent as goal 3.
  goal_ = index == 0 ? -1 : index;
  Fetch(1, true);
}

// The minimum must stay strictly below the maximum. With a range of 20 to 50, choosing option 5
// gives level 50; 50 < 50 fails, so the tip appears, min_ stays 20 and the dropdown returns to
// option 2.
void WinJoinTeam::OnMinChange(int index) {
  const int32_t level = LevelOf(index);
  if (level < max_) {
    min_ = level;
    return Fetch(1, true);
  }
  templateparts::Tip("-300249", 3);
  // Putting the dropdown back is itself a change of it: the list is
  // fetched again from page 1 with the range unchanged.
  if (engine::Dropdown* d = minDropdown_.get()) d->SetValueWithoutNotify(OptionOf(min_));
  Fetch(1, true);
}

// Mirror of OnMinChange: a maximum equal to the minimum is refused too. The dropdown is put back
// without raising its listener, so the list is fetched explicitly.
void WinJoinTeam::OnMaxChange(int index) {
  const int32_t level = LevelOf(index);
  if (min_ < level) {
    max_ = level;
    return Fetch(1, true);
  }
  templateparts::Tip("-300250", 3);
  if (engine::Dropdown* d = maxDropdown_.get()) d->SetValueWithoutNotify(OptionOf(max_));
  Fetch(1, true);
}

void WinJoinTeam::Refresh() { Fetch(page_, true); }

// The scroll view can report several positions during one pull; loading_ lets the first through
// and drops the others until Display clears it.
void WinJoinTeam::Pull() {
  if (loading_) return;
  loading_ = true;
  Fetch(page_ + 1, false);
}

void WinJoinTeam::CreateTeam() {
  Pb::Team_Create request;
  request.set_levellimit(0);
  request.set_goalfbid(-1);
  request.set_teamtype(0);
  if (NDCTeam* team = teamparts::Controller()) team->SendTeamCreate(request);
}

// Goes through the same Apply as a click, so a row whose countdown is running restarts it without
// sending a second request.
void WinJoinTeam::ApplyAll() {
  for (engine::SceneObject* child : teamparts::Children(content_.get()))
    if (auto* row = child->GetComponent<WinTeamInforSingle>()) row->Apply();
}

// An answer that arrives while an earlier one is still in its delay replaces it, so two answers
// never add their rows side by side.
void WinJoinTeam::GetFilterTeamInfor(const Pb::Team_GetFilterTeams_Response& answer) {
  StopRoutine(display_);
  display_ = StartRoutine(Display(answer));
}

// The answer is taken by value because the routine suspends before reading it; a reference could
// outlive the message it points to.
engine::Routine WinJoinTeam::Display(Pb::Team_GetFilterTeams_Response answer) {
  co_await engine::WaitForSeconds(kShowDelay);
  RemoveLoading();
  loading_ = false;
  if (answer.count() < 1) {
    Show(noTeam_.get(), true);
    co_return;
  }
  // Rounds up: kPageRows teams make one page, and one team more makes two. A pull beyond the last
  // page therefore ends here, with the loading row gone and the existing rows untouched.
  const int32_t pages = (answer.count() + kPageRows - 1) / kPageRows;
  if (page_ > pages) co_return;
  for (const Pb::FilterTeamInfo& record : answer.teams()) {
    if (!rowTemplate_ || !content_) break;
    engine::SceneObject* row = engine::Instantiate(rowTemplate_.get(), content_.get());
    row->SetName(std::to_string(record.id()));
    row->SetActive(true);
    row->SetLocalPosition(engine::Vector3{});
    row->SetLocalEulerAngles(engine::Vector3{});
    row->SetLocalScale(engine::Vector3::one());
    row->AddComponent<WinTeamInforSingle>()->SetTeamInfor(record);
  }
}

// --- WinTeamInforSingle ---

void WinTeamInforSingle::SetTeamInfor(const Pb::FilterTeamInfo& record) {
  // The record is kept because Apply needs the captain's id long after this call.
  record_ = record;
  engine::SceneObject* root = gameObject();
  std::string target = teamparts::Escaped(record.targetname());
  // Goal g is shown by the row one past it; without that row (or past the
  // last id) the team's own name stays.
  if (record.goalfbid() != -1 && record.goalfbid() < INT32_MAX)
    if (const auto row = Config::TeamData::GetTeamData(record.goalfbid() + 1))
      target = teamparts::TextOf(row->city_name);
  SetLabel(Child(root, "TeamTargetText"), Qz::Format("队伍目标：{0}", target));
  SetLabel(Child(root, "CaptainNameText"), teamparts::Escaped(record.leadername()));
  SetLabel(Child(root, "CaptainNameText/LevelText"), Qz::Format("{0}级", record.leaderlv()));
  // The captain's worn border and head picture, tinted white; the level
  // stands on the picture once it is in.
  const auto decoration = [&record](int32_t key) {
    // A missing key or a missing item row gives an empty name, and the image concerned is then
    // left as it is.
    auto it = record.leaderdecorate().find(key);
    const auto row = it == record.leaderdecorate().end() ? nullptr : Config::DecorateItem::GetItem(it->second);
    return row ? row->prop_icon1 : std::string();
  };
  const std::string border = decoration(kBorderDecorate);
  const std::string head = decoration(kHeadDecorate);
  if (engine::Image* image = ImageAt(root, "Captain/HeadBorder"); image && !border.empty())
    ChangeSpriteAsync(kDecorationBundle, border, image, true);
  if (engine::Image* image = ImageAt(root, "Captain/HeadImage"); image && !head.empty()) {
    // The load may end after Fetch has destroyed this row, so the callback holds Refs and a copy
    // of the level instead of raw pointers or the row itself. A failed load changes neither
    // picture nor level text.
    const engine::Ref<engine::Image> target(image);
    const engine::Ref<engine::SceneObject> level(Child(root, "Captain/Level"));
    const int32_t lv = record.leaderlv();
    StartRoutine(BundleLoader::LoadAssetAsync(
        kDecorationBundle, head,
        [target, level, lv](std::shared_ptr<engine::Asset> asset) {
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
          engine::Image* picture = target.get();
          if (!picture || !sprite) return;
          picture->SetSprite(sprite);
          picture->SetColor(engine::Color::white());
          SetLabel(level.get(), std::to_string(lv));
        },
        engine::AssetKind::Sprite));
  }
  // The first membercount icons are shown: with 2 members, children 0 and 1 are on and the rest
  // off.
  if (engine::SceneObject* list = Child(root, "TeammateList"))
    for (int i = 0; i < list->childCount(); ++i) Show(list->GetChild(i), i < record.membercount());
  // A team counts as full from three members on; the apply button then gives way to the full mark.
  const bool full = record.membercount() > 2;
  Show(Child(root, "BT_Apply"), !full);
  Show(Child(root, "TemaFull"), full);
  Show(Child(root, "BT_Apply/AlreadyApply"), false);
  // Clearing first keeps a second SetTeamInfor on the same row from making one click call Apply
  // twice.
  RemoveAllEventCallBack(Child(root, "BT_Apply"), engine::EventTriggerType::PointerClick);
  AddEventCallBack(Child(root, "BT_Apply"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([this](auto&&...) { Apply(); }), UIType::CommonButton);
}

// The camp rule can be checked only when the captain is among the known characters; it refuses
// when the camps differ and either side is on a camp transport. A refusal returns before any state
// changes, so no countdown starts.
void WinTeamInforSingle::Apply() {
  auto& characters = CharacterManager::Singleton();
  Player* own = characters.myCharacter.get();
  if (!own) return;
  if (Player* captain = characters.GetPlayer(record_.leaderid())) {
    const auto& camp = Model::User::Me ? Model::User::Me->m_CampData : nullptr;
    if (camp && camp->Campid != captain->CampID && (own->IsCampTrans() || captain->IsCampTrans()))
      return templateparts::Tip("-300248", 3);
  }
  engine::SceneObject* root = gameObject();
  // The request goes out only on the first press; applied_ stays set until the countdown runs out,
  // and presses in between merely restart the countdown.
  if (!applied_) {
    applied_ = true;
    Show(Child(root, "BT_Apply/AlreadyApply"), true);
    if (engine::SceneObject* cd = Child(root, "BT_Apply/AlreadyApply/LoadingCD"))
      if (auto* image = cd->GetComponent<engine::Image>()) image->SetFillAmount(1);
    Pb::Team_ApplyJoin request;
    request.set_userid(record_.leaderid());
    if (NDCTeam* team = teamparts::Controller()) team->SendApplyJoinTeam(request);
  }
  StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

// Shows the seconds left and empties the fill in step. Were kCountdown 4, the label would read 3,
// 2, 1 for a second each, and at n = 4 the overlay would go and the row could send again.
engine::Routine WinTeamInforSingle::CountDown() {
  engine::SceneObject* cd = Child(gameObject(), "BT_Apply/AlreadyApply/LoadingCD");
  engine::Image* image = cd ? cd->GetComponent<engine::Image>() : nullptr;
  engine::SceneObject* text = cd ? cd->GetChild(0) : nullptr;
  for (int n = 1;; ++n) {
    if (n >= static_cast<int>(kCountdown)) {
      if (image) image->SetFillAmount(0);
      SetLabel(text, "");
      applied_ = false;
      Show(Child(gameObject(), "BT_Apply/AlreadyApply"), false);
      co_return;
    }
    if (image) image->SetFillAmount((kCountdown - static_cast<float>(n)) / kCountdown);
    SetLabel(text, std::to_string(static_cast<int>(kCountdown) - n));
    co_await engine::WaitForSeconds(1);
  }
}

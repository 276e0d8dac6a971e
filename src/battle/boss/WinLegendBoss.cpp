/*
 * Shows the list of world bosses with their state, hitters, damage ranking and the way to them.
 * The list window asks the controller for the bosses, keeps the answer by boss id in
 * _worldBossInforDic and builds one row per boss in a routine that then sorts them. It asks again
 * when a world boss activity opens or closes. Rows hold a reference back to the list and share its
 * _recordClickRankWorldBossID, which tells which row the next ranking answer belongs to. A row
 * opens the ranking board, and closing it runs through the list or the row itself.
 */
#include "battle/boss/WinLegendBoss.h"

#include <cstdio>
#include <algorithm>
#include <span>
#include <utility>

#include "actors/ActorWorld.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "qz/Tools.h"
#include "tables/BossTables.h"
#include "tables/Localize.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/WinWorldMap.h"

namespace {
// Time between two redraws of the date and weather strip, which does not need a redraw on each
// frame.
constexpr float kStripSeconds = 0.5f;
// The boss states as the record's state() carries them; a record with another value gets just its
// name in CheakBossState and cannot be walked to.
constexpr int32_t kBossUp = 1;
constexpr int32_t kBossDown = 2;
constexpr int32_t kWorldMapType = 1;
constexpr int32_t kBossMapType = 3;
constexpr const char* kGroupPath = "BG/Content/Mask/BossGroup";
constexpr const char* kFirstPanel = "BG/FirstKillNamePanel";
constexpr const char* kLastPanel = "BG/LastHitNamePanel";
// The highlight of the row a jump asked for.
constexpr engine::Color32 kJumpTint{255, 163, 146, 255};

// Falls back to the id itself, so an absent text shows up as its id and not as an empty label.
std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

int32_t MapTypeNow() { return ActorWorld::Get().MapType(); }

// A clock text: a minute below 10 takes the zero-padded form.
std::string ClockText(const char* below10, const char* other, int32_t minute, auto... before) {
  // The minute goes in last, after the values in `before`: hour 12 and minute 7 give
  // StrFormat(below10, 12, 7), while minute 10 already takes `other`.
  return Localization::StrFormat(minute < 10 ? below10 : other, before..., minute);
}

NetDataController* ActivityController() {
  return NetDataControllerManager::Singleton().GetModel(NDCType::NDCActivity);
}
}  // namespace

// Yields the boss id packed in an activity's data. Data that does not parse or has no boss record
// gives 0, the value BuildRows takes as no jump asked for.
int32_t WorldBossActivityLinkArgument(const std::string& data) {
  Pb::WorldBoss_OpenData open;
  if (!open.ParseFromString(data) || !open.has_bossdata()) return 0;
  return open.bossdata().bossid();
}

// --- WinLegendBoss ---

WinLegendBoss::WinLegendBoss() {
  // These name the handlers; Start adds the object as a view under the same names. A further
  // notice needs both steps, and its controller needs the RemoveView in OnDestroy.
  Receive(NDCWorldBoss::kOnGetWorldBossInfor, &WinLegendBoss::OnGetWorldBossInfor);
  Receive(NDCActivity::kTimelimitActivityOpen, &WinLegendBoss::TimelimitActivityOpen);
  Receive(NDCActivity::kTimelimitActivityClose, &WinLegendBoss::TimelimitActivityClose);
}

WinLegendBoss* WinLegendBoss::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinLegendBoss>() : nullptr;
}

// The jump target is the first element of a parameter list and must be an int32_t. With another
// parameter _bossID is left as it was.
void WinLegendBoss::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* values = engine::ParamCast<std::vector<std::any>>(&param); values && !values->empty())
    if (const auto* id = engine::ParamCast<int32_t>(&values->front())) _bossID = *id;
}

void WinLegendBoss::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The group and the row template have to be found before the request at the end, since BuildRows
  // gives up without them.
  _bossGroup = templateparts::NodeRef(root, kGroupPath);
  _rowTemplate = templateparts::NodeRef(root, "BG/Content/BossInforPrefab");
  if (engine::SceneObject* row = _rowTemplate.get()) row->SetActive(false);
  _weatherAndTime = templateparts::NodeRef(root, "BG/Time");
  // Painted once now, as Update would leave the template's text standing for the first half
  // second.
  RefreshWeatherAndTime();
  templateparts::OnTap(
      this, root->Find("BG/Title/BT_Close"), [this] { Close(); }, WinBase::UIType::UICloseButton);
  templateparts::OnTap(
      this, root->Find("BG/BT_PointStore"),
      [this] {
        HidePanel();
        templateparts::Tip(Text(kPointStoreTip));
      },
      WinBase::UIType::UIOpenButton);
  templateparts::OnTap(
      this, root->Find("BG"), [this] { HidePanel(); }, WinBase::UIType::Other);
  // A world boss coming or going asks for the list again.
  if (NetDataController* activity = ActivityController()) {
    activity->AddView(NDCActivity::kTimelimitActivityOpen, root);
    activity->AddView(NDCActivity::kTimelimitActivityClose, root);
  }
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance())
    controller->AddView(NDCWorldBoss::kOnGetWorldBossInfor, root);
  // Sent last, when the view for the answer is in place and the nodes the rows need are known.
  SendGetWorldBossInfor();
}

void WinLegendBoss::Update() {
  MainWin::Update();
  _nextTime += engine::Time::deltaTime();
  if (_nextTime < kStripSeconds) return;
  RefreshWeatherAndTime();
  // Starts from 0 again and drops the surplus: with frames of 0.2 s the sum reaches 0.6 on the
  // third frame, so the strip is redrawn every 0.6 s.
  _nextTime = 0;
}

void WinLegendBoss::OnDestroy() {
  // The controllers are fetched anew, since either may be gone by the time the window is
  // destroyed.
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->RemoveView(gameObject());
  if (NetDataController* activity = ActivityController()) activity->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinLegendBoss::SendGetWorldBossInfor() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
}

void WinLegendBoss::TimelimitActivityOpen(const Pb::Activity_Open_Notify& notice) {
  // The notice is sent for other activities too; those do not change this list.
  if (notice.type() == kWorldBossActivity) SendGetWorldBossInfor();
}

void WinLegendBoss::TimelimitActivityClose(const Pb::Activity_Closed_Notify& notice) {
  if (notice.type() == kWorldBossActivity) SendGetWorldBossInfor();
}

void WinLegendBoss::RefreshWeatherAndTime() {
  engine::SceneObject* strip = _weatherAndTime.get();
  if (!strip) return;
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  // Without a sky there is no date to show, so the whole strip is hidden; it comes back at a later
  // redraw once a sky exists.
  templateparts::Show(strip, sky != nullptr);
  if (!sky) return;
  templateparts::SetLabel(strip->Find("Text_1"), Localization::StrFormat("-400623", sky->month(), sky->day()));
  templateparts::SetLabel(strip->Find("Text_2"), ClockText("-400689", "-400690", sky->minute(), sky->hour()));
  // Seasons count from 1 and children from 0: season 3 shows the child at index 2 and hides the
  // others.
  if (engine::SceneObject* seasons = strip->Find("SeasonGroup"))
    for (int i = 0; i < seasons->childCount(); ++i) templateparts::Show(seasons->GetChild(i), i == sky->season() - 1);
  const auto& weather = sky->currentWeatherType();
  auto* icon = strip->Find("WeatherIcon");
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  if (weather && !weather->icon.empty() && image)
    ChangeSpriteAsync(Localization::GetLangBundle(), weather->icon, image, this, false, false);
}

// Collects the rows afresh from the group's children, in the order they are displayed. Callers
// should not keep the result across a wait, because a rebuild destroys the rows.
std::vector<WinLegendBossInforSingle*> WinLegendBoss::Rows() const {
  std::vector<WinLegendBossInforSingle*> rows;
  engine::SceneObject* group = _bossGroup.get();
  for (int i = 0; group && i < group->childCount(); ++i)
    if (auto* row = group->GetChild(i)->GetComponent<WinLegendBossInforSingle>()) rows.push_back(row);
  return rows;
}

void WinLegendBoss::OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> answer) {
  _worldBossInforDic.Clear();
  if (!answer) return;
  // A boss listed twice keeps its first place and its last record.
  for (const auto& info : answer->infos())
    _worldBossInforDic.Set(info.bossid(), std::make_shared<Pb::CommonBossInfo>(info));
  if (_worldBossInforDic.Count() == 0) return;
  // An earlier build may still be waiting between its steps; stopped here, it cannot sort or
  // highlight in the middle of the new one.
  _rowBuild.Stop();
  _rowBuild = StartRoutine(BuildRows());
}

// Replaces the rows, sorts them, then brings the row of _bossID to the top and tints it. The waits
// in between let the group settle before its children are counted.
engine::Routine WinLegendBoss::BuildRows() {
  static const engine::WaitForSeconds step{0.1f};
  engine::SceneObject* group = _bossGroup.get();
  engine::SceneObject* prefab = _rowTemplate.get();
  if (!group || !prefab) co_return;
  // Going from the last child to the first keeps the lower indexes valid, whether or not a
  // destroyed child leaves the group at once.
  for (int i = group->childCount() - 1; i >= 0; --i) engine::Destroy(group->GetChild(i));
  for (const auto& [id, info] : _worldBossInforDic) {
    engine::SceneObject* object = engine::Instantiate(prefab, group, false);
    object->SetName(std::to_string(id));
    object->SetActive(true);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalRotation(engine::Quaternion::identity());
    object->SetLocalScale({1, 1, 1});
    object->AddComponent<WinLegendBossInforSingle>()->InitData(this, info);
  }
  // BossSort compares the number of rows with the number of bosses, so it is given a moment after
  // the destroying and creating above.
  co_await step;
  BossSort();
  if (_bossID == 0) co_return;
  // The jump comes after the sort, because SortRows sets sibling indexes and could push the wanted
  // row off the top again.
  co_await step;
  for (WinLegendBossInforSingle* row : Rows()) {
    if (row->BossId() != _bossID) continue;
    row->gameObject()->SetAsFirstSibling();
    if (engine::SceneObject* bg = row->gameObject()->Find("BG"))
      if (auto* image = bg->GetComponent<engine::Image>()) image->SetColor(kJumpTint.ToColor());
  }
}

// Sorts at once when the group holds exactly one row per boss. Otherwise the sorting is left to
// WaitRowCount, and a wait already under way is replaced so that two do not run together.
void WinLegendBoss::BossSort() {
  const auto rows = Rows();
  if (rows.empty()) return;
  if (rows.size() != _worldBossInforDic.Count()) {
    _rowCountWait.Stop();
    _rowCountWait = StartRoutine(WaitRowCount());
    return;
  }
  SortRows();
}

engine::Routine WinLegendBoss::WaitRowCount() {
  static const engine::WaitForSeconds step{0.1f};
  while (Rows().size() != _worldBossInforDic.Count()) co_await step;
  // Both counts are read anew on each look, so the sort begins with the rows and the bosses of
  // that moment.
  SortRows();
}

void WinLegendBoss::SortRows() {
  // Splits the rows by state: bosses that are up are ordered by boss id, the others by their
  // return time.
  std::vector<WinLegendBossInforSingle*> up;
  std::vector<WinLegendBossInforSingle*> others;
  for (WinLegendBossInforSingle* row : Rows()) (row->WorldBossInfo()->state() == kBossUp ? up : others).push_back(row);
  // A bubble sort whose every exchange moves the two rows to their places
  // within the list being sorted.
  auto bubble = [](std::vector<WinLegendBossInforSingle*>& list, auto key) {
    const size_t n = list.size();
    for (size_t i = 0; i + 1 < n; ++i)
      for (size_t j = 0; j + 1 < n - i; ++j) {
        // Only a strictly smaller key is exchanged, so rows with equal keys keep their order. Keys
        // 30, 10, 20 become 10, 30, 20 and then 10, 20, 30, with the two rows concerned moved at
        // both exchanges.
        if (!(key(list[j + 1]) < key(list[j]))) continue;
        std::swap(list[j], list[j + 1]);
        list[j]->gameObject()->SetSiblingIndex(static_cast<int>(j));
        list[j + 1]->gameObject()->SetSiblingIndex(static_cast<int>(j + 1));
      }
  };
  auto returnTime = [](WinLegendBossInforSingle* row) { return row->WorldBossInfo()->refreshtime(); };
  auto bossId = [](WinLegendBossInforSingle* row) { return row->WorldBossInfo()->bossid(); };
  bubble(others, returnTime);
  if (!up.empty()) bubble(up, bossId);
}

void WinLegendBoss::CloseOutputLeaderboard() {
  if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->Close();
}

// Closes the board and clears the flag of the row that last asked for a ranking. With the flag
// left set, the next press on that row would count as closing the board and would ask for nothing.
void WinLegendBoss::RefreshLastClickBossRankState() {
  CloseOutputLeaderboard();
  for (WinLegendBossInforSingle* row : Rows())
    if (row->BossId() == _recordClickRankWorldBossID) row->_isClickRank = false;
}

// Closes the name panels of the rows along with the board, and resets the rows' click flags so
// that the next press on a row opens again.
void WinLegendBoss::HidePanel() {
  CloseOutputLeaderboard();
  for (WinLegendBossInforSingle* row : Rows()) row->HidePanel(true);
}

// --- WinLegendBossInforSingle ---

int32_t WinLegendBossInforSingle::BossId() const { return _worldBossInfo ? _worldBossInfo->bossid() : 0; }

// Empty when the boss table has no row for the id, which includes id 0.
std::string WinLegendBossInforSingle::BossName() const {
  const auto row = Config::BossBattleData::GetBossData(BossId());
  return row ? Config::LocalizeText(row->copy_name) : std::string();
}

// Binds the row to its list and its boss. `info` must not be null, as CheakBossState and the click
// handlers read it unchecked, whereas the list is held as a reference that is tested at each use.
void WinLegendBossInforSingle::InitData(WinLegendBoss* list, std::shared_ptr<Pb::CommonBossInfo> info) {
  Receive(NDCWorldBoss::kOnGetWorldBossRankInfor, &WinLegendBossInforSingle::OnGetWorldBossRankInfor);
  _list = engine::Ref<WinLegendBoss>(list);
  _worldBossInfo = std::move(info);
  CheakBossState();
  engine::SceneObject* root = gameObject();
  templateparts::OnTap(
      this, root->Find("BG/FirstKillName"), [this] { ClickFirstKill(); }, WinBase::UIType::Other);
  templateparts::OnTap(
      this, root->Find("BG/LastHitTextName"), [this] { ClickLastHit(); }, WinBase::UIType::Other);
  templateparts::OnTap(
      this, root->Find(kFirstPanel),
      [this] {
        templateparts::Show(gameObject()->Find(kFirstPanel), false);
        // The flag has to follow the panel. Left at true, the next press on the name would toggle
        // it to false and seem to do nothing.
        _isClickFirstKill = false;
      },
      WinBase::UIType::Other);
  templateparts::OnTap(
      this, root->Find(kLastPanel),
      [this] {
        templateparts::Show(gameObject()->Find(kLastPanel), false);
        _isClickLastHit = false;
      },
      WinBase::UIType::Other);
  templateparts::OnTap(
      this, root->Find("BG/Manipulate/BT_Ranklist"), [this] { ClickRank(); }, WinBase::UIType::UIOpenButton);
  templateparts::OnTap(
      this, root->Find("BG/Manipulate/BT_GoTo"), [this] { ClickGoTo(); }, WinBase::UIType::Other);
  templateparts::OnTap(
      this, root->Find("BG"), [this] { HidePanel(true); }, WinBase::UIType::Other);
  templateparts::Show(root->Find(kFirstPanel), false);
  templateparts::Show(root->Find(kLastPanel), false);
}

void WinLegendBossInforSingle::Start() {
  // Rows hear ranking answers meant for other rows as well; OnGetWorldBossRankInfor sorts out its
  // own.
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance())
    controller->AddView(NDCWorldBoss::kOnGetWorldBossRankInfor, gameObject());
}

void WinLegendBossInforSingle::OnDestroy() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->RemoveView(gameObject());
}

// Paints the row from the boss record. A boss that is down shows its return time, one that is up
// shows its HP bar and percentage, and the two displays exclude each other.
void WinLegendBossInforSingle::CheakBossState() {
  engine::SceneObject* root = gameObject();
  const Pb::CommonBossInfo& boss = *_worldBossInfo;
  templateparts::SetLabel(root->Find("BG/BossNameText"), BossName());
  engine::SceneObject* reset = root->Find("BG/BossState/BossReseatTimeText");
  engine::SceneObject* bar = root->Find("BG/BossState/BossHPBar");
  engine::SceneObject* first = root->Find("BG/FirstKillName/FirstKillNameText");
  engine::SceneObject* last = root->Find("BG/LastHitTextName/LastHitTextNameText");
  const std::string nobody = Text(kNobodyText);
  // The hitters are players, whose names are theirs to choose.
  auto firstOf = [&](const auto& names) { return names.empty() ? nobody : engine::RichText::Escape(names.Get(0)); };
  if (boss.state() == kBossDown) {
    templateparts::Show(reset, true);
    templateparts::Show(bar, false);
    // Guard: a return time past what a date can hold is shown as the last
    // date.
    const int64_t at = std::min<int64_t>(std::max<int64_t>(boss.refreshtime(), 0), int64_t{253402300799});
    const engine::DateTime when = Qz::Tools::TimeFromUnixstamp(at);
    templateparts::SetLabel(reset, ClockText("-400693", "-400694", when.Minute(), when.Month(), when.Day(), when.Hour()));
    // One empty list is enough to blank both labels: with a first hitter known but no killer, both
    // show the nobody text.
    const bool anyMissing = boss.firstattnames().empty() || boss.killernames().empty();
    templateparts::SetLabel(first, anyMissing ? nobody : firstOf(boss.firstattnames()));
    templateparts::SetLabel(last, anyMissing ? nobody : firstOf(boss.killernames()));
  } else if (boss.state() == kBossUp) {
    templateparts::Show(reset, false);
    templateparts::Show(bar, true);
    if (auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr) {
      // The maximum goes in before the value, so the value is set against this boss's range. The
      // value is set without notifying, since this is a display update and not a player's move of
      // the slider.
      slider->SetMaxValue(static_cast<float>(boss.bossmaxhp()));
      slider->SetValueWithoutNotify(static_cast<float>(boss.bosshp()));
    }
    char percent[32];
    // Guard: a maximum of 0 would divide by zero.
    const double share = boss.bossmaxhp() > 0 ? static_cast<double>(boss.bosshp()) / boss.bossmaxhp() * 100 : 0;
    // Two decimals: 1234 HP of 5000 gives 24.68.
    std::snprintf(percent, sizeof percent, "%.2f", share);
    templateparts::SetLabel(bar ? bar->Find("HPText") : nullptr, Localization::StrFormat(kHpText, std::string(percent)));
    templateparts::SetLabel(first, firstOf(boss.firstattnames()));
    // While the boss has at least 1 HP nobody has struck the last blow, so names in the record are
    // ignored until then.
    templateparts::SetLabel(last, boss.bosshp() >= 1 ? nobody : firstOf(boss.killernames()));
  }
}

// Shows or hides one name panel and, on opening, fills its lines. With 5 names and 3 lines the
// first 3 appear. Names are escaped because players choose them and the labels read markup.
void WinLegendBossInforSingle::ShowNames(const char* panelPath, bool open, const std::vector<std::string>& names) {
  engine::SceneObject* panel = gameObject()->Find(panelPath);
  templateparts::Show(panel, open);
  if (!open || !panel) return;
  // As many names as the panel has lines.
  engine::SceneObject* group = panel->Find("Group");
  for (int i = 0; group && i < group->childCount() && i < static_cast<int>(names.size()); ++i)
    templateparts::SetLabel(group->GetChild(i), engine::RichText::Escape(names[static_cast<size_t>(i)]));
}

void WinLegendBossInforSingle::ClickFirstKill() {
  const auto& names = _worldBossInfo->firstattnames();
  // A single name is already on the label, so the panel opens from two names on.
  if (names.size() < 2) return;
  _isClickFirstKill = !_isClickFirstKill;
  ShowNames(kFirstPanel, _isClickFirstKill, {names.begin(), names.end()});
}

void WinLegendBossInforSingle::ClickLastHit() {
  const auto& names = _worldBossInfo->killernames();
  if (names.size() < 2) return;
  // This panel has a flag of its own, so opening it leaves the first-hit panel as it is.
  _isClickLastHit = !_isClickLastHit;
  ShowNames(kLastPanel, _isClickLastHit, {names.begin(), names.end()});
}

// True while the boss-room page is open and bound to this very boss. In that case the damage board
// belongs to that page, and the row treats it differently.
bool WinLegendBossInforSingle::PageShowsThisBoss() const {
  WinWorldBoss* page = WinWorldBoss::Open();
  return page && page->boss && page->boss->bossid() == BossId();
}

// Closes both name panels and brings their flags in line. With closeRank the ranking flag is
// cleared and the board closed in any case; without it the flag is kept, because ClickRank still
// has to read it.
void WinLegendBossInforSingle::HidePanel(bool closeRank) {
  if (closeRank) {
    _isClickRank = false;
    if (WinLegendBoss* list = _list.get()) list->CloseOutputLeaderboard();
  }
  templateparts::Show(gameObject()->Find(kFirstPanel), false);
  templateparts::Show(gameObject()->Find(kLastPanel), false);
  _isClickFirstKill = false;
  _isClickLastHit = false;
  // Reached with closeRank false as well: the board is closed unless the boss-room page is showing
  // this boss and uses it.
  if (!PageShowsThisBoss())
    if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->Close();
}

void WinLegendBossInforSingle::RequestRank() {
  // Recorded before the request goes out, as the answer is accepted by the row whose id stands
  // here.
  if (WinLegendBoss* list = _list.get()) list->_recordClickRankWorldBossID = BossId();
  Pb::WorldBoss_GetBossRankInfo ask;
  ask.set_bossid(BossId());
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->SendGetWorldBossRankInfor(ask);
}

// Works as a switch per row. Boss 7 pressed first asks for its ranking and sets its flag; pressed
// again it closes the board and clears the flag. If boss 9 is pressed while 7 is flagged, the flag
// of 7 is cleared first and 9 asks for its own ranking.
void WinLegendBossInforSingle::ClickRank() {
  HidePanel(false);
  if (PageShowsThisBoss()) {
    templateparts::Tip(Localization::StrFormat(kAtBossText, BossName()));
    return;
  }
  WinLegendBoss* list = _list.get();
  if (!list) return;
  // 0 means that no row has asked yet, so there is no earlier row to reset.
  if (list->_recordClickRankWorldBossID == 0) {
    _isClickRank = !_isClickRank;
    RequestRank();
    return;
  }
  if (list->_recordClickRankWorldBossID != BossId()) list->RefreshLastClickBossRankState();
  if (_isClickRank)
    list->CloseOutputLeaderboard();
  else
    RequestRank();
  _isClickRank = !_isClickRank;
}

// Starts the walk to the boss from the world map. In a boss room it tips which boss the player is
// at, and on other map types it does no more than close the panels.
void WinLegendBossInforSingle::ClickGoTo() {
  HidePanel(true);
  const int32_t mapType = MapTypeNow();
  if (mapType == kBossMapType) {
    WinWorldBoss* page = WinWorldBoss::Open();
    // The name comes from the open page and not from this row, since the player may be at another
    // boss than the one pressed.
    templateparts::Tip(Localization::StrFormat(kAtBossText, page ? page->GetBossName() : std::string()));
    return;
  }
  if (mapType != kWorldMapType) return;
  if (_worldBossInfo->state() == kBossDown) {
    templateparts::Tip(Localization::StrFormat(kDeadBossText, BossName()));
    return;
  }
  // A state that is neither up nor down starts no walk and gives no tip.
  if (_worldBossInfo->state() != kBossUp) return;
  const auto row = Config::BossBattleData::GetBossData(BossId());
  if (!row) return;
  // The span only views the table row's numbers, so `row` has to stay alive until they are
  // converted on the next line.
  const std::span<const float> point(row->boss_pathfinding.begin(), row->boss_pathfinding.size());
  // The arrival callback captures nothing of this row, because the window is closed right below
  // and the walk ends later.
  MapPath::CreatePath(Qz::Tools::ArrayToVector3(point), [] { templateparts::Tip(Text(kArrivedText)); })->Go();
  // One window is closed: the world map if it is open, otherwise this list.
  if (WinWorldMap* map = WinWorldMap::Open())
    map->Close();
  else if (WinLegendBoss* list = _list.get())
    list->Close();
}

void WinLegendBossInforSingle::OnGetWorldBossRankInfor(std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response> answer) {
  WinLegendBoss* list = _list.get();
  // Of the rows hearing the answer, the one whose id was recorded last goes on. Without this test
  // a list of five bosses would try to open five boards for one answer.
  if (!list || !answer || list->_recordClickRankWorldBossID != BossId()) return;
  // An empty ranking gives a tip in place of an empty board.
  if (answer->rankdatas().empty()) {
    templateparts::Tip(Text(kNoRankText));
    return;
  }
  // The board receives the answer as a shared pointer, so it holds the same record and does not
  // depend on this row staying alive.
  if (auto windows = WindowManager::Instance())
    windows->CreateWindow<WinOutputLeaderboard>(WinOutputLeaderboard::kBundle, WinOutputLeaderboard::kFile)
        ->SetParam(std::any(answer))
        .SetShowCoverBack(false)
        .Open();
}

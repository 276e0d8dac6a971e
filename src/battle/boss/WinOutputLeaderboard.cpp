/*
 * Draws the damage rankings of a boss fight: a board with a person page and a family page, and a
 * second board with a single list whose rows carry a plunder button. Server notices rewrite the
 * row lists and the own rank, and the paint methods then bring the scene into line with them,
 * reusing the cell of a row that is still listed. The cell vectors are sorted by id for binary
 * search, while the order on screen comes from the sibling index. Scene nodes are looked up on
 * first use, so a notice may arrive before Start. The own place is held counted from zero and
 * drawn counted from one.
 */
#include "battle/boss/WinOutputLeaderboard.h"

#include <cstdio>
#include <string_view>
#include <tuple>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "battle/boss/WinBossBattleOver.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "model/Club.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "ui/redpoint/RPPListener.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr float kBoardTipSeconds = 3;

// Readers turn each kind of record into the same tuple of id, name, family name and damage, so one
// row type serves both pages. The two string views point into the record and hold only while the
// message lives.
auto ReadPlayer = [](const Pb::BossUserDamageRecord& r) {
  return std::tuple<int64_t, std::string_view, std::string_view, double>(r.userid(), r.username(), r.familyname(),
                                                                          r.dmg());
};
// A family row shows the family's name as name and as family name.
auto ReadFamily = [](const Pb::BossFamilyDamageRecord& r) {
  return std::tuple<int64_t, std::string_view, std::string_view, double>(r.familyid(), r.familyname(),
                                                                          r.familyname(), r.dmg());
};

// Writes a label only when its text changes (a refresh of known rows
// allocates nothing).
void BoardLabel(engine::SceneObject* node, const std::string& text) {
  // A missing node, or one without a Text component, is skipped, so callers may pass the result of
  // a failed lookup.
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  if (label && label->text() != text) label->SetText(text);
}

void BoardNumber(engine::SceneObject* node, int64_t value) {
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  if (!label) return;
  // The longest 64-bit value, -9223372036854775808, takes 20 characters and a terminator, so 24
  // bytes always suffice. The digits are compared on the stack, and a string is built only when
  // the label has to change.
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  if (label->text() != std::string_view(digits, static_cast<size_t>(n))) label->SetText(std::string(digits, n));
}

// Badges 0 to 2 for the first three places; the other badge (child 3, or
// the child named "Other") with the place written in its "Text".
void BoardBadge(engine::SceneObject* rank, int32_t place) {
  if (!rank) return;
  engine::SceneObject* other = rank->FindChild("Other");
  // Without a child named "Other", the fourth child takes that part. With three children or fewer
  // there is no such badge, and places past the third then show none.
  if (!other && rank->childCount() > 3) other = rank->GetChild(3);
  for (int i = 0; i < rank->childCount(); ++i) {
    engine::SceneObject* badge = rank->GetChild(i);
    // Place 2 shows child 1 only, and place 7 shows only the other badge, with 7 written in it.
    // Place 0 matches no child and hides them all.
    const bool shown = badge == other ? place > 3 : i == place - 1 && place <= 3;
    if (badge->activeSelf() != shown) badge->SetActive(shown);
  }
  if (other && place > 3) BoardNumber(other->FindChild("Text"), place);
}

const std::string& OwnNick() {
  // The function returns a reference, so the fallback for a missing user has to be static to
  // outlive the call.
  static const std::string none;
  return Model::User::Me ? Model::User::Me->Nick : none;
}

}  // namespace

void OwnRankStrip::Show(int32_t zeroBasedRank, int64_t dmg) {
  // The rank counts from zero here: first place is 0, and PaintOwn adds the one back for the
  // badge.
  shown = true;
  notRanked = false;
  rank = zeroBasedRank;
  name.assign(OwnNick());
  damage = dmg;
}

void OwnRankStrip::ShowNotRanked() {
  // Rank and damage keep their earlier values. PaintOwn stops after the name while notRanked is
  // set, so these values are not drawn again until Show replaces them.
  shown = true;
  notRanked = true;
  name.assign(Localization::GetString(WinOutputLeaderboard::kNotRankedText).value_or(""));
}

// --- WinOutputLeaderboard ---

WinOutputLeaderboard* WinOutputLeaderboard::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinOutputLeaderboard>() : nullptr;
}

void WinOutputLeaderboard::OnInit(std::any param) {
  // A parameter of another type, or none, leaves _playerRankData as it was. Start reads it once,
  // so it has to be set before Start runs.
  if (auto* ranking = engine::ParamCast<std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response>>(&param))
    _playerRankData = *ranking;
}

void WinOutputLeaderboard::FindParts() {
  if (partsFound_) return;
  // Set before the lookups, so a node that is missing is not searched for again on every paint.
  // Its Ref stays empty, and the users of these Refs test for that.
  partsFound_ = true;
  engine::SceneObject* root = gameObject();
  rankPrefab_ = engine::Ref<engine::SceneObject>(root->Find("OutputLeaderboardPrefab"));
  // The template lies in the window itself and would otherwise show as a row of its own. Its
  // copies start inactive for the same reason, and PaintPage activates each one.
  if (engine::SceneObject* prefab = rankPrefab_.get()) prefab->SetActive(false);
  engine::SceneObject* panels = root->Find("OutputLeaderboardPanelGroup");
  const char* tabs[2] = {"OutputLeaderboardBuutonGroup/BT_PersonOutputLeaderboard_OFF",
                         "OutputLeaderboardBuutonGroup/BT_FamilyOutputLeaderboard_OFF"};
  for (int page = 0; page < 2; ++page) {
    // Panels are taken by position: child 0 is the person page and child 1 the family page, the
    // same numbering as ButtonType, tabs_, groups_ and cells_.
    engine::SceneObject* panel = panels && panels->childCount() > page ? panels->GetChild(page) : nullptr;
    pages_[page] = engine::Ref<engine::SceneObject>(panel);
    groups_[page] = engine::Ref<engine::SceneObject>(panel ? panel->Find("Mask/Group") : nullptr);
    tabs_[page] = engine::Ref<engine::SceneObject>(root->Find(tabs[page]));
  }
  myRankNode_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/Rank"));
  myName_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/NameText"));
  myDamage_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/DamageText"));
}

void WinOutputLeaderboard::SwitchPanel(ButtonType page) {
  // The numeric value of ButtonType is the page index. Start casts the index back to it in the tab
  // callback, so the order of the enumerators must match the order of the panels.
  shownPage = page;
  FindParts();
  for (int i = 0; i < 2; ++i)
    if (engine::SceneObject* panel = pages_[i].get()) panel->SetActive(i == static_cast<int>(page));
}

std::vector<engine::SceneObject*> WinOutputLeaderboard::Cells(int page) const {
  std::vector<engine::SceneObject*> cells;
  // Any index other than 0 or 1 gives an empty list instead of reading past groups_.
  engine::SceneObject* group = page == 0 || page == 1 ? groups_[page].get() : nullptr;
  for (int i = 0; group && i < group->childCount(); ++i) cells.push_back(group->GetChild(i));
  return cells;
}

void WinOutputLeaderboard::PaintPage(int page) {
  // The page must be 0 or 1: it indexes groups_ and cells_ directly, without the check that Cells
  // makes.
  FindParts();
  engine::SceneObject* group = groups_[page].get();
  engine::SceneObject* prefab = rankPrefab_.get();
  if (!group || !prefab) return;
  const OutputRankPage& rows = page == 0 ? personRows : familyRows;
  auto& cells = cells_[page];
  // Cells of rows that are gone go with them.
  std::erase_if(cells, [&](const Cell& cell) {
    // A cell whose scene object has been destroyed goes too, even when its row is still listed.
    // The loop below then makes it anew and can use the object of each cell it finds without a
    // null test.
    if (cell.object && rows.Has(cell.id)) return false;
    // The object has to leave the group at once, since a dying cell that stayed among the children
    // would upset the sibling indices set below.
    if (engine::SceneObject* object = cell.object.get()) engine::DestroyImmediate(object);
    return true;
  });
  int sibling = 0;
  for (const OutputRow& row : rows.rows()) {
    // The vector stays sorted by id whatever the order of the rows. Rows with ids 30, 10, 20 give
    // the vector 10, 20, 30, while their sibling indices are 0, 1, 2 in the order of the rows.
    auto it = std::lower_bound(cells.begin(), cells.end(), row.id,
                               [](const Cell& cell, int64_t id) { return cell.id < id; });
    if (it == cells.end() || it->id != row.id) {
      engine::SceneObject* made = engine::Instantiate(prefab, group);
      made->SetName(std::to_string(row.id));
      made->SetActive(true);
      made->SetLocalPosition({0, 0, 0});
      made->SetLocalRotation(engine::Quaternion::identity());
      made->SetLocalScale({1, 1, 1});
      // Inserting at the lower bound keeps the vector sorted, which the next search relies on. The
      // iterator is taken from insert because the insertion may move the whole vector and leave
      // the old one invalid.
      it = cells.insert(it, Cell{row.id, engine::Ref<engine::SceneObject>(made),
                                 engine::Ref<engine::SceneObject>(made->Find("Border/NameText")),
                                 engine::Ref<engine::SceneObject>(made->Find("Border/DamageText")),
                                 engine::Ref<engine::SceneObject>(made->Find("Border/Rank"))});
    }
    engine::SceneObject* cell = it->object.get();
    // Cells already in place are not touched, so a refresh that changes only damage moves nothing
    // in the hierarchy.
    if (cell->GetSiblingIndex() != sibling) cell->SetSiblingIndex(sibling);
    ++sibling;
    BoardLabel(it->name.get(), engine::RichText::Escape(row.name));
    BoardNumber(it->damage.get(), row.damage);
    BoardBadge(it->rank.get(), row.rank);
  }
}

void WinOutputLeaderboard::PaintOwn() {
  FindParts();
  // Until a notice or a ranking has filled the strip, the texts of the scene stay as they are.
  if (!myRank.shown) return;
  BoardLabel(myName_.get(), myRank.name);
  // Not ranked: only the name says so; the badge and the damage stay.
  if (myRank.notRanked) return;
  BoardBadge(myRankNode_.get(), myRank.rank + 1);
  BoardNumber(myDamage_.get(), myRank.damage);
}

void WinOutputLeaderboard::Start() {
  MainWin::Start();
  FindParts();
  const engine::Ref<WinOutputLeaderboard> self(this);
  for (int page = 0; page < 2; ++page)
    AddEventCallBack(tabs_[page].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, page](engine::PointerEventData&) {
                       SwitchPanel(static_cast<ButtonType>(page));
                     }),
                     UIType::Tab);
  SwitchPanel(ButtonType::BT_PersonOutputLeaderboard_OFF);
  // On the family boss's map the board has no family page.
  if (const WinWorldBoss* hud = WinWorldBoss::Open(); hud && hud->IsFamilyBoss()) {
    // Decided before the tab is switched on or off below. Only the tab depends on it: the family
    // page is still painted.
    familyTabShown = false;
    rowTemplateShown = false;
  }
  if (engine::SceneObject* tab = tabs_[1].get()) tab->SetActive(familyTabShown);
  // Draws whatever notices have already delivered. A ranking passed to the window then replaces
  // the person rows further down.
  PaintPage(0);
  PaintPage(1);
  PaintOwn();
  if (!_playerRankData) return;
  // Another boss's ranking, shown on its own.
  const auto& ranking = *_playerRankData;
  if (ranking.rank() < 0) {
    myRank.ShowNotRanked();
  } else if (ranking.rank() >= 1 && Model::User::Me) {
    // This answer counts places from one, unlike the notices, so rank 5 is stored as 4 and drawn
    // as 5 again. The damage comes from the own entry in the list, and without such an entry the
    // strip keeps its state. Rank 0 also leaves it alone.
    for (const auto& entry : ranking.rankdatas())
      if (entry.userid() == Model::User::Me->ID) myRank.Show(ranking.rank() - 1, static_cast<int64_t>(entry.dmg()));
  }
  personRows.Rebuild(ranking.rankdatas(), ReadPlayer);
  PaintPage(0);
  PaintOwn();
}

void WinOutputLeaderboard::InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice) {
  // Only a notice with both lists empty is ignored, own rank included. If just one is empty, both
  // pages are rebuilt.
  if (notice.dmgrank().empty() && notice.familyrank().empty()) return;
  if (notice.selfrank() < 0)
    myRank.ShowNotRanked();
  else
    myRank.Show(notice.selfrank(), notice.selfdmg());
  // The notice counts the own rank from zero, so it goes into the strip above without the
  // subtraction that Start makes.
  personRows.Rebuild(notice.dmgrank(), ReadPlayer);
  familyRows.Rebuild(notice.familyrank(), ReadFamily);
  PaintPage(0);
  PaintPage(1);
  PaintOwn();
}

void WinOutputLeaderboard::RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  // A negative rank keeps the last strip here; only the full notice and the ranking passed at
  // opening switch it to not ranked.
  if (notice.selfrank() >= 0) myRank.Show(notice.selfrank(), notice.selfdmg());
  personRows.Refresh(notice.dmgrank(), ReadPlayer);
  PaintPage(0);
  PaintOwn();
}

void WinOutputLeaderboard::RefreshOutputRank(const Pb::Map_CommonBossMapFamilyDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  // The list is called dmgrank in this notice as well but holds families. It carries nothing for
  // the own strip, so only page 1 is painted.
  familyRows.Refresh(notice.dmgrank(), ReadFamily);
  PaintPage(1);
}

void WinOutputLeaderboard::ShowFamilyOutputLeaderboardBtn(bool tab, bool rowTemplate) {
  familyTabShown = tab;
  rowTemplateShown = rowTemplate;
  // Has to come before the template is switched: the first FindParts hides the template and would
  // undo a true rowTemplate if it ran afterwards.
  FindParts();
  if (engine::SceneObject* button = tabs_[1].get()) button->SetActive(tab);
  if (engine::SceneObject* prefab = rankPrefab_.get()) prefab->SetActive(rowTemplate);
}

// --- PlayerOutputData ---

void PlayerOutputData::ClickPlunder() {
  // The checks run in order and the first that applies ends the click: battle-over window open,
  // own row, boss dead. These three show a tip, while a missing window manager, boss window or
  // controller ends it silently.
  auto windows = WindowManager::Instance();
  if (!windows) return;
  if (windows->GetWindow<WinWroldBossBattleOver>()) {
    windows->ShowTip(kBattleOverOpenText, kBoardTipSeconds);
    return;
  }
  if (Model::User::Me && My_OutPutData._playerID == Model::User::Me->ID) {
    windows->ShowTip(kOwnRowText, kBoardTipSeconds);
    return;
  }
  WinClubBoss* hud = WinClubBoss::Open();
  if (!hud) return;
  if (hud->IsBossDeath()) {
    windows->ShowTip(kBossDeadText, kBoardTipSeconds);
    return;
  }
  NDCClubBoss* controller = NDCClubBoss::Instance();
  if (!controller) return;
  Pb::RoadHall_RobGlobalDmg msg;
  // The boss id is left unset when the boss window holds no boss data; the request is sent all the
  // same.
  if (hud->boss) msg.set_bossid(hud->boss->bossid());
  // PaintRows writes this id on each pass, so the request names the player whose row the cell
  // shows now.
  msg.set_robeduserid(My_OutPutData._playerID);
  controller->SendPlunderClubBoss(msg);
}

// --- WinOutputLeaderboard_Club ---

WinOutputLeaderboard_Club* WinOutputLeaderboard_Club::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinOutputLeaderboard_Club>() : nullptr;
}

void WinOutputLeaderboard_Club::FindParts() {
  if (partsFound_) return;
  partsFound_ = true;
  engine::SceneObject* root = gameObject();
  rowPrefab_ = engine::Ref<engine::SceneObject>(root->Find(kRowPath));
  if (engine::SceneObject* prefab = rowPrefab_.get()) prefab->SetActive(false);
  group_ = engine::Ref<engine::SceneObject>(root->Find(kListPath));
  ownRank_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/Rank"));
  ownRankText_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/RankText"));
  ownDamage_ = engine::Ref<engine::SceneObject>(root->Find("MyDamage/Border/DamageText"));
}

void WinOutputLeaderboard_Club::Start() {
  MainWin::Start();
  FindParts();
  engine::SceneObject* button = gameObject()->Find(kRecordButtonPath);
  // Without the button only the record entry and its red point are left out; the rows and the own
  // texts are still painted.
  if (button) {
    const engine::Ref<WinOutputLeaderboard_Club> self(this);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (WinOutputLeaderboard_Club* live = self.get()) live->ClickChallengeRecord();
                     }),
                     UIType::UIOpenButton);
    auto* point = button->AddComponent<RPP::RPPListener>();
    // The condition captures nothing and looks the user up on each call, so it copes with a user
    // or challenge data that is absent or has been replaced.
    point->RegRPPEvents({GlobalEvent_Type::红点_道馆_新掠夺记录}, [] {
      const Model::User* me = Model::User::Me.get();
      return me && me->My_ClubIndividualChallengeData && me->My_ClubIndividualChallengeData->RPPPlunderRecord();
    });
    point->UpdateEvent();
  }
  PaintRows();
  PaintOwn();
}

void WinOutputLeaderboard_Club::ClickChallengeRecord() {
  // The mark for new records is cleared first, and so goes even when the record window cannot be
  // created.
  if (Model::User* me = Model::User::Me.get())
    if (me->My_ClubIndividualChallengeData) me->My_ClubIndividualChallengeData->RPPClearPlunderNewRecord();
  auto windows = WindowManager::Instance();
  if (!windows) return;
  if (auto info = windows->CreateWindow(kBundle, kRecordFile, kRecordClass)) {
    info->SetShowCoverBack(true);
    info->Open();
  }
}

void WinOutputLeaderboard_Club::ShowMyRankData(int32_t rank, int64_t damage) {
  // Most damage notices come from other players' hits: the texts are made
  // again only when the own place or damage changed.
  if (rank == shownRank_ && damage == shownDamage_) return;
  shownRank_ = rank;
  shownDamage_ = damage;
  // The rank counts from zero, so rank 0 is written as place 1.
  rankText_ = Localization::StrFormat(kPlaceText, rank + 1);
  damageText_ = Localization::StrFormat(kDamageText, damage);
  // PaintOwn comes before the badge because it runs FindParts. On a notice before Start, ownRank_
  // would still be empty in the other order, and the early return above would keep an unchanged
  // place from drawing the badge later.
  PaintOwn();
  BoardBadge(ownRank_.get(), rank + 1);
}

void WinOutputLeaderboard_Club::PaintOwn() {
  FindParts();
  BoardLabel(ownRankText_.get(), rankText_);
  BoardLabel(ownDamage_.get(), damageText_);
}

std::string WinOutputLeaderboard_Club::FamilyLine(const OutputRow& row) const {
  const Model::User* me = Model::User::Me.get();
  // The own row takes its family from the user model instead of the notice, and a FamilyID of 0
  // counts as no family. Other players' rows go by the family name in the row, where an empty name
  // means none.
  if (me && row.id == me->ID) {
    const auto& family = me->m_FamilyData;
    return family && family->FamilyID != 0
               ? Localization::StrFormat(kFamilyText, engine::RichText::Escape(family->FamilyName))
               : Localization::StrFormat(kNoFamilyText);
  }
  return row.familyName.empty() ? Localization::StrFormat(kNoFamilyText)
                                : Localization::StrFormat(kFamilyText, engine::RichText::Escape(row.familyName));
}

void WinOutputLeaderboard_Club::PaintRows() {
  FindParts();
  engine::SceneObject* group = group_.get();
  engine::SceneObject* prefab = rowPrefab_.get();
  if (!group || !prefab) return;
  // Cells whose rows a rebuild dropped go.
  std::erase_if(cells_, [&](const Cell& cell) {
    // As on the other board, a cell whose object is gone is dropped as well, so the loop below
    // makes it again together with its PlayerOutputData.
    if (cell.object && rows.Has(cell.id)) return false;
    if (engine::SceneObject* object = cell.object.get()) engine::DestroyImmediate(object);
    return true;
  });
  int sibling = 0;
  for (const OutputRow& row : rows.rows()) {
    auto it = std::lower_bound(cells_.begin(), cells_.end(), row.id,
                               [](const Cell& cell, int64_t id) { return cell.id < id; });
    bool made = false;
    if (it == cells_.end() || it->id != row.id) {
      engine::SceneObject* copy = engine::Instantiate(prefab, group);
      copy->SetName(std::to_string(row.id));
      copy->SetActive(true);
      copy->SetLocalPosition({0, 0, 0});
      copy->SetLocalRotation(engine::Quaternion::identity());
      copy->SetLocalScale({1, 1, 1});
      auto* data = copy->AddComponent<PlayerOutputData>();
      // The child nodes are looked up once, when the cell is made, and kept in it, so later
      // refreshes search no paths.
      it = cells_.insert(it, Cell{row.id, engine::Ref<engine::SceneObject>(copy),
                                  engine::Ref<engine::SceneObject>(copy->Find("Border/NameText")),
                                  engine::Ref<engine::SceneObject>(copy->Find("Border/DamageText")),
                                  engine::Ref<engine::SceneObject>(copy->Find("Border/FamilyText")),
                                  engine::Ref<engine::SceneObject>(copy->Find("Border/Rank")),
                                  engine::Ref<PlayerOutputData>(data)});
      const engine::Ref<PlayerOutputData> self(data);
      // The click is bound once per cell and not per refresh. It carries no player id:
      // ClickPlunder reads the one stored in the component at the time of the click.
      data->AddEventCallBack(copy->Find("Border/BT_Plunder"), engine::EventTriggerType::PointerClick,
                             UIPointerCallback(self, [self](engine::PointerEventData&) {
                               if (PlayerOutputData* live = self.get()) live->ClickPlunder();
                             }),
                             UIType::CommonButton);
      made = true;
    }
    engine::SceneObject* cell = it->object.get();
    if (cell->GetSiblingIndex() != sibling) cell->SetSiblingIndex(sibling);
    ++sibling;
    if (PlayerOutputData* data = it->data.get()) {
      auto& values = data->My_OutPutData;
      // The family line is made again only when the family name changed.
      const bool familyChanged = made || values._familyName != row.familyName;
      values._playerID = row.id;
      // Assigned only on a difference, and with assign, which can reuse the memory the string
      // already has.
      if (values._playerName != row.name) values._playerName.assign(row.name);
      if (familyChanged) values._familyName.assign(row.familyName);
      values._playerDamage = row.damage;
      values._playerRank = row.rank;
      if (familyChanged) BoardLabel(it->family.get(), FamilyLine(row));
    }
    // A player's name cannot add markup to the board (escaped only when it
    // could, so that known rows allocate nothing).
    if (row.name.find('<') == std::string::npos)
      BoardLabel(it->name.get(), row.name);
    else
      BoardLabel(it->name.get(), engine::RichText::Escape(row.name));
    BoardNumber(it->damage.get(), row.damage);
    BoardBadge(it->rank.get(), row.rank);
  }
}

engine::SceneObject* WinOutputLeaderboard_Club::GetPlayerOutPutData(int64_t playerId) const {
  // Works only because PaintRows keeps cells_ sorted by id. An unknown player gives null, and so
  // does a cell whose object has been destroyed.
  auto it = std::lower_bound(cells_.begin(), cells_.end(), playerId,
                             [](const Cell& cell, int64_t id) { return cell.id < id; });
  return it != cells_.end() && it->id == playerId ? it->object.get() : nullptr;
}

std::vector<engine::SceneObject*> WinOutputLeaderboard_Club::Cells() const {
  std::vector<engine::SceneObject*> cells;
  engine::SceneObject* group = group_.get();
  // Lists the children in the order on screen, which differs from the id order of cells_.
  for (int i = 0; group && i < group->childCount(); ++i) cells.push_back(group->GetChild(i));
  return cells;
}

void WinOutputLeaderboard_Club::InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice) {
  // An empty list keeps the rows shown.
  if (notice.dmgrank().empty() || notice.selfrank() < 0) {
    rankText_ = Localization::StrFormat(kNoPlaceText);
    damageText_ = Localization::StrFormat(kEmptyText);
    // Places from the server that reach ShowMyRankData are zero or more, so -1 matches none of
    // them. The next ranked notice therefore writes the texts again, even with the same place and
    // damage as before.
    shownRank_ = -1;
    // Only the two texts change: the badges stay as the last place drew them.
    PaintOwn();
  } else {
    ShowMyRankData(notice.selfrank(), notice.selfdmg());
  }
  // The own texts have changed by now even though the rows stay. A filled list with a negative own
  // rank goes on and rebuilds the rows.
  if (notice.dmgrank().empty()) return;
  rows.Rebuild(notice.dmgrank(), ReadPlayer);
  PaintRows();
}

void WinOutputLeaderboard_Club::RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  // A negative rank leaves the own texts and the badge as they were, while the rows are still
  // refreshed.
  if (notice.selfrank() >= 0) ShowMyRankData(notice.selfrank(), notice.selfdmg());
  rows.Refresh(notice.dmgrank(), ReadPlayer);
  PaintRows();
}

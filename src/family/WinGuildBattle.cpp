/*
 * Turns the server's family table and the players on the map into two ordered row lists and one
 * fight button. Packets only replace familyDatas; the timed Refresh reads it, and the static fill
 * functions drop, reuse or make rows to match the ids to be listed. Each row class has one static
 * selected row, which a tap changes and which the player filter and the fight button read. Who is
 * listed and what the button says are decided by static functions that work from their arguments
 * alone.
 */
#include "family/WinGuildBattle.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "tasks/WinTask.h"
#include "world/MapObjectHooks.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kSameFamily = "同一家族";
constexpr const char* kDuel = "决斗";

}  // namespace

// --- The rows ---

template <class Row>
void SelectableBattleRow<Row>::Awake() {
  // The mark is set once here because a row copied from the template would otherwise keep whatever
  // state the template's mark had. The cast to Row needs each row class to pass itself as the
  // template argument.
  WinBase::Awake();
  ShowSelected();
  OnTap(
      this, gameObject(), [this] { static_cast<Row*>(this)->Click(); }, UIType::Other);
}

template <class Row>
void SelectableBattleRow<Row>::ShowSelected() {
  Show(gameObject()->Find("bgSelected"), selected_.get() == this);
}

// The member bodies above are visible in this source file only, so each row class needs its
// instantiation here for other files to link. A new row class needs a line of its own.
template class SelectableBattleRow<GuildBattleGuild>;
template class SelectableBattleRow<GuildBattlePlayer>;

// The stored score is already a whole number, so rows sort by the same value they show.
void GuildBattleGuild::SetData(const Pb::Family_Battle_FamilyInfo* family) {
  if (!family) return;
  id = family->id();
  score = WinGuildBattle::ScoreIn(*family, familyparts::CurrentCity());
  SetLabel(gameObject()->Find("score"), std::to_string(static_cast<int64_t>(score)));
  SetLabel(gameObject()->Find("familyName"), Inert(family->name()));
}

// No event is sent: the player list takes up the new family filter at the panel's next refresh, up
// to a second later.
void GuildBattleGuild::Click() { ToggleSelected(); }

void GuildBattlePlayer::SetPlayer(const Player* player) {
  if (!player) return;
  id = player->userid;
  score = player->familyBattleScore();
  kill = player->Kill();
  SetLabel(gameObject()->Find("name"), Inert(player->nickName));
  SetLabel(gameObject()->Find("score"), std::to_string(static_cast<int64_t>(score)));
  SetLabel(gameObject()->Find("kill"), std::to_string(static_cast<int64_t>(kill)));
}

// The selection has to change before the broadcast, since the panel's listener reads selected() to
// work out the fight button.
void GuildBattlePlayer::Click() {
  ToggleSelected();
  Messenger::Broadcast(WinGuildBattle::kPlayerClickEvent);
}

namespace {

// Moves a list's rows into score order, highest first; equal scores keep
// the order the rows were made in.
template <class Row>
void MoveIntoScoreOrder(const std::vector<engine::Ref<Row>>& rows) {
  std::vector<Row*> order;
  for (const auto& ref : rows)
    if (Row* row = ref.get()) order.push_back(row);
  std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) { return a->score > b->score; });
  for (Row* row : order) row->gameObject()->SetAsLastSibling();
}

// Drops the rows whose id `keep` refuses; a dropped selected row leaves
// none selected. Says whether it did.
template <class Row, class Keep>
bool DropRows(std::vector<engine::Ref<Row>>& rows, const Keep& keep) {
  bool droppedSelected = false;
  // The iterator advances only past kept rows, as erase already returns the next one. References
  // whose row is gone are erased too.
  for (auto it = rows.begin(); it != rows.end();) {
    Row* row = it->get();
    if (row && keep(row->id)) {
      ++it;
      continue;
    }
    if (row) {
      // The selection is cleared before the destroy because SetSelected still redraws the mark of
      // the row it leaves.
      if (Row::selected() == row) {
        Row::SetSelected(nullptr);
        droppedSelected = true;
      }
      engine::Destroy(row->gameObject());
    }
    it = rows.erase(it);
  }
  return droppedSelected;
}

// The row for `id`, made from `item` under `list` when there is none.
template <class Row>
Row* RowFor(std::vector<engine::Ref<Row>>& rows, int64_t id, engine::SceneObject* item, engine::SceneObject* list) {
  // A linear search by id, so a row survives from one refresh to the next and keeps its selection.
  for (const auto& ref : rows)
    if (Row* row = ref.get(); row && row->id == id) return row;
  engine::SceneObject* copy = engine::Instantiate(item, list);
  Show(copy, true);
  // The new row's id is 0 until the caller's SetData or SetPlayer writes it, so the caller has to
  // fill the row at once for the next search to find it.
  Row* row = copy->AddComponent<Row>();
  rows.emplace_back(row);
  return row;
}

bool Listed(const std::vector<int64_t>& listed, int64_t id) {
  return std::find(listed.begin(), listed.end(), id) != listed.end();
}

}  // namespace

// --- The panel ---

void WinGuildBattle::Register() {
  engine::ComponentRegistry::Register<WinGuildBattle>(kClassName);
  engine::ComponentRegistry::Register<GuildBattleGuild>(GuildBattleGuild::kClassName);
  engine::ComponentRegistry::Register<GuildBattlePlayer>(GuildBattlePlayer::kClassName);
}

// The checks run in order and the first that applies decides the text. With no opponent, or the
// player's own row, the text stays empty and the button disabled.
WinGuildBattle::FightButton WinGuildBattle::FightButtonFor(int64_t myId, int64_t myFamilyId,
                                                           engine::Vector3 myPosition,
                                                           const std::optional<Opponent>& selected, double now) {
  FightButton button;
  if (!selected || selected->id == myId) return button;
  // Family id 0 counts as having no family, so two players without one can still duel.
  if (myFamilyId != 0 && selected->familyId == myFamilyId) {
    button.text = kSameFamily;
    return button;
  }
  // Both times are in server seconds. With 103 as the end and 100.2 now, 2.8 seconds are left and
  // the text is "3s"; rounding up means it never reads "0s" while the cooldown runs.
  if (now < selected->cooldownEnd) {
    button.text = std::to_string(static_cast<int64_t>(std::ceil(selected->cooldownEnd - now))) + "s";
    return button;
  }
  const float distance = engine::Vector3::Distance(myPosition, selected->position);
  // Exactly 10 units is still in range; 10.3 reads "11米".
  if (distance > kDuelRange) {
    button.text = std::to_string(static_cast<int64_t>(std::ceil(distance))) + "米";
    return button;
  }
  button.text = kDuel;
  button.interactable = true;
  return button;
}

int32_t WinGuildBattle::ScoreIn(const Pb::Family_Battle_FamilyInfo& family, int32_t city) {
  auto it = family.scores().find(city);
  return it == family.scores().end() ? 0 : static_cast<int32_t>(it->second);
}

// The own family is listed even without a score, but only if the table has an entry for it, since
// the loop walks the table.
std::vector<int64_t> WinGuildBattle::ListedFamilies(const std::map<int64_t, Pb::Family_Battle_FamilyInfo>& families,
                                                    int64_t myFamilyId, int32_t city) {
  std::vector<int64_t> listed;
  for (const auto& [id, family] : families) {
    // An entry for the city above 0; the whole number is what shows.
    auto entry = family.scores().find(city);
    const bool scored = entry != family.scores().end() && entry->second > 0;
    if (id == myFamilyId || scored) listed.push_back(id);
  }
  return listed;
}

std::vector<int64_t> WinGuildBattle::ListedPlayers(const std::vector<BattlePlayer>& players, int64_t myId,
                                                   int64_t myFamilyId, int64_t familyFilter) {
  std::vector<int64_t> listed;
  for (const BattlePlayer& player : players) {
    if (!player.inBattle) continue;
    // With a filter, only the family id counts, so filtering by the own family shows its members
    // too. Without one, for player 7 of family 3, player 8 of family 3 is left out, while player 7
    // and a player of family 4 stay. A player without a family sees everyone in the battle.
    if (familyFilter != 0 ? player.familyId != familyFilter
                          : player.id != myId && myFamilyId != 0 && player.familyId == myFamilyId)
      continue;
    listed.push_back(player.id);
  }
  return listed;
}

std::vector<WinGuildBattle::BattlePlayer> WinGuildBattle::MapPlayers() {
  std::vector<BattlePlayer> players;
  for (const auto& [id, ref] : CharacterManager::Singleton().players)
    if (const Player* player = ref.get())
      players.push_back({player->userid, player->FamilyID, player->IsInFamilyBattle(), player->familyBattleScore()});
  // Sorting by id makes rows created in the same pass come in a fixed order, which then settles
  // equal scores.
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return players;
}

void WinGuildBattle::FillGuildRows(GuildRows& rows, engine::SceneObject* item,
                                   const std::map<int64_t, Pb::Family_Battle_FamilyInfo>& families, int32_t city) {
  // The template's parent is the list itself, so without a template nothing is touched.
  engine::SceneObject* list = item ? item->parent() : nullptr;
  if (!list) return;
  const Player* me = MapObjectHooks::Me();
  const std::vector<int64_t> listed = ListedFamilies(families, me ? me->FamilyID : 0, city);
  DropRows(rows, [&](int64_t id) { return Listed(listed, id); });
  // The ids come from this same table, so at() finds each of them.
  for (int64_t id : listed) RowFor(rows, id, item, list)->SetData(&families.at(id));
  MoveIntoScoreOrder(rows);
}

bool WinGuildBattle::FillPlayerRows(PlayerRows& rows, engine::SceneObject* item, int64_t familyFilter) {
  engine::SceneObject* list = item ? item->parent() : nullptr;
  if (!list) return false;
  const Player* me = MapObjectHooks::Me();
  const std::vector<int64_t> listed =
      ListedPlayers(MapPlayers(), me ? me->userid : 0, me ? me->FamilyID : 0, familyFilter);
  // Rows are dropped before new ones are made, and the result is handed on so the caller can bring
  // its fight button up to date after a lost selection.
  const bool droppedSelected = DropRows(rows, [&](int64_t id) { return Listed(listed, id); });
  for (int64_t id : listed) RowFor(rows, id, item, list)->SetPlayer(CharacterManager::Singleton().GetPlayer(id));
  MoveIntoScoreOrder(rows);
  return droppedSelected;
}

// The map scene is checked before the current city is asked for; an unknown family or no scene
// gives 0.
int32_t WinGuildBattle::GetFamilyScore(int64_t familyId) const {
  auto it = familyDatas.find(familyId);
  if (it == familyDatas.end() || !MapSceneManager::Sington().nowMapScene) return 0;
  return ScoreIn(it->second, familyparts::CurrentCity());
}

void WinGuildBattle::AnswerFamilyScore(std::pair<int64_t, int32_t>* ask) const {
  if (ask) ask->second = GetFamilyScore(ask->first);
}


void WinGuildBattle::Awake() {
  WinPlug::Awake();
  Receive(kGetFamilyScore, &WinGuildBattle::AnswerFamilyScore);
  // Both lists start hidden to match showGuilds and showPlayers, which the taps below flip
  // together with the visibility.
  Show(Child(gameObject(), "windows/players"), false);
  Show(Child(gameObject(), "windows/guilds"), false);
  // The two items serve only as templates: they stay hidden, and RowFor shows each copy it makes.
  Show(Child(gameObject(), "windows/players/Scroll View/Viewport/list/item"), false);
  Show(Child(gameObject(), "windows/guilds/Scroll View/Viewport/list/item"), false);
  auto tap = [this](const char* path, void (*action)(WinGuildBattle&)) {
    OnTap(this, Child(gameObject(), path), [this, action] { action(*this); }, UIType::Other);
  };
  tap("windows/players/bottom/Button_Fight", [](WinGuildBattle& w) { w.Fight(); });
  tap("btn_myguild", [](WinGuildBattle& w) {
    w.showGuilds = !w.showGuilds;
    Show(Child(w.gameObject(), "windows/guilds"), w.showGuilds);
  });
  tap("btn_me", [](WinGuildBattle& w) {
    w.showPlayers = !w.showPlayers;
    Show(Child(w.gameObject(), "windows/players"), w.showPlayers);
  });
  const Model::FamilyTab* family = Model::User::Me ? Model::User::Me->m_FamilyData.get() : nullptr;
  SetLabel(Child(gameObject(), "btn_myguild/familyName"), family ? Inert(family->FamilyName) : std::string());
  // Sets the button's first state, which without a selected opponent is disabled.
  RefreshFightButton();
  listener_.AddListener(kPlayerClickEvent, Messenger::Callback<>(this, &WinGuildBattle::RefreshFightButton));
  const std::pair<PbID::MessageId, void (WinGuildBattle::*)(const std::shared_ptr<Net::NetPacket>&)> table[] = {
      {PbID::Message::FamilyBattleFamilys, &WinGuildBattle::OnPBFamilyDatas}};
  ClientNetManager::AppendCommands(commands_, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands_);
}

// Undoes what Awake registered, so no packet or event reaches a destroyed panel. The selected
// player is static and would outlast the panel, so it is cleared as well.
void WinGuildBattle::OnDestroy() {
  ClientNetManager::UnRegisterCommands(commands_);
  commands_.clear();
  listener_.RemoveAllListener();
  GuildBattlePlayer::SetSelected(nullptr);
  WinPlug::OnDestroy();
}

void WinGuildBattle::OnPBFamilyDatas(const std::shared_ptr<Net::NetPacket>& packet) {
  auto msg = Net::DecodeOrLog<Pb::Family_Battle_Familys>(packet, "WinGuildBattle.OnPBFamilyDatas");
  // A packet that can't be decoded leaves the last good table in place.
  if (!msg) return;
  // The list is complete: a family it leaves out has left the battle.
  std::map<int64_t, Pb::Family_Battle_FamilyInfo> next;
  // If an id comes twice, the later entry wins. Nothing is redrawn here; the next Refresh shows
  // the new table.
  for (const auto& family : msg->families()) next[family.id()] = family;
  familyDatas = std::move(next);
}

void WinGuildBattle::Update() {
  // The tracker part runs every frame, ahead of the timer, so that a task list switched on
  // elsewhere doesn't stay up until the next refresh.
  WinPlug::Update();
  // The tracker's family battle panel stands where its task list and task
  // button would be.
  if (engine::SceneObject* shown = WinTask::familyBattlePanel.get(); shown && shown->activeInHierarchy())
    if (WinTask* tracker = WinTask::_Instance.get()) tracker->SetTask(false);
  const float now = engine::Time::time();
  if (now < nextRefresh_) return;
  // Counted from now rather than from the missed time, so a long stall leads to one refresh and
  // not a burst. The start value of 0 lets the first Update refresh at once.
  nextRefresh_ = now + kRefreshSeconds;
  Refresh();
}

void WinGuildBattle::Refresh() {
  // Without a corner map the last city seen is kept.
  if (WinMinMap* miniMap = WinMinMap::Instance.get()) cityId = miniMap->NowCityId();
  const Player* me = MapObjectHooks::Me();
  if (!me) return;
  SetLabel(Child(gameObject(), "btn_me/score"), std::to_string(me->familyBattleScore()));
  SetLabel(Child(gameObject(), "btn_myguild/score"), std::to_string(GetFamilyScore(me->FamilyID)));
  // Families go before players: filling the family list may drop the selected family, and the
  // player list then filters by what is left.
  if (showGuilds) FillGuildList();
  if (showPlayers) FillPlayerList();
  // Distance and cooldown change without any event, so the button is worked out again each time.
  RefreshFightButton();
}

void WinGuildBattle::FillGuildList() {
  FillGuildRows(guildRows_, Child(gameObject(), "windows/guilds/Scroll View/Viewport/list/item"), familyDatas, cityId);
}

void WinGuildBattle::FillPlayerList() {
  // The family filter counts only while the family list is shown; hiding that list brings the full
  // player list back without clearing the selection.
  const GuildBattleGuild* family = showGuilds ? GuildBattleGuild::selected() : nullptr;
  if (FillPlayerRows(playerRows_, Child(gameObject(), "windows/players/Scroll View/Viewport/list/item"),
                     family ? family->id : 0))
    RefreshFightButton();
}

void WinGuildBattle::RefreshFightButton() {
  engine::SceneObject* button = Child(gameObject(), "windows/players/bottom/Button_Fight");
  const Player* me = MapObjectHooks::Me();
  std::optional<Opponent> target;
  const GuildBattlePlayer* selected = GuildBattlePlayer::selected();
  // The opponent is looked up by id each time because the row holds only copied values. A player
  // no longer on the map gives no target, which disables the button.
  if (const Player* other = selected ? CharacterManager::Singleton().GetPlayer(selected->id) : nullptr)
    target = Opponent{other->userid, other->FamilyID, static_cast<double>(other->FamilyBattleCDEnd), other->position()};
  const FightButton state = me ? FightButtonFor(me->userid, me->FamilyID, me->position(), target,
                                                Qz::Tools::ServerTime())
                               : FightButton{};
  if (!button) return;
  // An empty text leaves the label as it was; only the interactable state changes then.
  if (!state.text.empty()) SetLabel(button->Find("Text"), state.text);
  if (auto* control = button->GetComponent<engine::Selectable>()) control->SetInteractable(state.interactable);
}

// Sends the id held by the selected row; without a selection nothing is sent.
void WinGuildBattle::Fight() {
  const GuildBattlePlayer* selected = GuildBattlePlayer::selected();
  if (!selected) return;
  if (NDCFamily* family = NDCFamily::Instance()) family->SendFamilyBattleFight(selected->id);
}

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
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "tasks/WinTask.h"
#include "world/MapObjectHooks.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kSameFamily = "同一家族";
constexpr const char* kDuel = "决斗";

}  // namespace

void WinGuildBattle::Register() { engine::ComponentRegistry::Register<WinGuildBattle>(kClassName); }

WinGuildBattle::FightButton WinGuildBattle::FightButtonFor(int64_t myId, int64_t myFamilyId,
                                                           engine::Vector3 myPosition,
                                                           const std::optional<Opponent>& selected, double now) {
  FightButton button;
  if (!selected || selected->id == myId) return button;
  if (myFamilyId != 0 && selected->familyId == myFamilyId) {
    button.text = kSameFamily;
    return button;
  }
  if (now < selected->cooldownEnd) {
    button.text = std::to_string(static_cast<int64_t>(std::ceil(selected->cooldownEnd - now))) + "s";
    return button;
  }
  const float distance = engine::Vector3::Distance(myPosition, selected->position);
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

std::vector<int64_t> WinGuildBattle::ListedFamilies(const std::map<int64_t, Pb::Family_Battle_FamilyInfo>& families,
                                                    int64_t myFamilyId, int32_t city) {
  std::vector<std::pair<int64_t, int32_t>> listed;
  for (const auto& [id, family] : families) {
    const int32_t score = ScoreIn(family, city);
    if (id == myFamilyId || score > 0) listed.emplace_back(id, score);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<int64_t> ids;
  ids.reserve(listed.size());
  for (const auto& entry : listed) ids.push_back(entry.first);
  return ids;
}

std::vector<int64_t> WinGuildBattle::ListedPlayers(const std::vector<BattlePlayer>& players, int64_t myId,
                                                   int64_t myFamilyId, int64_t familyFilter) {
  std::vector<const BattlePlayer*> listed;
  for (const BattlePlayer& player : players) {
    if (!player.inBattle) continue;
    if (familyFilter != 0 ? player.familyId != familyFilter
                          : player.id != myId && myFamilyId != 0 && player.familyId == myFamilyId)
      continue;
    listed.push_back(&player);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const auto* a, const auto* b) { return a->score > b->score; });
  std::vector<int64_t> ids;
  ids.reserve(listed.size());
  for (const BattlePlayer* player : listed) ids.push_back(player->id);
  return ids;
}

std::vector<WinGuildBattle::BattlePlayer> WinGuildBattle::MapPlayers() {
  std::vector<BattlePlayer> players;
  for (const auto& [id, ref] : CharacterManager::Singleton().players)
    if (const Player* player = ref.get())
      players.push_back({player->userid, player->FamilyID, player->IsInFamilyBattle(), player->familyBattleScore()});
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return players;
}

std::vector<int64_t> WinGuildBattle::FillPlayerRows(Rows& rows, engine::SceneObject* item, int64_t familyFilter,
                                                    const std::function<void(engine::SceneObject*, int64_t)>& made) {
  engine::SceneObject* list = item ? item->parent() : nullptr;
  if (!list) return {};
  const Player* me = MapObjectHooks::Me();
  const std::vector<int64_t> listed =
      ListedPlayers(MapPlayers(), me ? me->userid : 0, me ? me->FamilyID : 0, familyFilter);
  for (auto it = rows.begin(); it != rows.end();) {
    if (std::find(listed.begin(), listed.end(), it->first) == listed.end()) {
      if (it->first == selectedPlayer) selectedPlayer = 0;
      if (engine::SceneObject* row = it->second.get()) engine::Destroy(row);
      it = rows.erase(it);
    } else {
      ++it;
    }
  }
  for (int64_t id : listed) {
    engine::Ref<engine::SceneObject>& ref = rows[id];
    if (!ref) {
      ref = engine::Ref<engine::SceneObject>(engine::Instantiate(item, list));
      Show(ref.get(), true);
      if (made) made(ref.get(), id);
    }
    engine::SceneObject* row = ref.get();
    if (const Player* player = CharacterManager::Singleton().GetPlayer(id)) {
      SetLabel(row->Find("name"), Inert(player->nickName));
      SetLabel(row->Find("score"), std::to_string(player->familyBattleScore()));
      SetLabel(row->Find("kill"), std::to_string(player->Kill()));
    }
    row->SetAsLastSibling();
  }
  ShowSelection(rows, selectedPlayer);
  return listed;
}

void WinGuildBattle::ShowSelection(const Rows& rows, int64_t selected) {
  for (const auto& [id, ref] : rows)
    if (engine::SceneObject* row = ref.get()) Show(row->Find("bgSelected"), id == selected);
}

void WinGuildBattle::ClickGuild(int64_t id) { selectedGuild = selectedGuild == id ? 0 : id; }

void WinGuildBattle::ClickPlayer(int64_t id) {
  selectedPlayer = selectedPlayer == id ? 0 : id;
  Messenger::Broadcast(kPlayerClickEvent);
}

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
  Show(Child(gameObject(), "windows/players"), false);
  Show(Child(gameObject(), "windows/guilds"), false);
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
  const Player* me = MapObjectHooks::Me();
  SetLabel(Child(gameObject(), "btn_myguild/familyName"), me ? Inert(me->FamilyName) : std::string());
  RefreshFightButton();
  listener_.AddListener(kPlayerClickEvent, Messenger::Callback<>(this, &WinGuildBattle::RefreshFightButton));
  const std::pair<PbID::MessageId, void (WinGuildBattle::*)(const std::shared_ptr<Net::NetPacket>&)> table[] = {
      {PbID::Message::FamilyBattleFamilys, &WinGuildBattle::OnPBFamilyDatas}};
  ClientNetManager::AppendCommands(commands_, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands_);
}

void WinGuildBattle::OnDestroy() {
  ClientNetManager::UnRegisterCommands(commands_);
  commands_.clear();
  listener_.RemoveAllListener();
  selectedPlayer = 0;
  WinPlug::OnDestroy();
}

void WinGuildBattle::OnPBFamilyDatas(const std::shared_ptr<Net::NetPacket>& packet) {
  auto msg = Net::DecodeOrLog<Pb::Family_Battle_Familys>(packet, "WinGuildBattle.OnPBFamilyDatas");
  if (!msg) return;
  // The list is complete: a family it leaves out has left the battle.
  std::map<int64_t, Pb::Family_Battle_FamilyInfo> next;
  for (const auto& family : msg->families()) next[family.id()] = family;
  familyDatas = std::move(next);
}

void WinGuildBattle::Update() {
  WinPlug::Update();
  // The tracker's family battle panel stands where its task list and task
  // button would be.
  if (engine::SceneObject* shown = WinTask::familyBattlePanel.get(); shown && shown->activeInHierarchy())
    if (WinTask* tracker = WinTask::_Instance.get()) tracker->SetTask(false);
  const float now = engine::Time::time();
  if (now < nextRefresh_) return;
  nextRefresh_ = now + kRefreshSeconds;
  Refresh();
}

void WinGuildBattle::Refresh() {
  cityId = familyparts::CurrentCity();
  const Player* me = MapObjectHooks::Me();
  if (!me) return;
  SetLabel(Child(gameObject(), "btn_me/score"), std::to_string(me->familyBattleScore()));
  SetLabel(Child(gameObject(), "btn_myguild/score"), std::to_string(GetFamilyScore(me->FamilyID)));
  if (showGuilds) FillGuildList();
  if (showPlayers) FillPlayerList();
  RefreshFightButton();
}

void WinGuildBattle::FillGuildList() {
  engine::SceneObject* item = Child(gameObject(), "windows/guilds/Scroll View/Viewport/list/item");
  engine::SceneObject* list = item ? item->parent() : nullptr;
  if (!list) return;
  const Player* me = MapObjectHooks::Me();
  const std::vector<int64_t> listed = ListedFamilies(familyDatas, me ? me->FamilyID : 0, cityId);
  for (auto it = guildRows_.begin(); it != guildRows_.end();) {
    if (std::find(listed.begin(), listed.end(), it->first) == listed.end()) {
      if (engine::SceneObject* row = it->second.get()) engine::Destroy(row);
      it = guildRows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int64_t id : listed) {
    engine::Ref<engine::SceneObject>& ref = guildRows_[id];
    if (!ref) {
      ref = engine::Ref<engine::SceneObject>(engine::Instantiate(item, list));
      Show(ref.get(), true);
      OnTap(this, ref.get(), [this, id] {
        ClickGuild(id);
        ShowSelection(guildRows_, selectedGuild);
      }, UIType::Other);
    }
    engine::SceneObject* row = ref.get();
    const auto& family = familyDatas.at(id);
    SetLabel(row->Find("familyName"), Inert(family.name()));
    SetLabel(row->Find("score"), std::to_string(ScoreIn(family, cityId)));
    row->SetAsLastSibling();
  }
  if (!guildRows_.count(selectedGuild)) selectedGuild = 0;
  ShowSelection(guildRows_, selectedGuild);
}

void WinGuildBattle::FillPlayerList() {
  const int64_t filter = showGuilds ? selectedGuild : 0;
  const int64_t before = selectedPlayer;
  FillPlayerRows(playerRows_, Child(gameObject(), "windows/players/Scroll View/Viewport/list/item"), filter,
                 [this](engine::SceneObject* row, int64_t id) {
                   OnTap(this, row, [this, id] {
                     ClickPlayer(id);
                     ShowSelection(playerRows_, selectedPlayer);
                   }, UIType::Other);
                 });
  if (before != selectedPlayer) RefreshFightButton();
}

void WinGuildBattle::RefreshFightButton() {
  engine::SceneObject* button = Child(gameObject(), "windows/players/bottom/Button_Fight");
  const Player* me = MapObjectHooks::Me();
  std::optional<Opponent> target;
  if (const Player* other = selectedPlayer ? CharacterManager::Singleton().GetPlayer(selectedPlayer) : nullptr)
    target = Opponent{other->userid, other->FamilyID, static_cast<double>(other->FamilyBattleCDEnd), other->position()};
  const FightButton state = me ? FightButtonFor(me->userid, me->FamilyID, me->position(), target,
                                                Qz::Tools::ServerTime())
                               : FightButton{};
  if (!button) return;
  if (!state.text.empty()) SetLabel(button->Find("Text"), state.text);
  if (auto* control = button->GetComponent<engine::Selectable>()) control->SetInteractable(state.interactable);
}

void WinGuildBattle::Fight() {
  if (selectedPlayer == 0) return;
  if (NDCFamily* family = NDCFamily::Instance()) family->SendFamilyBattleFight(selectedPlayer);
}

#pragma once
// WinGuildBattle: the family battle's panel, a plug of the HUD's node
// "guild_battle" while the player takes part in the running battle. It
// keeps the battle's families from 2030407 (registered as a handle that
// ends with the panel; each list replaces the table, families it leaves out
// are dropped) and refreshes once a second: the player's own score and the
// family's score in the current city, the family list (the own family
// always, others only with a score above 0 there, highest first) and the
// fight button for the selected player.
//
// The player list shows the players in the battle around the player: with
// the family list shown and a family selected only that family's, else
// everyone but the other members of the own family; highest score first.
// The rows are cells of their own (GuildBattleGuild, GuildBattlePlayer),
// which the standings window lists too; each class holds its selected row
// (a tap on the selected row clears it), and a tap on a player row
// broadcasts kPlayerClickEvent, on which the panel refreshes its fight
// button.
//
// The fight button reads "同一家族" for a member of the own family, the
// seconds of the opponent's duel cooldown left ("{0}s", rounded up), the
// distance past 10 units ("{0}米", rounded up), otherwise "决斗" and
// challenges the opponent on the map connection.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "protocol/family/family_battle.pb.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WinPlug.h"

class Player;

// A row of the family battle's lists that holds its class's selected row:
// a tap selects it, or clears it when it is the selected one, and a row
// shows its "bgSelected" mark exactly while it is the selected one. `Row`
// gives `Click()`.
template <class Row>
class SelectableBattleRow : public WinBase {
 public:
  SelectableBattleRow() = default;
  SelectableBattleRow(const SelectableBattleRow& other) : WinBase(other) {}

  // The selected row, or none; setting it marks the row left and the row
  // chosen.
  static Row* selected() { return selected_.get(); }
  static void SetSelected(Row* row) {
    Row* previous = selected_.get();
    selected_ = engine::Ref<Row>(row);
    if (previous) previous->ShowSelected();
    if (row) row->ShowSelected();
  }

 protected:
  void Awake() override;
  // Selects this row, or clears the selection when it is this row.
  void ToggleSelected() { SetSelected(selected() == this ? nullptr : static_cast<Row*>(this)); }

 private:
  void ShowSelected();
  static inline engine::Ref<Row> selected_;
};

// One family of the family battle's lists.
class GuildBattleGuild : public SelectableBattleRow<GuildBattleGuild> {
 public:
  static constexpr const char* kClassName = "GuildBattleGuild";
  GuildBattleGuild() = default;
  GuildBattleGuild(const GuildBattleGuild& other) : SelectableBattleRow(other), id(other.id), score(other.score) {}

  int64_t id = 0;
  double score = 0;

  // Id, score in the current map scene's city (cut to a whole number) and
  // name; none changes nothing.
  void SetData(const Pb::Family_Battle_FamilyInfo* family);
  void Click();
};

// One player of the family battle's lists.
class GuildBattlePlayer : public SelectableBattleRow<GuildBattlePlayer> {
 public:
  static constexpr const char* kClassName = "GuildBattlePlayer";
  GuildBattlePlayer() = default;
  GuildBattlePlayer(const GuildBattlePlayer& other)
      : SelectableBattleRow(other), id(other.id), score(other.score), kill(other.kill) {}

  int64_t id = 0;
  double score = 0;
  double kill = 0;

  // User id, nick, battle score and kills; none changes nothing.
  void SetPlayer(const Player* player);
  // Also broadcasts WinGuildBattle::kPlayerClickEvent.
  void Click();
};

class WinGuildBattle : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::pair<int64_t, int32_t>*> kGetFamilyScore{"GetFamilyScore"};
  static constexpr const char* kClassName = "WinGuildBattle";
  static constexpr float kRefreshSeconds = 1;
  static constexpr float kDuelRange = 10;

  // What the fight button offers an opponent.
  struct Opponent {
    int64_t id = 0;
    int64_t familyId = 0;
    double cooldownEnd = 0;  // server seconds
    engine::Vector3 position;
  };
  struct FightButton {
    std::string text;
    bool interactable = false;
  };
  // `selected` none: no opponent (or not on the map).
  static FightButton FightButtonFor(int64_t myId, int64_t myFamilyId, engine::Vector3 myPosition,
                                    const std::optional<Opponent>& selected, double now);
  // The families the list shows in `cityId`, in the table's order: the own
  // family always, others with a score above 0 there.
  static std::vector<int64_t> ListedFamilies(const std::map<int64_t, Pb::Family_Battle_FamilyInfo>& families,
                                             int64_t myFamilyId, int32_t cityId);
  // A family's score in a city, cut to a whole number; 0 without one.
  static int32_t ScoreIn(const Pb::Family_Battle_FamilyInfo& family, int32_t cityId);

  // A player as the player lists consider them.
  struct BattlePlayer {
    int64_t id = 0;
    int64_t familyId = 0;
    bool inBattle = false;
    int32_t score = 0;
  };
  // The players a list shows, in the given order: those in the battle; with
  // `familyFilter` (not 0) only that family's, without it the own family's
  // other members are left out.
  static std::vector<int64_t> ListedPlayers(const std::vector<BattlePlayer>& players, int64_t myId,
                                            int64_t myFamilyId, int64_t familyFilter);
  // The map's players, ordered by user id.
  static std::vector<BattlePlayer> MapPlayers();
  // A list's rows in the order they were made.
  using GuildRows = std::vector<engine::Ref<GuildBattleGuild>>;
  using PlayerRows = std::vector<engine::Ref<GuildBattlePlayer>>;
  // Keeps `rows` to the listed families in `cityId`: rows made from `item`
  // under its parent or updated in place, dropped ones destroyed (a dropped
  // selected row leaves no family selected), then moved into score order,
  // highest first, equal scores in the order the rows were made.
  static void FillGuildRows(GuildRows& rows, engine::SceneObject* item,
                            const std::map<int64_t, Pb::Family_Battle_FamilyInfo>& families, int32_t cityId);
  // The same for the players on the map; says whether the selected
  // player's row was dropped (the selection is then cleared).
  static bool FillPlayerRows(PlayerRows& rows, engine::SceneObject* item, int64_t familyFilter);
  static constexpr EventKey<> kPlayerClickEvent{"点击GuildBattlePlayer"};

  static void Register();
  // The family's score in the current map scene's city (the task tracker's
  // family battle panel reads it).
  int32_t GetFamilyScore(int64_t familyId) const;
  // The same by name ("GetFamilyScore"): first the family id, second the
  // score written back.
  void AnswerFamilyScore(std::pair<int64_t, int32_t>* ask) const;
  void OnPBFamilyDatas(const std::shared_ptr<Net::NetPacket>& packet);
  void Refresh();
  void RefreshFightButton();
  void Fight();

  std::map<int64_t, Pb::Family_Battle_FamilyInfo> familyDatas;
  bool showGuilds = false;
  bool showPlayers = false;
  int32_t cityId = 0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillGuildList();
  void FillPlayerList();

  std::vector<CommandInfo> commands_;
  GuildRows guildRows_;
  PlayerRows playerRows_;
  MessengerListener listener_;
  float nextRefresh_ = 0;
};

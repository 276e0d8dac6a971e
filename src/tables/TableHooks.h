#pragma once
// What the tables read of the layers above them. The start-up and model
// layers install these; tests set them directly.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/system/DateTime.h"

namespace Model {
class ItemBase;
}

namespace Config {

// The parts of the current player (Model::User::Me) that table lookups test.
class PlayerInfo {
 public:
  virtual ~PlayerInfo() = default;
  virtual int32_t Lv() const = 0;
  virtual int32_t VIPLv() const = 0;
  virtual int32_t Sex() const = 0;
  virtual int64_t superPower() const = 0;
  // Whether the player has recharged at any time (the recharge record's
  // IsHadRechargeInTotalGame).
  virtual bool IsHadRechargeInTotalGame() const = 0;
  // The player's stacked items in the order of the player's dictionary, each
  // with its item id (ConfigID).
  virtual std::vector<std::pair<int64_t, std::shared_ptr<Model::ItemBase>>> PileItems() const = 0;
  // How many of that item the player holds over all stacks
  // (Model.User.FindPileItems); 0 for none.
  virtual int64_t PileItemNum(int64_t configId) const {
    (void)configId;
    return 0;
  }
  // The ids of the capture areas the player has captured in (the capture
  // data's BattleFieldHasCaped); empty without capture data.
  virtual std::vector<int64_t> BattleFieldHasCaped() const { return {}; }
  // The player's amount of a currency: Gold, Diamond, ArenaCoin, CulbCoin,
  // AchieveCoin, HuntingCoin, PrestigeCoin (0 for the others).
  enum class Currency { Gold, Diamond, ArenaCoin, CulbCoin, AchieveCoin, HuntingCoin, PrestigeCoin };
  virtual int64_t CurrencyNum(Currency) const { return 0; }
  // The player's family contribution (m_FamilyData.MyselfContribute); none
  // without a family record.
  virtual std::optional<int64_t> MyselfContribute() const { return std::nullopt; }
  // The player's camp prestige (m_CampData.PrestigueData.Prestigue); none
  // without camp data.
  virtual std::optional<int32_t> CampPrestigue() const { return std::nullopt; }
  // The state of a task the player's task manager holds; none when it holds
  // none of that id.
  virtual std::optional<int32_t> TaskState(int64_t taskId) const {
    (void)taskId;
    return std::nullopt;
  }
};

// One Z crystal a pet wears: the player's item record of it.
struct WornCrystal {
  int64_t ConfigID = 0;
  int32_t CurLv = 0;
  int32_t CurExp = 0;
  int32_t AttrIndex = 0;
  // The append properties: (PacketID, Rate).
  std::vector<std::pair<int64_t, double>> AppendPropPacket;
};

// The battle attributes of a pet that crystal properties are multiplied by.
struct PetBaseAttributes {
  double finalHpBase = 0, finalAttBase = 0, finalDefBase = 0, finalAttSpeedBase = 0, finalSpecAttBase = 0,
         finalSpecDefBase = 0, FinalDodgeRate = 0, FinalCritRate = 0, FinalHurtUp = 0, finalAttDistBase = 0,
         FinalHitRate = 0, FinalUncritRate = 0, FinalHurtDown = 0;
};

// The parts of one pet (Model::Pet) that table operations read.
class PetInfo {
 public:
  virtual ~PetInfo() = default;
  // The pet's kind (its configuration id, a pet_main id).
  virtual int64_t ConfigID() const = 0;
  virtual int32_t AwakeLevel() const = 0;
  // The worn crystals by slot number, in ascending slot order.
  virtual std::vector<std::pair<int32_t, WornCrystal>> Crystals() const = 0;
  virtual PetBaseAttributes BaseAttributes() const = 0;
};

// One live NPC actor of the current scene (CharacterManager.allNpcs), as the
// nearest-NPC finders see it. The actor layer implements it.
class NpcActor {
 public:
  virtual ~NpcActor() = default;
  virtual engine::Vector3 position() const = 0;
  // The functions the actor offers (its row's shop_type; empty for none).
  virtual std::vector<int32_t> shop_type() const = 0;
};

struct TableHooks {
  // The publication-review switch (SDKInterface.IsBanShuReview); read once
  // per table load. Off when unset.
  static std::function<bool()> isBanShuReview;

  // The load-all setting (Main.isLoadAllConfig). The client keeps it on, so
  // every table holds all its rows; off, the six large tables read single
  // rows from their ".jsonbin" index files on demand.
  static bool loadAllConfig;

  // The current player, or null before the first login.
  static std::function<const PlayerInfo*()> currentPlayer;

  // Shows a short tip (WindowManager.ShowTip) of a text id for that many
  // seconds; start-up installs it. Nothing is shown until then.
  static std::function<void(const std::string& textId, float seconds)> showTip;

  // The live NPC actors of the scene, in the actor registry's order; none
  // until the actor layer installs it.
  static std::function<std::vector<std::shared_ptr<NpcActor>>()> allNpcs;

  // The channel's currency (SDKInterface.Currency: 1 for "RMB", 2 for
  // "USD", 0 for any other code); 0 until start-up installs it.
  static std::function<int32_t()> channelCurrency;

  // The server's opening time in Unix seconds (Main.openServerTime); 0 until set.
  static std::function<int64_t()> openServerTime;

  // The server clock (Qz::Tools::ServerTime) as a local date and time in the
  // client's time zone (Main.ServerDateTime).
  static engine::DateTime ServerDateTime();

  static bool IsBanShuReview() { return isBanShuReview && isBanShuReview(); }
  // An integer in [minInclusive, maxExclusive) from the client's one shared
  // generator (Qz::Tools::CRandom, which tests seed); minInclusive when the
  // range is empty.
  static int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive);
  static const PlayerInfo* Me() { return currentPlayer ? currentPlayer() : nullptr; }
  static void ShowTip(const std::string& textId, float seconds) {
    if (showTip) showTip(textId, seconds);
  }
};

}  // namespace Config

#pragma once
// What the tables read of the layers above them. The start-up and model
// layers install these; tests set them directly.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

  // The shared random generator of the window layer: an integer in
  // [minInclusive, maxExclusive). A generator of its own until set.
  static std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)> randomRange;

  static bool IsBanShuReview() { return isBanShuReview && isBanShuReview(); }
  static int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive);
  static const PlayerInfo* Me() { return currentPlayer ? currentPlayer() : nullptr; }
};

}  // namespace Config

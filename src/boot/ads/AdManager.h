#pragma once
// AdManager: once per run, after the first map login, a chain of pop-ups:
// first the rows of the pop-up table ("Adbounced") that apply now, each
// opening its hyperlink target, then the adverts the update server lists
// for the server group and the server, each in the advert window. The chain
// moves on each time the home window ("WinHome") becomes the focused window
// again and ends when nothing more opens. Under publication review nothing
// opens.
//
// Cooldown: the preference "AdCd" + role id holds the server time (whole
// seconds) of the role's last chain start. Rows with an ad_id and every
// advert wait 1800 s after it. Every step of a chain reads the stored value
// afresh: the chain's start is stored right after its first pop-up, so from
// the second step on the rows with an ad_id and the adverts are skipped and
// only rows with ad_id 0 still open.
//
// One component on the child "AdManager" of the root object Main.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/ads/Advert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"

namespace Config {
struct AdbouncedData;
}

class AdManager : public engine::Component {
 public:
  static constexpr const char* kCooldownKey = "AdCd";
  static constexpr int64_t kCooldownSeconds = 1800;
  static constexpr int kMinLevel = 6;

  struct Hooks {
    // The battle type of the map controller's pending battle start (0: none).
    std::function<int()> pendingBattleType;
    void Reset() { *this = Hooks{}; }
  };
  static inline Hooks hooks;

  AdManager();
  AdManager(const AdManager& other);

  static inline engine::Ref<AdManager> Instance;
  std::optional<AllAds> ads;
  std::vector<std::shared_ptr<Config::AdbouncedData>> WaiteForOpen;
  bool IsHadShowAd = false;
  MessengerListener listener;
  int index = -1;

  // Registers "AdManager" and "WinAdvert". Idempotent.
  static void Register();

  // Starts the chain once per run (the caller sets IsHadShowAd).
  void ShowAd();
  // The first downloaded advert of that id in the advert window, no time check.
  void ShowGivenAd(int adId);
  void SetOverAd();
  void ShowNext();
  void FocusMainWinChanged();

  engine::Routine GetAdvert();
  engine::Routine ShowAds();

  // Opens the advert window with `advert`.
  static void OpenAdvert(const std::shared_ptr<Advert>& advert);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool RowCanOpen(const Config::AdbouncedData& row, int64_t now) const;
  bool listening_ = false;
};

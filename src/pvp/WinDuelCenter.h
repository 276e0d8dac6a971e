#pragma once
// WinDuelCenter: the arena's duel centre ("duelcenter_ui"/"DuelCenter").
// On its first frame it asks the server for the arena (90001, or the first
// join 90021 while the player has no arena data) and draws the answer: one
// opponent card (PlayerInfoGrid) per position, paged; the player's power,
// arena rank and rewarded duels left; and the change button, free (with the
// free changes left) or for an item (stock against price), with a count-down
// in minutes to the next free change. The lower-left buttons open the target
// rewards, the daily reward, the battle reports, the arena ranking and the
// revenge list; the right one the pet roster through the HUD.
//
// Every info or first-join answer, also one another window asked for,
// appends a full set of cards and a further red-point listener per button;
// a new enemy list re-binds the cards by their names. An attack the server
// refuses brings the HUD back (the card hid it before sending).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace engine {
class DateTime;
}
namespace Model {
struct ArenaUserDataBase;
}
namespace Pb {
class Arena_FirstJoin_Response;
class Arena_GetInfo_Response;
class Arena_AttackBattleFinished_Notify;
class Arena_RefreshCountChanged_Notify;
class Arena_RefreshEnemys_Response;
}  // namespace Pb
namespace RPP {
class RPPListener;
}

class WinDuelCenter : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDuelCenter";
  enum class DuelCenter_Btn_type : int32_t {
    exitBtn = 0,
    TargetRewardBtn = 1,
    DailyRewardBtn = 2,
    WarNewspaperBtn = 3,
    DoushopBtn = 4,
    RankingListBtn = 5,
    revengeBtn = 6,
    addBtn = 7,
    AdjustmentBtn = 8,
    changeBtn = 9,
    COUNT = 10,
  };
  // A button's value from its object's name; none for an unknown name.
  static std::optional<DuelCenter_Btn_type> ParseButton(std::string_view name);

  // The server has opened the target rewards (the last info or first-join answer).
  static inline bool IsOpenTarget = false;

  static void Register();
  static WinDuelCenter* Opened();

  engine::Ref<engine::SceneObject> bgTran, exitBtn, TargetRewardBtn, DailyRewardBtn, WarNewspaperBtn, DoushopBtn,
      RankingListBtn, revengeBtn, addBtn, AdjustmentBtn, changeBtn, scrollObj, bossInfo_clone, bossInfo_clone2,
      _rule_btn, Superpower, Surplus, ranking;
  DuelCenter_Btn_type curr_BtnType = DuelCenter_Btn_type::COUNT;
  const Model::ArenaUserDataBase* basedata = nullptr;

  void OnInit(std::any param) override;
  void OnClickButton(DuelCenter_Btn_type type);
  void ShowChangeBtn();
  void SendArenaRefreshEnemys();
  void OpenRuleDic();
  void WinClose();
  void SetRanking(int rank);
  // The reward tip: after 1.25 s, a bubble by the target-reward button with
  // the days and hours left until the daily rank reward and the reward
  // the rows above the player's rank give. Nothing in the game starts it.
  engine::Routine LateShowRewardTip();
  // Whole seconds (toward zero) from the Unix epoch taken as a local time
  // to `time`.
  static int64_t ConvertDateTimeToInt(const engine::DateTime& time);
  // The cards now shown, in their order.
  std::vector<engine::SceneObject*> Cards() const;

  void RecArenaFirstJoin(std::shared_ptr<const Pb::Arena_FirstJoin_Response> answer);
  void RecArenaGetInfo(std::shared_ptr<const Pb::Arena_GetInfo_Response> answer);
  void RecArenaAttackBattleFinished(std::shared_ptr<const Pb::Arena_AttackBattleFinished_Notify> notice);
  void RecArenaRefreshCountChanged(std::shared_ptr<const Pb::Arena_RefreshCountChanged_Notify> notice);
  void RecArenaRefreshEnemys(std::shared_ptr<const Pb::Arena_RefreshEnemys_Response> answer);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AttachRedPoints();
  void BuildView();
  void ShowDuelsLeft();
  void OpenItemShop(int32_t itemId);
  engine::Routine RefreshNexTime(double minutes);

  MessengerListener listener;
  engine::RoutineHandle showtime;
  static inline engine::Ref<WinDuelCenter> opened_;
};

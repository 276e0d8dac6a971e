#pragma once
// WinGuildMain: the family hall ("guild_ui"/"guild_main"), full screen,
// opened through the HUD with [page, member tab, jump, Pb::Family_All].
// Four pages behind a menu: information (this file), members and
// applications (WinGuildMainMembers.cpp), activities and welfare
// (WinGuildMainActivity.cpp). Pages are bound the first time they show and
// only refilled afterwards.
//
// The hall is the root of the family's management windows: it starts the
// close-all chain and hands it to every family window it opens (the
// dialogs, the badge chooser, the member card, the ranking list), so its
// close button, leaving, dissolving or being put out closes them all.
//
// It draws from the player's family model, which the family controller
// keeps current, and from the record it was opened with (`family_Info`:
// leader, member count, activity, fund, admission option), which the
// whole-family and option notices replace.
//
// The page, member tab and jump of the opening parameter (and of the
// link-jump calls "SetmenuType"/"InitData", which other players' chat links
// reach) are bounded by their enumerations: other values give the defaults.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/MessengerListener.h"
#include "protocol/family/family.pb.h"

namespace Pb {
class Family_Boss_Response;
class Family_Help_Page_Response;
}  // namespace Pb

class WinGuildMain : public FamilyWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int32_t> kSetmenuType{"SetmenuType"};
  static constexpr engine::MessageKey<> kSetMenuBtn{"SetMenuBtn"};
  static constexpr engine::MessageKey<int32_t> kInitData{"InitData"};
  static constexpr engine::MessageKey<> kRefreshZXData{"RefreshZXData"};
  static constexpr const char* kClassName = "WinGuildMain";
  enum class MenuType : int32_t { INFO = 0, TEAM = 1, ACTIVITY = 2, WELFARE = 3 };
  enum class MemberMenuType : int32_t { MEMBER = 0, JOIN = 1 };
  enum class JumpType : int32_t {
    None = 0,
    WinGuildPetGuard_菜单_喂养 = 1,
    WinGuildPetGuard_菜单_历练 = 2,
    WinGuildHelpMain_菜单_自己 = 3,
    WinGuildHelpMain_菜单_他人 = 4,
    WinMysteryshop = 5,
    WinBattleMap = 6,
  };
  using CloseAllGuildPageDelegate = CloseChain;
  using RefreshGuildMemberNameDelegate = std::function<void(int64_t, int32_t)>;

  static void Register();
  // `value` when it lies in [0, count), else `defaultValue`.
  static int32_t GetEnumVable(int32_t count, int32_t value, int32_t defaultValue);
  static WinGuildMain* Open();

  void OnInit(std::any param) override;
  void SetMenuBtn();
  void InitData(bool isfilter);
  void SetmenuType(int32_t type);
  void InitDataCall(int32_t isfilter) { InitData(isfilter != 0); }
  void RefreshZXData();

  // --- Information page ---
  void ClickManage();
  void ClickNotice();
  void ClickBadge();
  void ClickUpgrade();
  void ClickDissolve();
  void Dissolve();
  void ClickRename();
  void ClickRanking();
  static bool RPPUpgradeGuild(const Pb::Family_Info* info);

  // --- Member page (WinGuildMainMembers.cpp) ---
  void InitMemberData(bool isfilter);
  void InitMemberListData();
  void InitJoinListData();
  // Fills the member row at `index` of the list; a row already showing the
  // same record is left as it is, and its tap is bound once.
  void InitMemberItemData(Pb::Family_Member_list_Item& row, engine::SceneObject* control, size_t index);
  void InitJoinItemData(const Pb::Family_Apply_list_Item& row, engine::SceneObject* control);
  void ClickSettings();
  void OnAutoToggle(bool on);
  void ClickLeave();
  // The member order: offline time, position, level (larger first),
  // contribution, fund, role id (larger first).
  static bool MemberBefore(const Pb::Family_Member_list_Item& a, const Pb::Family_Member_list_Item& b);

  // --- View calls ---
  void RevFamilyAllNotify(const Pb::Family_All& all);
  void RevFamilyNoticeSetResponse(const Pb::Family_Notice_Set_Response&);
  void RevFamilyIconSetResponse(const Pb::Family_Icon_Set_Response&);
  void RevFamilyDissolvedResponse(const Pb::Family_Dissolved_Response&);
  void RevFamilyQuitResponse(const Pb::Family_Quit_Response&);
  void RevFamilyOutNotify(const Pb::Family_Out_Notify& notice);
  void RevFamilyApplyDealResponse(const Pb::Family_Apply_Deal_Response&);
  void RevFamilyOptionChangeNotify(const Pb::Family_OptionChangeNotify& notice);
  void RevFamilyMemberListChangeNotify(const Pb::Family_MemberList_Change_Notify&);
  void RevFamilyMemberItemChangeNotify(const Pb::Family_MemberItem_Change_Notify&);
  void RevFamilyMemberPosChangeNotify(const Pb::Family_MemberPos_Change_Notify&);
  void RevFamilyFMemberApplyListChangeNotify(const Pb::Family_FMemberApplyList_Change_Notify&);
  void RevFamilyNewApplyItemChangeNotify(const Pb::Family_ApplyItem_Change_Notify&);
  void RevFamilyMemberPositionSetResponse(const Pb::Family_Member_Position_Set_Response& answer);

  std::array<bool, 4> is_init_menu_ui{};

  // --- Activity and welfare pages (WinGuildMainActivity.cpp) ---
  // The boss and help windows open only on the answer the hall asked for
  // (the flags, held until that answer or until the role enters the game
  // again); other answers open nothing.
  bool IsOpenGuildPetGuard = false;
  bool IsOpenGuildHelpMain = false;
  void SendFamilyBoss();
  void SendFamilyHelpRequest();
  void OnClickFamilyBattleCard();
  // The family task: on the big map walks to the nearest family-task NPC
  // (the family windows close) and opens the task window on arrival; in a
  // dungeon asks to leave it; elsewhere a 5 s tip.
  void OnClickFamilyTask();
  void ClaimWelfare();
  void RevFamilyBossResponse(const Pb::Family_Boss_Response& page);
  void RevFamilyHelpPageResponse(const Pb::Family_Help_Page_Response& page);
  void RevFamilyTakeWelfareResponse(const Pb::Family_TakeWelfare_Response& answer);
  MenuType menuType = MenuType::INFO;
  MemberMenuType memberMenuType = MemberMenuType::MEMBER;
  JumpType jumpType = JumpType::None;
  std::optional<Pb::Family_Info> family_Info;
  Pb::Family_List FamilyList;
  std::vector<Pb::Family_Member_list_Item> MemberList;
  std::vector<RefreshGuildMemberNameDelegate> refreshGuildMemberName;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Page(MenuType type) const;
  void BindInfoPage();
  void FillInfoPage();
  void FillNotice();
  void LoadBadge();
  // Hides the management panel, as its entries do when they open something.
  void HidePanel();
  void BindMemberPage();
  void BindActivityPage();
  void FillActivityPage();
  // The boss button's words: the battle's while the challenge runs.
  void RefreshFamilyBossDownTime();
  // The boss challenge runs (shown on the activity page only).
  bool IsBossBattle() const;
  void BindWelfarePage();
  void ReceiveActivityViews();
  void AddActivityViews();
  // Binds the battle card's buttons and follows the once-a-second event.
  void BindBattleCard();
  void RefreshContribution();
  void DoJump();
  bool MemberTabShown() const { return menuType == MenuType::TEAM && memberMenuType == MemberMenuType::MEMBER; }
  bool JoinTabShown() const { return menuType == MenuType::TEAM && memberMenuType == MemberMenuType::JOIN; }
  std::string SearchText() const;
  void OpenDialog(MainWinFile file, const char* type, std::any param);

  // What each member row shows now: the row it was drawn on, the record
  // (the one its tap opens) and whether its labels still match the record.
  struct MemberRowShown {
    engine::Ref<engine::SceneObject> row;
    Pb::Family_Member_list_Item record;
    bool own = false;
    bool drawn = false;
  };
  std::vector<MemberRowShown> memberRows_;

  MessengerListener listener_;
  bool started_ = false;
};

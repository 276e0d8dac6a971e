#pragma once
// The family boss window ("guild_ui"/"guild_pet_guard"): two tabs.
//
// The feeding tab shows the boss's level and experience, the normal and
// advanced feeds with their costs, the normal feeds left and the members'
// contribution ranking. The training tab shows the challenge period, the
// boss's health, its level's rewards, the damage ranking and the challenge
// buttons (0 summonable countdown, 1 enter, 2 a label only, 3 call the
// family), recomputed once a second. Opened by the family hall on the boss
// record it asked for, with [close-all chain, tab (0 feeding, 1 training)].
//
// SendFamilyBossSummon and GotoFamilyBossBattle are also the boss HUD's
// call-together and the summons' confirmation.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/MessengerListener.h"
#include "protocol/family/family_records.pb.h"

namespace Pb {
class Family_Boss_ContributionRank_Response;
class Family_Boss_HarmRank_Response;
}

class PetCostRows;
class WinPetParent;

class WinGuildPetGuard : public FamilyWin {
 public:
  enum class MenuType : int32_t { GUARD = 0, PRACTICE = 1 };
  enum class ChalleStatusType : int32_t { WKQ = 1, KZH = 2, TZ = 3, YJS = 4 };
  static constexpr const char* kClassName = "WinGuildPetGuard";

  WinGuildPetGuard();
  WinGuildPetGuard(const WinGuildPetGuard& other);
  ~WinGuildPetGuard() override;

  static void Register();

  // The call-together request, refused while its cooldown runs.
  static void SendFamilyBossSummon(NDCFamily* familyController);
  static void CallFamilyFromBossPage();
  // Enters the family boss battle, refused on a dungeon map.
  static void GotoFamilyBossBattle(int64_t bossId);
  // "{0}:{1}:{2}" of a second count, "00:00:00" below 1; hours not wrapped.
  static std::string Countdown(int64_t seconds);
  // Whether the challenge period is open now (both ends outside).
  static bool ChallengeOpen();

  MenuType menu = MenuType::GUARD;
  std::vector<Pb::Family_Boss_ContributionRank_Record> contributions;
  std::vector<Pb::Family_Boss_HarmRank_Record> damages;
  int64_t summonableCountdown = 0;
  int64_t challengeCooldown = 0;

  // [close-all chain, tab].
  void OnInit(std::any param) override;
  void SetMenu(MenuType type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FillGuard();
  void FillPractice();
  void RefreshChallenge();
  void RefreshCallTogether();
  void ShowCost(engine::SceneObject* row, int32_t feedRow);
  void NormalFeed();
  void AdvancedFeed();
  void SendFeed(int32_t type);
  void PressChallenge(int button);
  void ShowRanks(engine::SceneObject* list, bool damage);
  void ShowPreview();
  void OnFeedAnswer(std::any);
  void OnInfosAnswer(std::any);
  void OnContribution(const Pb::Family_Boss_ContributionRank_Response& answer);
  void OnHarm(const Pb::Family_Boss_HarmRank_Response& answer);
  void OnCooldown(std::any);
  void OnSecond();

  std::unique_ptr<WinPetParent> parent_;
  // The feed costs and the level's rewards, drawn as the pet windows' rows.
  std::unique_ptr<PetCostRows> costRows_;
  engine::Ref<engine::SceneObject> camera_;
  MessengerListener listener_;
  bool guardBound_ = false, practiceBound_ = false, viewsAdded_ = false;
};

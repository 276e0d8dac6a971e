#pragma once
// WinBaseInfoPanel: the base information page of the player information
// window (under "UserInfoRoot/Image/BaseInfoPanel"), in the own form (from
// the player's model, kept current by the account and shop controllers'
// name, power and decoration notices) or in another player's form (from a
// Pb::UserBaseInfo): head, name, counts of handbook kinds, fashions and
// mounts, the level bar, camp and prestige rank, honour line and one cell
// per battle pet.
//
// Names shown here are escaped before they go into rich text. A level
// without its row in the level table shows the full bar like the top level.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "protocol/common/user_base_info.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class User;
}
namespace Pb {
class Decorate_EquipChanged_Notify;
class PetBattleContainerEquip;
}
namespace Config {
struct CampData;
}
class PlayerIcon;
class WinUserInfo;

class WinBaseInfoPanel : public MainWin {
 public:
  enum class UserType : int { Self = 0, Other = 1 };
  static constexpr const char* kClassName = "WinBaseInfoPanel";

  static void Register();
  // The coloured honour name of a level ("" outside the bands); level 0 is
  // the no-honour text.
  static std::string HonourText(int32_t level);
  // The first prestige rank holding `prestige` (a rank whose maximum is
  // negative holds everything above), or none.
  static const Config::CampData* GetCampDataByPrestigue(int32_t prestige);
  static int32_t GetMaxPrestigue(int32_t prestige);

  engine::Ref<WinUserInfo> winUserInfo;
  bool IfInit = false;
  engine::Ref<PlayerIcon> headIcon;
  engine::Ref<engine::SceneObject> Top, m_Name, ChangeChenghao, changeAdorn, TopSelf, VIP, SelfDianzan, TopOther,
      Otherdianzan, OtherVIP, OtherDianzhanValue, Experience, ExperienceSlider, ExperienceValue, lookWorldLevel, Camp,
      Prestige, LookDetail, Second, PetCount, FashionCount, ZuojiCount, SecondSelf, Tujian, BuyMount, BuyFashion,
      Bottom, BottomTitle, PetList, PetItem, PetNengli, ID, HonorName;

  void Initialize(WinUserInfo* win);
  void Init(UserType userType);
  void UpdataData(const Model::User& user);
  void UpdataData(const Pb::UserBaseInfo& user);
  void UpdateFuncPanel(bool IfSelf);
  void SetPlayerExperience(int32_t lv, int32_t exp);
  void ShowHonourName(int32_t level);
  void CreatPetCell(std::any id, engine::SceneObject* parent, int32_t type, const Pb::PetBattleContainerEquip* equipment);
  void UpdatePlayerName(std::string name);
  void UpdatePower(int64_t power);
  void OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& notice);

  void OnChangeChenghao();
  void OnChangeAdorn();
  void OnBuyMount();
  void OnBuyFashion();
  void OnTujian();
  void OnLookDetail();
  void OnLookWorldLevel();

 private:
  void ShowCamp(int32_t campId, bool hasPrestige, int32_t prestige);
};

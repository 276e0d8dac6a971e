#pragma once
// WinRank: the ranking window ("rank_ui"/"Rank"). A column of tabs "1" to
// "8" (power, pets, the union, fashion, mounts, the arena, families, the
// lighthouse); each tab asks its list once, page 1, when it is selected
// (the union tab only draws itself). A reply shows its rows in a recycling
// list bound by the named binder "WinRank"/"InstantiateMethod", the player's
// own value and place for the kind (the own line), and the first entry's
// figure in the preview (RankPreview). A reply of a kind other than the
// selected tab's (a late one) is handled the same way and replaces the list.
// A family row's preview asks the server for its president
// (10306) through the HUD's chat strip, which hands the answer back
// (SetRankUserInfo).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "pvp/RankItem.h"
#include "pvp/RankPreview.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Rank_GetSuperpowerRank_Response;
class Rank_GetMountRank_Response;
class Rank_Pet_Response;
class Rank_FashionDress_Response;
class Rank_Family_Response;
class Arena_GetRankData_Response;
class GetLightHouseRank_Resp;
class GetOtherUserInfo_Response;
class PowerRankInfo;
class PetRankInfo;
class FashionDressRankInfo;
class MountRankInfo;
class RankBaseInfo;
class Family_List_Item;
class RankItem;
}  // namespace Pb
class VerticalScrollRect;

class WinRank : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<Pb::GetOtherUserInfo_Response> kSetRankUserInfo{"SetRankUserInfo"};
  static constexpr const char* kClassName = "WinRank";
  enum class RankMenueType : int32_t { Power = 1, Mount = 5, Arena = 6, LightHouse = 8 };

  static void Register();
  static WinRank* Instance() { return instance_.get(); }
  // The list's named binder: binds `row` (a RankItem added when missing) to
  // `data` at `index`.
  static void InstantiateMethod(engine::SceneObject* row, const std::any& data, int index);

  int rankMenueType = 1;
  engine::Ref<engine::SceneObject> CurrentMenue;
  RankType CurrentRankType = RankType::Power;

  std::vector<Pb::PowerRankInfo> powerRankInfos;
  std::vector<Pb::PetRankInfo> petRankInfos;
  std::vector<Pb::FashionDressRankInfo> fashionDressRankInfos;
  std::vector<Pb::MountRankInfo> mountRankInfos;
  std::vector<Pb::RankBaseInfo> arenaRankInfos;
  std::vector<Pb::Family_List_Item> petFamilyInfos;
  std::vector<Pb::RankItem> lightHouseRankInfo;

  engine::Ref<engine::SceneObject> closeBtn, menu, centerTitle, nameText, previewImage, countText, desText, likeBtn,
      list, viewport, content, rowTemplate, emptyTip, ownLabel, ownValue, ownRank;
  engine::Ref<VerticalScrollRect> scroll;
  RankPreview preview;

  WinRank();
  ~WinRank() override;

  void OnInit(std::any param) override;
  void SetSelectPage(engine::SceneObject* tab);
  void OnMenuePage(engine::SceneObject* tab);
  void OnDianZhan();
  void OnClose();
  void UpdateUIModelPanel(RankItem* row);
  void SetRankUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  // The kind of the selected tab (Union before any is selected).
  RankType SelectedKind() const;

  void RecRankSuperpowerResponse(std::shared_ptr<Pb::Rank_GetSuperpowerRank_Response> reply);
  void RecRank_GetMountRank_Response(std::shared_ptr<Pb::Rank_GetMountRank_Response> reply);
  void RecRank_Pet_Response(std::shared_ptr<Pb::Rank_Pet_Response> reply);
  void RecRank_FashionDress_Response(std::shared_ptr<Pb::Rank_FashionDress_Response> reply);
  void RecRank_Family_Response(std::shared_ptr<Pb::Rank_Family_Response> reply);
  void RecArenaGetRankData(std::shared_ptr<const Pb::Arena_GetRankData_Response> reply);
  void GetLightHouseRank_Response(std::shared_ptr<Pb::GetLightHouseRank_Resp> reply);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void SetMenueOnselect(engine::SceneObject* tab);
  static void SetMenueOnInselect(engine::SceneObject* tab);
  // Shared reply steps, whichever tab is selected: false (nothing shown)
  // for an empty list.
  bool Accept(bool empty);
  void OwnLine(const char* label, const std::string& value, const std::string& place);
  template <class T>
  void Bind(RankType kind, const std::vector<T>& rows);
  void ShowEntryName(const std::string& nick);
  void ShowUser(const Pb::RankBaseInfo& user, const std::string& name);
  // A family entry's preview: asks the server for its president.
  void AskPresident(const Pb::Family_List_Item& family);

  static inline engine::Ref<WinRank> instance_;
};

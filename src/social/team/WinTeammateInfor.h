#pragma once
// WinTeammateInfor: one member's card in the team window. Name, head with
// level, power, captain or member sign, online mark, the heads of the
// battle pets, and the member's figure drawn into the card's own 1024 x 1024
// render target. Once the figure is loaded its camera leaves the card for
// the scene root and stands at x = 3 x the card's place, so the figures of
// different cards never share a view.
//
// The card owns its render target, camera and figure: they go when the
// card is destroyed, or earlier by ClearTeammateModel. A dress change that
// comes before the figure waits for it (checks every 0.1 s); the wait ends
// with the card.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Team.h"
#include "ui/windows/WinBase.h"

namespace engine {
class RenderTexture;
class Image;
}  // namespace engine
namespace Pb {
class TeamMember;
}
class PlayerIcon;
class UICharacterModel;

class WinTeammateInfor : public WinBase {
 public:
  static constexpr const char* kClassName = "WinTeammateInfor";
  static constexpr int kTargetSize = 1024;
  static constexpr size_t kDressSlots = 6;

  enum CharacterSign { CS_None = 0, CS_Caption = 1, CS_Teammate = 2 };
  enum NetState { NS_None = 0, NS_Online = 1, NS_Offline = 2 };

  using Member = Model::TeamInfo::TeamMember;

  void InitData(std::shared_ptr<Member> record);
  void UpdateData();
  void UpdateDate(const Pb::TeamMember& member);
  void CheckCaptainState(bool captain);
  void CheckNetState(bool online);
  void ClearTeammateModel();
  void ClearTeammateBattlePets();
  void CreateTeammateModel();
  void CreateRole(UICharacterModel* model);
  void ChangeCharacterFashion();
  void CreateTeammateBattlePets();
  // The pet's head from "prop_icon"; no sprite when the asset is none.
  void ChangePetImage(int32_t id, engine::Image* image);
  void OnClick();

  const std::shared_ptr<Member>& TeammateData() const { return _teammateData; }
  void SetTeammateData(std::shared_ptr<Member> record);
  int64_t memberId() const { return _teammateData ? _teammateData->TeammateID : 0; }
  int32_t sex() const { return _teammateSex; }
  CharacterSign characterSign() const { return _characterSign; }
  NetState netState() const { return _netState; }
  UICharacterModel* model() const;
  engine::SceneObject* camera() const { return camera_.get(); }
  const std::shared_ptr<engine::RenderTexture>& renderTarget() const { return target_; }
  // The dress list the figure was last dressed with (padded to 6).
  const std::vector<int32_t>& dressedWith() const { return dressed_; }

 protected:
  void OnDestroy() override;

 private:
  void SetUpRenderTarget();
  void Dress();
  engine::Routine WaitForModelCreateDone();

  std::shared_ptr<Member> _teammateData;
  int32_t _teammateSex = INT32_MIN;
  engine::Ref<UICharacterModel> _characterModel;
  CharacterSign _characterSign = CS_None;
  NetState _netState = NS_None;
  engine::RoutineHandle _waitForModelCreateDone;
  engine::Ref<engine::SceneObject> camera_, captainSign_, memberSign_, online_, offline_, petTemplate_, petGroup_;
  engine::Ref<PlayerIcon> icon_;
  std::shared_ptr<engine::RenderTexture> target_;
  std::vector<int32_t> dressed_;
  bool clickBound_ = false;
};

#pragma once
// NpcRankModelManager: the showcase shared by every ranking screen of the
// scene. It asks the game server for the champions of five rankings (30602),
// builds each champion's figure (with its follow pet, or seated on its
// mount for the mount board) in a studio far off stage, films them with one
// camera into one 640 x 640 render texture that every screen shows, and
// switches the boards every 5 seconds: power, mount, arena, fashion, pet.
// After 20 passes it asks for fresh champions; every answer starts a
// rotation of its own, beside any rotation under way.
//
// Figures are built once per board, one board after the other; a figure
// that cannot be made (its asset is missing, or the champion's sex is
// neither 1 nor 2) skips its board, so the chain always ends. Later answers
// only replace a figure for a new champion, re-dress it for new fashions
// (the remembered ids stay those of the build) and swap a changed
// companion; a figure or companion is active from its arrival until a
// board change switches it off. A board without a champion
// is not shown: the board before it stays on through its wait.
//
// The screens hear the boards through SetName (board, name, score text).
// The manager lives on its own scene object, made by the first screen that
// asks (Instance) and gone with its scene. Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/rank/rank.pb.h"

namespace engine {
class Animator;
class RenderTexture;
}  // namespace engine
class UICharacterModel;
class NetDataController;

class NpcRankModelManager : public engine::Component {
 public:
  enum class BigScreenType : int32_t { 时装冠军榜 = 0, 宠物冠军榜 = 1, 超能力冠军榜 = 2, 坐骑冠军榜 = 3, 竞技场冠军榜 = 4 };

  // One board's figure and companion.
  struct RankModel {
    int64_t RoleId = 0;
    int64_t FellowId = 0;
    std::vector<int32_t> EquipFashion;
    engine::Ref<UICharacterModel> Role;
    engine::Ref<UICharacterModel> Fellow;
  };

  static constexpr int32_t kTextureSize = 640;
  static constexpr float kInterval = 5;
  static constexpr int32_t kRequestAfter = 600;  // the pass counter's limit (30 a pass)
  static constexpr const char* kTextureName = "new:NpcRankModelManager-Texture";
  static constexpr const char* kMountError = "坐骑配置错误！";

  static NpcRankModelManager* Instance();

  // The screens' update: an array of (BigScreenType, name, score text).
  engine::Event<std::vector<std::any>> SetName;
  std::shared_ptr<engine::RenderTexture> rt;
  bool IsInitialize = false;

  NpcRankModelManager();
  void RequestRank();
  void RecRankFirstResponse(std::shared_ptr<Pb::Rank_First_Response> RF);
  void CreateAllModel(const Pb::Rank_First_Response& RF);
  static bool IsHaveSameFashion(const std::vector<int32_t>& fashionOld, const std::vector<int32_t>& fashionNew);

  void UpdateFashionUIModel(const Pb::FashionDressRankInfo* record);
  void UpdatePetUIModel(const Pb::PetRankInfo* record);
  void UpdatePowerRankUIModel(const Pb::PowerRankInfo* record);
  void UpdateMountUIModel(const Pb::MountRankInfo* record);
  void UpdateArenaUIModel(const Pb::RankBaseInfo* record);

  // --- What tests read ---
  engine::SceneObject* Camera() const { return mCamera.get(); }
  const RankModel* Model(BigScreenType type) const;
  bool rotating() const { return rotation_.IsRunning(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadCamera();
  engine::Routine Rotation(std::shared_ptr<Pb::Rank_First_Response> RF);
  // The champion of a board in the current answer, or none.
  const Pb::RankBaseInfo* Champion(BigScreenType type) const;
  void CreateRankModel(int32_t type);
  void NextRankModel();
  void CreateRoleModel(BigScreenType type, const Pb::RankBaseInfo& info);
  void OnRoleCreated(BigScreenType type, const Pb::RankBaseInfo& info, UICharacterModel* role);
  void CreateRankFellowModel(BigScreenType type, int64_t id);
  void OnFellowCreated(BigScreenType type, UICharacterModel* fellow);
  void CreateMountFellow(UICharacterModel* mount);
  // Seats the mount board's figure on its mount; false when the mount row
  // is missing (logged).
  bool SeatOnMount(RankModel& entry);
  void ShowBoard(BigScreenType type, const std::string& name, const std::string& score, const Pb::RankBaseInfo& user);
  void UpdateRankModel(BigScreenType type, const Pb::RankBaseInfo& userBaseInfo);

  static inline engine::Ref<NpcRankModelManager> mInstance;
  engine::Ref<engine::SceneObject> mCamera;
  engine::Ref<NetDataController> _NDCRank;
  engine::Ref<NetDataController> _NDCArena;
  std::shared_ptr<Pb::Rank_First_Response> CurrentRankData;
  std::map<BigScreenType, RankModel> AllModel;
  engine::RoutineHandle loadrideclip_cor;
  engine::Ref<engine::Animator> loadrideclip_animator;
  int32_t loadrideclip_mountId = 0;
  int32_t rankIndex = 0;
  engine::RoutineHandle rotation_;
};

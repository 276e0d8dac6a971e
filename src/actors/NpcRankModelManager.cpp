/*
 * Keeps one figure per ranking board and switches which of them the studio camera sees. Start
 * registers for answers and loads the camera, which then sends the first request; each answer is
 * stored as the current data and starts a Rotation. The first Rotation waits while a chain of
 * callbacks builds the boards in enum order, with rankIndex marking the board in progress and
 * IsInitialize marking the end. After that, every turn goes through ShowBoard to UpdateRankModel,
 * which compares the ids remembered in AllModel with the champion's and requests only what
 * differs. Figures and companions arrive through callbacks, so the code must cope with a manager
 * or an entry that has gone meanwhile.
 */
#include "actors/NpcRankModelManager.h"

#include <charconv>

#include "actors/CharacterMotionManager.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/Routine.h"
#include "protocol/rank/NDCRank.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"

namespace {
using Board = NpcRankModelManager::BigScreenType;

const engine::Vector3 kStudio{1000, 0, 0};
const engine::Vector3 kStudioCamera{1000, -10, 0};
const engine::Vector3 kFacing{0, 180, 0};
// The pet is set 2 along x and 4 along z from the champion (8.3 against 4.3). The mount shares the
// champion's x because the champion is moved onto its seat once it arrives.
const engine::Vector3 kRolePlace{0, -4, 4.3f};
const engine::Vector3 kPetPlace{2, -4, 8.3f};
const engine::Vector3 kMountPlace{0, -4, 8.3f};
constexpr int32_t kRideIdle = 46;  // ride_idle_1

std::vector<int32_t> Fashions(const Pb::RankBaseInfo& info) {
  return {info.equipfashiondresses().begin(), info.equipfashiondresses().end()};
}

// Clears the reference as well as destroying the object, so later checks of the same field find no
// model. An empty reference is accepted.
void DestroyModel(engine::Ref<UICharacterModel>& model) {
  if (UICharacterModel* m = model.get()) engine::Destroy(m->gameObject());
  model = {};
}

// Calls the engine only when the state really changes; this runs for every board at every switch.
void SetActive(const engine::Ref<UICharacterModel>& model, bool on) {
  if (UICharacterModel* m = model.get(); m && m->gameObject()->activeSelf() != on) m->gameObject()->SetActive(on);
}

// The mount's row of the mount board's champion, or none (logged).
Config::Ptr<Config::MountsMainData> ChampionMount(const Pb::Rank_First_Response* data) {
  // Without data or a mount champion the id is 0, and the lookup goes ahead with it, so a missing
  // champion and a missing row are reported in the same way.
  const int32_t id = data && data->has_mountfirst() ? data->mountfirst().user().ridemount() : 0;
  auto row = Config::MountsMainData::GetMountData(id);
  if (!row) Qz::Logger::LogError(NpcRankModelManager::kMountError);
  return row;
}
}  // namespace

NpcRankModelManager* NpcRankModelManager::Instance() {
  // An instance already on its way out is not handed out again. A new one is made and takes its
  // place in mInstance, which OnDestroy therefore leaves alone.
  if (NpcRankModelManager* known = mInstance.get(); known && !known->isBeingDestroyed()) return known;
  engine::SceneObject* object = engine::SceneObject::Create("NpcRankModelManager");
  mInstance = engine::Ref<NpcRankModelManager>(object->AddComponent<NpcRankModelManager>());
  return mInstance.get();
}

NpcRankModelManager::NpcRankModelManager() {
  Receive(NDCRank::kRankFirstView, &NpcRankModelManager::RecRankFirstResponse);
}

void NpcRankModelManager::Start() {
  auto& controllers = NetDataControllerManager::Singleton();
  _NDCRank = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCRank));
  _NDCArena = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCArena));
  // The view is added before LoadCamera starts, because that routine ends by sending the request
  // and the answer needs a registered receiver by then.
  if (_NDCRank) _NDCRank->AddView(NDCRank::kRankFirstView, gameObject());
  StartRoutine(LoadCamera());
}

void NpcRankModelManager::OnDestroy() {
  if (_NDCRank) _NDCRank->RemoveView(NDCRank::kRankFirstView, gameObject());
  // The camera object was instantiated on its own, not under the manager's object, so it has to be
  // destroyed explicitly.
  if (engine::SceneObject* camera = mCamera.get()) engine::Destroy(camera);
}

engine::Routine NpcRankModelManager::LoadCamera() {
  std::shared_ptr<engine::Asset> arrived;
  // The callback writes into a local of this routine. The local lives in the coroutine frame, so
  // it keeps its value across the co_await and can be read right after it.
  BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
  auto load = BundleLoader::LoadAssetAsync("rank_ui", "RankCamera", keep);
  co_await std::move(load);
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(arrived);
  // Also covers an asset of another type, since the cast then gives null. The routine ends before
  // the request, so no figure is asked for without a camera to hold it.
  if (!tpl) {
    Qz::Logger::LogError("NpcRankModelManager: RankCamera not found");
    co_return;
  }
  engine::SceneObject* camera = engine::Instantiate(*tpl);
  camera->SetPosition(kStudio);
  mCamera = engine::Ref<engine::SceneObject>(camera);
  rt = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 24);
  rt->SetName(kTextureName);
  if (auto* lens = camera->GetComponentInChildren<engine::Camera>(true)) lens->SetTargetTexture(rt);
  // Last on purpose: CreateRoleModel skips every board while mCamera is empty, so an answer must
  // not be handled before the camera exists.
  RequestRank();
}

void NpcRankModelManager::RequestRank() {
  if (auto* rank = dynamic_cast<NDCRank*>(_NDCRank.get())) rank->RankFirstRequest();
}

// The answer is shared by CurrentRankData, which the building code reads, and by the routine,
// which keeps its own answer alive even after a newer one replaces the current data.
void NpcRankModelManager::RecRankFirstResponse(std::shared_ptr<Pb::Rank_First_Response> RF) {
  if (!RF) return;
  CurrentRankData = RF;
  rotation_ = StartRoutine(Rotation(std::move(RF)));
}

engine::Routine NpcRankModelManager::Rotation(std::shared_ptr<Pb::Rank_First_Response> RF) {
  // Only the first build is waited for. Once IsInitialize is set, a later answer goes straight to
  // the loop, and UpdateRankModel replaces what has changed.
  if (!IsInitialize) {
    CreateAllModel(*RF);
    std::function<bool()> ready = [this] { return IsInitialize; };
    co_await engine::WaitUntil(ready);
  }
  static const engine::WaitForSeconds interval{kInterval};
  for (int32_t counter = 0;;) {
    UpdatePowerRankUIModel(RF->has_powerfirst() ? &RF->powerfirst() : nullptr);
    co_await interval;
    UpdateMountUIModel(RF->has_mountfirst() ? &RF->mountfirst() : nullptr);
    co_await interval;
    UpdateArenaUIModel(RF->has_arenafirst() ? &RF->arenafirst() : nullptr);
    co_await interval;
    UpdateFashionUIModel(RF->has_fashiondressfirst() ? &RF->fashiondressfirst() : nullptr);
    co_await interval;
    UpdatePetUIModel(RF->has_petfirst() ? &RF->petfirst() : nullptr);
    co_await interval;
    // 30 a pass against a limit of 600 gives 20 passes. Each pass has five waits of 5 seconds, so
    // about 500 seconds go by between an answer and the next request.
    counter += 30;
    if (counter >= kRequestAfter) {
      // The handle is cleared before the request, so that clearing it cannot wipe the handle that
      // the next answer stores.
      rotation_ = {};
      RequestRank();
      co_return;
    }
  }
}

bool NpcRankModelManager::IsHaveSameFashion(const std::vector<int32_t>& fashionOld,
                                            const std::vector<int32_t>& fashionNew) {
  // Order counts: {1, 2} and {2, 1} are taken as different and lead to another dressing.
  return fashionOld == fashionNew;
}

const NpcRankModelManager::RankModel* NpcRankModelManager::Model(BigScreenType type) const {
  auto it = AllModel.find(type);
  return it == AllModel.end() ? nullptr : &it->second;
}

// --- The figure-building chain ---

const Pb::RankBaseInfo* NpcRankModelManager::Champion(BigScreenType type) const {
  const Pb::Rank_First_Response* d = CurrentRankData.get();
  if (!d) return nullptr;
  switch (type) {
    case Board::时装冠军榜: return d->has_fashiondressfirst() ? &d->fashiondressfirst().user() : nullptr;
    case Board::宠物冠军榜: return d->has_petfirst() ? &d->petfirst().user() : nullptr;
    case Board::超能力冠军榜: return d->has_powerfirst() ? &d->powerfirst().user() : nullptr;
    case Board::坐骑冠军榜: return d->has_mountfirst() ? &d->mountfirst().user() : nullptr;
    case Board::竞技场冠军榜: return d->has_arenafirst() ? &d->arenafirst() : nullptr;
  }
  return nullptr;
}

void NpcRankModelManager::CreateAllModel(const Pb::Rank_First_Response& RF) {
  (void)RF;  // the chain reads the current answer, which RF is
  rankIndex = 0;
  CreateRankModel(rankIndex);
}

// Moves the chain one board on. With five boards, indexes 0 to 4 are built; the step to 5 sets
// IsInitialize, which releases the waiting Rotation. It must be called once per board, or a board
// would be passed over.
void NpcRankModelManager::NextRankModel() {
  rankIndex += 1;
  if (rankIndex > 4) {
    IsInitialize = true;
    return;
  }
  CreateRankModel(rankIndex);
}

// Serves both the first chain and later replacements. A board without a champion advances the
// chain only while it is the chain's current board, so a replacement never moves rankIndex.
void NpcRankModelManager::CreateRankModel(int32_t type) {
  if (type < 0 || type > 4) return;
  const auto board = static_cast<Board>(type);
  const Pb::RankBaseInfo* champion = Champion(board);
  if (!champion) {
    if (!IsInitialize && type == rankIndex) NextRankModel();
    return;
  }
  CreateRoleModel(board, *champion);
}

void NpcRankModelManager::CreateRoleModel(BigScreenType type, const Pb::RankBaseInfo& info) {
  const char* body = info.sex() == 1 ? "man" : info.sex() == 2 ? "woman" : nullptr;
  // A figure that cannot be made skips its board; the chain goes on.
  auto skip = [self = engine::Ref<NpcRankModelManager>(this), type] {
    NpcRankModelManager* manager = self.get();
    if (manager && !manager->IsInitialize && static_cast<int32_t>(type) == manager->rankIndex)
      manager->NextRankModel();
  };
  if (!body || !mCamera) return skip();
  // info is captured by value: the answer it comes from may be replaced before the figure arrives.
  // A figure that arrives after the manager has gone is destroyed here, as nobody else would own
  // it.
  auto made = [self = engine::Ref<NpcRankModelManager>(this), type, info](UICharacterModel* role) {
    if (NpcRankModelManager* manager = self.get())
      manager->OnRoleCreated(type, info, role);
    else if (role)
      engine::Destroy(role->gameObject());
  };
  UICharacterModel::CreateSceneModel("characters", body, std::string("UI") + body, mCamera.get(), kRolePlace, kFacing,
                                     engine::Vector3::one() * 4, kStudioCamera, made, UICharacterModel::kLayerName,
                                     skip);
}

void NpcRankModelManager::OnRoleCreated(BigScreenType type, const Pb::RankBaseInfo& info, UICharacterModel* role) {
  if (!role) return;
  const std::vector<int32_t> fashions = Fashions(info);
  role->UpdateAllDisplayFashion("characters", fashions);
  const bool mountBoard = type == Board::坐骑冠军榜;
  const int64_t fellowId = mountBoard ? info.ridemount() : info.followpetid();
  // An existing entry means a replacement. Its old figure and companion are destroyed before the
  // new ids are stored, so one entry never holds parts of two champions. References into a
  // std::map stay valid when other boards are added.
  auto known = AllModel.find(type);
  const bool fresh = known == AllModel.end();
  RankModel& entry = fresh ? AllModel[type] : known->second;
  if (!fresh) {
    DestroyModel(entry.Role);
    DestroyModel(entry.Fellow);
  }
  entry.RoleId = info.roleid();
  entry.FellowId = fellowId;
  entry.EquipFashion = fashions;
  entry.Role = engine::Ref<UICharacterModel>(role);
  // The chain does not wait for the companion: IsInitialize may be set while pets or the mount are
  // still loading. A companion that cannot be made therefore never holds up the boards.
  CreateRankFellowModel(type, fellowId);
  if (fresh && !IsInitialize && static_cast<int32_t>(type) == rankIndex) NextRankModel();
}

void NpcRankModelManager::CreateRankFellowModel(BigScreenType type, int64_t id) {
  // An id of 0 means the champion has no companion.
  if (id == 0 || !mCamera) return;
  auto made = [self = engine::Ref<NpcRankModelManager>(this), type](UICharacterModel* fellow) {
    if (NpcRankModelManager* manager = self.get())
      manager->OnFellowCreated(type, fellow);
    else if (fellow)
      engine::Destroy(fellow->gameObject());
  };
  if (type == Board::坐骑冠军榜) {
    auto mount = Config::MountsMainData::GetMountData(static_cast<int32_t>(id));
    auto unit = mount ? Config::UnitItem::GetItem(mount->Mounts_id) : nullptr;
    if (!mount || mount->prop_model.empty()) return;
    // The scale is 3 times the unit's UI_scale, so 0.5 gives 1.5; without a unit row it is plain
    // 3.
    UICharacterModel::CreateSceneModel("mount_model", mount->prop_model, "UIMount", mCamera.get(), kMountPlace,
                                       kFacing, engine::Vector3::one() * 3 * (unit ? unit->UI_scale : 1), kStudioCamera,
                                       made, UICharacterModel::kLayerName);
    return;
  }
  auto item = Config::PropData::GetItem(static_cast<int32_t>(id));
  if (!item || item->prop_model.empty()) return;
  int32_t unitId = 0;
  const std::string& name = item->prop_model;
  // The pet's model name doubles as its unit id when it starts with digits: "1203" looks up unit
  // 1203, while a name such as "cat" fails to parse, finds no unit and keeps scale 3.
  const bool numeric = std::from_chars(name.data(), name.data() + name.size(), unitId).ec == std::errc();
  auto unit = numeric ? Config::UnitItem::GetItem(unitId) : nullptr;
  UICharacterModel::CreateSceneModel(Qz::Tools::GetPetNpcBundleNameByName(item->prop_model), item->prop_model, "UIPet",
                                     mCamera.get(), kPetPlace, kFacing,
                                     engine::Vector3::one() * 3 * (unit ? unit->UI_scale : 1), kStudioCamera, made,
                                     UICharacterModel::kLayerName);
}

void NpcRankModelManager::OnFellowCreated(BigScreenType type, UICharacterModel* fellow) {
  auto known = AllModel.find(type);
  if (!fellow) return;
  // The entry is looked up on arrival, not captured. A companion without an entry has no owner and
  // is destroyed.
  if (known == AllModel.end()) {
    engine::Destroy(fellow->gameObject());
    return;
  }
  DestroyModel(known->second.Fellow);
  known->second.Fellow = engine::Ref<UICharacterModel>(fellow);
  if (type == Board::坐骑冠军榜) CreateMountFellow(fellow);
}

void NpcRankModelManager::CreateMountFellow(UICharacterModel* mount) {
  auto known = AllModel.find(Board::坐骑冠军榜);
  if (!mount || known == AllModel.end()) return;
  RankModel& entry = known->second;
  if (UICharacterModel* role = entry.Role.get()) role->gameObject()->SetActive(true);
  SeatOnMount(entry);
}

bool NpcRankModelManager::SeatOnMount(RankModel& entry) {
  UICharacterModel* role = entry.Role.get();
  UICharacterModel* mount = entry.Fellow.get();
  if (!role || !mount) return false;
  engine::SceneObject* figure = role->gameObject();
  // The figure was made at kRolePlace with scale 4. Its local values are reset first, and
  // SetParent with false keeps them, so it lands exactly on the seat with the seat's own size and
  // direction.
  figure->SetLocalPosition(engine::Vector3::zero());
  figure->SetLocalEulerAngles(engine::Vector3::zero());
  figure->SetLocalScale(engine::Vector3::one());
  if (engine::SceneObject* seat = Qz::Tools::GetChildByName(mount->gameObject(), "seat_1", false)) figure->SetParent(seat, false);
  if (!ChampionMount(CurrentRankData.get())) return false;
  if (auto* animator = figure->GetComponentInChildren<engine::Animator>(true)) {
    animator->SetInteger("actionType", kRideIdle);
    animator->SetBool("interrupt", false);
  }
  return true;
}

// --- Showing a board ---

void NpcRankModelManager::ShowBoard(BigScreenType type, const std::string& name, const std::string& score,
                                    const Pb::RankBaseInfo& user) {
  // Listeners get the board's name and score before the figures change, and get them even when the
  // new champion's figure has yet to be built.
  if (!SetName.empty()) SetName(std::vector<std::any>{type, name, score});
  UpdateRankModel(type, user);
}

void NpcRankModelManager::UpdateFashionUIModel(const Pb::FashionDressRankInfo* record) {
  if (record)
    ShowBoard(Board::时装冠军榜, record->user().nick(), Localization::StrFormat("-300118", record->num()), record->user());
}

void NpcRankModelManager::UpdatePetUIModel(const Pb::PetRankInfo* record) {
  if (record)
    ShowBoard(Board::宠物冠军榜, record->user().nick(), Localization::StrFormat("-300119", record->num()), record->user());
}

void NpcRankModelManager::UpdatePowerRankUIModel(const Pb::PowerRankInfo* record) {
  if (record)
    ShowBoard(Board::超能力冠军榜, record->user().nick(), Localization::StrFormat("-300120", record->user().power()),
              record->user());
}

void NpcRankModelManager::UpdateMountUIModel(const Pb::MountRankInfo* record) {
  if (record)
    ShowBoard(Board::坐骑冠军榜, record->user().nick(), Localization::StrFormat("-300121", record->mountlv()),
              record->user());
}

void NpcRankModelManager::UpdateArenaUIModel(const Pb::RankBaseInfo* record) {
  // The arena takes username() where the other boards take nick(), and shares its score text with
  // the power board, since both show power.
  if (record) ShowBoard(Board::竞技场冠军榜, record->username(), Localization::StrFormat("-300120", record->power()), *record);
}

void NpcRankModelManager::UpdateRankModel(BigScreenType type, const Pb::RankBaseInfo& userBaseInfo) {
  for (auto& [board, entry] : AllModel) {
    if (board != type) {
      SetActive(entry.Role, false);
      SetActive(entry.Fellow, false);
      continue;
    }
    // Only the request is made here; the old figure keeps its present state until OnRoleCreated
    // destroys it.
    if (entry.RoleId != userBaseInfo.roleid()) {
      // A new champion: its figure replaces this one when it arrives.
      CreateRankModel(static_cast<int32_t>(type));
      continue;
    }
    SetActive(entry.Role, true);
    const std::vector<int32_t> fashions = Fashions(userBaseInfo);
    if (!IsHaveSameFashion(entry.EquipFashion, fashions)) {
      // The ids of the build stay: a later showing dresses it again.
      if (UICharacterModel* role = entry.Role.get()) role->UpdateAllDisplayFashion("characters", fashions);
    }
    if (type == Board::坐骑冠军榜) {
      const int64_t mountId = userBaseInfo.ridemount();
      if (entry.FellowId != mountId) {
        if (UICharacterModel* mount = entry.Fellow.get()) {
          // The figure sits under the mount's seat, and destroying a parent destroys its children.
          // It is moved back under the camera first so that it outlives the old mount.
          if (UICharacterModel* role = entry.Role.get()) role->gameObject()->SetParent(mCamera.get(), false);
          engine::Destroy(mount->gameObject());
          entry.Fellow = {};
        }
        if (mountId != 0) CreateRankFellowModel(type, mountId);
        // Recorded at the request, not on arrival. At the next showing the ids match and Fellow is
        // still empty, so a mount that is loading is not requested twice.
        entry.FellowId = mountId;
      } else if (entry.Fellow) {
        SetActive(entry.Fellow, true);
        if (!SeatOnMount(entry)) return;
        // SeatOnMount returned true only after finding this same row, so it is not null here.
        auto row = ChampionMount(CurrentRankData.get());
        // A mount that names a base mount uses that one's ride clip: base_Mounts 12 on mount 15
        // loads the clip for 12, and 0 loads the one for 15.
        const int32_t rideId = row->base_Mounts != 0 ? row->base_Mounts : static_cast<int32_t>(mountId);
        engine::Animator* animator =
            entry.Role ? entry.Role->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
        // The last animator and ride id are remembered, so showing the same rider again loads
        // nothing. A replaced figure brings a new animator and a changed mount usually a new id;
        // either one starts a load.
        if (animator && animator->runtimeAnimatorController() &&
            (animator != loadrideclip_animator.get() || rideId != loadrideclip_mountId)) {
          loadrideclip_animator = engine::Ref<engine::Animator>(animator);
          loadrideclip_mountId = rideId;
          auto controller = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
          auto done = [self = engine::Ref<NpcRankModelManager>(this)] {
            if (self) self->loadrideclip_cor = {};
          };
          loadrideclip_cor =
              CharacterMotionManager::LoadRideClip(animator, controller, rideId, userBaseInfo.sex(), loadrideclip_cor, done);
        }
      }
      continue;
    }
    const int64_t petId = userBaseInfo.followpetid();
    if (entry.FellowId != petId) {
      // Unlike the mount, a pet carries no figure, so it can be destroyed at once. With a pet id
      // of 0 the board simply stays without one.
      DestroyModel(entry.Fellow);
      if (petId != 0) CreateRankFellowModel(type, petId);
      entry.FellowId = petId;
    } else {
      SetActive(entry.Fellow, true);
    }
  }
}

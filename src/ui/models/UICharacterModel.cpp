/*
 * Loads character templates from bundles, places each copy under a camera or a given parent, and
 * adds the component after that, so a callback can dress the model at once. Body clothes travel as
 * a list of names through LoadFashion into one combination, while up to three adornments are
 * separate objects hung on bones. A riding request creates the absent riders, then a routine polls
 * the static references until they have arrived and seats them by RoleCount. Later calls test two
 * pieces of state: fashionLoaded lets OnEnable resume postponed dressing, and RoleCount drops
 * repeated riding requests. Mount must be set before seating, because SeatOn looks for the seats
 * there.
 */
#include "ui/models/UICharacterModel.h"

#include <algorithm>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/MountTables.h"
#include "ui/models/ModelServices.h"
#include "ui/models/SceneWalk.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kCharacters = "characters";

// Negative when the layer is not defined; callers then leave object layers and culling masks as
// they are.
int32_t UiLayer() { return engine::LayerMask::NameToLayer(UICharacterModel::kLayerName); }

// The model and its active part on the UI model layer.
void ToUiLayer(engine::SceneObject* model) {
  const int32_t layer = UiLayer();
  if (layer < 0) return;
  for (engine::SceneObject* o : modelwalk::Tree(model, true)) o->SetLayer(layer);
}

// A descendant of `root` (not root itself) with that name.
engine::SceneObject* Descendant(engine::SceneObject* root, std::string_view name) {
  if (!root) return nullptr;
  // The first match in walk order wins, so a seat or bone name should occur once per model.
  // Callers fall back to the model's root object when nothing matches.
  for (engine::SceneObject* o : modelwalk::Tree(root, false))
    if (o != root && o->name() == name) return o;
  return nullptr;
}

// The main part of a clothes row; 0 (logged) for a row whose main part no
// nine-slot outfit can hold.
int32_t MainPart(const Config::ClothesMainData& row) {
  const int32_t part = row.clothes.empty() ? 0 : row.clothes[0];
  // Only the first listed part counts: a row with parts 7 and 8 is part 7. An empty list becomes 0
  // above and fails this same check.
  if (part < 1 || part > 9) {
    engine::Log::Error(Qz::Format("时装{0}的部位{1}不在1到9之间", row.Clothes_id, part));
    return 0;
  }
  return part;
}

void Hide(const engine::Ref<UICharacterModel>& model) {
  if (model) model->gameObject()->SetActive(false);
}

}  // namespace

void UICharacterModel::Register() {
  engine::ComponentRegistry::Register<UICharacterModel>("UICharacterModel");
  // The four shown models belong to the windows of one start.
  engine::RegisterStaticReset("UICharacterModel", &ResetStatics, [] { return !Mount && !Boy && !Girl && !Other; });
}

// Drops the references only; the models' scene objects are not destroyed here.
void UICharacterModel::ResetStatics() {
  Mount = {};
  Boy = {};
  Girl = {};
  Other = {};
}

// --- placing models ---

void UICharacterModel::CreateUIModel(std::string bundlePath, std::string assetName, std::string objName,
                                     engine::SceneObject* camera, engine::Vector3 pos, engine::Vector3 angles,
                                     engine::Vector3 scale, bool isWorldPos, NonReturnDelegate callback,
                                     float cameraPositionOffsetX, bool specialColor) {
  std::vector<std::string> names{assetName};
  // Model and replacement material are requested in one load, so both are at hand when the model
  // is built. For the asset "man" the second name is "man_b".
  const std::string special = Qz::Format("{0}_b", assetName);
  if (specialColor) names.push_back(special);
  // The load can finish after the window and its camera are gone, so the callback holds a Ref it
  // can test instead of the raw pointer.
  engine::Ref<engine::SceneObject> cameraRef(camera);
  auto arrived = [=](const BundleLoader::AssetDictionary& assets) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(assets.Get(assetName));
    // Without a template the callback does not run, nor does it when the camera is gone; callers
    // get no other signal.
    if (!tpl) return;
    engine::SceneObject* cam = cameraRef.get();
    if (!cam) {
      engine::Log::Warning("CreateUIModel-callback,camera == null");
      return;
    }
    engine::SceneObject* model = engine::Instantiate(*tpl, nullptr);
    const int32_t layer = UiLayer();
    // A culling mask has one bit per layer, so layer 5 gives 1 << 5 = 32 and the camera draws
    // nothing but that layer.
    if (auto* c = cam->GetComponent<engine::Camera>(); c && layer >= 0) c->SetCullingMask(1 << layer);
    // The order differs on purpose: a world position is set before parenting, which then keeps it,
    // while a local position only has its meaning once the camera is the parent. Angles and scale
    // are local in both cases.
    if (isWorldPos) {
      model->SetPosition(pos);
      model->SetParent(cam, true);
    } else {
      model->SetParent(cam, false);
      model->SetLocalPosition(pos);
    }
    model->SetLocalEulerAngles(angles);
    model->SetLocalScale(scale);
    model->SetName(objName);
    if (specialColor) {
      if (auto material = std::dynamic_pointer_cast<engine::Material>(assets.Get(special))) {
        // Each skinned renderer gets its own copy of the material, so changes made later by
        // SetUIMat do not reach the loaded asset or another renderer.
        for (engine::SceneObject* o : modelwalk::Tree(model, true))
          for (auto* r : o->GetComponents<engine::SkinnedMeshRenderer>())
            r->SetMaterial(std::make_shared<engine::Material>(*material));
      }
    }
    // The camera leaves its parent, so its local position below is also its world position: an
    // offset of 100 puts it at (100, 0, 0). The model is already its child and moves with it,
    // which keeps the framing unchanged.
    cam->SetParent(nullptr, true);
    cam->SetLocalPosition(engine::Vector3{cameraPositionOffsetX, 0, 0});
    cam->SetLocalScale(engine::Vector3::one());
    cam->SetLocalEulerAngles(engine::Vector3{});
    ToUiLayer(model);
    // Runs after the special material is in place, so that a hand-painted replacement is converted
    // too.
    SetUIMat(model);
    auto* component = model->AddComponent<UICharacterModel>();
    if (callback) callback(component);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetsAsync(std::move(bundlePath), std::move(names), arrived));
}

// Unlike CreateUIModel, this takes the layer from the caller, moves the camera to a full world
// position while keeping its rotation and scale, and leaves the materials' shaders alone.
void UICharacterModel::CreateSceneModel(std::string bundlePath, std::string assetName, std::string objName,
                                        engine::SceneObject* camera, engine::Vector3 pos, engine::Vector3 angles,
                                        engine::Vector3 scale, engine::Vector3 cameraPosition,
                                        NonReturnDelegate callback, std::string layerName,
                                        std::function<void()> failed) {
  engine::Ref<engine::SceneObject> cameraRef(camera);
  auto arrived = [=](std::shared_ptr<engine::Asset> asset) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) {
      if (failed) failed();
      return;
    }
    engine::SceneObject* cam = cameraRef.get();
    if (!cam) {
      engine::Log::Warning("CreateUIModel-callback,camera == null");
      if (failed) failed();
      return;
    }
    engine::SceneObject* model = engine::Instantiate(*tpl, nullptr);
    const int32_t layer = engine::LayerMask::NameToLayer(layerName);
    if (auto* c = cam->GetComponent<engine::Camera>(); c && layer >= 0) c->SetCullingMask(1 << layer);
    model->SetParent(cam, false);
    model->SetLocalPosition(pos);
    model->SetLocalEulerAngles(angles);
    model->SetLocalScale(scale);
    model->SetName(objName);
    cam->SetParent(nullptr, true);
    cam->SetPosition(cameraPosition);
    if (layer >= 0)
      for (engine::SceneObject* o : modelwalk::Tree(model, true)) o->SetLayer(layer);
    auto* component = model->AddComponent<UICharacterModel>();
    if (callback) callback(component);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetAsync(std::move(bundlePath), std::move(assetName), arrived,
                                                          engine::AssetKind::SceneObjectTemplate));
}

void UICharacterModel::CreateRoleModel(int32_t sex, std::vector<int32_t> outfit, engine::SceneObject* parent,
                                       NonReturnDelegate callback) {
  // The sex doubles as the id of the unit row that supplies the body's asset name and uniform
  // scale.
  auto unit = Config::UnitItem::GetItem(sex);
  if (!unit) {
    engine::Log::Error(Qz::Format("单位{0}不存在", sex));
    return;
  }
  engine::Ref<engine::SceneObject> parentRef(parent);
  const std::string modelName = unit->modelName;
  const float scale = unit->scale;
  auto arrived = [=](std::shared_ptr<engine::Asset> asset) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) {
      engine::Log::Error(Qz::Format("{0}模型未找到", modelName));
      return;
    }
    // The parent may have been destroyed during the load; then no body is made and the callback
    // does not run.
    if (!parentRef) return;
    engine::SceneObject* body = engine::Instantiate(*tpl, parentRef.get());
    body->SetLocalScale(engine::Vector3{scale, scale, scale});
    auto* model = body->AddComponent<UICharacterModel>();
    // The order matters. The callback must be stored before the wait can call it, and dressing
    // must start before the wait does: fashionLoaded begins as true and only LoadFashion sets it
    // to false, so a wait started earlier would report an undressed model as ready.
    model->roleModelLoadComplate = callback;
    model->UpdateAllDisplayFashion(kCharacters, outfit);
    model->StartRoutine(model->WaitFashionLoadComplate());
  };
  WindowManager::StartOnMain(
      BundleLoader::LoadAssetAsync(kCharacters, modelName, arrived, engine::AssetKind::SceneObjectTemplate));
}

// Checks once per frame. While dressing is postponed for a disabled component the flag stays
// false, so the callback is held back as well.
engine::Routine UICharacterModel::WaitFashionLoadComplate() {
  while (!fashionLoaded) co_await engine::Yield;
  if (roleModelLoadComplate) roleModelLoadComplate(this);
}

void UICharacterModel::SetUIMat(engine::SceneObject* model) {
  for (engine::SceneObject* o : modelwalk::Tree(model, true)) {
    for (engine::Renderer* r : o->GetComponents<engine::Renderer>()) {
      for (const auto& material : r->materials()) {
        // Empty material slots and materials without a shader are skipped. The test is a substring
        // match, so every variant whose name contains kHandPainted is switched.
        if (!material || !material->shader() ||
            material->shader()->shaderName().find(kHandPainted) == std::string::npos)
          continue;
        material->SetShader(ModelPlayer::UiShader);
        material->SetColor("_HColor", engine::Color32{255, 255, 255, 255}.ToColor());
        material->SetColor("_SColor", engine::Color32{184, 212, 231, 255}.ToColor());
        // Given as a float colour because 1.75 lies above the 0 to 1 range that a Color32 can
        // express.
        material->SetColor("_LightColor", engine::Color{1.75f, 1.75f, 1.75f, 1.0f});
      }
    }
  }
}

void UICharacterModel::ResetPreviewModelTransform(engine::SceneObject* model) {
  if (!model) return;
  model->SetLocalPosition(engine::Vector3{});
  model->SetLocalEulerAngles(engine::Vector3{});
  model->SetLocalScale(engine::Vector3::one());
}

std::vector<std::string> UICharacterModel::GetInitialFashionsName(int32_t sex) {
  std::vector<int32_t> seen;
  std::vector<std::string> names;
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    if (!row || row->sex != sex || row->imit != 1) continue;
    const int32_t part = MainPart(*row);
    // The first row met for a part wins; later rows for the same part are dropped, so the result
    // holds at most one name per part.
    if (part == 0 || std::find(seen.begin(), seen.end(), part) != seen.end()) continue;
    seen.push_back(part);
    // Parts 7 to 9 are adornments, which the body combination does not take, so they are checked
    // but add no name.
    if (part <= 6) names.push_back(row->prop_model);
  }
  return names;
}

// Keeps the first occurrence and the order: a, b, a becomes a, b.
std::vector<std::string> UICharacterModel::CheckRepeat(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  return out;
}

// --- dressing ---

void UICharacterModel::UpdateAllDisplayFashion(const std::string& bundleName, const std::vector<int32_t>& outfit) {
  (void)bundleName;
  // Slots 0 to 5 are body clothes and the rest adornments. Body entries may be skipped, since the
  // combination takes a plain list.
  std::vector<std::string> body, adorn;
  // 0 is an empty slot, not a fashion to look up.
  for (size_t i = 0; i < outfit.size() && i < 6; ++i)
    if (auto row = outfit[i] == 0 ? nullptr : Config::ClothesMainData::GetClothData(outfit[i])) body.push_back(row->prop_model);
  // Every adornment slot yields an entry, because UpdateAbornFashion works by position: outfit[7]
  // must land at index 1. An empty slot, an unknown id or a model already among the body clothes
  // becomes "0", which clears that slot. With six entries or fewer the list is empty and the
  // current adornments stay.
  for (size_t i = 6; i < outfit.size(); ++i) {
    auto row = outfit[i] == 0 ? nullptr : Config::ClothesMainData::GetClothData(outfit[i]);
    const bool repeated = row && std::find(body.begin(), body.end(), row->prop_model) != body.end();
    adorn.push_back(!row || repeated ? "0" : row->prop_model);
  }
  // Moved only now, since the loop above still searches the body names.
  currentFashions = std::move(body);
  LoadFashion();
  UpdateAbornFashion(adorn);
}

// Replaces the whole set of body clothes; adornments are left as they are.
void UICharacterModel::UpdateDressFashion(std::vector<std::string> names) {
  currentFashions = std::move(names);
  LoadFashion();
}

void UICharacterModel::LoadFashion() {
  // An earlier combination still running would otherwise finish later and mark the old outfit as
  // the loaded one.
  combination_.Stop();
  fashionLoaded = false;
  // The combination runs on Main: a model whose object is hidden is dressed
  // all the same; only a disabled component waits for OnEnable.
  if (!enabled() || !currentFashions) return;
  // The combination can outlive this model, so its end must test a Ref before touching any member.
  engine::Ref<UICharacterModel> self(this);
  auto finish = [self] {
    if (!self) return;
    self->fashionLoaded = true;
    // Combining can bring in hand-painted materials, so the switch to the UI shader is repeated
    // after each outfit.
    SetUIMat(self->gameObject());
  };
  combination_ = Qz::Tools::CombineFashion(gameObject(), *currentFashions, finish);
}

void UICharacterModel::OnEnable() {
  // Resumes an outfit that was set while the component was disabled. A model that was never given
  // clothes has no currentFashions and is left alone.
  if (currentFashions && !fashionLoaded) LoadFashion();
}

void UICharacterModel::UpdateAbornFashion(const std::vector<std::string>& names) {
  std::vector<std::string> queued;
  // Names beyond the three slots are ignored, and slots beyond the end of the list keep what they
  // hold.
  for (size_t i = 0; i < names.size() && i < abornFashionObjs.size(); ++i) {
    auto& slot = abornFashionObjs[i];
    if (names[i] == "0") {
      if (slot) engine::Destroy(slot.get());
      slot = {};
      continue;
    }
    // An adornment's object carries its fashion name, so an equal name means it is already worn
    // and needs no new load.
    if (slot && slot->name() == names[i]) continue;
    // The old adornment goes before the new one has loaded, so the slot stays empty in between,
    // and also if that load fails.
    if (slot) engine::Destroy(slot.get());
    slot = {};
    queued.push_back(names[i]);
  }
  if (queued.empty()) return;
  engine::Ref<UICharacterModel> self(this);
  auto arrived = [self, queued](const BundleLoader::AssetDictionary& assets) {
    if (!self) return;
    for (const auto& name : queued) {
      auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(assets.Get(name));
      if (!tpl) {
        engine::Log::Error(Qz::Format("时装{0}未在bundle中找到", name));
        continue;
      }
      int32_t id = 0;
      try {
        size_t used = 0;
        // The asset name must be the fashion id in digits alone. For "12a" stoi returns 12 but
        // uses 2 of 3 characters, so the name is skipped; text without a leading number throws and
        // is skipped too.
        id = std::stoi(name, &used);
        if (used != name.size()) continue;
      } catch (const std::exception&) {
        continue;
      }
      auto row = Config::ClothesMainData::GetClothData(id);
      if (!row) continue;
      const int32_t part = row->clothes.empty() ? 0 : row->clothes[0];
      if (part < 7 || part > 9) continue;  // only adornment parts have a slot to hang in
      // Without the mount point the adornment hangs on the model's root object.
      engine::SceneObject* bone = Descendant(self->gameObject(), row->mount_point);
      engine::SceneObject* adornment = engine::Instantiate(*tpl, bone ? bone : self->gameObject());
      adornment->SetName(name);
      // The slot follows from the part and not from the position in the queue, which holds just
      // the changed names: part 8 goes to index 8 - 7 = 1.
      self->abornFashionObjs[static_cast<size_t>(part - 7)] = engine::Ref<engine::SceneObject>(adornment);
      adornment->SetLocalPosition(engine::Vector3{});
      adornment->SetLocalEulerAngles(engine::Vector3{});
      adornment->SetLocalScale(engine::Vector3::one());
      // A new object does not take over its parent's layer, and the camera's culling mask would
      // leave it out.
      ToUiLayer(adornment);
    }
  };
  WindowManager::StartOnMain(
      BundleLoader::LoadAssetsAsync(kCharacters, queued, arrived, engine::AssetKind::SceneObjectTemplate));
}

// --- riders ---

void UICharacterModel::DressInitial(UICharacterModel* model, int32_t sex) {
  model->UpdateDressFashion(GetInitialFashionsName(sex));
}

void UICharacterModel::DressLikePlayer(UICharacterModel* model) {
  // The player's clothes are read once, when the model arrives; a later change does not reach it
  // by itself.
  const auto worn = ModelPlayer::Fashions();
  std::vector<std::string> body, adorn;
  for (size_t i = 0; i < worn.size(); ++i) {
    if (worn[i] == 0) continue;
    auto row = Config::ClothesMainData::GetClothData(worn[i]);
    if (!row) continue;
    (i < 6 ? body : adorn).push_back(row->prop_model);
  }
  model->UpdateDressFashion(std::move(body));
  model->UpdateAbornFashion(adorn);
}

void UICharacterModel::CreateBoyRole(UICharacterModel* model) {
  // Setting the reference is what ends the riding waits. They do not wait for the clothes, so a
  // rider may be seated while its outfit is still being combined.
  Boy = engine::Ref<UICharacterModel>(model);
  if (ModelPlayer::Sex() != 1)
    DressInitial(model, 1);
  else
    DressLikePlayer(model);
}

void UICharacterModel::CreateGirlRole(UICharacterModel* model) {
  Girl = engine::Ref<UICharacterModel>(model);
  if (ModelPlayer::Sex() != 2)
    DressInitial(model, 2);
  else
    DressLikePlayer(model);
}

void UICharacterModel::CreateOtherManRole(UICharacterModel* model) {
  // The extra rider wears the initial clothes even when it has the player's sex.
  Other = engine::Ref<UICharacterModel>(model);
  DressInitial(model, 1);
}

void UICharacterModel::CreateOtherWoManRole(UICharacterModel* model) {
  Other = engine::Ref<UICharacterModel>(model);
  DressInitial(model, 2);
}

void UICharacterModel::CreateRiders(bool withOther) {
  // The mount is expected to be a direct child of its camera, as CreateUIModel leaves it; riders
  // start under that camera until SeatOn moves them.
  engine::SceneObject* camera = gameObject()->parent();
  const engine::Vector3 zero{}, one = engine::Vector3::one();
  // Loads are asynchronous: the references are filled by the callbacks, so callers must wait
  // before using them.
  if (!Boy) CreateUIModel(kCharacters, "man", "man", camera, zero, zero, one, false, &CreateBoyRole, 0, false);
  if (!Girl) CreateUIModel(kCharacters, "woman", "woman", camera, zero, zero, one, false, &CreateGirlRole, 0, false);
  if (withOther && !Other) {
    // The third rider has the player's sex: for sex 1 it is a second man named "man1", otherwise a
    // second woman.
    if (ModelPlayer::Sex() == 1)
      CreateUIModel(kCharacters, "man", "man1", camera, zero, zero, one, false, &CreateOtherManRole, 0, false);
    else
      CreateUIModel(kCharacters, "woman", "woman1", camera, zero, zero, one, false, &CreateOtherWoManRole, 0, false);
  }
}

void UICharacterModel::SeatOn(UICharacterModel* rider, int32_t seat, bool animatorOptional) {
  (void)animatorOptional;
  // Seats are looked up on the static Mount and not on this object; without a mount or a rider
  // nothing happens.
  if (!rider || !Mount) return;
  // Seat 2 looks for "seat_2". If the mount has no such object, the rider is attached to the mount
  // itself.
  engine::SceneObject* anchor = Descendant(Mount->gameObject(), Qz::Format("seat_{0}", seat));
  rider->gameObject()->SetParent(anchor ? anchor : Mount->gameObject(), false);
  // The rider may have been hidden by an earlier request with fewer riders.
  rider->gameObject()->SetActive(true);
  if (auto* animator = rider->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
    animator->SetInteger("actionType", RideClips::RideIdleAction(seat));
    animator->SetBool("interrupt", false);
  }
}

void UICharacterModel::UpRideByMountsPanel() {
  auto row = Config::MountsMainData::GetMountData(static_cast<int32_t>(rideid));
  if (!row) {
    engine::Log::Error(Qz::Format("坐骑{0}不存在", rideid));
    return;
  }
  // The same number of riders as now means they are seated or on their way, so the request is
  // dropped.
  if (row->clothes == RoleCount) return;
  RoleCount = row->clothes;
  CreateRiders(true);
  // Only the latest request may seat riders. The routine reads RoleCount when it resumes, so the
  // count has to be stored before it starts.
  waitRide_.Stop();
  waitRide_ = WindowManager::StartOnMain(WaitForRideByMountsPanel(engine::Ref<UICharacterModel>(this)));
}

engine::Routine UICharacterModel::WaitForRideByMountsPanel(engine::Ref<UICharacterModel> mount) {
  // All three riders are awaited, even for a mount with one seat, since CreateRiders(true) asks
  // for all three. The mount is tested every frame, so the routine ends if it goes first.
  while (!Boy || !Girl || !Other) {
    if (!mount) co_return;
    co_await engine::Yield;
  }
  if (!mount) co_return;
  // Read again because rideid can have changed during the wait.
  auto row = Config::MountsMainData::GetMountData(static_cast<int32_t>(mount->rideid));
  if (!row) co_return;
  // A mount may borrow another's riding clips: with base_Mounts 3 and rideid 12 the clips of 3 are
  // loaded, with base_Mounts 0 those of 12.
  const int64_t clipId = row->base_Mounts >= 1 ? row->base_Mounts : mount->rideid;
  auto loadClips = [&](UICharacterModel* rider, int32_t sex, engine::RoutineHandle UICharacterModel::*field) {
    auto* animator = rider->gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!animator) return;
    // The override controller wraps the rider's current one, so that clips can be replaced for
    // this rider alone.
    auto controller = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    engine::Ref<UICharacterModel> owner = mount;
    // Holds its own copies of the mount and the field, because it can run after this routine and
    // its locals are gone. It clears the handle once the clips are in.
    auto done = [owner, field] {
      if (owner) owner.get()->*field = {};
    };
    mount.get()->*field =
        RideClips::Load(animator, controller, clipId, sex, mount.get()->*field, done);
  };
  UICharacterModel* self = mount.get();
  // Any sex other than 1 is treated as 2 here.
  const int32_t own = ModelPlayer::Sex() == 1 ? 1 : 2;
  switch (self->RoleCount) {
    case 3:
      self->SeatOn(Boy.get(), 1, true);
      loadClips(Boy.get(), 1, &UICharacterModel::cor_loadrideclip);
      self->SeatOn(Girl.get(), 2, true);
      loadClips(Girl.get(), 2, &UICharacterModel::cor_loadrideclip_1);
      self->SeatOn(Other.get(), 3, true);
      loadClips(Other.get(), own, &UICharacterModel::cor_loadrideclip_2);
      // SeatOn keeps the rider's local transform, so it is zeroed here to put the rider exactly on
      // its seat.
      for (auto* r : {Boy.get(), Girl.get(), Other.get()}) ResetPreviewModelTransform(r->gameObject());
      break;
    case 2:
      Hide(Other);
      self->SeatOn(Boy.get(), 1, true);
      loadClips(Boy.get(), 1, &UICharacterModel::cor_loadrideclip);
      self->SeatOn(Girl.get(), 2, true);
      loadClips(Girl.get(), 2, &UICharacterModel::cor_loadrideclip_1);
      for (auto* r : {Boy.get(), Girl.get()}) ResetPreviewModelTransform(r->gameObject());
      break;
    case 1: {
      // With a single seat the player's own figure rides and the other two are hidden, not
      // destroyed, so a later request can use them again.
      UICharacterModel* rider = own == 1 ? Boy.get() : Girl.get();
      self->SeatOn(rider, 1, true);
      loadClips(rider, own, &UICharacterModel::cor_loadrideclip);
      Hide(own == 1 ? Girl : Boy);
      Hide(Other);
      ResetPreviewModelTransform(rider->gameObject());
      break;
    }
    default:
      break;
  }
}

// Unlike DownRide, this destroys all three riders, so the next panel request loads them afresh.
// Resetting RoleCount lets a request with the same count through again.
void UICharacterModel::DownRideByMountsPanel() {
  if (RoleCount == 0) return;
  for (auto* rider : {&Boy, &Girl, &Other})
    if (*rider) engine::Destroy((*rider)->gameObject());
  RoleCount = 0;
}

void UICharacterModel::UpRide(int32_t count, int32_t seat) {
  if (count == RoleCount) return;
  seatid = seat;
  RoleCount = count;
  // DownRide acts only when this is set on Mount, so it leaves mounts ridden through the panel's
  // path alone.
  isRideMount = true;
  CreateRiders(false);
  if (count == 1) Hide(ModelPlayer::Sex() == 1 ? Girl : Boy);
  // Copies from an earlier three-rider request start hidden; the wait shows the first one again if
  // the new count is 3.
  for (const auto& role : Roles) Hide(role);
  waitRide_.Stop();
  waitRide_ = WindowManager::StartOnMain(WaitForRide(engine::Ref<UICharacterModel>(this)));
}

engine::Routine UICharacterModel::WaitForRide(engine::Ref<UICharacterModel> mount) {
  // Only Boy and Girl are awaited, since this path gets its third rider by copying.
  while (!Boy || !Girl) {
    if (!mount) co_return;
    co_await engine::Yield;
  }
  if (!mount) co_return;
  UICharacterModel* self = mount.get();
  const bool male = ModelPlayer::Sex() == 1;
  switch (self->RoleCount) {
    case 3: {
      UICharacterModel* own = male ? Boy.get() : Girl.get();
      // The copy is made once and kept in Roles, so going from three riders to two and back reuses
      // it.
      if (self->Roles.empty()) {
        // Copying the whole object brings its UICharacterModel along, which is why GetComponent
        // finds one without AddComponent.
        engine::SceneObject* copy = engine::Instantiate(own->gameObject(), own->gameObject()->parent());
        self->Roles.emplace_back(copy->GetComponent<UICharacterModel>());
      }
      UICharacterModel* third = self->Roles.front().get();
      if (third) third->gameObject()->SetActive(true);
      // With three riders the player's figure takes seat 1, the other sex seat 2 and the copy seat
      // 3: for a female player Girl, Boy, copy. With two riders Boy has seat 1 whatever the
      // player's sex.
      self->SeatOn(male ? Boy.get() : Girl.get(), 1, false);
      self->SeatOn(male ? Girl.get() : Boy.get(), 2, false);
      self->SeatOn(third, 3, false);
      for (auto* r : {Boy.get(), Girl.get(), third})
        if (r) ResetPreviewModelTransform(r->gameObject());
      break;
    }
    case 2:
      self->SeatOn(Boy.get(), 1, false);
      self->SeatOn(Girl.get(), 2, false);
      ResetPreviewModelTransform(Boy->gameObject());
      ResetPreviewModelTransform(Girl->gameObject());
      break;
    case 1: {
      UICharacterModel* rider = male ? Boy.get() : Girl.get();
      self->SeatOn(rider, 1, false);
      // The other rider may have arrived after the request hid it.
      Hide(male ? Girl : Boy);
      ResetPreviewModelTransform(rider->gameObject());
      break;
    }
    default:
      break;
  }
}

void UICharacterModel::DownRide() {
  // A second call does nothing, because the first one clears the flag.
  if (!Mount || !Mount->isRideMount) return;
  Mount->isRideMount = false;
  for (const auto& role : Roles)
    if (role) engine::Destroy(role->gameObject());
  // The copies are gone for good, while Boy and Girl are only hidden so that the next ride need
  // not load them.
  Roles.clear();
  Hide(Boy);
  Hide(Girl);
  RoleCount = 0;
}

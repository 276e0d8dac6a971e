// Player: fashions, adornments, X-ray, foot decoration, slow-down effect,
// fight and capture marks, the own footstep sound.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/system/LayerMask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "ui/models/ModelServices.h"

namespace {
// Sets the layer on the object and its whole subtree. A negative layer, as for an unknown name,
// changes nothing.
void SetLayerDeep(engine::SceneObject* object, int32_t layer) {
  if (!object || layer < 0) return;
  object->SetLayer(layer);
  for (int i = 0; i < object->childCount(); ++i) SetLayerDeep(object->GetChild(i), layer);
}
// Gives null for a missing asset as well as for one of another type, so callers need a single
// check for a failed load.
std::shared_ptr<engine::SceneObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& asset) {
  return std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
}
}  // namespace

// Splits _dress into its two halves: places 0 to 5 are garments combined into the body, places 6
// to 8 are adornments attached as separate objects. Without a body nothing happens and the two
// load flags stay as they are, so it has to be called again once the body exists.
void Player::UpdateFashion() {
  if (!mainBody) return;
  std::array<std::string, 6> names;
  bool any = false;
  for (size_t slot = 0; slot < 6; ++slot) {
    const int32_t dress = _dress[slot];
    if (dress <= 0) continue;
    if (auto row = Config::ClothesMainData::GetClothData(dress)) {
      names[slot] = row->prop_model;
      any = true;
    } else {
      Qz::Logger::LogError(Qz::Format("找不到服装{0}，部位{1}", dress, slot));
    }
  }
  std::array<std::string, 3> adornments;
  for (size_t i = 0; i < 3; ++i) {
    const int32_t dress = _dress[6 + i];
    // "0" marks an adornment place with nothing to load; UpdateAbornFashion tests for exactly this
    // text.
    adornments[i] = "0";
    if (dress < 1) continue;
    auto row = Config::ClothesMainData::GetClothData(dress);
    // A row listing two or more slots is not loaded as a separate adornment, so its place keeps
    // "0".
    if (!row)
      Qz::Logger::LogError(Qz::Format("找不到服装{0}，部位{1}", dress, 6 + i));
    else if (row->clothes.size() < 2)
      adornments[i] = row->prop_model;
  }
  // Without a garment no combine runs and no callback would set the flag, so it is set here;
  // otherwise LoadMainBodyComplate would stay false.
  if (any)
    UpdateDressFashion(names);
  else
    loadFashionComplate = true;
  UpdateAbornFashion(adornments);
}

void Player::UpdateDressFashion(const std::array<std::string, 6>& fashionName) {
  if (!mainBody) return;
  mainBody->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
  std::vector<std::string> names(fashionName.begin(), fashionName.end());
  // The combine may report back after the actor has gone, so the callback holds a checked
  // reference instead of this.
  engine::Ref<Player> self(this);
  Qz::Tools::CombineFashion(mainBody.get(), std::move(names), [self] {
    Player* player = self.get();
    if (!player) return;
    // The X-ray shader goes on after the combine, when the combined body's materials are in place.
    player->CheckXRay(player->mainBody.get(), false);
    player->loadFashionComplate = true;
    // Only other players' objects, and only those with a collider, are handed to the occlusion
    // culler.
    if (!player->IsMyCharacter() && player->gameObject()->GetComponent<engine::Collider>())
      ActorWorld::Get().AddOcclusionCuller(*player->gameObject());
  });
}

// Rebuilds the adornments from scratch: the three present objects are destroyed even if their
// names are unchanged, then the wanted ones are loaded together in one request.
void Player::UpdateAbornFashion(const std::array<std::string, 3>& adornFashion) {
  std::vector<std::string> load;
  for (size_t i = 0; i < 3; ++i) {
    if (AbornFashionObjArray[i]) engine::Destroy(AbornFashionObjArray[i].get());
    AbornFashionObjArray[i] = {};
    if (adornFashion[i] != "0") load.push_back(adornFashion[i]);
  }
  // With nothing to load the callback would not run, so the flag is set directly.
  if (load.empty()) {
    loadAbornCompate = true;
    return;
  }
  engine::Ref<Player> self(this);
  auto arrived = [self, load](const BundleLoader::AssetDictionary& assets) {
    Player* player = self.get();
    if (!player) return;
    for (const std::string& name : load) {
      auto tpl = AsTemplate(assets.Get(name));
      // A missing asset skips only this adornment; the others are still placed and the flag is
      // still set after the loop.
      if (!tpl) {
        Qz::Logger::LogError(Qz::Format("单位{0}-{1}的时装{2}未在bundle中找到", player->id, player->protoid, name));
        continue;
      }
      int32_t clothId = 0;
      // The asset name doubles as the clothes id and must be a number from start to end: "1203" is
      // accepted, while "1203a" stops before the end and is skipped.
      auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), clothId);
      if (error != std::errc() || end != name.data() + name.size()) continue;
      auto row = Config::ClothesMainData::GetClothData(clothId);
      if (!row) continue;
      // Guard: the row's first slot number (7 to 9) places the adornment;
      // any other would index outside the three adornment places.
      const int32_t first = row->clothes.size() > 0 ? row->clothes[0] : 0;
      if (first < 7 || first > 9) {
        Qz::Logger::LogWarning(Qz::Format("饰品{0}的部位{1}不是7到9，跳过", name, first));
        continue;
      }
      engine::SceneObject* parent = nullptr;
      if (player->mainBody && (row->mount_point == "BackPoint" || row->mount_point == "NeckPoint" ||
                               row->mount_point == "EyePoint"))
        parent = Qz::Tools::GetChildByName(player->mainBody.get(), row->mount_point, false);
      engine::SceneObject* adornment = engine::Instantiate(*tpl, parent);
      adornment->SetName(name);
      SetLayerDeep(adornment, engine::LayerMask::NameToLayer("RoleModel"));
      adornment->SetLocalPosition(engine::Vector3::zero());
      adornment->SetLocalRotation(engine::Quaternion::identity());
      // Slots 7 to 9 map to places 0 to 2, so slot 8 is kept at index 1. The place comes from the
      // table row and not from the order of loading.
      player->AbornFashionObjArray[static_cast<size_t>(first - 7)] = engine::Ref<engine::SceneObject>(adornment);
    }
    player->loadAbornCompate = true;
  };
  StartRoutine(BundleLoader::LoadAssetsAsync("characters", load, arrived));
}

void Player::CheckXRay(engine::SceneObject* obj, bool includeChildren) {
  if (!IsMyCharacter() || !obj) return;
  if (includeChildren) {
    for (auto* renderer : obj->GetComponentsInChildren<engine::Renderer>(true)) SetXRay(*renderer);
  } else if (auto* renderer = obj->GetComponent<engine::Renderer>()) {
    SetXRay(*renderer);
  }
}

// Works on a list of the renderer's materials and hands it back only if a hand-painted one was
// found, so other renderers are left untouched.
void Player::SetXRay(engine::Renderer& renderer) {
  auto materials = renderer.materials();
  bool changed = false;
  for (auto& material : materials)
    if (material && material->shader() &&
        material->shader()->shaderName().find("Character/Hand Painted") != std::string::npos) {
      material->SetShader(XRayShader);
      changed = true;
    }
  if (changed) renderer.SetMaterials(std::move(materials));
}

// Loads the foot decoration and swaps it in on arrival. The body is checked both before the load
// and after it, because it can go in between.
void Player::CreateDecorateFoot(int32_t decorateId) {
  auto row = Config::DecorateItem::GetItem(decorateId);
  if (!row || !mainBody) return;
  engine::Ref<Player> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    Player* player = self.get();
    auto tpl = AsTemplate(asset);
    if (!player || !tpl || !player->mainBody) return;
    engine::SceneObject* foot = engine::Instantiate(*tpl, player->mainBody.get());
    foot->SetLocalPosition({0, 0.02f, 0});
    SetLayerDeep(foot, Qz::Tools::Layers().Ground);
    // Starts hidden; ShowFootDecorate decides when it appears.
    foot->SetActive(false);
    // The old decoration is removed only once the new one exists, so a failed load keeps the
    // former one. If two loads overlap, the later arrival stays.
    if (player->FootDecorate) engine::DestroyImmediate(player->FootDecorate.get());
    player->FootDecorate = engine::Ref<engine::SceneObject>(foot);
  };
  StartRoutine(BundleLoader::LoadAssetAsync("footprint", row->prop_icon1, arrived));
}

// Places the decoration only on the change from hidden to shown; a call that asks for the present
// state returns early and does not move it.
void Player::ShowFootDecorate(bool show) {
  engine::SceneObject* foot = FootDecorate.get();
  if (!foot || foot->activeSelf() == show) return;
  if (show) {
    // On a mount the body is above the ground, so the decoration is set in world space on the
    // ground found below, lifted by 0.02. On foot the same lift above the body's origin is enough.
    if (IsRideMount())
      foot->SetPosition(ActorWorld::Get().GetRightGroundPos(foot->position(), 2.3f) + engine::Vector3{0, 0.02f, 0});
    else
      foot->SetLocalPosition({0, 0.02f, 0});
  }
  foot->SetActive(show);
}

// The effect is created once and switched on again afterwards. Calls made while the asset is still
// loading may start further loads, but the check on arrival lets only the first create an object.
void Player::CreateJianSuEffect() {
  if (JianSuEffect) {
    if (!JianSuEffect->activeSelf()) JianSuEffect->SetActive(true);
    return;
  }
  engine::Ref<Player> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    Player* player = self.get();
    auto tpl = AsTemplate(asset);
    if (!player || !tpl || player->JianSuEffect) return;
    engine::SceneObject* effect = engine::Instantiate(*tpl, player->gameObject());
    effect->SetLocalPosition({0, 0.02f, 0});
    player->JianSuEffect = engine::Ref<engine::SceneObject>(effect);
  };
  StartRoutine(BundleLoader::LoadAssetAsync("footprint", "huansu", arrived));
}

// Loads the fight mark and attaches it to the body's "HUD" point if there is one. Without a body
// it hangs on the actor's own object, and the larger height of 2.3 stands in for the missing body
// point.
void Player::LoadFightTip() {
  engine::Ref<Player> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    Player* player = self.get();
    auto tpl = AsTemplate(asset);
    if (!player || !tpl || player->FightTipObj) return;
    engine::SceneObject* hud = player->mainBody ? player->mainBody->FindDescendant("HUD") : nullptr;
    // Guard: a body without its "HUD" point carries the mark on the body.
    engine::SceneObject* parent = player->mainBody ? (hud ? hud : player->mainBody.get()) : player->gameObject();
    const float height = player->mainBody ? 0.3f : 2.3f;
    engine::SceneObject* tip = engine::Instantiate(*tpl, parent);
    tip->SetLocalPosition({0, height, 0});
    tip->SetLocalScale({2, 2, 2});
    // Created hidden and then set by ShowFightOrCaptureTip, because the fight or capture state may
    // have changed during the load.
    tip->SetActive(false);
    player->FightTipObj = engine::Ref<engine::SceneObject>(tip);
    player->ShowFightOrCaptureTip();
  };
  StartRoutine(BundleLoader::LoadAssetAsync("battle", "FX_qiu_dajia01", arrived));
}

// Stores the state and loads the capture mark the first time it is needed. While that load runs
// the marks stay as they were; the arrival refreshes them. Without a body no mark is loaded, but
// the state is kept.
void Player::SetCaptureState(bool capture) {
  IsCapture = capture;
  if (capture && !CaptureTipObj && mainBody) {
    engine::Ref<Player> self(this);
    auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
      Player* player = self.get();
      auto tpl = AsTemplate(asset);
      if (!player || !tpl || player->CaptureTipObj || !player->mainBody) return;
      engine::SceneObject* hud = player->mainBody->FindDescendant("HUD");
      // Guard: a body without its "HUD" point carries the mark on the body.
      engine::SceneObject* tip = engine::Instantiate(*tpl, hud ? hud : player->mainBody.get());
      tip->SetLocalScale({2, 2, 2});
      tip->SetLocalPosition({0, 0.3f, 0});
      tip->SetActive(false);
      player->CaptureTipObj = engine::Ref<engine::SceneObject>(tip);
      player->ShowFightOrCaptureTip();
    };
    StartRoutine(BundleLoader::LoadAssetAsync("battle", "FX_qiu_kaihe01", arrived));
    return;
  }
  ShowFightOrCaptureTip();
}

// At most one mark shows. In a fight it is the capture mark if IsCapture is set and the fight mark
// otherwise; outside a fight both are hidden, even while IsCapture is set.
void Player::ShowFightOrCaptureTip() {
  const bool capture = IsFight && IsCapture;
  const bool fight = IsFight && !IsCapture;
  if (CaptureTipObj && CaptureTipObj->activeSelf() != capture) CaptureTipObj->SetActive(capture);
  if (FightTipObj && FightTipObj->activeSelf() != fight) FightTipObj->SetActive(fight);
}

// Reads the ground mix from the terrain's blend textures under the player. Without a terrain it
// answers pure cement, the starting values.
std::array<float, 5> Player::FootstepParameters() const {
  float sand = 0, grass = 0, gravel = 0, cement = 1;
  engine::Terrain* terrain = engine::Terrain::activeTerrain();
  if (terrain && terrain->terrainData()) {
    const auto& data = *terrain->terrainData();
    const engine::Vector3 p = position() - terrain->GetPosition();
    // One texture pixel is taken per world unit: a player at x 112.7 on a terrain starting at x
    // 100 reads column 12. World z serves as the texture's y.
    const auto x = static_cast<int32_t>(p.x), y = static_cast<int32_t>(p.z);
    const engine::Color a0 = data.alphamapTextureCount() > 0 ? data.GetAlphamapTexturePixel(0, x, y) : engine::Color{0, 0, 0, 0};
    // A blend texture carries four layers, one per colour channel, so the second is read only when
    // there is a fifth layer. Otherwise its share is zero.
    const engine::Color a1 = data.alphamapLayers() >= 5 ? data.GetAlphamapTexturePixel(1, x, y) : engine::Color{0, 0, 0, 0};
    sand = a0.r;
    grass = a0.g + a1.a;
    gravel = a0.b + a0.a + a1.r;
    cement = a1.g + a1.b;
  }
  float water = 0;
  // Below 0.99, or without a rain value, water stays 0. From there it starts near 0.3 and rises by
  // a third of the increase: rain 1 gives 0.3, rain 2.5 gives 0.8, and from 3.1 on it is held at
  // 1.
  if (auto rain = ActorWorld::Get().RainSoundParameter(); rain && *rain >= 0.99f)
    water = std::min(1.0f, (*rain - 1) / 3 + 0.3f);
  return {sand, grass, gravel, cement, water};
}

// Alternates between two sound instances, so a step can fade out naturally while the next one
// starts on the other. The index moves on even when no sounds are loaded.
void Player::PlayFootStep() {
  footstepn = footstepn + 1 >= 2 ? 0 : footstepn + 1;
  if (!hasFootstepSounds) return;
  engine::EventInstance& sound = sound_footsteps[static_cast<size_t>(footstepn)];
  engine::Attributes3D at;
  at.position = position();
  sound.Set3DAttributes(at);
  if (!sound.IsValid()) return;
  // This instance may still be playing from two steps ago, so it is cut off before it starts again
  // with new parameters.
  sound.Stop(engine::StopMode::Immediate);
  static constexpr const char* kNames[] = {"sand", "grass", "gravel", "cement", "water"};
  const auto values = FootstepParameters();
  // Names and values are matched by position, so kNames must keep the order in which
  // FootstepParameters returns its values.
  for (size_t i = 0; i < 5; ++i) sound.SetParameterByName(kNames[i], values[i]);
  sound.Start();
}

// Lets both instances fade out, since the last two steps may still be sounding together. The
// validity check also covers an actor without footstep sounds.
void Player::StopFootStep() {
  for (auto& sound : sound_footsteps)
    if (sound.IsValid()) sound.Stop(engine::StopMode::AllowFadeout);
}

/*
 * Reads the own player's look, keeps the shop's cell marks free of dead cells, finds ground
 * heights and puts a mount's riding clips into an animator. The look is read afresh from
 * Model::User::Me on every call, so nothing here goes stale when the player changes. Ground height
 * is answered at once, while riding clips arrive later through a callback that has to cope with an
 * animator gone in the meantime.
 */
#include "ui/models/ModelServices.h"

#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/render/Terrain.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "ui/windows/WindowManager.h"

namespace {
// Index i holds part i + 1. A short list leaves zeros at the end, and entries past the ninth are
// dropped.
std::array<int32_t, 9> NineOf(const std::vector<int32_t>& ids) {
  std::array<int32_t, 9> out{};
  for (size_t i = 0; i < out.size() && i < ids.size(); ++i) out[i] = ids[i];
  return out;
}
}  // namespace

int32_t ModelPlayer::Sex() { return Model::User::Me ? Model::User::Me->Sex() : 0; }

std::array<int32_t, 9> ModelPlayer::Fashions() {
  return Model::User::Me ? NineOf(Model::User::Me->Fashions) : std::array<int32_t, 9>{};
}

std::array<int32_t, 9> ModelPlayer::InitEquipFashionDressesList() {
  return Model::User::Me ? NineOf(Model::User::Me->InitEquipFashionDressesList) : std::array<int32_t, 9>{};
}

// UiShader stays, so a shader handed over earlier remains in use after a reset.
void ModelPlayer::Reset() { MountsIDList.clear(); }

// Erases by cell, not by key: one cell can stand in several maps, and a key that by now names
// another cell must keep it.
FashionItem::~FashionItem() {
  for (auto* marks : {&FashionItems, &InSelectedStateCells, &InSelectedZengsongCells})
    std::erase_if(*marks, [this](const auto& entry) { return entry.second == this; });
}

void FashionItem::Reset() {
  FashionItems.clear();
  InSelectedStateCells.clear();
  InSelectedZengsongCells.clear();
}

float MapServices::GetGroundPos(engine::Vector3 pos, bool fromHigh) {
  // One hit array for every ground query of the map scene.
  static std::array<engine::RaycastHit, 16> hits;
  const auto& masks = Qz::Tools::LayerMasks();
  const int32_t mask = masks.Default | masks.Ground | masks.Building | masks.Smallthings | masks.AllWater;
  constexpr float kLowest = -3.4028235e38f;
  const engine::Vector3 down{0, -1, 0};
  float height = Qz::Tools::RaycastMaxY(engine::Ray(pos + engine::Vector3{0, fromHigh ? 1000.0f : 2.5f, 0}, down),
                                        hits, 120, mask);
  // The first drawn terrain covering the point decides, and later ones are not asked. The sample
  // is relative to the terrain, hence the added y: a sample of 12 on a terrain at -3 gives 9,
  // which loses to a ray hit at 10.
  for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
    if (!terrain->drawHeightmap() || !terrain->Covers(pos.x, pos.z)) continue;
    const float sampled = terrain->SampleHeight(pos) + terrain->GetPosition().y;
    if (sampled > height) height = sampled;
    break;
  }
  // Reached only when neither the ray nor a terrain gave a height, as for a point lying below the
  // ground. If this ray misses too, the caller gets its own y back.
  if (height == kLowest)
    height = Qz::Tools::RaycastMaxY(engine::Ray(pos + engine::Vector3{0, 99999, 0}, down), hits, 9999999, mask);
  return height == kLowest ? pos.y : height;
}

int32_t RideClips::RideIdleAction(int32_t seat) {
  switch (seat) {
    case 1:
      return 46;
    case 2:
      return 48;
    case 3:
      return 50;
    default:
      return 0;
  }
}

engine::RoutineHandle RideClips::Load(
    engine::Animator* animator, std::shared_ptr<engine::AnimatorOverrideController> controller, int64_t mountId,
    int32_t sex, engine::RoutineHandle previous, std::function<void()> done) {
  // Stopped before the new load starts, so that clips of the earlier mount cannot arrive late and
  // replace the newer ones.
  if (!previous.empty()) previous.Stop();
  const std::string id = std::to_string(mountId);
  std::vector<std::string> names;
  for (const char* format : {"ride_{0}", "ride_{0}_idle", "ride_{0}_run", "ride_{0}_idle_1", "ride_{0}_idle_2",
                             "ride_{0}_idle_3", "ride_{0}_run_1", "ride_{0}_run_2", "ride_{0}_run_3"})
    names.push_back(Qz::Format(format, id));
  const std::string bundle = Qz::Format("character/{0}/animation", sex == 1 ? "man" : "woman");
  engine::Ref<engine::Animator> target(animator);
  // A controller created in here lives in the callback's own copy; the caller's pointer stays null
  // and the new one is reachable through the animator.
  auto arrived = [target, controller, id, done](const BundleLoader::AssetDictionary& clips) mutable {
    if (engine::Animator* a = target.get()) {
      if (!controller) controller = std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController());
      const char* slots[] = {"ride_idle_1", "ride_idle_2", "ride_idle_3", "ride_run_1", "ride_run_2", "ride_run_3"};
      const char* sources[] = {"ride_{0}_idle_1", "ride_{0}_idle_2", "ride_{0}_idle_3",
                               "ride_{0}_run_1",  "ride_{0}_run_2",  "ride_{0}_run_3"};
      for (int i = 0; i < 6; ++i) {
        const char* general = i < 3 ? "ride_{0}_idle" : "ride_{0}_run";
        std::shared_ptr<engine::AnimationClip> clip;
        // For mount 7 and i = 4 this tries "ride_7_run_2", "ride_7_run", then "ride_7". A missing
        // asset or one of another type casts to null and the next name is tried.
        for (const char* candidate : {sources[i], general, "ride_{0}"}) {
          clip = std::dynamic_pointer_cast<engine::AnimationClip>(clips.Get(Qz::Format(candidate, id)));
          if (clip) break;
        }
        // Set even when null, or a reused controller would keep the previous mount's clip in this
        // slot.
        controller->Set(slots[i], clip);
      }
      a->SetRuntimeAnimatorController(controller);
      a->Update(0);
    }
    if (done) done();
  };
  return WindowManager::StartOnMain(
      BundleLoader::LoadAssetsAsync(bundle, std::move(names), arrived, engine::AssetKind::AnimationClip));
}

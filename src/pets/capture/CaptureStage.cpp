/*
 * Builds and tears down the scene of a pet capture in answer to the capture controller's stage and
 * end events, which Install hooks up. Each stage event replaces the mirror, but the pet holders
 * are kept per user until the end, so going back to an earlier participant only shows the holder
 * again. Models and effects arrive later through routines on the controller, and each callback
 * compares the stage generation it captured with the current one before touching its holder.
 * EndScene raises that generation and empties both stores, which leaves the next capture with a
 * fresh start.
 */
#include "pets/capture/CaptureStage.h"

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "protocol/pet/NDCPetCapture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/WinAutoCaptureSet.h"
#include "pets/capture/WinCapturePet.h"
#include "protocol/battle/Battle.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGround.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinJoyStick.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

std::string Text(Vector3 v) { return Qz::Format("({0:0.##}, {1:0.##}, {2:0.##})", v.x, v.y, v.z); }

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

NDCPetCapture* Controller() { return NetDataControllerManager::Singleton().GetModel<NDCPetCapture>(); }

void ShowJoystick(bool show) {
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(show);
}

}  // namespace

// --- The follow camera's capture views ---

void CaptureCamera::ChangeViewToCapture(SceneObject* mirror, Vector3 petPos, float distance) {
  // The call is recorded before the camera is looked up, so the record also holds calls that moved
  // nothing because the camera or the mirror was absent.
  calls.push_back("ChangeViewToCapture " + std::string(mirror ? mirror->name() : "none") + " " + Text(petPos) + " " +
                  Qz::Format("{0}", distance));
  if (ThirdCamera* camera = ThirdCamera::Instance.get(); camera && mirror) camera->ChangeViewToCapture(mirror, petPos, distance);
}
engine::RoutineHandle CaptureCamera::ChangeViewToCapturePet(SceneObject* pet) {
  calls.push_back("ChangeViewToCapturePet " + (pet ? Text(pet->position()) : std::string("none")));
  // The routine runs on the camera itself, and the caller gets its handle; an empty handle means
  // no glide was started.
  if (ThirdCamera* camera = ThirdCamera::Instance.get(); camera && pet)
    return camera->StartRoutine(camera->ChangeViewToCapturePet(pet));
  return {};
}
void CaptureCamera::ChangeViewToBall(Vector3 position, Vector3 lookAt, float seconds) {
  calls.push_back("ChangeViewToBall " + Text(position) + " " + Text(lookAt) + " " + Qz::Format("{0}", seconds));
  if (ThirdCamera* camera = ThirdCamera::Instance.get())
    camera->StartRoutine(camera->ChangeViewToBall(position, lookAt, seconds));
}
void CaptureCamera::RecordCameraPos() {
  calls.push_back("RecordCameraPos");
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->RecordCameraPos();
}
void CaptureCamera::RecoverViewToCapture() {
  calls.push_back("RecoverViewToCapture");
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->RecoverViewToCapture();
}
void CaptureCamera::SetFieldOfView(float degrees) {
  calls.push_back(Qz::Format("FieldOfView {0}", degrees));
  engine::Component* follow = WindowHooks::FollowCamera();
  // The follow component may be a camera itself; if it isn't, the camera is looked for on the same
  // scene object. With neither, the field of view stays as it is.
  auto* camera = follow ? dynamic_cast<engine::Camera*>(follow) : nullptr;
  if (!camera && follow && follow->gameObject()) camera = follow->gameObject()->GetComponent<engine::Camera>();
  if (camera) camera->SetFieldOfView(degrees);
}

// --- The stage ---

void CaptureStage::Install() {
  WinCapturePet::Register();
  WinAutoCaptureSet::Register();
  // The camera's record of its capture views belongs to one run.
  engine::RegisterStaticReset("CaptureCamera.calls", &CaptureCamera::Reset,
                              [] { return CaptureCamera::calls.empty(); });
  Messenger::AddGlobalListener<int64_t>(NDCPetCapture::kStageEvent,
                                        Messenger::Callback<int64_t>([](int64_t id) { Stage(id); }));
  Messenger::AddGlobalListener<>(NDCPetCapture::kEndEvent, Messenger::Callback<>([] { EndScene(); }));
}

SceneObject* CaptureStage::Mirror() { return mirrorplayer_.get(); }

// Gives null both for a user never staged and for one whose holder has since been destroyed,
// because the map keeps handles that do not own the object. CreateCapturePet relies on this to
// build a new holder in the second case.
SceneObject* CaptureStage::GetCapturePet(int64_t userId) {
  auto it = capturePets_.find(userId);
  return it == capturePets_.end() ? nullptr : it->second.get();
}

float CaptureStage::Ground(Vector3 point) { return Scene() ? MapGround::GetGroundPos(point, true) : point.y; }

// Runs once per shown participant. The steps depend on each other: the mirror's place fixes the
// pet's place, and the camera needs both, so it is turned last. Without a map the fight centre
// counts as the origin, and heights are left as computed.
void CaptureStage::Stage(int64_t id) {
  NDCPetCapture* capture = Controller();
  CharacterManager* characters = CharacterManager::Exists() ? &CharacterManager::Singleton() : nullptr;
  Player* actor = characters ? characters->GetPlayer(id) : nullptr;
  // The old mirror goes at once rather than later, so two mirrors never stand in the scene
  // together, even when the new participant has no actor.
  if (mirrorplayer_) engine::DestroyImmediate(mirrorplayer_.get());
  mirrorplayer_ = {};
  MapScene* scene = Scene();
  const Vector3 centre = scene ? scene->fightcenter : Vector3{};
  Vector3 mirrorAt = centre + Vector3{kMirrorOffset, 0, 0};
  // The height is taken after the sideways offset, because the ground under the mirror can differ
  // from that under the fight centre.
  mirrorAt.y = Ground(mirrorAt);
  const Vector3 facing{-1, 0, 0};
  SceneObject* body = actor ? actor->mainBody.get() : nullptr;
  if (body && characters) {
    // The copy is made from the live body and so carries over its state; the lines below therefore
    // set active, position, rotation, name and renderer explicitly instead of relying on what the
    // player's body had at that moment.
    SceneObject* copy = engine::Instantiate(body, characters->CharacterHolder());
    if (SceneObject* hud = copy->FindChild("HUD")) engine::DestroyImmediate(hud);
    copy->SetActive(true);
    copy->SetPosition(mirrorAt);
    copy->SetRotation(engine::Quaternion::LookRotation(facing));
    copy->SetName(Qz::Format("player{0}_Mirror", actor->id));
    if (auto* animator = copy->GetComponent<engine::Animator>()) animator->SetBool("interrupt", true);
    if (auto* renderer = copy->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    mirrorplayer_ = engine::Ref<SceneObject>(copy);
  } else {
    // No actor of that participant on this map: the capture goes on without
    // a mirror (the presentation then ends at once).
    Qz::Logger::LogWarning(Qz::Format("CaptureStage: no actor for participant {0}; staged without a mirror", id));
  }
  if (scene)
    if (auto* battle = dynamic_cast<Battle*>(scene->battle.get())) battle->CleanBattle();
  // Each lookup needs the one before it: no state gives no pet row, and no pet row gives no unit
  // row. A null unit is passed on and only means that no model is loaded.
  const Pb::UserPetCaptureState* state = capture ? capture->userCaptureStates.Find(id) : nullptr;
  const auto pet = state ? Config::PetData::GetPetData(state->protoid()) : nullptr;
  const auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  // The window is created for the first participant only; later stage events find it open and
  // leave it alone. Its parameter is the capture's end time, or 0 without a controller.
  if (!WinCapturePet::Find())
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::battle_ui, MainWinFile::capture, "WinCapturePet")
          ->SetParam(std::any(capture ? capture->endTime : int64_t{0}))
          .SetShowCoverBack(false)
          .Open();
  // Facing is -X, so the pet stands at the mirror's x minus 10. With the fight centre at x = 20
  // the mirror is at 24 and the pet at 14, turned towards +X to look back at the mirror.
  Vector3 petAt = mirrorAt + facing * kPetDistance;
  petAt.y = Ground(petAt);
  if (!state || !pet || !unit)
    Qz::Logger::LogWarning(Qz::Format("CaptureStage: no pet or unit row for participant {0}; no pet model", id));
  // The holder is filed under the state's user id when there is a state, and under the event's id
  // otherwise, so a participant without a state still gets a holder with the effect.
  CreateCapturePet(state ? state->userid() : id, petAt, unit.get(), state && state->isheterochrome(), -facing);
  ShowJoystick(false);
  CaptureCamera::SetFieldOfView(kFieldOfView);
  CaptureCamera::ChangeViewToCapture(mirrorplayer_.get(), petAt, kCameraDistance);
}

void CaptureStage::CreateCapturePet(int64_t userId, Vector3 pos, const Config::UnitItem* unit, bool isHeterochrome,
                                    Vector3 forward) {
  // All holders are hidden first, so at most the one for this user is visible afterwards.
  for (auto& [user, holder] : capturePets_)
    if (holder) holder->SetActive(false);
  // A holder found here keeps the position, rotation and model of its first staging; the other
  // arguments are ignored for it.
  if (SceneObject* held = GetCapturePet(userId)) {
    held->SetActive(true);
    return;  // a loaded pet is never loaded again
  }
  CharacterManager* characters = CharacterManager::Exists() ? &CharacterManager::Singleton() : nullptr;
  SceneObject* holder = SceneObject::Create("capturePet", characters ? characters->CharacterHolder() : nullptr);
  holder->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
  holder->SetPosition(pos);
  holder->SetRotation(engine::Quaternion::LookRotation(forward));
  const engine::Ref<SceneObject> ref(holder);
  // Stored before the loads start, so GetCapturePet can return the holder while it is still empty,
  // and staging the same user again during a load does not start a second one.
  capturePets_[userId] = ref;
  NDCPetCapture* capture = Controller();
  if (!capture) return;
  const uint64_t generation = generation_;
  // A load that lands after the end (or for a holder gone) is dropped.
  auto live = [ref, generation] { return ref && generation == generation_; };
  // The model first, then the ball effect. Guard: without a unit row there
  // is no model to load.
  if (unit) {
    // Name and scale are copied out because the callback runs after this call has returned, when
    // the unit pointer may no longer be valid.
    const std::string model = unit->modelName;
    const float scale = unit->scale;
    std::vector<std::string> names{model};
    if (isHeterochrome) names.push_back(model + "_b");
    capture->StartRoutine(BundleLoader::LoadAssetsAsync(
        Qz::Tools::GetPetNpcBundleNameByName(model), names,
        [ref, live, model, scale, isHeterochrome](const BundleLoader::AssetDictionary& assets) {
          if (!live()) return;
          std::shared_ptr<engine::Asset> asset;
          auto templ = assets.TryGetValue(model, asset) ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset)
                                                        : nullptr;
          if (!templ) {
            Qz::Logger::LogWarning("CaptureStage: pet model " + model + " did not load");
            return;
          }
          SceneObject* copy = engine::Instantiate(templ, ref.get());
          copy->SetName("pet");
          // Multiplies the template's own scale instead of replacing it: a template at 2 with a
          // unit scale of 1.5 ends at 3.
          copy->SetLocalScale(copy->localScale() * scale);
          std::shared_ptr<engine::Asset> variant;
          auto material = isHeterochrome && assets.TryGetValue(model + "_b", variant)
                              ? std::dynamic_pointer_cast<engine::Material>(variant)
                              : nullptr;
          // Every skinned renderer gets its own copy of the variant, so changing one later does
          // not alter the loaded asset. If the variant did not load, the model keeps its normal
          // material.
          if (material)
            for (auto* skinned : copy->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
              skinned->SetSharedMaterial(std::make_shared<engine::Material>(*material));
          // Set after the model is in place, since the layer given to the holder earlier was set
          // before this child existed.
          copy->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
        }));
  }
  capture->StartRoutine(
      BundleLoader::LoadAssetAsync("battle", "FX_qiu_fx3", [ref, live](std::shared_ptr<engine::Asset> asset) {
        auto templ = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!live() || !templ) return;
        SceneObject* effect = engine::Instantiate(templ, ref.get());
        effect->SetName("FX_qiu_fx3");
        // The effect starts hidden under a fixed name, so it can be found below the holder and
        // switched on when needed.
        effect->SetActive(false);
      }));
}

void CaptureStage::EndScene() {
  // Comes first, so a load that finishes from here on is dropped whether or not its holder has
  // already been destroyed.
  ++generation_;
  ShowJoystick(true);
  if (WinCapturePet* win = WinCapturePet::Find()) {
    // The flag is set before Close, so whatever runs during closing already sees that the capture
    // has ended.
    win->captureEnded = true;
    win->Close();
  }
  for (auto& [user, holder] : capturePets_)
    if (holder) engine::Destroy(holder.get());
  capturePets_.clear();
  if (mirrorplayer_) engine::Destroy(mirrorplayer_.get());
  mirrorplayer_ = {};
}

/*
 * Keeps a summoned model trailing its owning player: it loads the body, shows or hides it with the
 * owner's state, and moves it toward a slot behind the owner. Init has to run first, since it
 * stores the owner and movement abilities and starts the loads; the follower has no body until
 * their callback sets mainBody, and Update does nothing before that. From then on Update decides
 * each frame between hiding, jumping, standing and stepping. The appearance effect's template is
 * shared between followers, so one load can serve them all.
 */
#include "actors/FollowSummon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"

namespace {

using engine::Vector3;

float Now() { return static_cast<float>(engine::Time::time()); }

bool OnLand(const Player& p) { return p.moveType == Character::MoveType::MoveOnLand; }

}  // namespace

// Slots fill rows of three behind the owner, counted from index 1. Index 1 gives r = 1, c = -1,
// one unit back and one to the left; index 5 gives r = 2, c = 0, two units straight back.
Vector3 FollowSummon::FormationPoint(int index, Vector3 at, Vector3 forward, Vector3 right) {
  const int r = (index - 1) / 3 + 1;
  const int c = (index - 1) % 3 - 1;
  return at - forward.normalized() * static_cast<float>(r) + right.normalized() * static_cast<float>(c);
}

bool FollowSummon::isCanFly() const {
  return std::find(moveTypes.begin(), moveTypes.end(), static_cast<int32_t>(MoveType::Fly)) != moveTypes.end();
}

// Flying counts here because a flyer can cross water without swimming.
bool FollowSummon::isCanSwimOrFly() const {
  return isCanFly() ||
         std::find(moveTypes.begin(), moveTypes.end(), static_cast<int32_t>(MoveType::Water)) != moveTypes.end();
}

void FollowSummon::Init(int64_t id, int32_t petQuality, bool isPetHeter, Player* ownerPlayer,
                        const Config::UnitItem& unit, bool isChampion) {
  summonModelId = id;
  moveTypes.assign(unit.move_type.begin(), unit.move_type.end());
  nickName = unit.name;
  gameObject()->SetLocalScale(Vector3::one() * unit.scale_follow);
  owner = engine::Ref<Player>(ownerPlayer);
  if (!bornEffect) {
    StartRoutine(BundleLoader::LoadAssetAsync(
        "pet_effect", "chuxianbaiyan",
        [self = engine::Ref<FollowSummon>(this)](std::shared_ptr<engine::Asset> asset) {
          auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
          // Several followers may start this load before the first one finishes; the later
          // arrivals are dropped so that one template remains.
          if (!self || !tmpl || bornEffect) return;
          engine::SceneObject* effect = engine::Instantiate(*tmpl, self->gameObject()->parent());
          effect->SetActive(false);
          bornEffect = engine::Ref<engine::SceneObject>(effect);
        },
        engine::AssetKind::SceneObjectTemplate));
  }
  const std::string model = unit.modelName;
  const std::string heter = Qz::Format("{0}_b", model);
  std::vector<std::string> names{model};
  if (isPetHeter) names.push_back(heter);
  const std::string bundle = SDKInterface::IsBanShuReview() ? "pet_review" : Qz::Tools::GetPetNpcBundleNameByName(model);
  const bool champion = isChampion;
  const std::vector<float> effectScale(unit.effect_scale.begin(), unit.effect_scale.end());
  auto arrived = [self = engine::Ref<FollowSummon>(this), model, heter, isPetHeter, petQuality, champion,
                  effectScale](const BundleLoader::AssetDictionary& assets) {
    // The load can outlast the follower or its owner, so both are looked up again here instead of
    // being captured as plain pointers.
    FollowSummon* me = self.get();
    if (!me) return;
    std::shared_ptr<engine::Asset> found;
    assets.TryGetValue(model, found);
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(found);
    Player* p = me->owner.get();
    if (!tmpl || !p) {
      engine::Log::Error(Qz::Format("单位{0}-未在bundle中找到", model));
      return;
    }
    engine::SceneObject* body = engine::Instantiate(*tmpl, me->gameObject());
    body->SetLocalPosition(Vector3::zero());
    Qz::Tools::ChangeLayers(body, "RoleModel");
    me->mainBody = engine::Ref<engine::SceneObject>(body);
    me->animator = engine::Ref<engine::Animator>(body->GetComponentInChildren<engine::Animator>(true));
    me->gameObject()->SetPosition(p->position() - Vector3{0, 0, 1});
    body->SetActive(false);
    me->StartRoutine(me->WaitForBornEffect());
    // Snapped to the ground only where the scenery around the owner is loaded; elsewhere the
    // follower keeps the owner's height.
    if (ActorWorld::Get().IsStreamerLoaded(p->position()))
      me->gameObject()->SetPosition(ActorWorld::Get().GetRightGroundPos(me->gameObject()->position(), 2.3f));
    if (isPetHeter) {
      std::shared_ptr<engine::Asset> colouring;
      assets.TryGetValue(heter, colouring);
      ApplyHeterochrome(body, colouring);
    }
    if (petQuality > 3) {
      // Quality 4 gives the suffix 01, quality 5 gives 02; quality 3 and below get no effect.
      const std::string fx = "FX_chongwujibie_0" + std::to_string(petQuality - 3);
      me->StartRoutine(BundleLoader::LoadAssetAsync(
          "pet_effect", fx,
          [self, effectScale](std::shared_ptr<engine::Asset> asset) {
            auto effect = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
            FollowSummon* f = self.get();
            if (!effect || !f || !f->mainBody) return;
            engine::SceneObject* point = f->mainBody->FindDescendant("fxpoint", true);
            // Attachment falls back from the dedicated point to the skeleton node, and then to the
            // body itself.
            if (!point) point = f->mainBody->FindDescendant("Bip001", true);
            engine::SceneObject* fxObj = engine::Instantiate(*effect, point ? point : f->mainBody.get());
            Qz::Tools::ChangeLayers(fxObj, "RoleModel");
            fxObj->SetLocalPosition(Vector3::zero());
            fxObj->SetLocalRotation(engine::Quaternion::identity());
            fxObj->SetLocalScale(Qz::Tools::ArrayToVector3(std::span<const float>(effectScale)));
          },
          engine::AssetKind::SceneObjectTemplate));
    }
    if (champion) Messenger::Broadcast(kCreatedEvent, me);
  };
  StartRoutine(BundleLoader::LoadAssetsAsync(bundle, names, arrived));
}

// Without a material the model keeps its own look. Each renderer gets its own copy, so a later
// change to one touches neither the loaded asset nor the other renderers.
void FollowSummon::ApplyHeterochrome(engine::SceneObject* model, const std::shared_ptr<engine::Asset>& colouring) {
  auto material = std::dynamic_pointer_cast<engine::Material>(colouring);
  if (!model || !material) return;
  for (auto* skinned : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    skinned->SetSharedMaterial(std::make_shared<engine::Material>(*material));
}

bool FollowSummon::OwnerBodyShown() const {
  const Player* p = owner.get();
  return p && p->mainBody && p->mainBody->activeSelf();
}

// When the owner's body is hidden this ends without showing anything, and Update reveals the
// follower once the owner is visible. Followers of other players appear at once; only the own
// player's get the effect.
engine::Routine FollowSummon::WaitForBornEffect() {
  if (!OwnerBodyShown() || IsHideObj) co_return;
  if (CharacterManager::Singleton().myCharacter.get() != owner.get()) {
    if (mainBody) mainBody->SetActive(true);
    co_return;
  }
  while (!bornEffect) co_await engine::NextFrame();
  engine::SceneObject* effect = engine::Instantiate(bornEffect.get(), gameObject());
  effect->SetLocalPosition(Vector3::zero());
  effect->SetActive(true);
  static const engine::WaitForSeconds kShowAfter{0.5f};
  co_await kShowAfter;
  if (mainBody) mainBody->SetActive(true);
  engine::Destroy(effect, 2);
}

// Does nothing while the follower is within LimitDistance of its owner. The offset is along the
// world z axis, not the owner's facing; Update's formation step corrects it afterwards.
void FollowSummon::TransferFollowPet(Vector3 pos) {
  Player* p = owner.get();
  if (!p) return;
  if (Vector3::Distance(gameObject()->position(), p->position()) > LimitDistance)
    gameObject()->SetPosition(pos - Vector3{0, 0, 1});
}

void FollowSummon::SetAction(bool interrupt, int actionType) {
  if (!animator) return;
  animator->SetBool("interrupt", interrupt);
  animator->SetInteger("actionType", actionType);
}

void FollowSummon::Update() {
  if (IsHideObj || !mainBody) return;
  Player* p = owner.get();
  if (!p) return;
  engine::SceneObject* body = mainBody.get();
  const bool water = p->IsInOrOnWater();
  if (body->activeSelf()) {
    // The showing test below is the exact opposite of this one; change both together, or the body
    // will flicker or stay hidden.
    if (!OwnerBodyShown() || (water && !isCanSwimOrFly()) || (!OnLand(*p) && !isCanFly())) {
      body->SetActive(false);
      return;
    }
  } else {
    if (OwnerBodyShown() && (OnLand(*p) || isCanFly()) && (!water || isCanSwimOrFly())) {
      body->SetActive(true);
      TransferFollowPet(p->position());
    }
    if (!body->activeSelf()) return;
  }
  engine::SceneObject* self = gameObject();
  const Vector3 at = p->position();
  const Vector3 T = FormationPoint(index, at, p->forward(), p->gameObject()->rotation() * Vector3::right());
  const float D = Vector3::Distance(self->position(), at);
  const float now = Now();
  // Too far behind to walk, so it jumps to its slot, preferably to a nearby mesh point. This
  // applies only on land; behind a flying owner it keeps stepping.
  if (D > kJumpDistance && OnLand(*p)) {
    lastMoveTime = now;
    engine::NavHit hit;
    const auto& mesh = engine::NavMesh::active();
    if (mesh && mesh->SamplePosition(T, kJumpSearch, engine::NavMesh::kAllAreas, &hit))
      self->SetPosition(hit.position);
    else
      self->SetPosition(T);
    return;
  }
  const Vector3 pos = self->position();
  const float d = Vector3::Distance(pos, T);
  if (d <= 0.3f || D <= LimitDistance) {
    // The standing pose waits until 0.1 s after the last movement, so a brief halt between steps
    // doesn't interrupt the walk.
    if (now - lastMoveTime > 0.1f) {
      SetAction(true, 0);
      lastMoveTime = now;
    }
    return;
  }
  SetAction(false, 2);
  Vector3 face = T;
  // Levelled on land so the body doesn't pitch on slopes; in flight it may tilt toward the slot.
  if (OnLand(*p)) face.y = pos.y;
  // A slot straight above or below leaves no direction to look along once levelled, so the old
  // rotation stays.
  if ((face - pos).sqrMagnitude() > 1e-12f) self->SetRotation(engine::Quaternion::LookRotation(face - pos));
  // Fraction of the remaining way covered this frame at the owner's speed: speed 6, frame time
  // 0.02 and d = 2 give 0.06. The cap at 1 prevents overshooting, and d is above 0.3 here, so the
  // division is sound.
  const float step = std::min(1.0f, p->Speed() * engine::Time::unscaledDeltaTime() / d);
  Vector3 P = pos + (T - pos) * step;
  lastMoveTime = now;
  if (OnLand(*p)) {
    const bool mine = Model::User::Me && Model::User::Me->ID == p->id;
    // Ground lookups are spread out for other players' followers: owner id 12 gets one on frames
    // whose count leaves remainder 2 modulo 5. In between, the height follows the straight line to
    // the slot. The own player's followers, and those about to arrive, are grounded every frame.
    if (Vector3::Distance(P, T) <= 0.3f || Vector3::Distance(P, at) <= LimitDistance || mine ||
        std::llabs(p->id % 5) == engine::Time::frameCount() % 5)
      P.y = ActorWorld::Get().GetGroundPos(P, false);
  }
  self->SetPosition(P);
}

// Sent for every follower, whereas the created event goes out only for champions, so listeners
// must accept one they were never told about.
void FollowSummon::OnDestroy() { Messenger::Broadcast(kDestroyedEvent, this); }

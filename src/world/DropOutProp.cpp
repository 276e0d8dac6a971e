/*
 * Shows a won item as a model that flies to the own player, and writes the chat line for it. Drop
 * is the way in: it either writes the line at once through a short-lived object, or lays out the
 * ring of landing places and starts loading the item's model. When the model arrives, the load
 * callback puts it on the next place and calls Init, which starts Flight. Flight moves the object
 * frame by frame, then writes the line and destroys the object. The ring and its count are shared
 * by the whole file, so they are filled before the load that reads them is started.
 */
#include "world/DropOutProp.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "protocol/common/NDCAccount.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Bezier.h"
#include "engine/core/Time.h"
#include "model/Chat.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "world/MainMapScene.h"
#include "world/MapObjectHooks.h"
#include "world/MapSceneManager.h"

using engine::Vector3;

namespace {

// An id without a row gives 0, so it is treated like an ordinary item, not like prop type 1.
int32_t PropType(int64_t id) {
  auto row = Config::PropData::GetItem(static_cast<int32_t>(id));
  return row ? row->prop_type : 0;
}

// The drop ring: nine offsets (x, z) from the player, in the order a
// drop's models take them.
constexpr std::array<std::pair<float, float>, 9> kRing = {
    {{3, 0}, {2, -2.2f}, {0, -3.5f}, {-2.5f, -3.5f}, {-4, -2}, {-4, 0}, {-2.3f, 2}, {0, 3}, {2.7f, 2.13f}}};
// Rebuilt on the ground around the player at each drop, its count back at
// 0; each model that arrives takes the next place, round again after the
// last.
std::array<Vector3, kRing.size()> ring{};
size_t ringCount = 0;

// For a player at x 10, z 20 the second place lies at x 12, z 17.8; the player's height goes into
// the ground lookup.
void InitDropOutPropPos(Vector3 around) {
  ringCount = 0;
  for (size_t i = 0; i < kRing.size(); ++i)
    ring[i] = Qz::Tools::ReturnGroundPos({around.x + kRing[i].first, around.y, around.z + kRing[i].second});
}
}  // namespace

void DropOutProp::Init(const RewardTipEntry& tipData, int32_t battleType) {
  TipData = tipData;
  BattleType = battleType;
  if (!MapObjectHooks::Me()) return;
  _isCanMove = true;
  // Stops an earlier flight first, so that a second Init does not leave two routines moving one
  // object.
  _routine.Stop();
  _routine = StartRoutine(Flight());
}

void DropOutProp::Update() {
  if (PropType(TipData.id) == 1) {
    engine::SceneObject* object = gameObject();
    object->SetRotation(engine::Quaternion::AngleAxis(15, Vector3{0, -1, 0}) * object->rotation());
  }
}

engine::Routine DropOutProp::Flight() {
  // Held as a Ref because the player may be destroyed during the waits below; it is asked again on
  // each frame of the swoop.
  engine::Ref<Player> target(MapObjectHooks::Me());
  float elapsed = 0;
  while (elapsed < kRiseSeconds) {
    co_await engine::WaitForEndOfFrame{};
    const float dt = engine::Time::deltaTime();
    gameObject()->SetPosition(gameObject()->position() + Vector3{0, kRiseSpeed * dt, 0});
    elapsed += dt;
  }
  // The start of the curve is fixed here, while its end is read anew each frame, so the curve
  // bends after a moving player.
  const Vector3 p0 = gameObject()->position();
  elapsed = 0;
  while (elapsed < kSwoopSeconds) {
    co_await engine::WaitForEndOfFrame{};
    elapsed += engine::Time::deltaTime();
    // The last frame usually passes the full time: 0.31 s of 0.3 s would give more than 1, so it
    // is cut to 1 and the model ends exactly at p2.
    const float t = std::min(elapsed / kSwoopSeconds, 1.0f);
    Player* player = target.get();
    if (!player) break;
    const Vector3 p2 = player->gameObject()->position() + Vector3{0, 2, 0};
    // The middle point has the player's x and z but the start's height, so the model sets off
    // level and comes in vertically.
    const Vector3 p1{p2.x, p0.y, p2.z};
    gameObject()->SetPosition(engine::QuadraticBezier(p0, p1, p2, t));
  }
  AddSystemMessage();
  // The handle is cleared before the object goes, since no member may be touched after
  // DestroyImmediate.
  _routine = {};
  engine::DestroyImmediate(gameObject());
}

std::string DropOutProp::ExperienceNote(int64_t id, int32_t battleType) {
  std::string extra;
  if (IsExperience(id)) {
    // The notice's rates, each reported once.
    if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
      extra = account->TakeExpRateText(id);
    if (battleType == kFieldBattle || battleType == kFBBattle) {
      size_t teammates = 0;
      if (Model::User::Me && Model::User::Me->m_TeamInfoData)
        teammates = Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic.size();
      auto constants = Config::GameConstant::GetItemDefault();
      if (constants) {
        const auto& pairs = constants->TeamExp;
        // Searches from the last pair back and takes the first whose teammate count is reached, so
        // the pairs must rise by count. With {1, 500} and {2, 1000}, two teammates give "10%" and
        // one gives "5%".
        for (size_t i = pairs.size(); i-- > 0;) {
          // A negative count is raised to 0 before the cast, which would otherwise turn it into a
          // huge unsigned number.
          if (pairs[i].size() < 2 || static_cast<size_t>(std::max(pairs[i][0], 0)) > teammates) continue;
          const std::string bonus = Localization::GetString("-1005538").value_or("-1005538") +
                                    Qz::Format("{0:F0}%", pairs[i][1] / 100.0);
          extra = Qz::Format("{0}{1}{2}", extra, extra.empty() ? "" : ",", bonus);
          break;
        }
      }
    }
  }
  if (!extra.empty()) extra = Qz::Format("<color=#11A100>({0})</color>", extra);
  return extra;
}

void DropOutProp::AddSystemMessage() {
  if (IsExperience(TipData.id) && TipData.num < 1) return;
  const std::string extra = ExtraText();
  const std::string text = Qz::Format(
      "{0}{1}", TipData.num, Localization::GetString(IsExperience(TipData.id) ? "-1005539" : "-1005540").value_or(""));
  const std::vector<Model::Chat::CreateChatAttachSaveData> attachments = {
      Model::Chat::CreateChatAttachSaveData(static_cast<int32_t>(TipData.id), text, TipData.name)};
  Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                          static_cast<int32_t>(Model::Chat::Chat_Notice_id::Battle_Settlement_Win), &attachments,
                          true, extra);
}

void DropOutProp::Drop(const RewardTipEntry& item, int32_t battleType) {
  // Items of prop type 1, and any drop while there is no own actor to drop
  // beside, only write their line.
  if (PropType(item.id) == 1 || !MapObjectHooks::Me()) {
    // AddSystemMessage reads its item from a component, so a temporary object carries one; Init is
    // not called and no flight starts.
    auto* object = engine::SceneObject::Create("DropOutProp");
    auto* prop = object->AddComponent<DropOutProp>();
    prop->TipData = item;
    prop->BattleType = battleType;
    prop->AddSystemMessage();
    engine::DestroyImmediate(object);
    return;
  }
  InitDropOutPropPos(MapObjectHooks::Me()->gameObject()->position());
  auto row = Config::PropData::GetItem(static_cast<int32_t>(item.id));
  const std::string model = row ? row->prop_model : std::string();
  // The item and battle type are captured by value, because the load may finish after Drop has
  // returned and the caller's entry is gone.
  auto place = [item, battleType](std::shared_ptr<engine::Asset> asset) {
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    MainMapScene* scene = dynamic_cast<MainMapScene*>(MapSceneManager::Sington().nowMapScene.get());
    engine::SceneObject* group = scene ? scene->GetDropOutPropGroup() : nullptr;
    // Scene and player are looked up on arrival, as either may have gone during the load; without
    // them no object is created.
    Player* me = MapObjectHooks::Me();
    if (!tmpl || !group || !me) return;
    engine::SceneObject* object = engine::Instantiate(*tmpl, group);
    object->SetPosition(ring[ringCount % ring.size()]);
    ringCount = (ringCount + 1) % ring.size();
    object->AddComponent<DropOutProp>()->Init(item, battleType);
  };
  BundleLoader::VoidLoadAssetAsync("dropoutprop_model", model, place, engine::AssetKind::SceneObjectTemplate);
}

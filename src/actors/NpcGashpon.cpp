/*
 * Runs the screens of two capsule machines with two routines. SetUp waits for the NPC and its
 * model, looks up the screens and capsules, takes the icon count and starts Display, which then
 * loops until it is stopped or the plug-in goes away. Both routines wait across frames, so they
 * hold the plug-in by Ref and check it again after waits during which it may have gone. OnDisable
 * stops both and clears IsInitialize, which sends the next enabling through SetUp again.
 */
#include "actors/NpcGashpon.h"

#include <map>
#include <string>

#include "actors/Npc.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"

void NpcGashpon::OnEnable() {
  // Guard: a routine cannot start on an inactive object.
  if (!gameObject()->activeInHierarchy()) return;
  if (IsInitialize)
    coroutineScreen = StartRoutine(Display());
  else
    coroutineInit = StartRoutine(SetUp());
}

void NpcGashpon::OnDisable() {
  coroutineScreen.Stop();
  coroutineInit.Stop();
  coroutineScreen = {};
  coroutineInit = {};
  IsInitialize = false;
}

engine::Routine NpcGashpon::SetUp() {
  engine::Ref<NpcGashpon> self(this);
  // Also true once the plug-in is gone, so that the wait ends and the check after it leaves the
  // routine instead of waiting forever.
  std::function<bool()> hasNpc = [self] { return !self || self->gameObject()->GetComponent<NPC>() != nullptr; };
  co_await engine::WaitUntil(hasNpc);
  if (!self) co_return;
  npc = engine::Ref<NPC>(gameObject()->GetComponent<NPC>());
  // Ends the wait in the same way when the plug-in or the NPC has gone; otherwise it waits for the
  // model's main body.
  std::function<bool()> hasModel = [self] { return !self || !self->npc || self->npc->mainBody; };
  co_await engine::WaitUntil(hasModel);
  if (!self || !npc) co_return;
  engine::SceneObject* model = npc->mainBody.get();
  std::function<engine::Ref<engine::SceneObject>(const char*)> find = [model](const char* path) {
    return engine::Ref<engine::SceneObject>(model->Find(path));
  };
  GashaponScreen_1 = find("niudanji/niudan/Object002");
  GashaponScreen_2 = find("niudanji_2/niudan/Object002");
  FX_1 = find("niudanji/niudan");
  FX_2 = find("niudanji_2/niudan");
  // The last wait is over, so the handle of this routine is no longer needed for stopping it.
  coroutineInit = {};
  // Without both screens the machines stay dark until the next enabling.
  if (!GashaponScreen_1 || !GashaponScreen_2) co_return;
  // Taken once per set-up; Display compares it with the list's current size before drawing.
  MaxCount = static_cast<int32_t>(Config::PropData::petIconID.size());
  coroutineScreen = StartRoutine(Display());
  IsInitialize = true;
}

void NpcGashpon::SetCapsules(bool on) {
  // SetUp insists on the screens only, so a capsule object may be missing here.
  for (auto* fx : {FX_1.get(), FX_2.get()})
    if (fx) fx->SetActive(on);
}

engine::Routine NpcGashpon::Display() {
  engine::Ref<NpcGashpon> self(this);
  // Icon name to sprite, none for an icon that is not there: the cache
  // lives as long as this routine.
  std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  static const engine::WaitForSeconds capsulesOn{1.9f};
  static const engine::WaitForSeconds shown{3.0f};
  static const engine::WaitForSeconds pause{0.1f};
  std::function<bool()> hasModel = [this] { return gameObject()->childCount() > 0; };
  std::function<bool()> hasScreens = [this] { return GashaponScreen_1 && GashaponScreen_2; };
  // One round lasts at least 1.9 + 3.0 + 0.1 = 5.0 s, plus the time for icons that have to be
  // loaded.
  for (;;) {
    co_await engine::WaitUntil(hasModel);
    // Checked anew each round, so the loop rests here while a screen is gone.
    co_await engine::WaitUntil(hasScreens);
    SetCapsules(true);
    co_await capsulesOn;
    const auto& icons = Config::PropData::petIconID;
    // Guard: an icon list that shrank since the count was taken would be
    // read out of range.
    if (MaxCount > 0 && static_cast<size_t>(MaxCount) <= icons.size()) {
      // The last icon of the list is never drawn (as the machines always did).
      const int32_t first = Qz::Tools::CRandom().Next(0, MaxCount - 1);
      // Drawn independently of the first, so both machines may show the same icon.
      const int32_t second = Qz::Tools::CRandom().Next(0, MaxCount - 1);
      const std::pair<const std::string*, engine::Ref<engine::SceneObject>*> screens[] = {
          {&icons[first], &GashaponScreen_1}, {&icons[second], &GashaponScreen_2}};
      for (const auto& [icon, screen] : screens) {
        const std::string name = *icon;
        // Tests for the key and not for a sprite: an icon that failed to load is kept as null and
        // is not requested again by this routine.
        if (!cache.count(name)) {
          std::shared_ptr<engine::Asset> arrived;
          BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
          auto load = BundleLoader::LoadAssetAsync(kIconBundle, name, keep, engine::AssetKind::Sprite);
          // The callback writes to the local variable arrived, so the load has to finish before
          // this block ends.
          co_await std::move(load);
          if (!self) co_return;
          cache[name] = *screen ? std::dynamic_pointer_cast<engine::Sprite>(arrived) : nullptr;
        }
        if (const auto& sprite = cache[name]; sprite && *screen) ApplySprite(screen->get(), *sprite);
      }
    }
    co_await shown;
    SetCapsules(false);
    co_await pause;
  }
}

void NpcGashpon::ApplySprite(engine::SceneObject* screen, const engine::Sprite& sprite) {
  auto* renderer = screen ? screen->GetComponent<engine::Renderer>() : nullptr;
  const auto& texture = sprite.texture();
  // Guard: a sprite without a texture of some size would divide by zero.
  if (!renderer || !texture || texture->width() <= 0 || texture->height() <= 0) return;
  std::shared_ptr<engine::Material> material = renderer->material();
  if (!material) return;
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  const engine::Rect r = sprite.rect();
  material->SetTexture("_MainTex", texture);
  // Offset and scale are fractions of the texture. A 128 x 128 sprite at (256, 128) in a 1024 x
  // 512 atlas gives offset (0.25, 0.25) and scale (0.125, 0.25).
  material->SetTextureOffset("_MainTex", {r.x / w, r.y / h});
  material->SetTextureScale("_MainTex", {r.width / w, r.height / h});
}

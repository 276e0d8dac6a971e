// Qz::Tools: children, layers, the pointer over the interface, ground,
// terrain and navigation helpers, ray casts, occlusion components, texture
// arrays and copies, sprites from picture bytes, and the vertical tab label.

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextureTools.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "qz/Tools.h"
#include "tables/LocalizationData.h"
#include "ui/models/ModelServices.h"
#include "ui/models/SceneWalk.h"

namespace Qz {

namespace {
// The most negative finite float. It serves RaycastMaxY both as the start of the maximum, which
// any real height replaces, and as the answer when nothing was hit.
constexpr float kLowestFloat = -3.4028235e38f;
constexpr int kEnglish = 10;
}  // namespace

// --- children and layers ---

engine::SceneObject* Tools::GetChildByName(const engine::SceneObject* check, std::string_view objName,
                                           bool includeSelf) {
  if (!check) return nullptr;
  // The cast hands back a changeable object from a const argument; the lookup itself changes
  // nothing.
  if (includeSelf && check->name() == objName) return const_cast<engine::SceneObject*>(check);
  for (engine::SceneObject* t : modelwalk::Tree(check, false))
    if (t->name() == objName) return t;
  return nullptr;
}

// Returns names that begin with str. A name that has it only further in is not returned;
// GetChildrenByName finds those.
std::vector<engine::SceneObject*> Tools::GetChildContainStr(const engine::SceneObject* check, std::string_view str) {
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* t : modelwalk::Tree(check, false))
    if (modelwalk::StartsWith(t->name(), str)) out.push_back(t);
  return out;
}

// A missing root gives nullopt, while a root without matches gives an empty list, so callers can
// tell the two apart. The text may stand anywhere in the name, and an empty objName matches every
// object.
std::optional<std::vector<engine::SceneObject*>> Tools::GetChildrenByName(const engine::SceneObject* check,
                                                                         std::string_view objName) {
  if (!check) return std::nullopt;
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* t : modelwalk::Tree(check, false))
    if (t->name().find(objName) != std::string::npos) out.push_back(t);
  return out;
}

// Sets the object and then calls itself for each child, so the whole subtree ends up on the one
// layer and any differing layers within it are lost.
void Tools::ChangeLayers(engine::SceneObject* go, int32_t layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (int i = 0; i < go->childCount(); ++i) ChangeLayers(go->GetChild(i), layer);
}

void Tools::ChangeLayers(engine::SceneObject* go, std::string_view layerName) {
  ChangeLayers(go, engine::LayerMask::NameToLayer(layerName));
}

// --- pointer, ground, terrain, navigation ---

bool Tools::IsPointerOverSceneObject(engine::Vector2 screenPosition) {
  engine::EventSystem* system = engine::EventSystem::current();
  // Guard: no event system, nothing of the interface to hit.
  if (!system) return false;
  engine::PointerEventData data;
  data.position = screenPosition;
  std::vector<engine::RaycastResult> results;
  system->RaycastAll(data, results);
  int count = static_cast<int>(results.size());
  for (const auto& r : results)
    if (r.gameObject && r.gameObject->name() == "New TouchPad") --count;
  return count > 0;
}

engine::Vector3 Tools::GetTerrainNormal(float x, float z) {
  for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
    // The first drawn terrain that covers the point decides; later ones are not asked.
    if (!terrain->drawHeightmap() || !terrain->Covers(x, z)) continue;
    const auto& data = terrain->terrainData();
    const engine::Vector3 size = data->size();
    // The point over the size plus a half, whatever the terrain's place.
    return data->GetInterpolatedNormal(x / size.x + 0.5f, z / size.z + 0.5f);
  }
  // No terrain matched, so the result is a default vector and not a usable direction; callers have
  // to allow for that.
  return {};
}

engine::Vector3 Tools::ReturnGroundPos(engine::Vector3 pos) {
  return engine::Vector3{pos.x, MapServices::GetGroundPos(pos, false), pos.z};
}

bool Tools::GetWalkablePos(engine::Vector3& pos, engine::Vector3 nowPos, engine::Vector3 nextPos) {
  (void)nowPos;
  const auto& mesh = engine::NavMesh::active();
  engine::NavHit hit;
  // Looks for a point on the mesh within 10 of nextPos. If there is none, or no mesh is active,
  // pos is reset, so the caller's earlier value does not survive a failure.
  if (mesh && mesh->SamplePosition(nextPos, 10, engine::NavMesh::kAllAreas, &hit)) {
    pos = hit.position;
    return true;
  }
  pos = {};
  return false;
}

void Tools::ChangeNavMesh(const engine::Bounds& bounds) {
  // The maps' navigation meshes are baked whole with their scenes and have
  // no graphs to update in a box: nothing to redo.
  (void)bounds;
}

void Tools::AddNavMeshTagToChildren(engine::SceneObject* obj, bool pullGround, bool addCollider) {
  for (engine::SceneObject* o : modelwalk::Tree(obj, true))
    if (o->GetComponent<engine::MeshFilter>()) AddNavMeshTag(o, pullGround, addCollider);
}

// Prepares one mesh object through its collider and height. Objects without a mesh filter or on
// the IgnoreRaycast layer are left entirely alone, and any collider already present is kept in
// place of a new one.
void Tools::AddNavMeshTag(engine::SceneObject* obj, bool pullGround, bool addCollider) {
  if (!obj) return;  // Guard: a missing object has no mesh filter
  auto* filter = obj->GetComponent<engine::MeshFilter>();
  if (!filter) return;
  if (obj->layer() == Layers().IgnoreRaycast) return;
  if (addCollider && !obj->GetComponent<engine::Collider>()) {
    auto* collider = obj->AddComponent<engine::MeshCollider>();
    if (collider) collider->SetSharedMesh(filter->sharedMesh());
  }
  if (pullGround && obj->layer() == Layers().Ground) {
    engine::Vector3 p = obj->localPosition();
    // The lift is relative to the present height, so every call with pullGround on the same ground
    // object adds another 0.01.
    p.y += 0.01f;
    obj->SetLocalPosition(p);
  }
}

// --- ray casts ---

engine::Vector3 Tools::GetClosePos(std::span<const engine::RaycastHit> hits, engine::Vector3 pos) {
  // With no hits the answer is pos itself. Otherwise every entry of the span competes, so a caller
  // with a larger reusable buffer must pass only the part that was filled. On equal distances the
  // earlier hit wins.
  if (hits.empty()) return pos;
  engine::Vector3 best = hits.front().point;
  float bestDistance = (best - pos).magnitude();
  for (const auto& hit : hits.subspan(1)) {
    const float d = (hit.point - pos).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = hit.point;
    }
  }
  return best;
}

float Tools::RaycastMaxY(const engine::Ray& ray, std::span<engine::RaycastHit> hits, float distance,
                         int32_t layerMask) {
  // Written as a negation so that a distance that is not a number is turned away along with zero
  // and negative ones.
  if (!(distance > 0)) return kLowestFloat;
  const int count = engine::Physics::RaycastNonAlloc(ray, hits, distance, layerMask);
  float highest = kLowestFloat;
  // Only the first count entries belong to this cast; the rest of the caller's buffer may hold
  // older hits.
  for (int i = 0; i < count; ++i) highest = std::max(highest, hits[static_cast<size_t>(i)].point.y);
  return highest;
}

// The result arrives through the shared hit, which the routine keeps alive while it is suspended.
// If the batch brings no result, or hit is null, nothing is written, so callers should set a
// recognisable value beforehand.
engine::Routine Tools::AsyncRaycast(engine::Vector3 from, engine::Vector3 direction, float distance,
                                    int32_t layerMask, int32_t maxHits, std::shared_ptr<engine::RaycastHit> hit) {
  (void)maxHits;
  // Room is reserved for one hit, and only the first is read: the command
  // asks for no more than that, whatever the caller passed.
  const engine::RaycastCommand command(from, direction, distance, layerMask, 1);
  // The batch is given a span over the local command. That stays valid across the waits because a
  // coroutine's locals live in its frame until it ends.
  engine::RaycastBatch batch = engine::ScheduleRaycastBatch(std::span<const engine::RaycastCommand>(&command, 1), 1);
  while (!batch.isCompleted()) co_await engine::Yield;
  batch.Complete();
  if (hit && !batch.results().empty()) *hit = batch.results().front();
  co_await engine::Yield;
}

// One disabled or visible renderer is enough for true. False means that every renderer present is
// enabled and out of sight; null entries are passed over, and an empty list gives false.
bool Tools::IsDisbaleOrVisible(std::span<engine::Renderer* const> renderers) {
  for (engine::Renderer* r : renderers)
    if (r && (r->isVisible() || !r->enabled())) return true;
  return false;
}

// --- textures and sprites ---

std::shared_ptr<engine::Texture2DArray> Tools::CreateTextureArray(
    const std::vector<std::shared_ptr<engine::Texture2D>>& list, bool linear) {
  // Guard: a missing first texture gives no size or format to copy.
  if (list.empty() || !list.front()) return nullptr;
  std::vector<std::shared_ptr<engine::PixelTexture2D>> pictures;
  for (const auto& t : list) {
    auto p = std::dynamic_pointer_cast<engine::PixelTexture2D>(t);
    // Pixel textures are used directly and others are converted. Missing ones are kept as null so
    // that layer e of the array still belongs to entry e of the list.
    pictures.push_back(p ? p : (t ? engine::PixelTexture2D::FromAsset(*t) : nullptr));
  }
  const auto& first = pictures.front();
  const int mips = first->mipmapCount();
  // Size, format and the presence of mipmaps come from the first picture alone, so the others are
  // expected to match it.
  auto array = std::make_shared<engine::Texture2DArray>(first->width(), first->height(),
                                                        static_cast<int>(pictures.size()), first->format(),
                                                        mips > 1, linear);
  array->filterMode = first->filterMode();
  array->wrapMode = first->wrapMode();
  array->name = "new:textureArray";
  for (size_t e = 0; e < pictures.size(); ++e) {
    // Guard: a missing entry leaves its layer empty; levels the array lacks
    // are not copied.
    if (!pictures[e]) continue;
    for (int m = 0; m < mips && m < array->mipmapCount(); ++m)
      engine::Graphics::CopyTexture(*pictures[e], 0, m, *array, static_cast<int>(e), m);
  }
  return array;
}

std::shared_ptr<engine::PixelTexture2D> Tools::ToCompressedTexture(const engine::Texture2D& src, bool useminmaps) {
  auto pixels = dynamic_cast<const engine::PixelTexture2D*>(&src);
  // Only a source without directly readable pixels is converted, and decoded then owns that
  // picture for as long as the reference below uses it.
  std::shared_ptr<engine::PixelTexture2D> decoded = pixels ? nullptr : engine::PixelTexture2D::FromAsset(src);
  const engine::PixelTexture2D& from = pixels ? *pixels : *decoded;
  // Whatever the function's name suggests, the copy is made as ARGB32, with four bytes a pixel.
  // Its pixels are independent of the source.
  auto copy = std::make_shared<engine::PixelTexture2D>(src.name(), from.width(), from.height(),
                                                       engine::TextureFormat::ARGB32, useminmaps);
  copy->SetFilterMode(engine::FilterMode::Bilinear);
  copy->SetWrapMode(engine::TextureWrapMode::Clamp);
  copy->SetPixels32(from.GetPixels32());
  copy->Apply(true);
  return copy;
}

std::shared_ptr<engine::Sprite> Tools::GetSprite(std::span<const uint8_t> bytes) {
  return engine::SpriteFromImageBytes(bytes);
}

// --- labels ---

void Tools::AdjustTabByLang(std::string_view key, engine::Text* text) {
  if (!text) return;  // Guard: no label to show it on
  // An unknown key gives an empty text, which clears the label instead of leaving the old one.
  const std::string looked = LocalizationData::TryGetValue(key).value_or(std::string());
  if (LocalizationData::language == kEnglish) {
    if (auto* rect = text->rectTransform()) {
      // English is shown as a line turned on its side, so width and height are exchanged to fit: a
      // 40 by 120 label becomes 120 by 40 before the turn.
      rect->gameObject()->SetLocalEulerAngles(engine::Vector3{0, 0, 270});
      const engine::Vector2 size = rect->sizeDelta();
      rect->SetSizeDelta(engine::Vector2{size.y, size.x});
    }
    text->SetText(looked);
    return;
  }
  // One character a line: the characters of the text with a line break
  // between each two.
  std::vector<std::string> chars;
  for (size_t i = 0; i < looked.size();) {
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(looked[i]);
    // The first byte of a UTF-8 character gives its length, which keeps a character's bytes
    // together. The bytes 41 E4 B8 AD are cut into one piece of 1 and one of 3. A character cut
    // short at the end is taken as far as it goes.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    chars.push_back(looked.substr(i, n));
    i += n;
  }
  std::string vertical;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The break goes before every character but the first, so three characters get two breaks and
    // no empty line at either end.
    if (i) vertical += '\n';
    vertical += chars[i];
  }
  text->SetText(vertical);
}

}  // namespace Qz

// Qz::Tools: model combination and the pet and NPC model bundles.
//
// Part templates are data until instantiated, yet the combination colours
// the parts' meshes in place so that later combinations of the same parts
// find them coloured. Each part template therefore gets one prototype copy,
// made on first use and kept under an inactive holder across scene loads;
// its meshes are the parts' shared meshes, its attachments the originals
// that the container receives copies of.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureTools.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "ui/models/SceneWalk.h"
#include "ui/windows/WindowManager.h"

namespace Qz {

namespace {

constexpr const char* kPartsBundle = "characters";
// The same prefix serves both halves of CombineFashion: it finds the attachments of the last
// outfit to remove them and the new parts' attachments to copy them, so a copy must keep a name
// that begins with it.
constexpr std::string_view kAttachPrefix = "attach_";
constexpr const char* kCombinedKeyword = "_COMBINED_ON";
constexpr const char* kMainTex = "_MainTex";

// The map key is only an address, and a new template can be allocated where a released one stood.
// The weak pointer tells the two apart without keeping the template alive.
struct Prototype {
  std::weak_ptr<engine::SceneObjectTemplate> of;
  engine::Ref<engine::SceneObject> copy;
};

std::map<const engine::SceneObjectTemplate*, Prototype>& Prototypes() {
  static std::map<const engine::SceneObjectTemplate*, Prototype> prototypes;
  return prototypes;
}

engine::SceneObject* PrototypeHolder() {
  static engine::Ref<engine::SceneObject> holder;
  // The holder is made again if it no longer exists, so callers should fetch it through this
  // function and not store the pointer.
  if (!holder) {
    engine::SceneObject* made = engine::SceneObject::Create("ModelPrototypes");
    made->SetActive(false);
    engine::DontDestroyOnLoad(made);
    holder = engine::Ref<engine::SceneObject>(made);
  }
  return holder.get();
}

engine::SceneObject* PrototypeOf(const std::shared_ptr<engine::SceneObjectTemplate>& tpl) {
  auto& prototypes = Prototypes();
  auto it = prototypes.find(tpl.get());
  // An entry counts only if its copy still exists and its template is the very one asked for. If
  // an old template is gone and another now has its address, lock() gives null, the test fails,
  // and the entry is overwritten below.
  if (it != prototypes.end() && it->second.copy && it->second.of.lock() == tpl) return it->second.copy.get();
  engine::SceneObject* copy = engine::Instantiate(*tpl, PrototypeHolder());
  prototypes[tpl.get()] = Prototype{tpl, engine::Ref<engine::SceneObject>(copy)};
  return copy;
}

// First transform of each name among the skeleton and all its descendants.
std::unordered_map<std::string_view, engine::SceneObject*> BonePool(const engine::SceneObject* skeleton) {
  // The keys are views into the objects' own names, so the pool may be used only while those
  // objects live and keep their names. Where a name occurs twice, try_emplace leaves the first
  // object in place.
  std::unordered_map<std::string_view, engine::SceneObject*> pool;
  for (engine::SceneObject* t : modelwalk::Tree(skeleton, false)) pool.try_emplace(t->name(), t);
  return pool;
}

// Translates a part's bones into the skeleton's objects of the same name. It appends and never
// clears, so the list runs in the order of the calls: the first renderer's bones, then the
// second's. Callers therefore go through bones and meshes in one loop.
void MatchBones(const engine::SkinnedMeshRenderer& renderer,
                const std::unordered_map<std::string_view, engine::SceneObject*>& pool,
                std::vector<engine::Ref<engine::SceneObject>>& bones) {
  for (const auto& bone : renderer.bones()) {
    if (!bone) continue;
    auto found = pool.find(bone->name());
    if (found != pool.end()) bones.emplace_back(found->second);
  }
}

// Slot 0 is plain "_MainTex", slot 1 is "_MainTex1", slot 2 is "_MainTex2" and so on; the first
// slot has no digit.
std::string SlotName(size_t k) { return k == 0 ? std::string(kMainTex) : kMainTex + std::to_string(k); }

// int.TryParse: blanks around, an optional sign, decimal digits, 32 bits.
bool ParseInt32(std::string_view text, int32_t& value) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text and a lone sign end here as failures. On every failure value is left untouched,
  // because it is written only just before the successful return.
  if (text.empty()) return false;
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // The limit is tested after each digit, so a long run of digits stops early and cannot
    // overflow the 64-bit total. It lets 2147483648 through because that is the magnitude of the
    // lowest 32-bit number; without a minus sign the check after the loop rejects it.
    if (magnitude > 2147483648LL) return false;
  }
  if (!negative && magnitude > 2147483647LL) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// UV channels 0..3 of the entries, kept to restore the part meshes.
using KeptUvs = std::vector<std::array<std::vector<engine::Vector2>, engine::Mesh::kUvChannels>>;

// Writes each entry's channels back, remapped into its atlas rectangle where
// a texture name decides that channel and has rectangles.
KeptUvs RemapUvs(const std::vector<std::shared_ptr<engine::Mesh>>& meshes, const std::vector<std::string>* names,
                 const std::vector<std::vector<engine::Rect>>& rects) {
  // The meshes handed in are changed in place, so the result is the only record of their former
  // coordinates. Callers that really remap must combine first and then pass it to RestoreUvs.
  KeptUvs kept(meshes.size());
  for (size_t i = 0; i < meshes.size(); ++i) {
    for (int c = 0; c < engine::Mesh::kUvChannels; ++c) {
      kept[i][c] = meshes[i]->GetUVs(c);
      // The remapping works on a second copy, so the kept coordinates remain the original ones.
      std::vector<engine::Vector2> uvs = kept[i][c];
      // Guard: an entry past the end of the channel's rectangle list (more
      // renderers than packed textures) keeps its coordinates instead of
      // reading past the list.
      const bool remap = names && static_cast<size_t>(c) < names->size() && !rects[c].empty() && i < rects[c].size();
      if (remap) {
        // Scales into the rectangle, then shifts to its corner. With x 0.5, y 0, width 0.5 and
        // height 0.5, the coordinate (0.5, 1) becomes (0.75, 0.5).
        const engine::Rect r = rects[c][i];
        for (auto& uv : uvs) uv = engine::Vector2{uv.x * r.width + r.x, uv.y * r.height + r.y};
      }
      meshes[i]->SetUVs(c, std::move(uvs));
    }
  }
  return kept;
}

// Moves the kept coordinates out, so kept can be used for one restore only. It has to run after
// CombineMeshes, which needs the remapped values.
void RestoreUvs(const std::vector<std::shared_ptr<engine::Mesh>>& meshes, KeptUvs& kept) {
  for (size_t i = 0; i < meshes.size(); ++i)
    for (int c = 0; c < engine::Mesh::kUvChannels; ++c) meshes[i]->SetUVs(c, std::move(kept[i][c]));
}

// One atlas per texture name: the rectangles of list j, and the atlas set on
// the material under name j.
std::vector<std::vector<engine::Rect>> PackAtlases(const std::vector<std::string>& names,
                                                   const std::vector<std::vector<std::shared_ptr<engine::Texture2D>>>& lists,
                                                   int atlasSize, int maxSize, bool compress, engine::Material& material) {
  std::vector<std::vector<engine::Rect>> rects(names.size());
  for (size_t j = 0; j < names.size(); ++j) {
    // With no texture under this name the rectangle list stays empty, which tells RemapUvs to
    // leave the channel alone, and the material keeps whatever it already had under the name.
    if (lists[j].empty()) continue;
    auto first = std::dynamic_pointer_cast<engine::PixelTexture2D>(lists[j].front());
    // The first texture decides the atlas format for the whole list; if it holds no readable pixel
    // texture, RGBA32 is used.
    const engine::TextureFormat format = first ? first->format() : engine::TextureFormat::RGBA32;
    auto atlas = std::make_shared<engine::PixelTexture2D>("new:combinedtexture", atlasSize, atlasSize, format, true);
    rects[j] = engine::PackTextures(*atlas, lists[j], 2, maxSize);
    // Compression comes last because packing first has to write the source pixels into the atlas.
    if (compress) engine::CompressTexture(*atlas, false);
    material.SetTexture(names[j], atlas);
  }
  return rects;
}

}  // namespace

// Loads the parts in the background and dresses the container when they arrive. The callback holds
// the container through a Ref because it may be destroyed while the load runs; in that case
// nothing is built and finish is not called.
engine::RoutineHandle Tools::CombineFashion(engine::SceneObject* container, std::vector<std::string> names,
                                            std::function<void()> finish) {
  engine::Ref<engine::SceneObject> target(container);
  auto arrived = [target, finish = std::move(finish)](const BundleLoader::AssetDictionary& assets) {
    engine::SceneObject* skeleton = target.get();
    if (!skeleton || skeleton->isBeingDestroyed()) return;
    for (engine::SceneObject* o : modelwalk::Tree(skeleton, true))
      if (modelwalk::StartsWith(o->name(), kAttachPrefix)) engine::Destroy(o);

    // There is one slot for each asset, but i advances only for assets that give a prototype, so
    // the filled slots stand together at the front. With four assets of which one is no template,
    // slots 0 to 2 are used and slot 3 stays null, which CombineObject skips.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> slots(assets.Count());
    // Each attachment is kept with the name of its parent in the part, since the matching bone has
    // to be found by that name in the container's own skeleton.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, std::string>> attachments;
    size_t i = 0;
    for (const auto& [name, asset] : assets) {
      auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
      if (!tpl) continue;
      engine::SceneObject* part = PrototypeOf(tpl);
      if (!part) continue;
      slots[i] = engine::Ref<engine::SkinnedMeshRenderer>(modelwalk::FirstInActiveTree<engine::SkinnedMeshRenderer>(part));
      for (engine::SceneObject* o : modelwalk::Tree(part, true)) {
        // Guard: the part's own root has no parent bone to hang from.
        if (o != part && modelwalk::StartsWith(o->name(), kAttachPrefix))
          attachments.emplace_back(engine::Ref<engine::SceneObject>(o), o->parent()->name());
      }
      // Advances even if the part has no skinned renderer, so such a part still takes up a
      // position and the colours of the parts after it count from there.
      ++i;
    }
    CombineObject(skeleton, slots);
    for (const auto& [attachment, parentName] : attachments) {
      if (!attachment) continue;
      engine::SceneObject* bone = GetChildByName(skeleton, parentName, false);
      if (!bone) continue;
      engine::SceneObject* copy = engine::Instantiate(attachment.get(), bone, false);
      // Taking over the local placement gives the copy the same offset from the container's bone
      // as the original has from the part's bone.
      copy->SetLocalPosition(attachment->localPosition());
      copy->SetLocalScale(attachment->localScale());
      copy->SetLocalRotation(attachment->localRotation());
      ChangeLayers(copy, skeleton->layer());
    }
    if (finish) finish();
  };
  return WindowManager::StartOnMain(
      BundleLoader::LoadAssetsAsync(kPartsBundle, std::move(names), arrived, engine::AssetKind::SceneObjectTemplate));
}

// Merges the parts into one skinned mesh with one material. Each vertex carries a colour that
// encodes its part's position in the list, and the material holds the main textures in numbered
// slots. Positions count renderers while slots count materials, so the two numbers agree when
// every earlier renderer exists and has exactly one material.
void Tools::CombineObject(engine::SceneObject* skeleton,
                          const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& renderers) {
  if (!skeleton) return;
  const auto pool = BonePool(skeleton);
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<engine::CombineInstance> entries;
  std::vector<engine::Ref<engine::SceneObject>> bones;
  for (size_t i = 0; i < renderers.size(); ++i) {
    engine::SkinnedMeshRenderer* renderer = renderers[i].get();
    if (!renderer) continue;
    for (const auto& m : renderer->sharedMaterials()) materials.push_back(m);
    const std::shared_ptr<engine::Mesh>& mesh = renderer->sharedMesh();
    if (mesh) {
      // The steps are 0.125 wide with a small offset: position 0 gives 0.005, position 1 gives
      // 0.13 and position 3 gives 0.38.
      const float v = static_cast<float>(i) * 0.125f + 0.005f;
      const engine::Color colour{v, v, v, v};
      // The colour stays in the part's mesh: a part combined at the same
      // position again keeps it as it is.
      const auto& kept = mesh->colors();
      // Exact comparison works because the colour comes from the same expression for the same
      // position. A part moved from position 2 to 1 holds 0.255 instead of 0.13 and is coloured
      // again. A mesh without vertices passes as coloured.
      const bool coloured = kept.size() == static_cast<size_t>(mesh->vertexCount()) &&
                            std::all_of(kept.begin(), kept.end(), [&](const engine::Color& c) { return c == colour; });
      if (!coloured) mesh->SetColors(std::vector<engine::Color>(static_cast<size_t>(mesh->vertexCount()), colour));
      entries.push_back(engine::CombineInstance{mesh, 0, engine::Matrix4x4::identity()});
    }
    MatchBones(*renderer, pool, bones);
  }
  // This check has to stay ahead of the removal of the old renderer below, or a failed combination
  // would leave the model with no mesh.
  if (entries.empty()) {
    engine::Log::Warning("CombineObject: no part to combine on " + skeleton->name() + "; the model stays as it was");
    return;
  }
  const std::string meshName = "combine:" + skeleton->name();
  // The previous combined mesh, when nothing but its renderer holds it,
  // lends its memory to the new one (a role is dressed again and again).
  std::shared_ptr<engine::Mesh> mesh;
  if (auto* old = skeleton->GetComponent<engine::SkinnedMeshRenderer>()) {
    const auto& previous = old->sharedMesh();
    // previous refers to the renderer's own pointer, so it must be copied into mesh before the
    // renderer is destroyed. The name check limits reuse to meshes made here for this skeleton,
    // and a use count of 1 shows that no one else would see the contents change.
    if (previous && previous.use_count() == 1 && previous->name == meshName) mesh = previous;
    engine::DestroyImmediate(old);
  }
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  auto* combined = skeleton->AddComponent<engine::SkinnedMeshRenderer>();
  mesh->name = meshName;
  mesh->CombineMeshes(entries, false);
  combined->SetSharedMesh(mesh);
  combined->SetBones(std::move(bones));
  // Guard: a part without a material leaves nothing to copy.
  if (materials.empty() || !materials.front()) return;
  // Works on a copy, because the keyword and the slot textures set below would otherwise change
  // the part's shared material for everything that uses it.
  auto material = std::make_shared<engine::Material>(*materials.front());
  material->EnableKeyword(kCombinedKeyword);
  for (size_t k = 0; k < materials.size(); ++k)
    material->SetTexture(SlotName(k), materials[k] ? materials[k]->GetTexture(kMainTex) : nullptr);
  combined->SetSharedMaterial(material);
}

// Combines with one atlas per texture name. UV channel j of every mesh is fitted to the atlas of
// name j, so the order of textureNames decides which channel serves which texture. Without names
// the meshes are merged and the first renderer's material is used as it is.
void Tools::CombineObject(engine::SceneObject* skeleton,
                          const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& renderers,
                          const std::vector<std::string>* textureNames, int atlasSize) {
  if (!skeleton || renderers.empty()) return;
  // Guard: every renderer handed in has to exist.
  for (const auto& r : renderers) {
    if (!r) {
      engine::Log::Error("CombineObject: a renderer to combine is missing");
      return;
    }
  }
  if (renderers.size() == 1) {
    // A single renderer needs no merging: its own object is moved under the skeleton, not copied,
    // so the caller's object changes parent.
    renderers.front()->gameObject()->SetParent(skeleton, true);
    return;
  }
  const auto pool = BonePool(skeleton);
  std::shared_ptr<engine::Material> material;
  std::vector<std::vector<std::shared_ptr<engine::Texture2D>>> lists;
  if (textureNames) {
    auto first = renderers.front()->sharedMaterial();
    material = first ? std::make_shared<engine::Material>(*first) : std::make_shared<engine::Material>("combined", nullptr);
    lists.resize(textureNames->size());
  }
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  std::vector<engine::Ref<engine::SceneObject>> bones;
  for (const auto& r : renderers) {
    // An empty mesh stands in for a missing one, so that entry i still belongs to renderer i when
    // the rectangles are looked up.
    meshes.push_back(r->sharedMesh() ? r->sharedMesh() : std::make_shared<engine::Mesh>());
    if (textureNames) {
      std::shared_ptr<engine::Material> own = r->material();
      for (size_t j = 0; j < textureNames->size(); ++j)
        if (auto texture = own ? own->GetTexture((*textureNames)[j]) : nullptr) lists[j].push_back(texture);
    }
    MatchBones(*r, pool, bones);
  }
  std::vector<std::vector<engine::Rect>> rects(engine::Mesh::kUvChannels);
  if (textureNames) {
    auto packed = PackAtlases(*textureNames, lists, atlasSize, atlasSize, false, *material);
    // Every name gets its atlas on the material, but only as many as there are UV channels have
    // their rectangles passed on. With five names and four channels, the fifth atlas is set and no
    // coordinates are remapped for it.
    for (size_t j = 0; j < packed.size() && j < rects.size(); ++j) rects[j] = std::move(packed[j]);
  }
  // The meshes are the parts' shared ones, so the remapped coordinates may exist only between this
  // call and RestoreUvs, with CombineMeshes in between.
  KeptUvs kept = RemapUvs(meshes, textureNames, rects);
  auto* combined = skeleton->GetComponent<engine::SkinnedMeshRenderer>();
  if (!combined) combined = skeleton->AddComponent<engine::SkinnedMeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "combine:" + skeleton->name();
  std::vector<engine::CombineInstance> entries;
  for (const auto& m : meshes) entries.push_back(engine::CombineInstance{m, 0, engine::Matrix4x4::identity()});
  mesh->CombineMeshes(entries, false);
  combined->SetSharedMesh(mesh);
  combined->SetBones(std::move(bones));
  // Without names all rectangle lists are empty, so RemapUvs wrote the same coordinates back and
  // there is nothing to restore.
  if (!textureNames) {
    combined->SetSharedMaterial(renderers.front()->sharedMaterial());
    return;
  }
  combined->SetSharedMaterial(material);
  RestoreUvs(meshes, kept);
}

// The variant for unskinned meshes: instead of bones, each entry carries a matrix that places it
// relative to the root. The checks come before the first change, so a refused call leaves the root
// as it was.
void Tools::CombineObject(engine::SceneObject* root, const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                          const std::vector<std::string>* textureNames, int atlasSize) {
  if (!root || renderers.empty()) return;
  // Guard: every renderer handed in has to exist and carry a mesh filter.
  for (const auto& r : renderers) {
    if (!r || !r->GetComponent<engine::MeshFilter>()) {
      engine::Log::Error("CombineObject: a renderer to combine is missing or has no mesh filter");
      return;
    }
  }
  if (renderers.size() == 1) {
    engine::SceneObject* original = renderers.front()->gameObject();
    // Unlike the skinned variant, a single renderer is copied under the root and the original
    // stays where it is. The name is then set again so that the copy can be found under the
    // original's name.
    engine::SceneObject* copy = engine::Instantiate(original, root, true);
    copy->SetName(original->name());
    return;
  }
  // Guard: the root must not already carry a mesh filter or renderer.
  if (root->GetComponent<engine::MeshFilter>() || root->GetComponent<engine::MeshRenderer>()) {
    engine::Log::Error("CombineObject: " + root->name() + " already carries a mesh filter or renderer");
    return;
  }
  std::shared_ptr<engine::Material> material;
  std::vector<std::vector<std::shared_ptr<engine::Texture2D>>> lists;
  if (textureNames) {
    auto first = renderers.front()->material();
    material = first ? std::make_shared<engine::Material>(*first) : std::make_shared<engine::Material>("combined", nullptr);
    lists.resize(textureNames->size());
  }
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  std::vector<engine::Matrix4x4> placements;
  const engine::Vector3 rootPosition = root->position();
  for (const auto& r : renderers) {
    const std::shared_ptr<engine::Mesh>& own = r->GetComponent<engine::MeshFilter>()->mesh();
    meshes.push_back(own ? own : std::make_shared<engine::Mesh>());
    engine::SceneObject* object = r->gameObject();
    // The offset is the plain difference of world positions: with the root at (10, 0, 0) and the
    // object at (12, 0, 3), the entry is placed at (2, 0, 3).
    placements.push_back(
        engine::Matrix4x4::TRS(object->position() - rootPosition, object->rotation(), object->localScale()));
    if (textureNames) {
      std::shared_ptr<engine::Material> m = r->material();
      for (size_t j = 0; j < textureNames->size(); ++j)
        if (auto texture = m ? m->GetTexture((*textureNames)[j]) : nullptr) lists[j].push_back(texture);
    }
  }
  std::vector<std::vector<engine::Rect>> rects(engine::Mesh::kUvChannels);
  if (textureNames) {
    // Here the atlas may reach 2048 whatever starting size was asked for, and it is compressed;
    // the skinned variant stays within atlasSize and uncompressed.
    auto packed = PackAtlases(*textureNames, lists, atlasSize, 2048, true, *material);
    for (size_t j = 0; j < packed.size() && j < rects.size(); ++j) rects[j] = std::move(packed[j]);
  }
  KeptUvs kept = RemapUvs(meshes, textureNames, rects);
  auto* filter = root->AddComponent<engine::MeshFilter>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "combine:" + root->name();
  std::vector<engine::CombineInstance> entries;
  for (size_t i = 0; i < meshes.size(); ++i) entries.push_back(engine::CombineInstance{meshes[i], 0, placements[i]});
  mesh->CombineMeshes(entries, true);
  filter->SetSharedMesh(mesh);
  auto* renderer = root->AddComponent<engine::MeshRenderer>();
  if (!textureNames) {
    renderer->SetSharedMaterial(renderers.front()->sharedMaterial());
    return;
  }
  renderer->SetSharedMaterial(material);
  RestoreUvs(meshes, kept);
}

// Numeric names share two bundles, while any other name is its own bundle: "1203" gives "pets",
// "200040" gives "npcs" and "horse" gives "horse".
std::string Tools::GetPetNpcBundleNameByName(std::string_view modelName) {
  int32_t n = 0;
  if (!ParseInt32(modelName, n)) return std::string(modelName);
  return n < 100000 ? "pets" : "npcs";
}

std::string Tools::GetPetNpcDependBundle(std::string_view modelName) {
  int32_t n = 0;
  if (!ParseInt32(modelName, n)) return std::string(modelName);
  // Integer division puts twenty consecutive numbers into one dependency bundle: 1200 to 1219 all
  // give "pet/dep/60", and 1220 starts "pet/dep/61". A name that is no number is returned
  // unchanged.
  return Qz::Format(n <= 100000 ? "pet/dep/{0}" : "npc/dep/{0}", n / 20);
}

}  // namespace Qz

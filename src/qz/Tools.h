#pragma once
// The maker's tool class: static helpers that code in every subsystem
// calls. This header holds the members that need no scene: vectors and the
// protocol's vector records, distances and angles (single precision, as the
// game computes them), message-id names, number texts, Unix-time
// conversions and countdown texts, MD5, protocol serialization, the shared
// random generator and text builders, the layer, mask and colour tables, the
// folder copy of the updater, the binary mesh record reader, and the generic
// helpers (Shuffle, GetMemberName).
//
// Main thread only: the integer-text cache, the random generator and the
// text builders are not synchronized.
//
// Two values live in higher layers and reach this one through hooks
// installed at start-up: the server clock (SetServerTimeSource; the wall
// clock until one is installed) and the localized text format
// (Qz::TextFormatter).
//
// The shared routine waits (wait1s ... waitEndOfFrame) are single objects
// handed to every routine that waits that long; a wait holds no per-routine
// state, so any number of routines may await one at once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/system/Random.h"

namespace Pb {
class Vector3;
class IntVector3;
}  // namespace Pb
namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf
namespace engine {
class BinaryReader;
class Camera;
class Mesh;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
class Sprite;
class Text;
class Texture2D;
class Texture2DArray;
class PixelTexture2D;
struct Bounds;
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace Qz {

class Tools {
 public:
  // --- vectors, arrays and protocol records -------------------------------
  static Pb::Vector3 Vector3ToPB(const engine::Vector3& v);
  static Pb::IntVector3 Vector3IntToPB(const engine::Vector3Int& v);
  // The zero vector for a missing record.
  static engine::Vector3 PBVector3ToVector3(const Pb::Vector3* v);
  static engine::Vector3 PBVector3ToVector3(const Pb::Vector3& v) { return PBVector3ToVector3(&v); }
  static engine::Vector3Int PBVector3IntToVector3Int(const Pb::IntVector3& v);
  // Fewer than two values (or none): zero; two: (a0, 0, a1); three or more:
  // (a0, a1, a2). Doubles are narrowed to float.
  static engine::Vector3 ArrayToVector3(std::span<const float> a);
  static engine::Vector3 ArrayToVector3(std::span<const double> a);
  static engine::Vector3 ArrayToVector3(std::nullptr_t) { return {}; }
  static std::vector<float> Vector3ToFloatArray(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
  static std::vector<double> Vector3ToArray(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

  // --- distances and angles (single precision) ----------------------------
  // length² > (dx² + dy²) + dz², strictly.
  static bool isDisLonger(float length, const engine::Vector3& from, const engine::Vector3& to);
  static float Distance(const engine::Vector3& from, const engine::Vector3& to);
  static float Distance(const Pb::Vector3& from, const Pb::Vector3& to);
  static float DistanceWithoutY(const engine::Vector3& from, const engine::Vector3& to);
  // Within 0.1 of the cube's centre in x and z (height ignored).
  static bool isAtCubeCneter(const engine::Vector3& rolePos, const engine::Vector3& cubePos);
  // 0..360 degrees; parallel vectors (and zero vectors) give 360.
  static float Angle_360(const engine::Vector3& from, const engine::Vector3& to);
  // -180..180 degrees; a counter-clockwise turn is negative.
  static float Vector2Angle(const engine::Vector2& from, const engine::Vector2& to);

  // --- names and numbers ---------------------------------------------------
  // The name of the message id with that value, "--unknown--" if none.
  static std::string_view GetPBMessageIdName(uint32_t id);
  // Up to 999999 the decimal text, above it the text "-300159" with the
  // number / 10000.
  static std::string GetSpecialName(int64_t number);
  // The cached decimal text: the same string object for the same value on
  // every call (0..2048 prepared at once; others added on first use).
  static const std::string& GetStaticIntString(int32_t value);
  static const std::string& GetStaticIntString(int64_t value);  // low 32 bits
  static const std::string& GetStaticIntString(float value);    // truncated toward zero
  static const std::string& GetStaticIntString(double value);

  // --- time (Unix time: whole seconds since 1970-01-01 00:00:00 UTC) -------
  static engine::DateTime GetTime(int64_t unixTime);
  static engine::DateTime TimeFromUnixstamp(int64_t unixTime);
  static int64_t DateTimeToUnixTimestamp(const engine::DateTime& time);
  // The largest non-zero unit of the time until `startTime` by the server
  // clock, as its text ("-1005691".."-1005694"); empty once it has come.
  static std::string GetStartTimeTip(int64_t startTime);
  // The same with the end-time texts ("-1005695".."-1005698").
  static std::string GetEndTimeTip(int64_t endTime);
  // "<days text><H>:<M>:<S>" counting down to the end of the local week.
  static std::string GetwhatDay(int64_t serverTime);
  // The server clock in seconds (Main.ServerTime); an empty function
  // restores the wall clock.
  static void SetServerTimeSource(std::function<double()> source);
  static double ServerTime();

  // --- others ----------------------------------------------------------------
  // 32 lower-case hexadecimal digits of the MD5 of the text's bytes.
  static std::string EncryptWithMD5(std::string_view text);
  // The message's proto3 encoding; throws std::runtime_error when the
  // message cannot be written.
  static std::vector<uint8_t> PBToBuffer(const google::protobuf::MessageLite& message);
  // The shared generator, made with a time-dependent seed on first use.
  static engine::Random& CRandom();

  // --- shared routine waits (game time: they stretch with the time scale) ---
  static inline const engine::WaitForSeconds wait1s{1.0f};
  static inline const engine::WaitForSeconds wait1s5{1.5f};
  static inline const engine::WaitForSeconds wait1s25{1.25f};
  static inline const engine::WaitForSeconds wait1s9{1.9f};
  static inline const engine::WaitForSeconds wait2s{2.0f};
  static inline const engine::WaitForSeconds wait3s{3.0f};
  static inline const engine::WaitForSeconds wait3s1{3.1f};
  static inline const engine::WaitForSeconds wait4s{4.0f};
  static inline const engine::WaitForSeconds wait5s{5.0f};
  static inline const engine::WaitForSeconds wait6s{6.0f};
  static inline const engine::WaitForSeconds wait01s{0.1f};
  static inline const engine::WaitForSeconds wait015s{0.15f};
  static inline const engine::WaitForSeconds wait02s{0.2f};
  static inline const engine::WaitForSeconds wait03s{0.3f};
  static inline const engine::WaitForSeconds wait04s{0.4f};
  static inline const engine::WaitForSeconds wait05s{0.5f};
  static inline const engine::WaitForSeconds wait075s{0.75f};
  static inline const engine::WaitForSeconds wait08s{0.8f};
  static inline const engine::WaitForEndOfFrame waitEndOfFrame{};

  // Two shared text builders with initial capacities of 64 and 256: clear
  // before use, read out before returning.
  static inline std::string stringBuilder64 = [] {
    std::string s;
    s.reserve(64);
    return s;
  }();
  static inline std::string stringBuilder256 = [] {
    std::string s;
    s.reserve(256);
    return s;
  }();

  // --- layer, mask and colour tables (made on first use) --------------------
  struct LayerTable {
    int32_t Default, IgnoreRaycast, Ground, Water, Tree, Building, Smallthings, RoleModel, PostProcessing, RoleAgent;
    int32_t Effect = 20;
  };
  struct LayerMaskTable {
    int32_t IgnoreRaycast, Ground, Tree, Building, Smallthings, RoleModel, Water, DeepWater, AllWater, PostProcessing,
        Effect, Default, AllGround, FlyCollider, AllGroundExceptWater;
  };
  struct ColorTable {
    engine::Color red, green, blue, white;
  };
  // Layer numbers by name from engine::LayerMask, read once; unknown: -1.
  static const LayerTable& Layers();
  static const LayerMaskTable& LayerMasks();
  static const ColorTable& Colors();

  // --- folders and the binary mesh record ------------------------------------
  // Copies the tree below `source` into `destination`, overwriting files.
  // Nothing happens when the source is missing; a file at the destination
  // path is replaced by a folder, and a folder standing where a file is to
  // go is deleted with everything in it. File-system errors throw.
  static void DirectoryCopy(const std::filesystem::path& source, const std::filesystem::path& destination);
  // Reads one mesh record (name, offset, vertices, indices, uvs) into a new
  // mesh given back through `mesh` and returns the record's offset. A
  // record cut short throws engine::EndOfStreamException, a negative count
  // std::invalid_argument; indices naming no vertex or uvs not matching the
  // vertices are rejected by the mesh (std::invalid_argument).
  static engine::Vector3 GetMeshFromBinaryReader(engine::BinaryReader& reader, std::shared_ptr<engine::Mesh>& mesh);

  // --- sprites ---------------------------------------------------------------------
  // The channel's override logo: "override_Logo.bytes" of the persistent
  // folder (the launcher copies it from the package) as a sprite over its
  // whole picture, texture "new:logo"; null when the file is missing (the
  // callers then show the channel's own logo). The bytes are not checked.
  // Kept for the rest of the run once found (a reset of the statics forgets
  // it).
  static std::shared_ptr<engine::Sprite> GetLogoSprite();


  // --- scene-object tools ---------------------------------------------------
  // Declared here so every caller finds them as Qz::Tools members; defined
  // in the library ui_models (src/ui/models), which sits above the bundle
  // loader and the tables that they use. Code that calls them links
  // ui_models; qz itself never does, so there is no cycle.

  // Model combination (ToolsCombine.cpp).
  // Loads the named part models of bundle "characters" on Main, merges them
  // into one skinned mesh on `container` and re-creates their attachments,
  // then runs `finish`; see ToolsCombine.cpp. The started routine.
  static engine::RoutineHandle CombineFashion(engine::SceneObject* container, std::vector<std::string> names,
                                              std::function<void()> finish);
  static void CombineObject(engine::SceneObject* skeleton,
                            const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& renderers);
  static void CombineObject(engine::SceneObject* skeleton,
                            const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& renderers,
                            const std::vector<std::string>* textureNames, int atlasSize);
  static void CombineObject(engine::SceneObject* root, const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                            const std::vector<std::string>* textureNames, int atlasSize);
  static std::string GetPetNpcBundleNameByName(std::string_view modelName);
  static std::string GetPetNpcDependBundle(std::string_view modelName);

  // Bounds and screen space (ToolsBounds.cpp).
  static engine::Bounds GetChildRendererBounds(const engine::SceneObject* object);
  static engine::Bounds GetBounds(const engine::SceneObject* object);
  static engine::Bounds GetBounds(std::span<const engine::Ref<engine::Renderer>> renderers);
  static engine::Rect ScreentRectWithObject(const engine::SceneObject* object);
  static engine::Rect ScreentRectWithObject(const engine::Bounds& bounds);
  static engine::Vector2 WorldToScreenPoint(engine::Vector3 point, const engine::Camera* camera);
  static void BoundsToRay(const engine::Bounds& bounds, const engine::Camera* camera, std::span<engine::Ray> rays);
  static std::vector<engine::Vector2>& _extentPoints();

  // Children, layers, ground, ray casts, occlusion, textures (ToolsScene.cpp).
  static engine::SceneObject* GetChildByName(const engine::SceneObject* check, std::string_view objName,
                                             bool includeSelf);
  static std::vector<engine::SceneObject*> GetChildContainStr(const engine::SceneObject* check, std::string_view str);
  // nullopt for a missing object.
  static std::optional<std::vector<engine::SceneObject*>> GetChildrenByName(const engine::SceneObject* check,
                                                                           std::string_view objName);
  // The T components of the object and its active descendants.
  template <typename T>
  static std::vector<T*> GetComponentsInChildren(const engine::SceneObject* transform) {
    return transform ? transform->GetComponentsInChildren<T>(false) : std::vector<T*>{};
  }
  static void ChangeLayers(engine::SceneObject* go, int32_t layer);
  static void ChangeLayers(engine::SceneObject* go, std::string_view layerName);
  static bool IsPointerOverSceneObject(engine::Vector2 screenPosition);
  static engine::Vector3 GetTerrainNormal(float x, float z);
  static engine::Vector3 ReturnGroundPos(engine::Vector3 pos);
  static bool GetWalkablePos(engine::Vector3& pos, engine::Vector3 nowPos, engine::Vector3 nextPos);
  static void ChangeNavMesh(const engine::Bounds& bounds);
  static void AddNavMeshTagToChildren(engine::SceneObject* obj, bool pullGround, bool addCollider);
  static void AddNavMeshTag(engine::SceneObject* obj, bool pullGround, bool addCollider);
  static engine::Vector3 GetClosePos(std::span<const engine::RaycastHit> hits, engine::Vector3 pos);
  static float RaycastMaxY(const engine::Ray& ray, std::span<engine::RaycastHit> hits, float distance,
                           int32_t layerMask);
  // Yields the first hit (a RaycastHit, through Routine's current value
  // hook `hit`): see ToolsScene.cpp.
  static engine::Routine AsyncRaycast(engine::Vector3 from, engine::Vector3 direction, float distance,
                                      int32_t layerMask, int32_t maxHits, std::shared_ptr<engine::RaycastHit> hit);
  static void AddIOClod(engine::SceneObject* go, int32_t excludeLayer);
  static void RemoveIOClod(engine::SceneObject* go);
  static bool IsDisbaleOrVisible(std::span<engine::Renderer* const> renderers);
  static std::shared_ptr<engine::Texture2DArray> CreateTextureArray(
      const std::vector<std::shared_ptr<engine::Texture2D>>& list, bool linear);
  static std::shared_ptr<engine::PixelTexture2D> ToCompressedTexture(const engine::Texture2D& src, bool useminmaps);
  static std::shared_ptr<engine::Sprite> GetSprite(std::span<const uint8_t> bytes);
  static void AdjustTabByLang(std::string_view key, engine::Text* text);
  // Object names that never receive occlusion components.
  static const std::vector<std::string>& m_ExcludeObject();

  // --- generic helpers ---------------------------------------------------------
  // Fisher–Yates from the end with the shared generator.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (int32_t index = static_cast<int32_t>(list.size()) - 1; index >= 1; --index) {
      int32_t j = CRandom().Next(0, index + 1);
      using std::swap;
      swap(list[index], list[j]);
    }
  }

  // The T components of `object` and all its descendants, inactive ones
  // included, the object's own first; with `includeSelf`, the object's own
  // first T is appended once more at the end. Empty for an absent object.
  template <typename T>
  static std::vector<T*> GetComponentsInChildren(const engine::SceneObject* object, bool includeSelf) {
    if (!object) return {};
    std::vector<T*> found = object->GetComponentsInChildren<T>(true);
    if (includeSelf) {
      if (T* own = object->GetComponent<T>()) found.push_back(own);
    }
    return found;
  }

  // The name of a member, given as a member pointer:
  //   Qz::Tools::GetMemberName<&Hero::level>()  -> "level"
  //   Qz::Tools::GetMemberName<&Hero::Level>()  -> "Level" (a property is a method)
  // The member pointer stands for the expression that reads the member:
  // C++ has no expression trees, and anything that is not a member does
  // not compile (a call site cannot name anything else).
  template <auto Member>
  static constexpr std::string_view GetMemberName() {
    static_assert(std::is_member_pointer_v<decltype(Member)>,
                  "GetMemberName takes a member pointer: GetMemberName<&Type::member>()");
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr size_t start = f.find("Member = ") + 9;
    constexpr std::string_view full = f.substr(start, f.find_first_of(";]", start) - start);
    return full.substr(full.rfind("::") + 2);
  }

 private:
  static const std::string& StoreIntString(int32_t value);
};

}  // namespace Qz

/*
 * Makes the animation types loadable: one call hands the asset layer three decoder functions and
 * describes the Animator's four serialized fields. The FieldJson specialization lets the
 * controller field be written as a name, which Read resolves through the open bundles at the
 * moment the field is read. The call has to come before the first load of these kinds, since a
 * bundle looks its decoder up while decoding.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

template <>
struct FieldJson<std::shared_ptr<RuntimeAnimatorController>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, std::shared_ptr<RuntimeAnimatorController>& out, const FieldReadContext&,
                   std::string* error) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return detail::Fail(error, "is not a controller name");
    const std::string name = v.get<std::string>();
    // Bundles are tried in opening order, and inside one a plain controller wins over an override
    // controller of the same name.
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
      for (AssetKind kind : {AssetKind::AnimatorController, AssetKind::AnimatorOverrideController}) {
        if (auto asset = bundle->LoadAsset(name, kind)) {
          out = std::static_pointer_cast<RuntimeAnimatorController>(asset);
          return true;
        }
      }
    }
    return detail::Fail(error, "names the controller '" + name + "', which no open bundle holds");
  }
};

void RegisterAnimTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  AssetDecoders::Register(AssetKind::AnimationClip, &AnimationClip::Decode);
  AssetDecoders::Register(AssetKind::AnimatorController, &AnimatorController::Decode);
  AssetDecoders::Register(AssetKind::AnimatorOverrideController, &AnimatorOverrideController::Decode);
  SerializedFields::Register<Animator>("Animator")
      .Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Field("cullingMode", &Animator::culling_mode_)
      .Field("updateMode", &Animator::update_mode_);
}

}  // namespace engine

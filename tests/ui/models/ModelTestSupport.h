#pragma once
// The model tests' fixture: a manual-clock runtime with the render,
// physics and animation types registered, an object "Main" to run loads on,
// bundles packed from small source trees and opened as the bundle loader
// would have, and the statics of the model classes reset around each test.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "support/PackedBundle.h"
#include "support/RuntimeFixture.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/MountTables.h"
#include "ui/models/ModelServices.h"
#include "engine/system/LayerMask.h"
#include "model/User.h"
#include "model/UserStatics.h"
#include "net/GlobalEvent.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"

namespace modeltest {

using Files = std::map<std::string, std::string>;

// A part template: a skinned renderer on the root over `vertices` vertices
// (one triangle per three), bound to the named bones below the root's
// child "Bip001", with optional attachment children of those bones.
inline std::string PartJson(const std::string& name, int vertices, const std::vector<std::string>& bones,
                            const std::map<std::string, std::string>& attachments = {},
                            const std::string& materials = "[]") {
  std::string verts, tris, refs, boneNodes;
  for (int i = 0; i < vertices; ++i) verts += std::string(i ? "," : "") + "[" + std::to_string(i) + ",0,0]";
  for (int i = 0; i + 2 < vertices; i += 3)
    tris += std::string(i ? "," : "") + std::to_string(i) + "," + std::to_string(i + 1) + "," + std::to_string(i + 2);
  for (size_t i = 0; i < bones.size(); ++i) {
    refs += std::string(i ? "," : "") + R"({"$ref": "Bip001/)" + bones[i] + "\"}";
    std::string children;
    for (const auto& [attach, bone] : attachments)
      if (bone == bones[i])
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + attach +
                    R"(", "localPosition": [1, 2, 3], "localScale": [2, 2, 2]})";
    boneNodes += std::string(i ? "," : "") + R"({"name": ")" + bones[i] + R"(", "children": [)" + children + "]}";
  }
  return R"({"name": ")" + name + R"(", "components": [{"type": "SkinnedMeshRenderer", "fields": {"mesh": {"vertices": [)" +
         verts + R"(], "triangles": [)" + tris + R"(]}, "bones": [)" + refs + R"(], "materials": )" + materials +
         R"(}}], "children": [{"name": "Bip001", "children": [)" + boneNodes + "]}]}";
}

class ModelTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    // The player record is a registered static: the base's reset clears it.
    Model::RegisterUserStatics();
    RuntimeFixture::SetUp();
    GlobalEvent::InitEventStrings();  // the player model broadcasts by event name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    RegisterModelPreviews();
    BundleLoader::UnloadAllBundles();
    BundleLoader::bundlesLoaded.Clear();
    ResetStatics();
    engine::LayerMask::SetLayerName(12, UICharacterModel::kLayerName);
    main_ = engine::SceneObject::Create("Main");
  }
  void TearDown() override {
    // Loads still under way finish on the bundles they were asked of.
    for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
    ResetStatics();
    RuntimeFixture::TearDown();
    BundleLoader::bundlesLoaded.Clear();
    engine::AssetBundle::UnloadAllAssetBundles(false);
  }
  static void ResetStatics() {
    engine::LayerMask::ResetLayerNames();
    Config::ClothesMainData::ClothesMainDataConfigDic.Clear();
    Config::MountsMainData::MountsMainDataConfigDic.Clear();
    Config::UnitItem::UnitConfigDic.Clear();
    ModelPlayer::UiShader = nullptr;
    MapServices::nowTime = nullptr;
  }

  // Packs `files` into bundle `name` and opens it as the loader would have.
  void AddBundle(const std::string& name, const Files& files) {
    const auto folder = persistentFolder().parent_path() / ("bundle-" + std::to_string(bundles_++));
    auto bundle = engine::testing::PackBundle(folder, name, files);
    ASSERT_TRUE(bundle);
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }

  // A clothes row.
  static void AddClothes(int32_t id, std::string model, std::vector<int32_t> parts, int32_t sex, int32_t imit = 1,
                         std::string mountPoint = {}, int32_t quality = 1, int32_t isModel = 2) {
    auto row = std::make_shared<Config::ClothesMainData>();
    row->Clothes_id = id;
    row->Clothes_name = "cloth" + std::to_string(id);
    row->prop_model = std::move(model);
    row->clothes.Assign(parts);
    row->sex = sex;
    row->imit = imit;
    row->mount_point = std::move(mountPoint);
    row->prop_quality = quality;
    row->is_model = isModel;
    Config::ClothesMainData::ClothesMainDataConfigDic.Set(id, row);
  }

  // The own player: sex, worn outfit and starting dress.
  static void SetPlayer(int32_t sex, std::vector<int32_t> fashions = std::vector<int32_t>(9, 0),
                        std::vector<int32_t> initial = std::vector<int32_t>(9, 0)) {
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->SetSex(sex);
    Model::User::Me->Fashions = std::move(fashions);
    Model::User::Me->InitEquipFashionDressesList = std::move(initial);
  }
  static void AddUnit(int64_t id, std::string modelName, float scale, float uiScale = 1) {
    auto row = std::make_shared<Config::UnitItem>();
    row->id = id;
    row->modelName = std::move(modelName);
    row->scale = scale;
    row->UI_scale = uiScale;
    Config::UnitItem::UnitConfigDic.Set(id, row);
  }
  static void AddMount(int32_t id, std::string model, int32_t seats, int32_t baseMounts = 0) {
    auto row = std::make_shared<Config::MountsMainData>();
    row->Mounts_id = id;
    row->prop_model = std::move(model);
    row->clothes = seats;
    row->base_Mounts = baseMounts;
    Config::MountsMainData::MountsMainDataConfigDic.Set(id, row);
  }

  void StepUntil(const std::function<bool()>& done, int frames = 30) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    ASSERT_TRUE(done());
  }

  engine::SceneObject* main_ = nullptr;

 private:
  int bundles_ = 0;
};

}  // namespace modeltest

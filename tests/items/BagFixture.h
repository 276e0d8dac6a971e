#pragma once
// The bag windows on the sample package's templates, logged in as role 42
// (level 12) on the fake game server (the item controllers' fixture): a
// player record built per test from a list of stacks, item rows set per
// test, taps by path, and recorders of the windows of other features that
// the bag opens (gacha, mounts).

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "items/BagWindow.h"
#include "items/WinBag.h"
#include "items/WinNewBag.h"
#include "model/User.h"
#include "protocol/PbID.h"
#include "protocol/common/item.pb.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "support/sample/TemplateBundles.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bagtest {

// A window of another feature: keeps what each open asked for, and stays
// open until closed.
class Recorder : public MainWin {
 public:
  static inline std::vector<std::pair<std::string, std::any>> opened;
  void OnInit(std::any param) override { opened.emplace_back(Name(), param); }
  virtual std::string Name() const = 0;
};
template <const char* kName>
class RecorderOf : public Recorder {
 public:
  std::string Name() const override { return kName; }
};
inline constexpr char kMounts[] = "WinMounts";
inline constexpr char kGashapon[] = "WinGashapon";

struct Stack {
  int32_t config;
  int32_t num;
};

class BagFixture : public itemstest::ItemsFixture {
 protected:
  static constexpr const char* kGoodsGrid = "bg/mid/itemType/itemContent/AllgridArr/Scroll View/Viewport/Content";
  static constexpr const char* kOldGrid = "bg/Right/Topbtns/grids/AllgridArr/Scroll View/Viewport/Content";

  void SetUp() override {
    NDCPyrats::Register();
    ItemsFixture::SetUp();
    if (HasFatalFailure()) return;
    Recorder::opened.clear();
    // The fashion page's preview camera and drag area, as the app registers them.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::ComponentRegistry::Register<RecorderOf<kMounts>>(kMounts);
    engine::ComponentRegistry::Register<RecorderOf<kGashapon>>(kGashapon);
    std::string error;
    const auto folder = persistentFolder().parent_path();
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "mounts_ui", std::vector<std::string>{"Mounts"}, &error))
        << error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "gashapon_ui", std::vector<std::string>{"Gashapon"}, &error))
        << error;
    // The sample icons and frames are not in the item rows of these tests.
    AllowError("创建图片模板出错");
  }
  void TearDown() override {
    NDCPyrats::Curr_item = nullptr;
    StepWithIo(5);
    ItemsFixture::TearDown();
  }

  // An item row of the goods (prop_type 2) unless `type` says otherwise.
  static std::shared_ptr<Config::PropData> Row(int32_t id, int32_t type2, int32_t type = 2) {
    ItemRow(id, type, type2);
    auto row = Config::PropData::GetItem(id);
    row->prop_quality = 2;
    row->Setprop_name(Config::Text("item " + std::to_string(id)));
    return row;
  }
  static void LevelLimit(int32_t id, int32_t kind, int32_t value) {
    auto row = std::make_shared<Config::GameLimitItem>();
    row->limit_id = id;
    row->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{kind, value}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(id, row);
  }

  // Enters role 42 holding exactly these stacks (instance id = 100 + index).
  void EnterWith(const std::vector<Stack>& stacks) {
    Pb::User user = Player();
    user.mutable_userbag()->clear_pileitemslist();
    int instance = 100;
    for (const Stack& stack : stacks) {
      Pb::Item* item = user.mutable_userbag()->add_pileitemslist();
      item->set_configid(stack.config);
      item->set_instanceid(instance++);
      item->set_num(stack.num);
    }
    ASSERT_NO_FATAL_FAILURE(EnterGame(user));
  }

  Model::ItemPtr StackOf(int32_t config) { return me().GetPileItemByConfig(config); }

  template <class T = WinNewBag>
  T* OpenBag(std::any param = std::vector<std::any>{WinNewBag::Type_open::Goods}, const char* templ = "NewBag") {
    manager().CreateWindow<T>("bag_ui", templ)->SetParam(std::move(param)).SetShowCoverBack(true).Open();
    T* bag = nullptr;
    if (!StepUntil([&] { return (bag = manager().GetWindow<T>()) != nullptr; })) return nullptr;
    Step();
    StepWithIo(8);  // the 0.1 s selection
    return bag;
  }
  WinBag* OpenOldBag(int button) { return OpenBag<WinBag>(std::vector<std::any>{button}, "bag"); }

  bool Tap(MainWin* window, const std::string& path) {
    engine::SceneObject* target = window->gameObject()->Find(path);
    return target && ui().Tap(target);
  }
  bool TapCell(BagWindow* bag, int32_t config) {
    engine::SceneObject* cell = bag->GridRoot() ? bag->GridRoot()->FindChild(std::to_string(config)) : nullptr;
    return cell && ui().Tap(cell);
  }
  std::vector<int32_t> ShownIds(const BagWindow* bag) const {
    std::vector<int32_t> ids;
    for (engine::SceneObject* cell : bag->ShownCells()) ids.push_back(std::stoi(cell->name()));
    return ids;
  }
  bool TipShown(const std::string& key) {
    const std::string text = Localization::GetString(key).value_or(key);
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  size_t Opened(const std::string& type) const {
    return static_cast<size_t>(std::count_if(Recorder::opened.begin(), Recorder::opened.end(),
                                             [&](const auto& entry) { return entry.first == type; }));
  }
  // Every game packet the client sent for the bag's use, sell and chest ids.
  size_t BagRequests() const {
    size_t sent = 0;
    for (uint32_t id : {10302u, 10303u, 10308u, 10310u, 10311u, 10312u}) sent += SentCount(ClientType::Game, id);
    return sent;
  }
};

}  // namespace bagtest

// The main-thread cost of one recharge notice (2040000) for a daily-gift row
// (type 10) while the recharge centre shows its daily-gift page of 20 packs:
// the notice decoded, the pack's purchase tag stored, events 145 and the
// view call, and the centre's redraw (its menu, then the page rebuilt:
// every pack's texts, pictures, reward cells and buttons, the short lists'
// layout callbacks). The centre and the page are the client's own windows
// made from the sample package's templates; their pictures load from small
// bundles of one-pixel pictures. Goal: under 1 ms a notice.
//
// Beside it the floor: the same notice parsed, and the page's cells written
// straight with what the rebuild writes into them (each pack's name and two
// counts, the loads of its three pictures and of its reward cells' icons
// started from the same bundles, the reward counts, the buy and bought
// buttons, the menu's marks). The counter "ratio" reports notice / floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Format.h"
#include "shop/recharge/ShopRecharge.h"
#include "shop/recharge/WinReCharge.h"
#include "shop/recharge/WinReChargeXG.h"
#include "support/Bundles.h"
#include "tables/ItemTables.h"
#include "tables/RechargeTables.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"

namespace {

using namespace engine;

constexpr int kPacks = 20;
constexpr int32_t kFirstPack = 5000;
constexpr int32_t kItems[] = {2, 10030001, 10030002, 10030003};

Config::Rows<Config::GameRecharge> Packs() {
  Config::Rows<Config::GameRecharge> rows;
  for (int i = 0; i < kPacks; ++i) {
    auto row = std::make_shared<Config::GameRecharge>();
    row->recharge_id = kFirstPack + i;
    row->Name = "每日特惠礼包";
    row->recharge_type = Config::GameRecharge::每日限购;
    row->currency_type = 1;
    row->spend = {0, 6};
    row->gift = {0, 2, 60};
    row->show_1 = {{2, 10030001, 3}, {2, 10030002, 1}};
    row->show_2 = {{2, 2, 60}, {2, 10030001, 2}, {2, 10030002, 2}, {2, 10030003, 1}};
    row->show_3 = {0, 2, 120};
    rows.push_back(row);
  }
  return rows;
}

void Items() {
  Config::Rows<Config::PropData> rows;
  for (int32_t id : kItems) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_icon = "icon" + std::to_string(id);
    rows.push_back(row);
  }
  Config::PropData::InitConfigs(rows);
}

std::string Template(const char* name) {
  std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/recharge_ui/templates/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the floor's picture loads, as the page runs its own.
class LoadHost : public Component {};

struct Centre {
  Runtime runtime{ManualClock{}};
  NDCRechargesRecord* controller = nullptr;
  WinReCharge* centre = nullptr;
  WinReChargeXG* page = nullptr;
  LoadHost* host = nullptr;
  Pb::Recharge_Response notice;
  std::shared_ptr<Net::NetPacket> packet;

  Centre() {
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    ShopRecharge::Register();
    Config::TableHooks::loadAllConfig = true;
    Config::TableHooks::channelCurrency = [] { return 1; };
    auto rows = Packs();
    Config::GameRecharge::InitConfigs(rows);
    Items();
    std::vector<std::string> icons;
    for (int32_t id : kItems) icons.push_back("icon" + std::to_string(id));
    bench::PackPictures("prop_icon", icons);
    bench::PackPictures(Localization::GetLangBundle(), {"cz_xg_info0", "cz_xg_info1", "cz_xg_buy"});
    bench::PackBundle("recharge_ui", {{"templates/recharge_xg.json", Template("recharge_xg")}});
    // The centre's diamond count icon, a picture of the window's own bundle.
    bench::PackPictures("recharge_ui", {"currency_Diamond"});
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->m_ReRechargeData = std::make_shared<Model::ReRecharge>();
    Model::User::Me->m_ReRechargeData->SetIsHadRechargeInTotalGame(true);

    // The controller as the client makes it, which the centre finds.
    NDCRechargesRecord::Register();
    NetDataControllerManager::Singleton().InitModels();
    runtime.Step(1.0 / 30);
    controller = NDCRechargesRecord::Instance();
    std::string error;
    auto tree = TemplateTree::ParseTemplate(Template("recharge"), &error);
    if (!tree) throw std::runtime_error(error);
    SceneObjectTemplate asset("recharge", std::move(*tree));
    WinReCharge::rechargeType = Config::GameRecharge::每日限购;
    SceneObject* root = Instantiate(asset);
    centre = root->AddComponent<WinReCharge>();
    host = root->AddComponent<LoadHost>();
    runtime.StepFrames(10, 1.0 / 30);  // the page arrives and starts
    page = centre->GetWinPlug<WinReChargeXG>();

    notice.set_rechargeid(kFirstPack + 7);
    notice.mutable_limitdailybuytag()->set_boughttime(1773115200);
    notice.mutable_limitdailybuytag()->set_times(1);
    packet = Net::NetPacket::NewPBPacket(PbID::ToUInt(PbID::Message::RechargeReq), notice);
    packet->Pack();
    packet->DecodeHeader();
  }
  ~Centre() {
    NetDataControllerManager::Singleton().ClearModels(false);
    Model::User::Me = nullptr;
    Config::TableHooks::channelCurrency = nullptr;
  }
  SceneObject* List() const { return page ? page->gameObject()->Find("bg/scroll/list") : nullptr; }

  void Picture(SceneObject* node, const std::string& bundle, const std::string& name) {
    Ref<Image> image(node ? node->GetComponent<Image>() : nullptr);
    if (!image) return;
    host->StartRoutine(BundleLoader::LoadAssetAsync(
        bundle, name,
        [image](std::shared_ptr<Asset> picture) {
          if (Image* target = image.get()) target->SetSprite(std::dynamic_pointer_cast<Sprite>(picture));
        },
        AssetKind::Sprite));
  }
  void Label(SceneObject* node, const std::string& text) {
    if (Text* label = node ? node->GetComponent<Text>() : nullptr) label->SetText(text);
  }
  void Rewards(SceneObject* list, const Config::Array<Config::Array<int32_t>>& shown) {
    if (!list) return;
    for (size_t i = 0; i < shown.size(); ++i) {
      SceneObject* cell = list->GetChild(static_cast<int>(i) + 1);
      if (!cell) continue;
      cell->SetActive(true);
      Picture(cell->Find("icon"), "prop_icon", "icon" + std::to_string(shown[i][1]));
      Label(cell->Find("num"), std::to_string(shown[i][2]));
    }
  }
  // The floor's notice: parsed, and the cells written straight.
  void Floor(const std::string& bytes) {
    Pb::Recharge_Response parsed;
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed.rechargeid());
    SceneObject* menu = centre->gameObject()->Find("bg/right/menu");
    for (int i = 0; menu && i < menu->childCount(); ++i)
      if (SceneObject* mark = menu->GetChild(i)->Find("yes")) mark->SetActive(i == 6);
    const std::string lang = Localization::GetLangBundle();
    SceneObject* list = List();
    const auto& packs = page->recharges;  // the page's packs, in its cells' order
    for (size_t i = 0; list && i < packs.size(); ++i) {
      SceneObject* cell = list->GetChild(static_cast<int>(i) + 1);
      const auto& row = packs[i];
      if (!cell || !row) continue;
      cell->SetActive(true);
      Label(cell->Find("name"), row->Name);
      Picture(cell->Find("icon"), lang, "cz_xg_info1");
      Picture(cell->Find("icon1"), lang, "cz_xg_info0");
      Rewards(cell->Find("scroll0/list"), row->show_1);
      Rewards(cell->Find("scroll1/list"), row->show_2);
      Label(cell->Find("num0"), Localization::StrFormat("-1000069", row->gift[2]));
      Picture(cell->Find("num0/icon"), "prop_icon", "icon" + std::to_string(row->gift[1]));
      Label(cell->Find("num1"), Localization::StrFormat("-1000070", row->show_3[2]));
      Picture(cell->Find("num1/icon"), "prop_icon", "icon" + std::to_string(row->show_3[1]));
      SceneObject* buy = cell->Find("btn/btn0");
      Picture(buy, lang, "cz_xg_buy");
      const bool open = Model::User::Me->m_ReRechargeData->GetRechargeXGResult(row->recharge_id);
      if (buy) buy->SetActive(open);
      if (SceneObject* bought = cell->Find("btn/btn1")) bought->SetActive(!open);
    }
  }
};

void BM_DailyGiftNoticeWithThePageOpen(benchmark::State& state) {
  Centre c;
  if (!c.controller || !c.page || !c.page->IsInit) {
    state.SkipWithError("the daily-gift page did not open");
    return;
  }
  // The floor first, on the same page, so that both run on warm cells.
  const std::string bytes = c.notice.SerializeAsString();
  std::chrono::steady_clock::duration floor{};
  constexpr int kFloorRounds = 200;
  for (int i = 0; i < kFloorRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    c.Floor(bytes);
    floor += std::chrono::steady_clock::now() - start;
    c.runtime.Step(1.0 / 30);  // the loads' frames, outside the floor
  }
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    c.controller->RevRechargeResponse(c.packet);
    spent += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    c.runtime.Step(1.0 / 30);  // the loads' and the layout routine's frames, outside the notice
    state.ResumeTiming();
  }
  if (c.List()->childCount() != kPacks + 1) state.SkipWithError("the page lost packs");
  const double perNoticeNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  const double floorNs = std::chrono::duration<double, std::nano>(floor).count() / kFloorRounds;
  state.counters["notice_us"] = perNoticeNs / 1000.0;
  state.counters["floor_us"] = floorNs / 1000.0;
  state.counters["ratio"] = perNoticeNs / floorNs;
}
BENCHMARK(BM_DailyGiftNoticeWithThePageOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

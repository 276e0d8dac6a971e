#pragma once
// The fashion centre's stack: the mount windows' stack (the client's own
// registrations, the fake game server's appearance answers) with the bag
// window on its fashion tab, a male player in the sample package's fashions,
// a server clock the tests set, and a recording buy panel registered as
// "WinBuyPanel".

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MountsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "fixtures/gameserver/AppearanceScript.h"
#include "items/WinNewBag.h"
#include "look/FashionCell.h"
#include "look/FashionOrders.h"
#include "look/WinFashionCenter.h"
#include "protocol/common/appearance.pb.h"
#include "qz/Tools.h"
#include "shop/center/WinBuyPanel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/ModelServices.h"

namespace looktest {

// The sample package's fashions (content/tools/sample_fashions.py).
constexpr int32_t kHair = 14190101, kTop = 14190103, kTrousers = 14190104, kShoes = 14190105;
constexpr int32_t kStarTop = 14190111;   // top, quality 3, 100 diamonds
constexpr int32_t kDawnTop = 14190112;   // top, quality 2, 99 gold
constexpr int32_t kOldTop = 14190113;    // top, quality 3, not sold
constexpr int32_t kSeaSuit = 14190121;   // top and trousers, quality 4, 100 diamonds
constexpr int32_t kVoyager = 14190131;   // hair, top, trousers, shoes; 99 gold
constexpr int32_t kCape = 14190141;      // back, 100 diamonds
constexpr int32_t kGirlHair = 14190201, kGirlTop = 14190203, kGirlSkirt = 14190204, kGirlShoes = 14190205;
constexpr int32_t kBlossomTop = 14190211, kBlossomSuit = 14190221;
constexpr int32_t kTwinTails = 14190202;  // hair, quality 2, not sold
constexpr int32_t kMoonlitTop = 14190213;  // top, quality 3, not sold
constexpr uint32_t kWear = 40002;
constexpr double kNow = 1'800'000'000;

// The buy panel as far as the pages talk to it: what each panel opened was
// handed, read from the real panel (the app registers it) once it is filled.
class BuyPanelStandIn {
 public:
  static inline std::vector<fashionorders::FashionBuyOrder> orders;
  static inline std::vector<fashionorders::FashionGiftOrder> gifts;
  static inline std::vector<fashionorders::DecorateBuyOrder> decorates;
  static inline engine::Ref<WinBuyPanel> seen;
  static void Clear() {
    orders.clear();
    gifts.clear();
    decorates.clear();
    seen = engine::Ref<WinBuyPanel>();
  }
  static void Look() {
    WindowManager* manager = WindowManager::Instance().get();
    WinBuyPanel* panel = manager ? manager->GetWindow<WinBuyPanel>() : nullptr;
    if (!panel || panel == seen.get() || panel->rows() == 0) return;
    seen = engine::Ref<WinBuyPanel>(panel);
    const auto rows = panel->Rows();
    switch (panel->buyType()) {
      case WinBuyPanel::Fashion: {
        fashionorders::FashionBuyOrder order;
        order.items = panel->hadTryFashionId();
        orders.push_back(order);
        break;
      }
      case WinBuyPanel::Gift: gifts.push_back({rows.front()->ID, panel->friendId()}); break;
      case WinBuyPanel::Decorate: {
        fashionorders::DecorateBuyOrder order;
        order.decorateId = rows.front()->ID;
        decorates.push_back(order);
        break;
      }
      default: break;
    }
  }
  static std::vector<fashionorders::FashionBuyOrder>& Orders() { return Look(), orders; }
  static std::vector<fashionorders::FashionGiftOrder>& Gifts() { return Look(), gifts; }
  static std::vector<fashionorders::DecorateBuyOrder>& Decorates() { return Look(), decorates; }
  // The fashions of the last order, each once.
  static std::set<int32_t> LastFashions() {
    std::set<int32_t> ids;
    if (!Orders().empty())
      for (const auto& [part, entry] : orders.back().items) ids.insert(entry.first);
    return ids;
  }
};

class FashionCenterFixture : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    BuyPanelStandIn::Clear();
    appearance_ = std::make_unique<fixtures::AppearanceScript>(*server_);
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
    Dress({kHair, 0, kTop, kTrousers, kShoes, 0, 0, 0, 0}, {kHair, kTop, kTrousers, kShoes});
  }
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    MountsFixture::TearDown();
    appearance_.reset();
  }

  // A male player wearing `worn` (initial outfit the same) and owning `owned` for good.
  void Dress(std::vector<int32_t> worn, const std::vector<int32_t>& owned, int32_t sex = 1) {
    Model::User& me = *Model::User::Me;
    me.SetSex(sex);
    me.InitEquipFashionDressesList = worn;
    me.Fashions = std::move(worn);
    me.FashionDressList.clear();
    for (int32_t id : owned) Own(id);
  }
  static void Own(int32_t id, int64_t expiry = 0) {
    Pb::FashionDress dress;
    dress.set_id(id);
    dress.set_istimelimit(expiry != 0);
    dress.set_expiredtime(expiry);
    Model::User::Me->FashionDressList.push_back(dress);
  }

  // Opens the bag on its goods page and taps its fashion tab.
  WinFashionCenter* OpenCentre() {
    manager()
        .CreateWindow(BundlePath::bag_ui, MainWinFile::NewBag, "WinNewBag")
        ->SetParam(std::vector<std::any>{WinNewBag::Type_open::Goods})
        .SetShowCoverBack(false)
        .Open();
    if (!Pump([&] { return (bag_ = manager().GetWindow("WinNewBag")) != nullptr; })) return nullptr;
    StepFrames(2);
    if (!Tap(bag_->gameObject()->Find("bg/left/typeBtns/Fashion"))) return nullptr;
    engine::SceneObject* page = bag_->gameObject()->Find("bg/FashionCenter");
    auto* centre = page ? page->GetComponent<WinFashionCenter>() : nullptr;
    if (!centre || !Pump([&] { return centre->Started() && centre->PreviewModel(1) && centre->PreviewModel(2); }))
      return nullptr;
    StepFrames(2);
    return centre;
  }
  static std::vector<int32_t> ShownIds(WinFashionCenter* centre) {
    std::vector<int32_t> ids;
    for (Fashion* cell : centre->Cells())
      if (cell->gameObject()->activeSelf()) ids.push_back(cell->FashionId());
    return ids;
  }
  static Fashion* CellOf(WinFashionCenter* centre, int32_t id) {
    for (Fashion* cell : centre->Cells())
      if (cell->gameObject()->activeSelf() && cell->FashionId() == id) return cell;
    return nullptr;
  }
  bool TapCell(WinFashionCenter* centre, int32_t id) {
    Fashion* cell = CellOf(centre, id);
    EXPECT_NE(cell, nullptr) << id;
    return cell && Tap(cell->gameObject());
  }
  bool TapTab(WinFashionCenter* centre, int part) {
    return Tap(centre->gameObject()->Find(("FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/" +
                                           std::to_string(part)).c_str()));
  }
  bool TapDetail(WinFashionCenter* centre, const char* path) {
    return Tap(centre->gameObject()->Find((std::string("FashionRoot/FashionDetial/") + path).c_str()));
  }
  static bool Interactable(WinFashionCenter* centre, const char* path) {
    engine::SceneObject* node = centre->gameObject()->Find((std::string("FashionRoot/FashionDetial/") + path).c_str());
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable();
  }
  static std::string Label(Fashion* cell, const char* path) { return cell ? TextAt(cell->gameObject(), path) : "<no cell>"; }
  static std::string Words(const char* id) { return Localization::GetString(id).value_or(id); }
  std::vector<Pb::FashionDress_Equip> WearsSent() const {
    return server_->ReceivedAs<Pb::FashionDress_Equip>(ClientType::Game, kWear);
  }
  static const std::shared_ptr<Config::ClothesMainData>& Row(int32_t id) {
    return *Config::ClothesMainData::ClothesMainDataConfigDic.Find(id);
  }

  std::unique_ptr<fixtures::AppearanceScript> appearance_;
  double clock_ = kNow;
  MainWin* bag_ = nullptr;
};

}  // namespace looktest

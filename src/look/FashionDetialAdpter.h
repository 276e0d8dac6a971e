#pragma once
// FashionDetialAdpter: the detail panel of the shop window's fashion and
// mount pages. The shop adds it to its child "ShopRoot/FashionDetial" when
// it starts (it is not a window of its own) and reaches it by named calls:
// "InitializeFashion" / "InitializeMount" with the id the shop was opened
// for (0 for none) when the page first shows, then "SetNewFashion" (a row),
// "InitFashionDetail" (a cell), "InitZuojiDetail" / "SetNewMount" (a mount
// row) and "OnQicheng" (the preview's seat count).
//
// It shows one fashion or one mount: icon and frame, name, description, up
// to two property lines, the price (crossed-out and current) or how to
// obtain it, and the buttons of its kind: for a fashion buy this, buy what
// is tried on, take off and give; for a mount buy, ride and walk. Buttons
// that are off ignore taps. A ride the player may not take gives one tip and
// sends nothing; a walk sends the set-default request with mount 0.
//
// The panel calls back into the open shop window by name: "OnQicheng" (int
// seats) and "OnBuxing" for the preview, and "CheckTryFashionList", which
// fills the TryList it is handed with the shop's try-on list.
//
// While the ridden default mount is shown, the panel waits for the
// preview's model of that mount before it offers the walk button. The wait
// runs on Main, so hiding the panel does not pause it; it ends when the
// model is there or when the panel goes.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "look/FashionOrders.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClothesMainData;
struct MountsMainData;
}  // namespace Config
class NDCMounts;
class NDCShop;
class ShopFashionItem;

class FashionDetialAdpter : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int32_t> kInitializeFashion{"InitializeFashion"};
  static constexpr engine::MessageKey<int32_t> kInitializeMount{"InitializeMount"};
  static constexpr engine::MessageKey<std::shared_ptr<Config::ClothesMainData>> kSetNewFashion{"SetNewFashion"};
  static constexpr engine::MessageKey<engine::Ref<ShopFashionItem>> kInitFashionDetail{"InitFashionDetail"};
  static constexpr engine::MessageKey<std::shared_ptr<Config::MountsMainData>> kInitZuojiDetail{"InitZuojiDetail"};
  static constexpr engine::MessageKey<std::shared_ptr<Config::MountsMainData>> kSetNewMount{"SetNewMount"};
  static constexpr engine::MessageKey<int32_t> kOnQicheng{"OnQicheng"};
  static constexpr const char* kClassName = "FashionDetialAdpter";
  static constexpr const char* kPanelPath = "ShopRoot/FashionDetial";
  // What the shop's "CheckTryFashionList" fills: part -> (fashion id, count).
  using TryList = std::map<int32_t, std::pair<int32_t, int32_t>>;

  // The cell whose fashion the panel last showed from a cell (or that a
  // take-off reverted to); weak.
  static inline engine::Ref<ShopFashionItem> fashionitem;

  FashionDetialAdpter();
  FashionDetialAdpter(const FashionDetialAdpter& other);
  static void Register();

  void Init();
  void InitializeFashion(int32_t ParamID);
  void InitializeMount(int32_t ParamID);
  void InitFashionDetail(engine::Ref<ShopFashionItem> item);
  void UpdateFashionDetail(std::shared_ptr<Config::ClothesMainData> clothesMainData);
  void SetNewFashion(std::shared_ptr<Config::ClothesMainData> clothes);
  void InitZuojiDetail(std::shared_ptr<Config::MountsMainData> item);
  void SetNewMount(std::shared_ptr<Config::MountsMainData> mount);
  void OnQicheng(int32_t count);
  void UpdateQichengButtonState(int64_t ID);
  void OnMountRideChange();

  void OnFashionBuy();
  void OnGoumaiShichuan();
  void OnFashionXiexia();
  void OnZengsong();
  void OnPropertyBtn();
  void OnMountBuy();
  void OnQichengClick();
  void OnBuxing();

  // 0 none yet, 1 fashion, 2 mount.
  int32_t ToolType = 0;
  const std::shared_ptr<Config::ClothesMainData>& CurrentFashionItem() const { return _fashion; }
  const std::shared_ptr<Config::MountsMainData>& CurrentMountsItem() const { return _mount; }
  bool Waiting() const;
  engine::RoutineHandle WaitHandle() const { return _wait; }

 protected:
  void OnDestroy() override;

 private:
  void ShowFashion(const std::shared_ptr<Config::ClothesMainData>& row, ShopFashionItem* cell);
  void ShowPrice(int32_t id, const std::string& acquisition, bool isMount);
  template <class RowT>
  void ShowProperties(const RowT& row);
  void UpdataBuyFashionState(const Config::ClothesMainData& row, bool owned);
  void LoadIcons(const std::string& icon, int32_t quality);
  void WaitForPreviewMount();
  void OpenBuyPanel(fashionorders::FashionBuyOrder order);
  static bool ButtonOn(engine::SceneObject* node);
  static void SetButton(engine::SceneObject* node, bool on);

  bool ifInit = false;
  engine::Ref<NDCShop> mNDCShop;
  engine::Ref<NDCMounts> _NDCMounts;
  std::shared_ptr<Config::ClothesMainData> _fashion;
  std::shared_ptr<Config::MountsMainData> _mount;
  engine::Ref<engine::SceneObject> m_Icon, m_Image, m_ToolName, m_PropDescribe, Price, m_OriginalPrice, m_CurrentPrice,
      m_VIP, FashionGroup, m_ShichuanButton, m_XiexiaButton, m_ZengsongButton, m_GoumaiButton, ZuojiGroup, ZuojiZhengsong,
      BuyOrQicheng, Buy, Qicheng, Buxing, Property_1, Property_2, PropertyBtn;
  engine::RoutineHandle _wait;
};

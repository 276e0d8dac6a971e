#pragma once
// The small dialogs that slide down over the bag windows:
//   - WinUseItem ("bag_ui"/"use"): how many of one stack to use; the use
//     button sends the request of the item's kind (chest, dress, mount,
//     decoration, a plain use) or opens the reward choice for a
//     chosen-reward chest. The count starts at 1.
//   - WinSellItem ("bag_ui"/"sell"): how many to sell; starts at 0 and
//     closes right after sending.
//   - WinUseSpecialInfo ("bag_ui"/"useInfo"): the currency a used dress,
//     mount or decoration item was turned into.
//
// The action button sends on every press, with the chosen count (0 too);
// the use dialog stays open while its request is under way. On a result the use
// dialog tells the open bag what stays selected (the stack after a partial
// use, nothing after a whole one), slides out and broadcasts
// "RecUseItemInfo", on which both bag windows reload.
//
// The six buttons of the count dialogs are decoded from their names
// (Bag_useBtnType). The panel "showTip" drops in from 500 above over 1 s
// and goes back up at the close, which comes 0.5 s after it starts.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/ItemBase.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "ui/windows/MainWin.h"

class NDCBag;

// What the two count dialogs share.
class ItemCountDialog : public MainWin {
 public:
  enum class Bag_useBtnType : int32_t { closelBtn = 0, useBtn = 1, maxBtn = 2, minBtn = 3, addBtn = 4, reduceBtn = 5, COUNT = 6 };
  static constexpr const char* kOverBag = "使用道具已结超过背包数量";
  static constexpr const char* kUnderOne = "使用道具为0，请确认后再选择";
  static constexpr const char* kNoItem = "没有可使用的道具";

  ItemCountDialog() = default;
  ItemCountDialog(const ItemCountDialog& other) : MainWin(other) {}

  Model::ItemPtr itemdate;
  int64_t currUseNum = 0;
  engine::Ref<engine::SceneObject> useTip, itemName, showTip_icon, closelBtn, useBtn, maxBtn, minBtn, addBtn, reduceBtn;

  static std::optional<Bag_useBtnType> ParseButton(std::string_view name);
  // The count after a count button (add and reduce log at their bounds).
  static int64_t NextCount(Bag_useBtnType button, int64_t count, int64_t owned);

  void OnInit(std::any param) override;
  void getItemDate(const Model::ItemPtr& item) { itemdate = item; }
  virtual void Init();
  virtual void OnClick(Bag_useBtnType button);
  void WinClose();

 protected:
  void Awake() override;
  void Start() override;
  virtual int64_t StartCount() const = 0;
  virtual void DrawCounts() = 0;
  virtual void OnUse() = 0;
  void DrawIcon();
  engine::Routine SlideOut();
  engine::Ref<NDCBag> modelBag;
};

class WinUseItem : public ItemCountDialog {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kInit{"Init"};
  static constexpr engine::MessageKey<> kCloseWin{"CloseWin"};
  static constexpr const char* kClassName = "WinUseItem";
  // An item was used from the bag (both bag windows reload).
  static constexpr EventKey<> kItemUsedEvent{"RecUseItemInfo"};

  WinUseItem() { currUseNum = 1; }
  WinUseItem(const WinUseItem& other) : ItemCountDialog(other) { currUseNum = 1; }

  engine::Ref<engine::SceneObject> frontNum, backNum;

  void RecInfo(std::any = {});
  void CloseWin() { Close(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int64_t StartCount() const override { return 1; }
  void DrawCounts() override;
  void OnUse() override;

 private:
};

class WinSellItem : public ItemCountDialog {
 public:
  static constexpr const char* kClassName = "WinSellItem";

  WinSellItem() = default;
  WinSellItem(const WinSellItem& other) : ItemCountDialog(other) {}

  engine::Ref<engine::SceneObject> itemNum;
  // Builds and sends the sell request, a count of 0 too (none without an
  // item).
  void RecSellItemRequest(const Model::ItemPtr& item, int64_t num);

 protected:
  void Start() override;
  int64_t StartCount() const override { return 0; }
  void DrawCounts() override;
  void OnUse() override;
};

class WinUseSpecialInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinUseSpecialInfo";
  static constexpr const char* kInfoText = "-300624";

  WinUseSpecialInfo() = default;
  WinUseSpecialInfo(const WinUseSpecialInfo& other) : MainWin(other) {}

  int32_t itemtype = 0;
  int64_t itemNum = 0;
  engine::Ref<engine::SceneObject> grid_tran, EnterBtn, itemName, useTip;

  // [currency item id (int32), amount (int64)].
  void OnInit(std::any param) override;
  void WinClose();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SlideOut();
};

namespace ItemDialogs {
void Register();
}

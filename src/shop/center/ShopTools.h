#pragma once
// The tool page of the appearance and tool shop (WinShop): PropItem, one
// tool cell (a copy of the tool list's "ItemCell" per shop row of type 3),
// and ShopToolDetailAdpter, the tool detail panel on "ShopRoot/ToolDetail":
// icon, name, held count, description, the crossed-out and current price,
// the count chooser (0 to 999, with its slider), the item-source button and
// Buy, which goes through Model::User::BuyItem (the money check and the
// tool purchase 50003).
//
// The selected cell is class-wide and weak (empty once its window is gone);
// the bag's change notice refreshes it, which shows its tool again with the
// count back at 1.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ShopContentItem;
}
class NDCShop;

// A cell takes its own taps, as the game's clickable cells do: no click
// kind, so no click sound.
class PropItem : public WinBase, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kClassName = "PropItem";
  static constexpr int32_t kMaxCount = 999;

  static inline engine::Ref<PropItem> CurrentCell;

  // Registers the class and lets the bag's change notice refresh the
  // selected cell.
  static void Register();

  void InitItemCell(std::shared_ptr<Config::ShopContentItem> SI, int32_t DefaultID);
  void SetDefault();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerClick();
  void UpdateState();

  std::function<void()> callback;
  const std::shared_ptr<Config::ShopContentItem>& shopcontent() const { return _shopcontent; }
  bool Chosen() const;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::SceneObject> ItemNomal, ItemChoose, ItemLock, ItemName, PropIcon;
  std::shared_ptr<Config::ShopContentItem> _shopcontent;
  std::string Icon;
  int32_t prop_quality = 0;
};

class ShopToolDetailAdpter : public MainWin {
 public:
  static constexpr const char* kClassName = "ShopToolDetailAdpter";
  static constexpr const char* kPanelPath = "ShopRoot/ToolDetail";

  static void Register();

  void OnInit(std::any param) override;

  void Initialize(int32_t id);
  void InitToolDetail(int32_t id);
  void SetDefault(int32_t id) { InitToolDetail(id); }

  void MinusCount();
  void Plug();
  void Min();
  void Max();
  void BuyCount();
  void OnSlider(float value);
  void Buy();
  void OnGet();

  int32_t ToolID = 0;
  int32_t CurrentCount() const { return m_CurrentCount; }

 protected:
  void Start() override;

 private:
  void Init();
  void SetToolSliderValue(int32_t value);
  void WriteCount();
  void SwitchButtons(bool atMax);

  bool IsInit = false;
  int32_t ID = 0;
  int32_t m_CurrentCount = 1;
  engine::Ref<NDCShop> mNDCShop;
  engine::Ref<engine::SceneObject> m_Icon, m_Image, m_ToolName, m_ToolCount, m_Get, m_PropDescribe, m_OriginalPrice,
      m_CurrentPrice, m_OriginalImage, m_CurrentImage, m_MinusButton, m_BuyCount, m_PlugButton, m_MaxButton,
      m_MinButton, m_BuyButton, ToolCountSlider, CountSlider, CountDisplay;
};

// The shop window's toggle handlers that a template may bind to its menu
// and part toggles; the window's own clicks go through OnShopMenue and
// OnFashionType(toggle) instead.
#include <charconv>
#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "look/ShopFashionItem.h"
#include "look/ZuojiItem.h"
#include "shop/center/ShopTools.h"
#include "shop/center/WinShop.h"
#include "ui/models/ModelPreviews.h"

namespace {

const engine::Color kMenuLabelOff{3 / 255.0f, 105 / 255.0f, 199 / 255.0f, 1};
const engine::Color kMenuLabelOn{1, 1, 1, 1};

}  // namespace

// Menu values start at 1 and the toggles at 0. A menu value of 0 wraps to a huge index and fails
// the size test, so it is ignored like a missing toggle or label.
void WinShop::ColourMenuLabel(ShopMenue menu, bool on) {
  const size_t index = static_cast<size_t>(menu) - 1;
  engine::SceneObject* toggle = index < menueToggles.size() ? menueToggles[index].get() : nullptr;
  engine::SceneObject* label = toggle ? toggle->Find("Text") : nullptr;
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetColor(on ? kMenuLabelOn : kMenuLabelOff);
}

// Runs for switching off as well, which only recolours the label. The first time on builds the
// panel and stops there; later times pick the selection again through ReselectFashion.
void WinShop::OnShizhuang(bool on) {
  ColourMenuLabel(ShopMenue::Fashion, on);
  if (!on) return;
  ShowPages(ShopMenue::Fashion);
  if (!isInitializeFashion) {
    InitFashionPanel();
    return;
  }
  ReselectFashion();
}

void WinShop::OnZuoji(bool on) {
  ColourMenuLabel(ShopMenue::Mount, on);
  if (!on) return;
  ShowPages(ShopMenue::Mount);
  // The cells must exist before the search below, so the panel is built on first use.
  if (!isInitializeMount) InitMountPanel();
  ZuojiItem* first = nullptr;
  ZuojiItem* owned = nullptr;
  // Takes the first owned mount, or the first live cell when none is owned. With cells A (not
  // owned), B and C (both owned), B is chosen.
  for (const auto& cell : Zuoji) {
    ZuojiItem* live = cell.get();
    if (!live) continue;
    if (!first) first = live;
    if (live->IsHaveThisMount) {
      owned = live;
      break;
    }
  }
  if (ZuojiItem* chosen = owned ? owned : first) chosen->SetDefault();
}

void WinShop::OnTool(bool on) {
  ColourMenuLabel(ShopMenue::Tool, on);
  if (!on) return;
  ShowPages(ShopMenue::Tool);
  if (WinModelPreview* preview = _winModelPreview.get()) preview->UpdateToolData();
  if (!isInitializeTool) InitToolPanel();
  // Selects the first live cell that has a PropItem and returns at once, so the remaining tools
  // are left alone.
  for (const auto& tool : Tools)
    if (engine::SceneObject* cell = tool.get())
      if (auto* item = cell->GetComponent<PropItem>()) {
        item->SetDefault();
        return;
      }
}

// Ignores the call of a toggle going off. The argument does not say which part was chosen, so the
// children are searched for the first active toggle that is on.
void WinShop::OnSelectFashionType(bool on) {
  if (!on || !m_ShizhuangtypeSelect) return;
  std::string name;
  for (int i = 0; i < m_ShizhuangtypeSelect->childCount(); ++i) {
    engine::SceneObject* child = m_ShizhuangtypeSelect->GetChild(i);
    auto* toggle = child ? child->GetComponent<engine::Toggle>() : nullptr;
    if (toggle && child->activeInHierarchy() && toggle->isOn()) {
      name = child->name();
      break;
    }
  }
  // The part selector's toggles are named after the parts.
  static const std::map<std::string, int32_t> kParts = {{"All", 0},    {"Faxing", 1}, {"Lianxing", 2}, {"Yifu", 3},
                                                        {"Kuzi", 4},   {"Xiezi", 5},  {"Shoubu", 6},   {"Beibu", 7},
                                                        {"Jingbu", 8}, {"Yanbu", 9}};
  // A name is a part's name or its number, as the template's own part
  // toggles ("1" to "9") are named.
  int32_t value = 0;
  // "Yifu" and "3" both give 3. A name that is neither a known part nor wholly a number, or an
  // empty one because no toggle was on, changes nothing.
  if (const auto part = kParts.find(name); part != kParts.end()) {
    value = part->second;
  } else {
    const char* end = name.data() + name.size();
    if (name.empty() || std::from_chars(name.data(), end, value).ptr != end) return;
  }
  // Part 0 filters nothing: every live cell is shown again and OnFashionType is not called.
  if (value == 0) {
    for (const auto& cell : Fashions)
      if (ShopFashionItem* live = cell.get()) live->gameObject()->SetActive(true);
    return;
  }
  OnFashionType(value);
}

void WinShop::OnFashionType(int32_t part) {
  // The part is stored before the selection runs, so code reached from there reads the new value.
  _fathionType = part;
  OnSelectFashionType(part);
}

// WinExchange: the frame - opening and closing, the two pages, the tab
// column, the bookings tab and the countdowns. The market panels are in
// WinExchangeMarket.cpp, the own shelves in WinExchangeShelves.cpp.
#include "shop/exchange/WinExchange.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/exchange/ExchangeParts.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using exchangeparts::Child;
using exchangeparts::SetLabel;
using exchangeparts::Show;
using exchangeparts::TextOf;

namespace exchangeframe {

// The controller notices that Start adds this window to as a view. Each one also has a Receive
// line in Start, so a new notice needs an entry in both places. The gold notice is absent because
// it belongs to NDCAccount.
constexpr std::string_view kViews[] = {NDCExchange::kOnExChangeGetSelfBookItems.name,
                                       NDCExchange::kOnExChangeShelfUp.name,
                                       NDCExchange::kOnExChangeBuy.name,
                                       NDCExchange::kOnExChangeGetSubTypeInfos.name,
                                       NDCExchange::kOnExChangeGetItemInfos.name,
                                       NDCExchange::kOnExChangeCancelBook.name,
                                       NDCExchange::kOnExChangeShelfDown.name,
                                       NDCExchange::kOnExChangeBuyShelfPos.name,
                                       NDCExchange::kOnExChangeGetSelfShelfItems.name,
                                       NDCExchange::kOnExChangeBook.name};
// The panels that ShowOnly switches. A panel that is not in this list keeps its state when the
// page or tab changes.
constexpr const char* kPanels[] = {"Bg/Book", "Bg/Sell", "Bg/ItemTypeList", "Bg/ItemInfoList", "Bg/SellItemList",
                                   "Bg/SellPetList"};

// Accepts the text only when the number reaches its last character: "12" gives 12, while "12a"
// gives the fallback. Empty text and numbers too large for an int make std::stoi throw and also
// end in the fallback.
int32_t ParseInt(const std::string& text, int32_t fallback) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    return used == text.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace exchangeframe

void WinExchange::Register() { templateparts::RegisterOnce<WinExchange>(kClassName); }

WinExchange::WinExchange() = default;
WinExchange::~WinExchange() = default;

NDCExchange* WinExchange::exchange() const { return NDCExchange::Instance(); }

engine::SceneObject* WinExchange::Part(const std::string& path) const { return Child(gameObject(), path); }

// A null button is ignored, so callers can pass the result of Part without a check. kind is a
// UIType value passed as an int.
void WinExchange::BindClick(engine::SceneObject* button, int kind, std::function<void()> action) {
  if (!button) return;
  const engine::Ref<WinExchange> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [action = std::move(action)](engine::PointerEventData&) { action(); }),
                   static_cast<UIType>(kind));
}

void WinExchange::OnInit(std::any param) {
  // An int parameter chooses the first page: Start opens page 1 for a value of 1 or more. It is
  // read before param is moved away, and anything that is not an int counts as -1.
  if (const int* value = engine::ParamCast<int>(&param))
    InitSelect = *value;
  else
    InitSelect = -1;
  MainWin::OnInit(std::move(param));
}

void WinExchange::Awake() {
  MainWin::Awake();
  // Paired with HideLeftBlack in OnDestroy.
  WindowManager::ShowLeftBlack();
  winPetParent = std::make_unique<WinPetParent>(this);
  if (auto* bg = Part("bg0") ? Part("bg0")->GetComponent<engine::Image>() : nullptr) SetCaptureScreenBg(bg);
  // The pet sort panel offers no unit-price sort.
  Show(Part("Bg/ItemInfoList/PetMask/PetSortSelect/1_1"), false);
  Show(Part("Bg/ItemInfoList/PetMask/PetSortSelect/1_2"), false);
  _sort_list = {{1, {1, 1}}, {2, {2, 1}}};
  // Fills in the gold now, since the notice bound in Start only reports later changes.
  NDC_GoldChange();
  configExchangeConstantData = Config::ExchangeConstantData::GetExchangeConstantData();
  // The result is not needed here. The call lets a page size that is too small be logged when the
  // window opens.
  exchangeparts::ItemsPerPage(configExchangeConstantData.get());
}

void WinExchange::Start() {
  MainWin::Start();
  using K = UIType;
  BindClick(Part("Bg/Title/Close"), static_cast<int>(K::UICloseButton), [this] { Close(); });
  BindClick(Part("Bg/Title/Rule"), static_cast<int>(K::CommonButton), [] {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
          ->SetParam(std::any(std::vector<std::any>{int32_t{0}, TextOf("-1004314")}))
          .SetShowCoverBack(false)
          .Open();
  });
  BindClick(Part("Bg/Coin/Add"), static_cast<int>(K::CommonButton), [] {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
          ->SetParam(std::any(std::vector<int32_t>{1}))
          .SetShowCoverBack(true)
          .Open();
  });
  BindClick(Part("Bg/Record"), static_cast<int>(K::UIOpenButton), [] {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::exchange_ui, MainWinFile::ExchangeRecord,
                            "WinExchangeRecord")->SetShowCoverBack(true).Open();
  });
  // The toggles' node names are the page numbers: OnClickChangeBuySellTable parses the name of the
  // pressed one into Select.
  for (const char* name : {"0", "1"}) {
    engine::SceneObject* toggle = Part(std::string("Bg/ToggleButton/") + name);
    // Held as a Ref and not as a raw pointer, so a click after the node is destroyed passes null,
    // which the handler ignores.
    const engine::Ref<engine::SceneObject> pressed(toggle);
    BindClick(toggle, static_cast<int>(K::CommonButton), [this, pressed] { OnClickChangeBuySellTable(pressed.get()); });
  }
  BindClick(Part("Bg/ItemInfoList/Return"), static_cast<int>(K::CommonButton), [this] { OnClickOnReturn(); });
  BindClick(Part("Bg/ItemInfoList/Sort"), static_cast<int>(K::CommonButton), [this] { OnClickOpenSortSelect(); });
  // A click on a mask hides that mask, which closes the sort choice inside it without changing the
  // sort.
  for (const char* mask : {"Bg/ItemInfoList/ItemMask", "Bg/ItemInfoList/PetMask"}) {
    const engine::Ref<engine::SceneObject> node(Part(mask));
    BindClick(node.get(), static_cast<int>(K::CommonButton), [node] { Show(node.get(), false); });
  }
  // The pet panel's 1_1 and 1_2 are left out because Awake hides them.
  for (const char* button : {"ItemMask/ItemSortSelect/1_1", "ItemMask/ItemSortSelect/1_2", "PetMask/PetSortSelect/2_1",
                             "PetMask/PetSortSelect/2_2", "PetMask/PetSortSelect/3_1", "PetMask/PetSortSelect/3_2",
                             "PetMask/PetSortSelect/4_1", "PetMask/PetSortSelect/4_2"}) {
    const engine::Ref<engine::SceneObject> node(Part(std::string("Bg/ItemInfoList/") + button));
    BindClick(node.get(), static_cast<int>(K::CommonButton), [this, node] { OnClickSortSelect(node.get()); });
  }
  BindClick(Part("Bg/ItemInfoList/Page/Left"), static_cast<int>(K::Tab), [this] { OnClickLastPage(); });
  BindClick(Part("Bg/ItemInfoList/Page/Right"), static_cast<int>(K::Tab), [this] { OnClickNextPage(); });
  BindClick(Part("Bg/Info/Add"), static_cast<int>(K::CommonButton), [this] { OnClickAddColumn(); });

  engine::SceneObject* root = gameObject();
  // AddView enters the window's root at the controller, and the Receive lines below tie each
  // notice to its handler. OnDestroy takes the root out again.
  if (NDCExchange* controller = exchange())
    for (std::string_view view : exchangeframe::kViews) controller->AddView(std::string(view), root);
  if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kNDC_GoldChange, root);
  Receive(NDCAccount::kNDC_GoldChange, &WinExchange::NDC_GoldChange);
  Receive(NDCExchange::kOnExChangeGetSelfBookItems, &WinExchange::OnExChangeGetSelfBookItems);
  Receive(NDCExchange::kOnExChangeShelfUp, &WinExchange::OnExChangeShelfUp);
  Receive(NDCExchange::kOnExChangeBuy, &WinExchange::OnExChangeBuy);
  Receive(NDCExchange::kOnExChangeGetSubTypeInfos, &WinExchange::OnExChangeGetSubTypeInfos);
  Receive(NDCExchange::kOnExChangeGetItemInfos, &WinExchange::OnExChangeGetItemInfos);
  Receive(NDCExchange::kOnExChangeCancelBook, &WinExchange::OnExChangeCancelBook);
  Receive(NDCExchange::kOnExChangeShelfDown, &WinExchange::OnExChangeShelfDown);
  Receive(NDCExchange::kOnExChangeBuyShelfPos, &WinExchange::OnExChangeBuyShelfPos);
  Receive(NDCExchange::kOnExChangeGetSelfShelfItems, &WinExchange::OnExChangeGetSelfShelfItems);
  Receive(NDCExchange::kOnExChangeBook, &WinExchange::OnExChangeBook);

  // The show-owned setting is stored per role; without a user, role 0 is asked.
  const int64_t role = Model::User::Me ? Model::User::Me->ID : 0;
  isShow = Model::ExChangeUserData::GetIsShowHaveItem(role) != 0;
  if (auto* toggle = Part("Bg/ItemTypeList/IsShow") ? Part("Bg/ItemTypeList/IsShow")->GetComponent<engine::Toggle>()
                                                     : nullptr) {
    // Set without notifying, and before the listener is added, so restoring the stored value does
    // not count as a click by the player.
    toggle->SetIsOnWithoutNotify(isShow);
    const engine::Ref<WinExchange> self(this);
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) { OnClickShowProp(on); }));
  }
  StartRoutine(OpenClock());
  started_ = true;
  // Comes after the handlers are bound, because building either page sends a request whose answer
  // they must receive. Page 1 goes through the toggle switch, which swaps the toggle texts and
  // builds the tabs itself.
  if (InitSelect < 1)
    InitExchangeTypeTips();
  else
    OnClickChangeBuySellTable(Part("Bg/ToggleButton/1"));
}

void WinExchange::OnDestroy() {
  // Both controllers got this root in Start, so both must drop it, or they would keep a view whose
  // window is gone.
  if (NDCExchange* controller = exchange()) controller->RemoveView(gameObject());
  if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->RemoveView(gameObject());
  WindowManager::HideLeftBlack();
  MainWin::OnDestroy();
}

void WinExchange::Close() {
  // Ends the endless loop of OpenClock along with any other routine of the window.
  StopAllRoutines();
  if (auto manager = WindowManager::Instance())
    if (manager->GetWindow("WinHome")) HomeWindow::ControlHomeActive(true, false);
  MainWin::Close();
}

void WinExchange::NDC_GoldChange() {
  SetLabel(Part("Bg/Coin/Text"), std::to_string(Model::User::Me ? Model::User::Me->Gold : 0));
}

// --- Rows and their data ---

void WinExchange::Keep(engine::SceneObject* cell, RowData data) {
  // Drops the entries of destroyed rows on each addition, so redraws do not pile up dead entries.
  std::erase_if(rowData_, [](const RowData& d) { return !d.cell; });
  data.cell = engine::Ref<engine::SceneObject>(cell);
  rowData_.push_back(std::move(data));
}

// Finds the data kept for a live row, or null. The pointer goes into rowData_, which Keep and
// ClearGrid change, so copy what you need before anything can redraw.
const WinExchange::RowData* WinExchange::DataOf(engine::SceneObject* cell) const {
  for (const RowData& d : rowData_)
    if (d.cell && d.cell.get() == cell) return &d;
  return nullptr;
}

// Clones a template that sits in the panel's own Content node. The clone is active while the
// templates are not, and Rows and ClearGrid tell them apart by that. Returns null when the
// template is missing.
engine::SceneObject* WinExchange::NewRow(engine::SceneObject* panel, const std::string& templateName,
                                         const std::string& name) {
  engine::SceneObject* tpl = Child(panel, "Mask/ViewPort/Content/" + templateName);
  engine::SceneObject* row = tpl ? Clone(tpl, false, true) : nullptr;
  if (row) row->SetName(name);
  return row;
}

// Lists the active children in their order under Content; hidden templates are passed over. The
// pointers are good only until the next ClearGrid.
std::vector<engine::SceneObject*> WinExchange::Rows(const std::string& panel) const {
  std::vector<engine::SceneObject*> rows;
  engine::SceneObject* content = Part(panel + "/Mask/ViewPort/Content");
  if (!content) return rows;
  for (int i = 0; i < content->childCount(); ++i)
    if (engine::SceneObject* child = content->GetChild(i); child->activeSelf()) rows.push_back(child);
  return rows;
}

void WinExchange::ClearGrid(engine::SceneObject* panel) {
  engine::SceneObject* content = Child(panel, "Mask/ViewPort/Content");
  if (!content) return;
  // Goes backwards because each DestroyImmediate shortens the child list at once; a forward walk
  // would skip the child after each removed one.
  for (int i = content->childCount() - 1; i >= 0; --i) {
    engine::SceneObject* child = content->GetChild(i);
    if (child->activeSelf()) engine::DestroyImmediate(child);
  }
  // Must follow the destruction above: only then are the Refs to the removed rows empty, so that
  // their data and countdowns can be found and dropped.
  std::erase_if(rowData_, [](const RowData& d) { return !d.cell; });
  std::erase_if(clockInfoList, [](const ClockInfo& c) { return !c.tran; });
}

// --- Pages and tabs ---

void WinExchange::ShowOnly(std::initializer_list<const char*> shown) {
  // Each listed panel is set either way, so {"Bg/Sell"} shows that one and hides the other five. A
  // name that matches none, such as "", hides them all.
  for (const char* panel : exchangeframe::kPanels) {
    bool on = false;
    for (const char* s : shown) on = on || std::string(panel) == s;
    Show(Part(panel), on);
  }
}

void WinExchange::OnClickChangeBuySellTable(engine::SceneObject* pressed) {
  // Pressing the toggle of the page already shown does nothing, so it neither rebuilds the tabs
  // nor sends a new request.
  if (!pressed || pressed->name() == std::to_string(Select)) return;
  if (engine::SceneObject* current = Part("Bg/ToggleButton/" + std::to_string(Select))) {
    // Text1 is the chosen look and Text2 the plain one, as in SetTabChosen.
    Show(Child(current, "Background/Text2"), true);
    Show(Child(current, "Background/Text1"), false);
    Show(Child(pressed, "Background/Text2"), false);
    Show(Child(pressed, "Background/Text1"), true);
    // Select has to change before InitExchangeTypeTips, which builds the tabs, the level tip and
    // the request for whichever page Select names.
    Select = exchangeframe::ParseInt(pressed->name(), Select);
    InitExchangeTypeTips();
  }
  // Runs even when the block above was skipped for want of the current toggle, so the panels still
  // agree with Select.
  for (const char* panel : {"Bg/Book", "Bg/ItemTypeList", "Bg/SellItemList", "Bg/SellPetList"}) Show(Part(panel), false);
  Show(Part("Bg/Sell"), Select == 1);
  Show(Part("Bg/ItemInfoList"), Select == 0);
}

engine::SceneObject* WinExchange::TabNamed(const std::string& name) const {
  engine::SceneObject* content = Part("Bg/Left/Mask/ViewPort/Content");
  if (!content) return nullptr;
  // The first three children are the templates that tabs are cloned from (Tab, Temp and
  // temp_list), so the search starts at the fourth.
  for (int i = 3; i < content->childCount(); ++i)
    if (content->GetChild(i)->name() == name) return content->GetChild(i);
  return nullptr;
}

// Accepts a null tab, so results of TabNamed and addTab can be passed straight in. With checkmark
// false the Checkmark node is left alone, as is done for the main tabs.
void WinExchange::SetTabChosen(engine::SceneObject* tab, bool chosen, bool checkmark) {
  if (!tab) return;
  Show(Child(tab, "Text1"), chosen);
  Show(Child(tab, "Text2"), !chosen);
  if (checkmark) Show(Child(tab, "Checkmark"), chosen);
}

// Rebuilds the left column for the page in Select and then loads that page's first view.
// Everything tied to the old tabs is dropped first, since their nodes are destroyed.
void WinExchange::InitExchangeTypeTips() {
  engine::SceneObject* content = Part("Bg/Left/Mask/ViewPort/Content");
  // Removes the fourth child until only the three templates remain: with ten children it runs
  // seven times. The destruction must be immediate, because the loop ends only when childCount
  // falls.
  while (content && content->childCount() >= 4) {
    RemoveAllEventCallBack(content->GetChild(3));
    engine::DestroyImmediate(content->GetChild(3));
  }
  sub_tab_list.clear();
  ClearClock();
  // Makes one main tab and binds its click. The name given here is the number that
  // OnClickSelectTypeTable later parses into exchange_type, so it must be a plain integer. Returns
  // null when the template is missing.
  auto addTab = [&](const char* tpl, const std::string& name, const std::string& label) -> engine::SceneObject* {
    engine::SceneObject* source = Child(content, tpl);
    engine::SceneObject* tab = source ? Clone(source, false, true) : nullptr;
    if (!tab) return nullptr;
    tab->SetName(name);
    SetLabel(Child(tab, "Text1"), label);
    SetLabel(Child(tab, "Text2"), label);
    const engine::Ref<engine::SceneObject> self(tab);
    BindClick(tab, static_cast<int>(UIType::CommonButton), [this, self] { OnClickSelectTypeTable(self.get()); });
    return tab;
  };
  // Page 1 starts with tab 0 for the own shelves. The buying page starts with -1 for everything
  // and 0 for the bookings. The item types follow from 1 on both.
  if (Select != 0) {
    exchange_type = ExchangeType::BuyOrSell;
    addTab("Tab", "0", TextOf("-200243"));
  } else {
    exchange_type = ExchangeType::All;
    addTab("Tab", "-1", TextOf("-100342"));
    SetTabChosen(addTab("Temp", "0", TextOf("-200244")), false, false);
  }
  const int32_t types = Config::ExchangeData::GetTypeCount();
  // One slot for each main type, with type t at index t - 1; -1 means that all its sub-types are
  // shown. A negative count is taken as 0.
  currSubType.assign(static_cast<size_t>(std::max(types, 0)), -1);
  Show(Part("Bg/Info"), Select != 0);
  for (int32_t t = 1; t <= types; ++t) {
    const std::string name = Config::ExchangeData::GetNameForType(t);
    const std::string label = Select != 0 ? TextOf("-400554") + name : name;
    SetTabChosen(addTab("Temp", std::to_string(t), label), false, false);
    // Called after the main tab exists, because the sub-type tabs look it up by name to join its
    // toggle group. Page 1 has no sub-type tabs.
    if (Select == 0) InitExchangeSubTypeTips(t);
  }
  const int32_t level = Model::User::Me ? Model::User::Me->m_Lv : 0;
  const auto* constants = configExchangeConstantData.get();
  if (Select != 0) {
    const int32_t need = constants ? constants->sell_lv : 0;
    // The tip only informs: with a needed level of 15 it shows at level 14 and hides at 15, and
    // the request below goes out in both cases. Missing constants count as level 0.
    Show(Part("Bg/Tip"), level < need);
    SetLabel(Part("Bg/Tip"), Localization::StrFormat("-400546", need));
    DrawCounters();
    ShowOnly({"Bg/Sell"});
    // The shelves are filled when the answer reaches OnExChangeGetSelfShelfItems.
    if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfShelfItems({});
  } else {
    subtype_list.clear();
    const int32_t need = constants ? constants->buy_lv : 0;
    Show(Part("Bg/Tip"), level < need);
    SetLabel(Part("Bg/Tip"), Localization::StrFormat("-300391", need));
    itemPage = 1;
    // Set before the query goes out; the -1 tab sets the same flag and sends the same query.
    isAllitemResponse = true;
    SendItemQuery(-1, -1, -1, 5, true, 1);
    ShowOnly({"Bg/ItemInfoList"});
  }
}

// Adds the hidden sub-type tabs of one main type. Calls must come in type order starting at 1,
// because each appends one entry to sub_tab_list and ShowSubTab reads entry t as type t + 1.
void WinExchange::InitExchangeSubTypeTips(int32_t type) {
  engine::SceneObject* content = Part("Bg/Left/Mask/ViewPort/Content");
  engine::SceneObject* source = Child(content, "temp_list");
  if (!source) return;
  engine::SceneObject* mainTab = TabNamed(std::to_string(type));
  auto* group = mainTab ? mainTab->GetComponent<engine::ToggleGroup>() : nullptr;
  std::vector<engine::Ref<engine::SceneObject>> cells;
  auto add = [&](const std::string& name, const std::string& label, bool first) {
    // Every sub-type tab stays hidden until its main type is chosen.
    engine::SceneObject* tab = Clone(source, false, false);
    if (!tab) return;
    tab->SetName(name);
    SetLabel(Child(tab, "Text1"), label);
    SetLabel(Child(tab, "Text2"), label);
    if (auto* toggle = tab->GetComponent<engine::Toggle>()) {
      toggle->SetGroup(group);
      // Set without notifying, so that building the tabs does not trigger the toggles' listeners.
      toggle->SetIsOnWithoutNotify(first);
    }
    SetTabChosen(tab, first, true);
    const engine::Ref<engine::SceneObject> self(tab);
    BindClick(tab, static_cast<int>(UIType::CommonButton), [this, self] { OnClickSelectSubTypeTable(self.get()); });
    cells.emplace_back(tab);
  };
  // The tab for all sub-types is named with an underscore, "2_-1" for type 2, while the others
  // carry just their sub-type number. OnClickSelectSubTypeTable tells them apart by the
  // underscore.
  add(Qz::Format("{0}_{1}", type, -1), TextOf("-100342"), true);
  if (static_cast<size_t>(type - 1) < currSubType.size()) currSubType[static_cast<size_t>(type - 1)] = -1;
  for (const auto& row : Config::ExchangeData::GetDataForType(type))
    if (row) add(std::to_string(row->subtype), row->subtype_name, false);
  sub_tab_list.push_back(std::move(cells));
}

// Shows the sub-type tabs of one main type and hides the rest. Type 0 hides them all, since the
// entries stand for types from 1 up.
void WinExchange::ShowSubTab(int32_t type) {
  for (size_t t = 0; t < sub_tab_list.size(); ++t)
    for (size_t i = 0; i < sub_tab_list[t].size(); ++i) {
      engine::SceneObject* cell = sub_tab_list[t][i].get();
      const bool shown = static_cast<int32_t>(t) + 1 == type;
      Show(cell, shown);
      // Opening a type marks its first tab, the one for all sub-types, whatever was chosen before;
      // the caller resets currSubType to -1 to match.
      if (shown) SetTabChosen(cell, i == 0, true);
    }
}

void WinExchange::OnClickSelectTypeTable(engine::SceneObject* pressed) {
  itemPage = 1;
  if (!pressed) return;
  // A name that is not a number becomes -100, which matches none of the branches below.
  const int32_t a = exchangeframe::ParseInt(pressed->name(), -100);
  // The old tab's name is derived from exchange_type, so it must be unmarked before that value
  // changes. Unmarking before marking also leaves a tab that is pressed twice marked.
  SetTabChosen(TabNamed(std::to_string(static_cast<int32_t>(exchange_type))), false, false);
  SetTabChosen(pressed, true, false);
  exchange_type = static_cast<ExchangeType>(a);
  isAllitemResponse = false;
  if (Select != 0) {
    // Types 1 and 2 have a listing panel of their own here; for any other type above 0 the empty
    // name hides every panel.
    ShowOnly({a == 0 ? "Bg/Sell" : a == 1 ? "Bg/SellItemList" : a == 2 ? "Bg/SellPetList" : ""});
    if (a == 0) LoadSellList();
    if (a == 1) LoadShelfUpItem();
    if (a == 2) LoadShelfUpPet();
  } else if (a == 1 || a == 2) {
    ShowSubTab(a);
    if (static_cast<size_t>(a - 1) < currSubType.size()) currSubType[static_cast<size_t>(a - 1)] = -1;
    LoadCatalogAll();
  } else if (a == -1) {
    // No type matches 0, so the view of everything has no sub-type tabs open.
    ShowSubTab(0);
    isAllitemResponse = true;
    SendItemQuery(-1, -1, -1, 5, true, 1);
    ShowOnly({"Bg/ItemInfoList"});
  } else if (a == 0) {
    // Asks afresh on each visit; the rows are redrawn when the answer arrives.
    if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfBookItems({});
    ShowOnly({"Bg/Book"});
  }
  currItemId = 0;
}

// The slot of the current main type in currSubType: type 1 gives 0. A type of 0 or below gives a
// negative index, which must be refused before use.
int32_t WinExchange::MainTypeIndex() const { return static_cast<int32_t>(exchange_type) - 1; }

void WinExchange::OnClickSelectSubTypeTable(engine::SceneObject* pressed) {
  itemPage = 1;
  if (!pressed) return;
  const std::string& name = pressed->name();
  const auto underscore = name.find('_');
  // "2_-1" is cut after the underscore and gives -1; "7" has none and gives 7.
  const int32_t s = exchangeframe::ParseInt(underscore == std::string::npos ? name : name.substr(underscore + 1), -1);
  isAllitemResponse = underscore != std::string::npos;
  const int32_t t = static_cast<int32_t>(exchange_type);
  const int32_t index = MainTypeIndex();
  // Guard: a sub-type tab pressed while no main type is chosen.
  if (index < 0 || static_cast<size_t>(index) >= currSubType.size()) return;
  // Read before the slot is overwritten below, since it is the only record of which tab to unmark.
  const int32_t previous = currSubType[static_cast<size_t>(index)];
  // Rebuilds the node name that InitExchangeSubTypeTips gave the old tab.
  const std::string previousName = previous == -1 ? Qz::Format("{0}_{1}", t, -1) : std::to_string(previous);
  SetTabChosen(TabNamed(previousName), false, true);
  SetTabChosen(pressed, true, true);
  currSubType[static_cast<size_t>(index)] = s;
  // All sub-types go through LoadCatalogAll; a single one switches to the type list panel and
  // loads only its own catalogue.
  if (s == -1) {
    LoadCatalogAll();
  } else {
    Show(Part("Bg/ItemInfoList"), false);
    Show(Part("Bg/ItemTypeList"), true);
    LoadCatalog();
  }
  currItemId = 0;
}

// --- Bookings ---

void WinExchange::OnExChangeGetSelfBookItems(const Pb::ExChange_GetSelfBookItems_Response& answer) {
  // Each answer replaces the whole list, so a booking that is no longer in it disappears from the
  // window.
  book_list.Clear();
  for (const auto& item : answer.items()) book_list.Set(item.id(), std::make_shared<Model::ExChangeSaleItem>(item));
  LoadBookList();
}

// Redraws the bookings tab from book_list. ClearGrid comes first, so the rows and countdowns of
// the last drawing are gone before new ones are added.
void WinExchange::LoadBookList() {
  engine::SceneObject* panel = Part("Bg/Book");
  ClearGrid(panel);
  Show(Child(panel, "Mask/Tip"), book_list.empty());
  for (const auto& [id, listing] : book_list) {
    if (!listing) continue;
    // The row's name joins both ids: booking "b7" of item 1001 becomes "b7_1001".
    engine::SceneObject* row = NewRow(panel, "GoodsItem", id + "_" + std::to_string(listing->itemProtoId));
    if (!row) break;
    // The cancel button finds its listing through DataOf, so the row's data must be kept here.
    Keep(row, {{}, listing, listing->itemProtoId, 0});
    SetLabel(Child(row, "Bg/Name"), exchangeparts::ItemName(listing->itemProtoId));
    SetLabel(Child(row, "ExchangeNum"), Localization::StrFormat("-100706", listing->bookCount));
    SetLabel(Child(row, "Time/Text"), exchangeparts::GetTimeForTimeStamp(listing->endTime));
    // A listing without an end time gets no countdown. It would finish on the first tick and ask
    // for the list again, and the redraw from that answer would start the same round once more.
    if (listing->endTime > 0)
      AddClock(row, Child(row, "Time/Text") ? Child(row, "Time/Text")->GetComponent<engine::Text>() : nullptr, listing,
               [this](engine::SceneObject* cell) { OnBookClockFinish(cell); });
    // These controls of the GoodsItem template do not apply to a booking; only CancelBook is
    // offered.
    for (const char* hidden : {"GetItem", "GetMoney", "Refund"}) Show(Child(row, hidden), false);
    Show(Child(row, "CancelBook"), true);
    const engine::Ref<engine::SceneObject> self(row);
    BindClick(Child(row, "CancelBook"), static_cast<int>(UIType::CommonButton),
              [this, self] { OnClickCancelBook(self.get()); });
    SetLabel(Child(row, "Bg/Text"), "<color=#008f6f>" + TextOf("-100707") + "</color>");
    SetLabel(Child(row, "SinglePrice/Num"), std::to_string(listing->unitPrice));
    // The price of the whole lot: 3 units at 250 show 750.
    SetLabel(Child(row, "AllPrice/Num"), std::to_string(listing->curCount * listing->unitPrice));
    SetLabel(Child(row, "ItemIcon/Num"), std::to_string(listing->curCount));
    exchangeparts::DrawItemIcon(this, listing->itemProtoId, Child(row, "ItemIcon"), Child(row, "ItemIcon/Image"));
    Show(row, true);
  }
}

// Asks for confirmation first. Only OK sends the request, and the row stays until the server's
// answer removes it.
void WinExchange::OnClickCancelBook(engine::SceneObject* row) {
  const RowData* data = DataOf(row);
  if (!data || !data->listing) return;
  // Copied because the list can be redrawn while the box is open, which would drop the row's data;
  // the callback therefore holds the id and not the pointer.
  const std::string id = data->listing->id;
  auto manager = WindowManager::Instance();
  MessageBox* box = manager ? manager->ShowMessageBox(TextOf("-300016"),
                                                      Localization::StrFormat("-400551", exchangeparts::ItemName(data->kind)),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  const engine::Ref<WinExchange> self(this);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this, id] {
                            Pb::ExChange_CancelBook ask;
                            ask.set_bookid(id);
                            if (NDCExchange* controller = exchange()) controller->SendExChangeCancelBook(ask);
                          }));
}

void WinExchange::OnExChangeCancelBook(const Pb::ExChange_CancelBook_Response& answer) {
  // An answer without a booking id changes nothing. Otherwise the one entry is removed locally and
  // the tab redrawn, without asking the server for the list again.
  if (answer.bookid().empty()) return;
  book_list.Remove(answer.bookid());
  LoadBookList();
}

// A booking that ran out is not removed here: the list is asked for again and the answer decides
// what remains. The cell is therefore not needed.
void WinExchange::OnBookClockFinish(engine::SceneObject*) {
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfBookItems({});
}

// --- Countdowns ---

void WinExchange::AddClock(engine::SceneObject* cell, engine::Text* text, Listing data, ClockCallBack del) {
  std::erase_if(clockInfoList, [](const ClockInfo& c) { return !c.tran; });
  // Guard: a countdown without its listing has no end time to count to.
  if (!data) return;
  // text may be null: TickClocks then draws nothing for the entry but still runs its finish
  // action.
  clockInfoList.emplace_back(cell, text, std::move(data), std::move(del));
}

void WinExchange::TickClocks() {
  // Read once, so all the rows of a tick are measured against the same moment.
  const double now = Qz::Tools::ServerTime();
  // Finish actions may redraw (and so change the list): they run after the walk.
  std::vector<std::pair<ClockCallBack, engine::Ref<engine::SceneObject>>> finished;
  // erase already returns the next entry, so the iterator is advanced by hand only for entries
  // that stay.
  for (auto it = clockInfoList.begin(); it != clockInfoList.end();) {
    // A destroyed row's entry goes (Guard: so does one without a listing).
    if (!it->tran || !it->data) {
      it = clockInfoList.erase(it);
      continue;
    }
    if (it->text) it->text->SetText(exchangeparts::TimeText(it->data->endTime, now));
    // With an end time of 1000, an entry at 999.5 has 0.5 s left and stays, while at 1000 it
    // finishes. It is erased along with being queued, so its action runs only once.
    if (static_cast<double>(it->data->endTime) - now <= 0) {
      finished.emplace_back(it->del, it->tran);
      it = clockInfoList.erase(it);
      continue;
    }
    ++it;
  }
  // The cell is checked again because an earlier action in this loop may have destroyed its row.
  for (auto& [del, cell] : finished)
    if (del && cell) del(cell.get());
}

// Ticks once a second until the window's routines are stopped. The first tick comes after a
// second, so whoever adds a row draws its first time text, as LoadBookList does.
engine::Routine WinExchange::OpenClock() {
  co_await engine::WaitForSeconds(1);
  while (true) {
    TickClocks();
    co_await engine::WaitForSeconds(1);
  }
}

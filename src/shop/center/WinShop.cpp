/*
 * Runs a shop window with a fashion, a mount and a tool page, each built the first time it is
 * opened. OnInit stores the wanted menu and id, Awake starts the slide-in, and Start finds the
 * nodes, attaches the preview and detail panels and opens the menu last. Choices made in cells
 * come back by named call, callback or direct method and are passed on to the preview and the
 * matching detail panel. Fashion tried on is also collected per body part in HadTryFashionId,
 * which other windows can ask for. Close and BackRoutine are the two ways out and share SlideOut
 * and the camera handover.
 */
#include "shop/center/WinShop.h"

#include <any>
#include <string>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "look/FashionDetialAdpter.h"
#include "look/ShopFashionItem.h"
#include "look/WinMounts.h"
#include "look/ZuojiItem.h"
#include "model/Pet.h"
#include "model/User.h"
#include "shop/center/ShopTools.h"
#include "tables/AppearanceTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/ShopTables.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

constexpr const char* kWsBag = "ShopRoot/Right/ShopPanel/ShopBag/";
// The right-hand panel starts at x 950 and slides to 366; on closing it is sent to 600.
constexpr engine::Vector2 kWsRightStart{950, 0};
constexpr float kWsRightEndX = 366;
constexpr float kWsSlideSeconds = 1;
constexpr float kWsSlideOutX = 600;
// Half of kWsSlideSeconds: the back button closes the window while the slide is still under way.
constexpr float kWsBackWait = 0.5f;
// A fashion item's kind, whose first use entry names its fashion row.
constexpr int32_t kWsFashionItemType = 9;
const engine::Color kWsLabelOff{3 / 255.0f, 105 / 255.0f, 199 / 255.0f, 1};

bool WsShown(SceneObject* node) { return node && node->activeSelf(); }
int32_t WsPlayerSex() { return Model::User::Me ? Model::User::Me->Sex() : 0; }
// The first clothes entry is the body part. 0 stands for a row without one and matches no part
// page, since those start at 1.
int32_t WsPartOf(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }
// Reads the number at the start of a node name: "3" gives 3, while "Sex" makes stoi throw and
// gives 0. A null node gives 0 too.
int32_t WsNameNumber(const SceneObject* node) {
  if (!node) return 0;
  try {
    return std::stoi(node->name());
  } catch (const std::exception&) {
    return 0;
  }
}
WindowManager* WsWindows() { return WindowManager::Instance().get(); }

}  // namespace

// The tool page's two classes are registered along with the window, so callers need to register
// only WinShop for them.
void WinShop::Register() {
  engine::ComponentRegistry::Register<WinShop>(kClassName);
  PropItem::Register();
  ShopToolDetailAdpter::Register();
}

// Cells and panels reach these methods by call name and need no pointer to the window.
WinShop::WinShop() {
  Receive(ZuojiItem::kUpdateZuojiDetail, &WinShop::UpdateZuojiDetail);
  Receive(ShopFashionItem::kDischargeAdorn, &WinShop::DischargeAdorn);
  Receive(kOnQicheng, &WinShop::OnQicheng);
  Receive(kOnModelPreviewQicheng, &WinShop::OnModelPreviewQicheng);
  Receive(kOnBuxing, &WinShop::OnBuxing);
  Receive(kCheckTryFashionList, &WinShop::CheckTryFashionListInto);
}

WinModelPreview* WinShop::winModelPreview() const { return _winModelPreview.get(); }
FashionDetialAdpter* WinShop::fashionDetialAdpter() const { return _fashionDetialAdpter.get(); }
ShopToolDetailAdpter* WinShop::shopToolDetailAdpter() const { return _shopToolDetailAdpter.get(); }

// Expects a list of menu and optional id: {2, 1203} opens the mount page with InitializeMountID
// 1203. Any other parameter leaves the members as they are.
void WinShop::OnInit(std::any param) {
  const auto* list = engine::ParamCast<std::vector<std::any>>(&param);
  if (!list || list->empty()) return;
  // Numbers may arrive as 32-bit or 64-bit values; another type reads as 0, which as a menu makes
  // Start open no page.
  auto number = [](const std::any& value) -> int32_t {
    if (const auto* i = engine::ParamCast<int32_t>(&value)) return *i;
    if (const auto* l = engine::ParamCast<int64_t>(&value)) return static_cast<int32_t>(*l);
    return 0;
  };
  _shopMenue = static_cast<ShopMenue>(number((*list)[0]));
  if (list->size() < 2) return;
  const int32_t id = number((*list)[1]);
  if (_shopMenue == ShopMenue::Fashion) InitializeFashionID = id;
  if (_shopMenue == ShopMenue::Mount) InitializeMountID = id;
  if (_shopMenue == ShopMenue::Tool) InitializeToolID = id;
}

void WinShop::OnInitCurrency() {
  MainWin::OnInitCurrency();
  // CurrencyPos is found in Awake; a call before that does just the base class's part.
  if (CurrencyPos) BorrowCurrency(CurrencyPos.get(), 0);
}

void WinShop::Awake() {
  MainWin::Awake();
  SceneObject* root = gameObject();
  Right = templateparts::NodeRef(root, "ShopRoot/Right");
  if (SceneObject* right = Right.get()) {
    // The panel is placed while inactive and then switched on again, so it is not shown at its
    // prefab position before the slide. OutBack carries it slightly past the end position before
    // it settles.
    right->SetActive(false);
    if (auto* rect = right->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kWsRightStart);
    right->SetActive(true);
    engine::DOLocalMoveX(right, kWsRightEndX, kWsSlideSeconds).SetEase(engine::Ease::OutBack);
  }
  CurrencyPos = templateparts::NodeRef(root, "CurrencyPos");
}

void WinShop::Start() {
  MainWin::Start();
  // The first living window keeps the Instance; a second one does not replace it.
  if (!Instance) Instance = engine::Ref<WinShop>(this);
  isInitializeFashion = isInitializeMount = isInitializeTool = false;
  // The list starts on the player's own sex. While CurrentFashionSex differs from it, the page
  // works with gift choices.
  CurrentFashionSex = WsPlayerSex();
  SceneObject* root = gameObject();
  SetCaptureScreenBg(root->GetComponent<engine::Image>());

  const std::string bag = kWsBag;
  // The order matters: index plus 1 is the menu number, so fashion is 1, mounts 2 and tools 3.
  // ChangeMenueToolState and the click handlers below count the same way.
  menueToggles = {templateparts::NodeRef(root, bag + "ToggleGroup/ToggleShizhuang"),
                  templateparts::NodeRef(root, bag + "ToggleGroup/ToggleZuoji"),
                  templateparts::NodeRef(root, bag + "ToggleGroup/ToggleTool")};
  m_PanleFashion = templateparts::NodeRef(root, bag + "PanelFashion");
  m_PanleZuoji = templateparts::NodeRef(root, bag + "PanelZuoji");
  m_PanleTool = templateparts::NodeRef(root, bag + "PanelTool");
  m_RolePreview = templateparts::NodeRef(root, "ShopRoot/RolePreview");
  m_FashionDetial = templateparts::NodeRef(root, FashionDetialAdpter::kPanelPath);
  m_ToolDetail = templateparts::NodeRef(root, ShopToolDetailAdpter::kPanelPath);
  m_ShizhuangtypeSelect = templateparts::NodeRef(m_PanleFashion.get(), "ShizhuangTypeSelect");
  m_ToolTypeSelect = templateparts::NodeRef(m_PanleTool.get(), "ToolTypeSelect");
  m_Back = templateparts::NodeRef(root, "ShopRoot/top/btn_back");
  Girl = templateparts::NodeRef(m_ShizhuangtypeSelect.get(), "Sex/Girl");
  Boy = templateparts::NodeRef(m_ShizhuangtypeSelect.get(), "Sex/Boy");
  FashionContent = templateparts::NodeRef(m_PanleFashion.get(), "ViewPort/Content");
  ZUojiContent = templateparts::NodeRef(m_PanleZuoji.get(), "ViewPort/Content");
  PropContent = templateparts::NodeRef(m_PanleTool.get(), "ViewPort/Content");

  // The three components are added here at run time. If a node is missing, its reference stays
  // empty and the later calls to it are skipped.
  if (m_RolePreview) _winModelPreview = engine::Ref<WinModelPreview>(m_RolePreview->AddComponent<WinModelPreview>());
  if (m_FashionDetial)
    _fashionDetialAdpter = engine::Ref<FashionDetialAdpter>(m_FashionDetial->AddComponent<FashionDetialAdpter>());
  if (m_ToolDetail)
    _shopToolDetailAdpter = engine::Ref<ShopToolDetailAdpter>(m_ToolDetail->AddComponent<ShopToolDetailAdpter>());

  const engine::Ref<WinShop> self(this);
  // The routine is kept in _backRoutine so that Close can stop it.
  if (m_Back)
    AddEventCallBack(
        m_Back.get(), engine::EventTriggerType::PointerClick,
        UIPointerCallback(self, [this](engine::PointerEventData&) { _backRoutine = StartRoutine(BackRoutine()); }),
        UIType::Other);
  // Each child except "Sex" is a body-part toggle; "Sex" holds the Girl and Boy buttons, which are
  // wired separately below.
  if (SceneObject* select = m_ShizhuangtypeSelect.get())
    for (int i = 0; i < select->childCount(); ++i)
      if (SceneObject* child = select->GetChild(i); child->name() != "Sex") fashionTypeToggles.emplace_back(child);
  if (SceneObject* select = m_ToolTypeSelect.get())
    for (int i = 0; i < select->childCount(); ++i)
      if (auto* toggle = select->GetChild(i)->GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) { OnSelectToolType(on); }));

  // Resets the shop's choice maps before any cell of this window exists, so no cell of an earlier
  // window counts as chosen.
  ShopFashionItem::StartShop();
  // The visible button is the one to switch to, not the current state: a player of sex 1 sees
  // Girl, any other sees Boy.
  templateparts::Show(Girl.get(), WsPlayerSex() == 1);
  templateparts::Show(Boy.get(), WsPlayerSex() != 1);

  for (size_t i = 0; i < menueToggles.size(); ++i)
    AddEventCallBack(menueToggles[i].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, i](engine::PointerEventData&) { OnShopMenue(static_cast<int32_t>(i) + 1); }),
                     UIType::Tab);
  for (const auto& toggle : fashionTypeToggles)
    AddEventCallBack(toggle.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target = toggle](engine::PointerEventData&) { OnFashionType(target.get()); }),
                     UIType::Tab);
  AddEventCallBack(Girl.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnGirl(); }), UIType::CommonButton);
  AddEventCallBack(Boy.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBoy(); }), UIType::CommonButton);

  // Comes last because opening a page uses the nodes, components and toggles set up above. A
  // number outside 1 to 3 opens nothing.
  const auto menu = static_cast<int32_t>(_shopMenue);
  if (menu >= 1 && menu <= 3) OnShopMenue(menu);
}

void WinShop::OnDestroy() {
  // Stops the slide before its target goes away with the window.
  KillTweens();
  // No cell of this window stays in the shop's choice maps.
  ShopFashionItem::StartShop();
  // Another window may hold the Instance, so it is cleared only if it is this one.
  if (Instance.get() == this) Instance = engine::Ref<WinShop>();
  MainWin::OnDestroy();
}

// Tweens are killed by target, and the slide may be tied to the object or to its RectTransform, so
// both are cleared.
void WinShop::KillTweens() {
  if (SceneObject* right = Right.get()) {
    engine::DOTween::Kill(right);
    if (auto* rect = right->GetComponent<engine::RectTransform>()) engine::DOTween::Kill(rect);
  }
}

// --- menus ---

void WinShop::ChangeMenueToolState(int32_t menu) {
  for (size_t i = 0; i < menueToggles.size(); ++i) {
    SceneObject* toggle = menueToggles[i].get();
    if (!toggle) continue;
    const bool chosen = static_cast<int32_t>(i) + 1 == menu;
    if (SceneObject* label = toggle->Find("Text"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetColor(chosen ? engine::Color{1, 1, 1, 1} : kWsLabelOff);
    templateparts::Show(toggle->Find("Background/Checkmark"), chosen);
  }
}

// The toggles are restyled even if the page is already open; the page methods then return at once.
void WinShop::OnShopMenue(int32_t menu) {
  ChangeMenueToolState(menu);
  if (menu == 1) OnToggleShizhuang();
  if (menu == 2) OnToggleZuoji();
  if (menu == 3) OnToggleTool();
}

void WinShop::ShowPages(ShopMenue page) {
  // The OnToggle methods compare against this value to ignore a click on the open page. Fashion
  // and mounts share the preview and one detail panel, while tools have their own panel and no
  // preview.
  _currentMenuePage = page;
  const bool tool = page == ShopMenue::Tool;
  templateparts::Show(m_RolePreview.get(), !tool);
  templateparts::Show(m_FashionDetial.get(), !tool);
  templateparts::Show(m_ToolDetail.get(), tool);
  templateparts::Show(m_PanleFashion.get(), page == ShopMenue::Fashion);
  templateparts::Show(m_PanleZuoji.get(), page == ShopMenue::Mount);
  templateparts::Show(m_PanleTool.get(), tool);
}

// Restores the selection on returning to a page that is already built. For the player's own sex
// this is the last chosen cell, or else the cell of the first worn fashion; for the other sex it
// is the chosen gift. If none is found, nothing changes.
void WinShop::ReselectFashion() {
  if (CurrentFashionSex == WsPlayerSex()) {
    if (ShopFashionItem* cell = ShopFashionItem::CurrentCell.get()) {
      cell->SetFashionDefault();
      return;
    }
    const Model::User* me = Model::User::Me.get();
    const int32_t worn = me && !me->Fashions.empty() ? me->Fashions[0] : 0;
    for (const auto& cell : Fashions)
      if (cell && cell->Clothcontent == worn) {
        cell->SetFashionDefault();
        return;
      }
    return;
  }
  if (ShopFashionItem* gift = ShopFashionItem::ZengsongCurrentCell.get()) gift->OnZengsongDefault();
}

// A first visit builds the page, a later one just reselects, so the cells are created once per
// window.
void WinShop::OnToggleShizhuang() {
  if (_currentMenuePage == ShopMenue::Fashion) return;
  ShowPages(ShopMenue::Fashion);
  if (isInitializeFashion) {
    ReselectFashion();
    return;
  }
  InitFashionPanel();
}

void WinShop::OnToggleZuoji() {
  if (_currentMenuePage == ShopMenue::Mount) return;
  ShowPages(ShopMenue::Mount);
  if (isInitializeMount) {
    // All living cells are told, not just the chosen one.
    for (const auto& cell : Zuoji)
      if (ZuojiItem* live = cell.get()) live->OnMountToggleOn();
    return;
  }
  InitMountPanel();
}

void WinShop::OnToggleTool() {
  if (_currentMenuePage == ShopMenue::Tool) return;
  ShowPages(ShopMenue::Tool);
  // Told on each change to this page, although ShowPages has just hidden the preview.
  if (WinModelPreview* preview = _winModelPreview.get()) preview->UpdateToolData();
  if (!isInitializeTool) InitToolPanel();
}

// --- lists ---

void WinShop::InitToolPanel() {
  // Set before the routine starts, because the list takes many frames: leaving the page and coming
  // back meanwhile must not start a second list.
  isInitializeTool = true;
  if (ShopToolDetailAdpter* detail = _shopToolDetailAdpter.get()) detail->Initialize(InitializeToolID);
  _toolRoutine = StartRoutine(CreateTools());
}

engine::Routine WinShop::CreateTools() {
  // The rows are gathered before the first wait. The loop below pauses between cells, and the
  // shared pointers stay valid over those frames where an iterator into the table might not.
  std::vector<std::shared_ptr<Config::ShopContentItem>> rows;
  for (const auto& [id, row] : Config::ShopContentItem::ShopConfigDic)
    if (row && row->shop_type == kToolShopType) rows.push_back(row);
  for (const auto& row : rows) {
    SceneObject* cell = Clone(PropContent ? PropContent->Find("ItemCell") : nullptr, false, true);
    if (!cell) co_return;
    HadInstanced.emplace_back(cell);
    cell->SetName(std::to_string(row->prop_id));
    cell->AddComponent<PropItem>()->InitItemCell(row, InitializeToolID);
    Tools.emplace_back(cell);
    // One cell per frame spreads the cost: 40 tools take 40 frames. Until the end, Tools holds
    // just the cells made so far.
    co_await engine::NextFrame{};
  }
}

void WinShop::InitMountPanel() {
  // Preview and detail get the wanted mount before the cells exist, so they do not depend on the
  // list.
  if (WinModelPreview* preview = _winModelPreview.get()) preview->InitializeMountModel(InitializeMountID);
  if (FashionDetialAdpter* detail = _fashionDetialAdpter.get()) detail->InitializeMount(InitializeMountID);
  isInitializeMount = true;
  _mountRoutine = StartRoutine(CreateMounts());
}

engine::Routine WinShop::CreateMounts() {
  for (const auto& [id, row] : Config::MountsMainData::MountsMainDataConfigDic)
    if (row && row->Show_type == ZuojiItem::kListedShowType) CreatMountCell(row);
  // Unlike the tools, the mount cells are all made in one go; the wait comes after the last one.
  co_await engine::NextFrame{};
}

void WinShop::CreatMountCell(const std::shared_ptr<Config::MountsMainData>& row) {
  SceneObject* cell = Clone(ZUojiContent ? ZUojiContent->Find("ItemCell") : nullptr, false, true);
  if (!cell) return;
  HadInstanced.emplace_back(cell);
  cell->SetName(std::to_string(row->Mounts_id));
  auto* item = cell->AddComponent<ZuojiItem>();
  item->InitItemCell(row, InitializeMountID);
  Zuoji.emplace_back(item);
}

// Takes the id first as a clothes id and then as an item that unlocks clothes. For example, an
// item of type 9 whose prop_use[0] is 1105, a row of part 3, opens part 3 with 1105 shown. Without
// an id or a match, part 1 opens with 0.
void WinShop::InitFashionPanel() {
  isInitializeFashion = true;
  const int32_t id = InitializeFashionID;
  auto initialize = [this](int32_t fashion) {
    if (WinModelPreview* preview = _winModelPreview.get()) preview->InitializeRoleModel(fashion);
    if (FashionDetialAdpter* detail = _fashionDetialAdpter.get()) detail->InitializeFashion(fashion);
  };
  int32_t part = 1;
  int32_t shown = 0;
  if (const auto row = id != 0 ? Config::ClothesMainData::GetClothData(id) : nullptr) {
    part = WsPartOf(*row);
    shown = id;
  } else if (const auto item = id != 0 ? Config::PropData::GetItem(id) : nullptr;
             item && item->prop_type2 == kWsFashionItemType && !item->prop_use.empty()) {
    if (const auto used = Config::ClothesMainData::GetClothData(item->prop_use[0])) {
      part = WsPartOf(*used);
      // Clothes of part 1 reached through an item are passed on as 0; the clothes id itself is
      // passed on when it was given directly.
      shown = part == 1 ? 0 : used->Clothes_id;
    }
  }
  // Guard: a fashion row whose part has no toggle opens as without an id.
  if (part < 1 || part > kParts) part = 1, shown = 0;
  initialize(shown);
  // No cell exists yet, so the click can only mark the toggle, store the part and refresh the
  // preview. CreateFashion then sets each new cell's visibility itself.
  ClickPartToggle(part);
  CreateFashion(part);
}

// Part 1 is the toggle at index 0. The caller guarantees at least 1, since 0 would wrap around in
// the unsigned index. If there is no such toggle, the part is still stored so that the sex buttons
// filter by it.
void WinShop::ClickPartToggle(int32_t part) {
  const size_t index = static_cast<size_t>(part - 1);
  if (index < fashionTypeToggles.size())
    OnFashionType(fashionTypeToggles[index].get());
  else
    _fathionType = part;
}

// Makes a cell for every clothes row, of all parts and both sexes. Changing part or sex later only
// switches cells on and off.
void WinShop::CreateFashion(int32_t part) {
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic)
    if (row) CreatFashionCell(row, part);
}

void WinShop::CreatFashionCell(const std::shared_ptr<Config::ClothesMainData>& row, int32_t part) {
  SceneObject* cell = Clone(FashionContent ? FashionContent->Find("ItemCell") : nullptr, false, true);
  if (!cell) return;
  HadInstanced.emplace_back(cell);
  cell->SetName(std::to_string(row->Clothes_id));
  auto* item = cell->AddComponent<ShopFashionItem>();
  item->InitFashionCell(row);
  Fashions.emplace_back(item);
  if (SceneObject* nomal = cell->Find("ItemNomal")) {
    if (SceneObject* icon = nomal->Find("Icon"))
      ChangeSpriteAsync("prop_icon", row->prop_icon, icon->GetComponent<engine::Image>(), true);
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(row->prop_quality), nomal->GetComponent<engine::Image>(), true);
  }
  const engine::Ref<WinShop> self(this);
  // The callback holds a Ref and not a bare this, so a tap that comes after the window is gone
  // does nothing.
  item->OnTryFashion = [self](ShopFashionItem* tried) {
    if (WinShop* shop = self.get()) shop->OnFashionNew(tried);
  };
  // Uses the player's sex, which is also where CurrentFashionSex starts.
  cell->SetActive(WsPartOf(*row) == part && row->sex == WsPlayerSex());
}

// --- filters ---

void WinShop::OnFashionType(SceneObject* toggle) {
  for (const auto& each : fashionTypeToggles)
    if (SceneObject* live = each.get()) templateparts::Show(live->Find("Background/Checkmark"), live == toggle);
  // The toggle's node name is its part number. A click on the current part stops here, after the
  // checkmarks are set.
  const int32_t part = WsNameNumber(toggle);
  if (part == 0 || part == _fathionType) return;
  _fathionType = part;
  OnSelectFashionType(part);
}

// Shows the cells of one part and the selected sex, then brings back the choice made there
// earlier. For the player's own sex that is the try-on choice, for the other sex the gift choice;
// each is kept per part in its own map.
void WinShop::OnSelectFashionType(int32_t part) {
  const bool own = CurrentFashionSex == WsPlayerSex();
  for (const auto& cell : Fashions) {
    ShopFashionItem* live = cell.get();
    if (!live || !live->Row()) continue;
    const bool shown = WsPartOf(*live->Row()) == part && live->Row()->sex == CurrentFashionSex;
    live->gameObject()->SetActive(shown);
    if (shown && !own) {
      const auto gift = FashionItem::InSelectedZengsongCells.find(part);
      if (gift != FashionItem::InSelectedZengsongCells.end() && gift->second &&
          gift->second->Clothcontent == live->Clothcontent)
        if (auto* marked = dynamic_cast<ShopFashionItem*>(gift->second)) marked->OnZengsongDefault();
    }
  }
  // Gift cells were handled in the loop, and the try-on choice below belongs to the player's own
  // sex.
  if (!own) return;
  const auto chosen = FashionItem::InSelectedStateCells.find(part);
  if (chosen != FashionItem::InSelectedStateCells.end() && chosen->second) {
    if (auto* cell = dynamic_cast<ShopFashionItem*>(chosen->second)) cell->SetFashionDefault();
    return;
  }
  // Nothing was chosen for this part, so no cell will update the preview; it is refreshed
  // directly.
  if (WinModelPreview* preview = _winModelPreview.get()) preview->UpdateDisplayModel();
}

// Calls OnSelectFashionType directly, because OnFashionType would stop at the unchanged part and
// the list would keep the old sex.
void WinShop::OnBoy() {
  CurrentFashionSex = 1;
  templateparts::Show(Girl.get(), true);
  templateparts::Show(Boy.get(), false);
  OnSelectFashionType(_fathionType);
}

void WinShop::OnGirl() {
  CurrentFashionSex = 2;
  templateparts::Show(Girl.get(), false);
  templateparts::Show(Boy.get(), true);
  OnSelectFashionType(_fathionType);
}

void WinShop::OnSelectToolType(bool on) {
  // A change in a toggle group reports both the toggle going off and the one going on; only the
  // latter should filter.
  if (!on || !m_ToolTypeSelect) return;
  std::string name;
  // The event does not say which toggle changed, so the first active one that is on is looked up,
  // and its node name gives the type.
  for (int i = 0; i < m_ToolTypeSelect->childCount(); ++i)
    if (SceneObject* child = m_ToolTypeSelect->GetChild(i); !child) {
    } else if (auto* toggle = child->GetComponent<engine::Toggle>(); toggle && child->activeInHierarchy() && toggle->isOn()) {
      name = child->name();
      break;
    }
  static const std::map<std::string, PropType> kTypes = {
      {"All", PropType::All}, {"Orvelqiu", PropType::Orvelqiu}, {"Pet", PropType::Pet}, {"Jiejing", PropType::Jiejing}};
  const auto type = kTypes.find(name);
  // A name without a type leaves the list as it was.
  if (type == kTypes.end()) return;
  for (const auto& tool : Tools) {
    SceneObject* cell = tool.get();
    auto* item = cell ? cell->GetComponent<PropItem>() : nullptr;
    if (!item || !item->shopcontent()) continue;
    // All shows each cell; otherwise shop_type2 must equal the number of the type, so "Pet" leaves
    // the rows with PropType::Pet.
    cell->SetActive(type->second == PropType::All ||
                    item->shopcontent()->shop_type2 == static_cast<int32_t>(type->second));
  }
}

// --- trying on ---

void WinShop::OnFashionNew(ShopFashionItem* cell) {
  // Entry point for a tapped fashion cell: detail, preview and the list of clothes to buy all
  // follow the same row.
  if (!cell || !cell->Row()) return;
  templateparts::Show(m_ToolDetail.get(), false);
  templateparts::Show(m_FashionDetial.get(), true);
  templateparts::Show(m_RolePreview.get(), true);
  if (FashionDetialAdpter* detail = _fashionDetialAdpter.get()) detail->SetNewFashion(cell->Row());
  if (WinModelPreview* preview = _winModelPreview.get()) preview->SetNewFashion(*cell->Row());
  SetTryFashionList(*cell->Row());
}

// Keeps one candidate for purchase per body part, and only clothes of the player's sex that have a
// shop row. Trying unowned 1105 on part 3 stores 3:(1105, 1), where 1 is the time option, Seven in
// the buy panel. Trying owned clothes on part 3 afterwards removes the entry.
void WinShop::SetTryFashionList(const Config::ClothesMainData& row) {
  if (row.sex != WsPlayerSex() || !Config::ShopContentItem::GetItem(row.Clothes_id)) return;
  const int32_t part = WsPartOf(row);
  const Model::User* me = Model::User::Me.get();
  if (me && me->IsHaveThisFashion(row.Clothes_id))
    HadTryFashionId.erase(part);
  else
    HadTryFashionId[part] = {row.Clothes_id, 1};
}

// Drops entries the preview no longer wears, such as clothes taken off or replaced since. The loop
// counts parts and holds no iterator across steps, so erasing inside it is fine. Without a
// preview, worn is 0 and no real id matches.
void WinShop::CheckTryFashionList() {
  const WinModelPreview* preview = _winModelPreview.get();
  for (int32_t part = 1; part <= kParts; ++part) {
    const auto entry = HadTryFashionId.find(part);
    if (entry == HadTryFashionId.end()) continue;
    // Parts count from 1, the preview's array from 0: part 3 is at index 2.
    const int32_t worn = preview ? preview->fashionName[static_cast<size_t>(part - 1)] : 0;
    if (worn != entry->second.first) HadTryFashionId.erase(entry);
  }
}

// Answers the named call by filling the caller's map. It is a copy, so what the caller changes in
// it does not come back here; a null list still gets the cleanup done.
void WinShop::CheckTryFashionListInto(std::map<int32_t, std::pair<int32_t, int32_t>>* list) {
  CheckTryFashionList();
  if (list) *list = HadTryFashionId;
}

// --- calls from the cells and panels ---

void WinShop::UpdateToolDetail(PropItem* cell) {
  // The detail panel is switched on before it is filled, and the fashion panels make room for it.
  if (!cell || !cell->shopcontent()) return;
  templateparts::Show(m_FashionDetial.get(), false);
  templateparts::Show(m_RolePreview.get(), false);
  templateparts::Show(m_ToolDetail.get(), true);
  if (ShopToolDetailAdpter* detail = _shopToolDetailAdpter.get()) detail->InitToolDetail(cell->shopcontent()->prop_id);
}

void WinShop::UpdateZuojiDetail(engine::Ref<ZuojiItem> cell) {
  if (!cell || !cell->MountsContent()) return;
  // The row is looked up again by id, and an id missing from the table leaves the panels
  // unchanged.
  const auto row = Config::MountsMainData::GetMountData(cell->MountsContent()->Mounts_id);
  if (!row) return;
  templateparts::Show(m_ToolDetail.get(), false);
  if (!WsShown(m_FashionDetial.get())) templateparts::Show(m_FashionDetial.get(), true);
  if (!WsShown(m_RolePreview.get())) templateparts::Show(m_RolePreview.get(), true);
  if (WinModelPreview* preview = _winModelPreview.get()) preview->UpdateMountData(row);
  if (FashionDetialAdpter* detail = _fashionDetialAdpter.get()) detail->InitZuojiDetail(row);
}

void WinShop::DischargeAdorn(const std::shared_ptr<Config::ClothesMainData>& row) {
  if (WinModelPreview* preview = _winModelPreview.get(); preview && row) preview->DischargeAdorn(*row);
}

// Carries the count to the preview; OnModelPreviewQicheng below carries one the other way, to the
// detail panel. The two panels thus stay in step without knowing each other.
void WinShop::OnQicheng(int32_t count) {
  if (WinModelPreview* preview = _winModelPreview.get()) preview->OnQicheng(count);
}

void WinShop::OnModelPreviewQicheng(int32_t count) {
  if (FashionDetialAdpter* detail = _fashionDetialAdpter.get()) detail->OnQicheng(count);
}

void WinShop::OnBuxing() {
  if (WinModelPreview* preview = _winModelPreview.get()) preview->OnBuxing();
}

void WinShop::ModelCameraActive(bool active) {
  if (WinModelPreview* preview = _winModelPreview.get()) preview->ModelCameraActive(active);
}

// --- closing ---

void WinShop::SlideOut() {
  // Clears the window's own lists, not the cells, which stay visible during the slide. A filter or
  // reselect that runs now finds nothing to act on.
  Tools.clear();
  Fashions.clear();
  HadTryFashionId.clear();
  // The slide-in may still be running and would pull the panel against the slide-out.
  KillTweens();
  DoMoveUI({kWsSlideOutX, 0}, Right.get(), false, kWsSlideSeconds);
}

// If the mounts window is open, its camera is switched on again; otherwise the home scene returns.
// With mountsOnly the home scene is left alone, because BackRoutine has already dealt with it.
void WinShop::GiveBackCameras(bool mountsOnly) {
  WindowManager* windows = WsWindows();
  MainWin* mounts = windows ? windows->GetWindow(WinMounts::kClassName) : nullptr;
  if (mounts) {
    if (auto* window = dynamic_cast<WinMounts*>(mounts)) window->ModelCameraActive(true);
  } else if (!mountsOnly) {
    HomeWindow::ControlHomeActive(true, false);
  }
}

void WinShop::Close() {
  // A pending back routine would otherwise wake up after its wait and close the window a second
  // time.
  _backRoutine.Stop();
  SlideOut();
  GiveBackCameras(false);
  if (WinModelPreview* preview = _winModelPreview.get()) preview->DestryModel();
  // SlideOut has just started a move on the right-hand panel; it must end before the window goes.
  // On this path the slide is therefore cut off at once.
  KillTweens();
  MainWin::Close();
}

// The animated way out for the back button. The home scene comes back at the start, so it is there
// behind the sliding panel, while the mounts window gets its camera after the wait.
engine::Routine WinShop::BackRoutine() {
  SlideOut();
  WindowManager* windows = WsWindows();
  const bool mounts = windows && windows->GetWindow(WinMounts::kClassName);
  if (!mounts) HomeWindow::ControlHomeActive(true, false);
  co_await engine::WaitForSeconds(kWsBackWait);
  if (mounts) GiveBackCameras(true);
  if (WinModelPreview* preview = _winModelPreview.get()) preview->DestryModel();
  KillTweens();
  // Calls the base class directly: WinShop::Close would stop this very routine and start the slide
  // again.
  MainWin::Close();
}

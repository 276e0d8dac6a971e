/*
 * Runs the window where a player previews and buys decorations of five kinds, with one tab, one
 * detail panel and one set of list cells per kind. Start finds the controls, builds the cells
 * hidden, begins hiding the world's characters, opens the first tab and asks for the player's
 * figure. Opening a tab filters the cells by kind, while choosing a cell fills its panel and sets
 * the buy state. The figure, its ground and the footprints arrive through callbacks and routines,
 * so these wait for each other and check that the window still lives. OnDestroy takes down the
 * stage and gives back the hidden characters and the moved camera.
 */
#include "look/WinChangeAdorn.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "look/AdornItem.h"
#include "look/FashionOrders.h"
#include "look/LookParts.h"
#include "model/DecorateData.h"
#include "model/User.h"
#include "model/Camp.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/ShopTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// The kind number joins the parts: it equals the Type of a table row and the Kind() of a cell, and
// it is the index into _details. The tab text must match the name of the tab's scene object, since
// KindOfTab compares the two.
struct KindInfo {
  int32_t kind;
  const char* tab;
  const char* title;
  const char* panel;
};
constexpr KindInfo kKinds[] = {
    {1, "HeadBox", "-300187", "HeadBoxDetail"},       {2, "FootPrint", "-300188", "FootprintDetail"},
    {3, "MessageBox", "-300189", "DialogBoxDetail"}, {4, "TeamIcon", "-300190", "TeamLogoDetail"},
    {5, "HeadIcon", "-300191", "HeadiconDetail"},
};
constexpr const char* kStageLayer = "UICharacterModel";

// Returns null for a name outside the table; UpdateAdornPage then shows no detail panel and leaves
// adornType as it was.
const KindInfo* KindOfTab(const std::string& name) {
  for (const KindInfo& info : kKinds)
    if (name == info.tab) return &info;
  return nullptr;
}

std::string Formatted(const std::string& text) { return Qz::Format("{0}", text); }

// Sets the layer on the root and then on each descendant, depth first, so nested parts of a loaded
// object change layer too. A null root is ignored.
void MoveToLayer(engine::SceneObject* root, int layer) {
  if (!root) return;
  root->SetLayer(layer);
  for (int i = 0; i < root->childCount(); ++i) MoveToLayer(root->GetChild(i), layer);
}

// Gives 0 when there is no user, no decoration data or nothing worn of this kind.
int32_t Worn(int32_t kind) {
  const Model::DecorateData* data = Model::User::Me ? Model::User::Me->m_DecorateData.get() : nullptr;
  const int32_t* id = data ? data->equipDecorates.Find(kind) : nullptr;
  return id ? *id : 0;
}

}  // namespace

void WinChangeAdorn::Register() { engine::ComponentRegistry::Register<WinChangeAdorn>(kClassName); }

// Gives null when there is no window manager, or when the window found under this name is absent
// or of another class.
WinChangeAdorn* WinChangeAdorn::Open() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? dynamic_cast<WinChangeAdorn*>(manager->GetWindow(kClassName)) : nullptr;
}

// The list holds references that turn null once their cell is destroyed, so those entries are left
// out and callers get usable pointers.
std::vector<AdornItem*> WinChangeAdorn::Cells() const {
  std::vector<AdornItem*> cells;
  for (const auto& cell : HadInstancedObj)
    if (AdornItem* live = cell.get()) cells.push_back(live);
  return cells;
}

// Null has two meanings here: no cell was recorded for the kind, or the recorded one has been
// destroyed since.
AdornItem* WinChangeAdorn::ChosenOf(int32_t kind) const {
  auto it = InSelectedStateCells.find(kind);
  return it == InSelectedStateCells.end() ? nullptr : it->second.get();
}
void WinChangeAdorn::SetChosenOf(int32_t kind, AdornItem* cell) { InSelectedStateCells[kind] = engine::Ref<AdornItem>(cell); }
// The default is the first cell InitItem made for the kind, so it follows the order of the
// decoration table.
AdornItem* WinChangeAdorn::DefaultOf(int32_t kind) const {
  auto it = DefaultDecorates.find(kind);
  return it == DefaultDecorates.end() ? nullptr : it->second.get();
}

// The opening parameter counts only when it is a list whose first entry is an int; otherwise
// _nowPage keeps its value. This has to run before Start, which picks the first tab by _nowPage.
void WinChangeAdorn::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty()) {
    // Guard: a link may carry any number, and the page picks a tab by it;
    // one outside the five pages would index past the tabs.
    if (const int* page = engine::ParamCast<int>(&list->front())) _nowPage = std::clamp(*page, 0, kPages - 1);
  }
}

// --- start ---

void WinChangeAdorn::Start() {
  // The order matters: the controls must be found before handlers are attached to them, the cells
  // must exist before a tab filters them, and the figure needs the camera that FindControls looks
  // up.
  MainWin::Start();
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  InSelectedStateCells.clear();
  FindControls();
  if (engine::SceneObject* head = Child(_details[1].get(), "Up/head_icon"))
    _headIcon = engine::Ref<PlayerIcon>(head->AddComponent<PlayerIcon>());
  // The rotate handler may be called after the window is gone, so it holds this reference and
  // tests it before use.
  const engine::Ref<WinChangeAdorn> self(this);
  using engine::EventTriggerType;
  if (engine::SceneObject* image = _roleImage.get())
    image->AddComponent<::ModelRotate>()->onModelRotate += [self](float x) {
      if (WinChangeAdorn* window = self.get()) window->ModelRotate(x);
    };
  AddEventCallBack(_closeBtn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::CommonButton);
  for (const auto& tab : _tabs) {
    engine::Ref<engine::SceneObject> pressed = tab;
    // The handler remembers its own tab by reference. Tapping the tab that is already open does
    // nothing.
    AddEventCallBack(tab.get(), EventTriggerType::PointerClick, UIPointerCallback(self, [this, pressed](engine::PointerEventData&) {
                       if (pressed.get() != _currenPage.get()) SetAdornPageOn(pressed.get());
                     }),
                     UIType::Tab);
  }
  AddEventCallBack(_buyButton.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBuy(); }), UIType::CommonButton);
  InitItem();
  // The routine is kept so that OnDestroy can stop it if the window closes while it still waits.
  _capture = StartRoutine(WaiteForCaptureScreen());
  // The scene may hold fewer tabs than there are pages, so the index is capped a second time: page
  // 4 with three tabs opens the tab at index 2. Without tabs no page opens.
  if (!_tabs.empty()) SetAdornPageOn(_tabs[static_cast<size_t>(std::min<int>(_nowPage, static_cast<int>(_tabs.size()) - 1))].get());
  CreateMainrole();
}

// Each path is looked up below a node found earlier, so the lines depend on their order; for
// example, the role image needs _details[2] to be filled.
void WinChangeAdorn::FindControls() {
  engine::SceneObject* bg = Child(gameObject(), "Bg");
  _closeBtn = NodeRef(bg, "Top/Close");
  engine::SceneObject* bottom = Child(bg, "Bottom");
  _tabsRoot = NodeRef(bottom, "AdornType");
  if (engine::SceneObject* tabs = _tabsRoot.get())
    for (int i = 0; i < tabs->childCount(); ++i) _tabs.emplace_back(tabs->GetChild(i));
  _detailRoot = NodeRef(bottom, "AdornDetail");
  // The panels are stored by kind, 1 to 5, so slot 0 is not filled here.
  for (const KindInfo& info : kKinds) _details[info.kind] = NodeRef(_detailRoot.get(), info.panel);
  _price = NodeRef(_detailRoot.get(), "Price");
  _getway = NodeRef(_detailRoot.get(), "Getway");
  _title = NodeRef(bottom, "Adorn/Title/Text");
  _content = NodeRef(bottom, "Adorn/AdornList/ViewPort/Content");
  // The template sits inside the list's content node, next to the copies InitItem will make, so it
  // is hidden to keep it from showing as a cell of its own.
  _itemTemplate = NodeRef(_content.get(), "AdornItem");
  Show(_itemTemplate.get(), false);
  _buyButton = NodeRef(bottom, "Adorn/Buy");
  _roleImage = NodeRef(_details[2].get(), "Up/UIRoleModel/roleimg");
  _uiCamera = NodeRef(_roleImage.get(), "Camera");
}

// Builds one cell per decoration the player's sex may use, for all kinds at once; switching tabs
// later only shows and hides them. Without the template or the content node no cell is made.
void WinChangeAdorn::InitItem() {
  const int32_t sex = Model::User::Me ? Model::User::Me->Sex() : 0;
  engine::SceneObject* tpl = _itemTemplate.get();
  engine::SceneObject* content = _content.get();
  if (!tpl || !content) return;
  for (const auto& [id, row] : Config::DecorateItem::DecorateItemDic) {
    // Rows with sex 3 fit everyone. For a player with sex 2, rows marked 2 or 3 pass and rows
    // marked 1 are skipped.
    if (!row || (row->sex != sex && row->sex != 3)) continue;
    engine::SceneObject* copy = engine::Instantiate(tpl, content, false);
    copy->SetName(std::to_string(id));
    // Cells start hidden; UpdateAdornList turns on those of the open kind.
    copy->SetActive(false);
    auto* cell = copy->AddComponent<AdornItem>();
    cell->SetParm(row, this);
    HadInstancedObj.emplace_back(cell);
    // try_emplace does nothing when the kind already has an entry, so later cells do not replace
    // the first as default.
    DefaultDecorates.try_emplace(row->Type, cell);
  }
}

// --- pages ---

void WinChangeAdorn::SetAdornPageOn(engine::SceneObject* tab) {
  // Asking for the open tab again returns early, so its panel is not hidden and shown anew.
  if (!tab || (_currenPage && _currenPage.get() == tab)) return;
  Show(Child(_currenPage.get(), "On"), false);
  _currenPage = engine::Ref<engine::SceneObject>(tab);
  Show(Child(tab, "On"), true);
  UpdateAdornPage(tab);
}

// Swaps the detail panel and then filters the list. The old panel is hidden and forgotten first,
// so a tab with an unknown name ends with no panel while the list keeps the previous kind.
void WinChangeAdorn::UpdateAdornPage(engine::SceneObject* tab) {
  Show(_currentDetail.get(), false);
  _currentDetail = {};
  if (const KindInfo* info = KindOfTab(tab->name())) {
    SetLabel(_title.get(), TextOfId(info->title));
    adornType = info->kind;
    _currentDetail = _details[info->kind];
    Show(_currentDetail.get(), true);
    // The head icon loads its pictures on itself, and no load starts on a
    // hidden object: set while its panel is hidden it would stay without
    // pictures, so it is set once its panel shows.
    if (info->kind == 1 && !_headIconSet)
      if (PlayerIcon* icon = _headIcon.get(); icon && Model::User::Me) {
        const auto& me = Model::User::Me;
        icon->SetPlayer(Worn(PlayerIcon::kBorderDecorate), Worn(PlayerIcon::kIconDecorate), me->Lv(),
                        me->m_CampData ? me->m_CampData->Campid : 0);
        // Set only after the icon really got the player's data. Without a user the flag stays
        // false and the next opening of this tab tries again; once set, later openings keep a
        // border the player is previewing.
        _headIconSet = true;
      }
  }
  UpdateAdornList(adornType);
}

// Every living cell is switched one way or the other, so the cells of the previous kind disappear
// in the same pass.
void WinChangeAdorn::UpdateAdornList(int32_t kind) {
  for (const auto& cell : HadInstancedObj)
    if (AdornItem* live = cell.get()) live->gameObject()->SetActive(live->Kind() == kind);
}

// Previews one decoration in the panel of its own kind. The cell becomes currentAdornItem first,
// because UpdatePanelState, IsHaveThisDecorate and OnBuy all read the choice from there.
void WinChangeAdorn::UpdateAdornPage(AdornItem* cell) {
  if (!cell || !cell->decorateItem()) return;
  currentAdornItem = engine::Ref<AdornItem>(cell);
  const Config::DecorateItem& row = *cell->decorateItem();
  engine::SceneObject* panel = _details[row.Type].get();
  if (panel) {
    const std::string name = Formatted(row.Decorate_name), explain = Formatted(row.prop_explain);
    switch (row.Type) {
      case 1:
        if (PlayerIcon* icon = _headIcon.get()) icon->SetBorder(row.Decorate_id);
        SetLabel(Child(panel, "Down/BoxName"), name);
        SetLabel(Child(panel, "Down/BoxDescribe"), explain);
        break;
      case 2:
        // The footprint appears later, once its asset and the figure are both there; the labels do
        // not wait for it.
        ShowFootprint(row);
        SetLabel(Child(panel, "Down/FootprintName"), name);
        SetLabel(Child(panel, "Down/FootprintDescribe"), explain);
        break;
      case 3:
        for (const char* bubble : {"Up/bubble_1", "Up/bubble_2"})
          if (engine::SceneObject* node = Child(panel, bubble))
            if (auto* image = node->GetComponent<engine::Image>()) ChangeSpriteAsync("prop_icon", row.prop_icon1, image);
        SetLabel(Child(panel, "Down/DialogBoxName"), name);
        SetLabel(Child(panel, "Down/DialogBoxDescribe"), explain);
        break;
      case 4: {
        // The load's callback keeps a reference to the holder and a copy of the asset name,
        // because the panel may be destroyed before the logo arrives.
        const engine::Ref<engine::SceneObject> holder(Child(panel, "Up/TeamLogo"));
        const std::string asset = row.prop_icon1;
        StartRoutine(BundleLoader::LoadAssetAsync("teamlogo", asset, [holder, asset](std::shared_ptr<engine::Asset> loaded) {
          auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
          if (!tpl) return Qz::Logger::LogError(asset + "没有");
          engine::SceneObject* parent = holder.get();
          // The clearing loop below ends only because DestroyImmediate takes the child out at
          // once; a deferred destroy would leave childCount unchanged and the loop would not
          // finish.
          if (!parent) return;
          while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0));
          engine::SceneObject* logo = engine::Instantiate(*tpl, parent);
          if (logo) logo->SetLocalPosition(engine::Vector3{});
        }));
        SetLabel(Child(panel, "Down/TeamLogoName"), name);
        SetLabel(Child(panel, "Down/TeamLogoDescribe"), explain);
        break;
      }
      case 5:
        if (engine::SceneObject* icon = Child(panel, "Up/Icon"))
          if (auto* image = icon->GetComponent<engine::Image>()) ChangeSpriteAsync("prop_icon", row.prop_icon1, image);
        SetLabel(Child(panel, "Down/Describe"), explain);
        break;
      default: break;
    }
  }
  // Runs even when the kind has no panel, so the price and the buy button still follow the new
  // choice.
  UpdatePanelState();
}

// --- ownership and buying ---

bool WinChangeAdorn::IsHaveThisDecorate() const {
  // Ownership is checked against server time, not the device clock. A decoration without a limit
  // counts as owned for good; one with expiredTime 1000 is owned at 999 and no longer at 1000. No
  // choice or no user data means not owned.
  const AdornItem* cell = currentAdornItem.get();
  const Model::DecorateData* data = Model::User::Me ? Model::User::Me->m_DecorateData.get() : nullptr;
  const Model::Decorate* owned = cell && data ? data->decorates.Find(cell->DecorateId()) : nullptr;
  return owned && (!owned->isTimeLimit || Qz::Tools::ServerTime() < static_cast<double>(owned->expiredTime));
}

// Picks one of three states, tested in this order: owned, not for sale, for sale. An owned
// decoration therefore shows as owned even if the shop sells it, and a timed one becomes buyable
// after it expires.
void WinChangeAdorn::UpdatePanelState() {
  const AdornItem* cell = currentAdornItem.get();
  if (!cell || !cell->decorateItem()) return;
  auto* button = _buyButton ? _buyButton->GetComponent<engine::Button>() : nullptr;
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(cell->DecorateId());
  // Guard: a shop row without its [currency, price] pair is not read past its end.
  const bool sold = shop && *shop && (*shop)->sale.size() >= 2;
  if (IsHaveThisDecorate()) {
    if (button) button->SetInteractable(false);
    Show(_price.get(), false);
    SetLabel(_getway.get(), Qz::Format("<color=#5DDF26>{0}</color>", TextOfId("-100341")));
  } else if (!sold) {
    if (button) button->SetInteractable(false);
    Show(_price.get(), false);
    // With nothing to buy, the row's own text on how to get the decoration takes the place of the
    // price.
    SetLabel(_getway.get(), Formatted(cell->decorateItem()->Acquisition_mode));
  } else {
    if (button) button->SetInteractable(true);
    Show(_price.get(), true);
    // The sale pair is currency first, price second. With {3, 500} the label is filled with 500
    // and the icon asset is named "3".
    SetLabel(Child(_price.get(), "Text"), Localization::StrFormat("-300192", (*shop)->sale[1]));
    if (engine::SceneObject* icon = Child(_price.get(), "Image"))
      if (auto* image = icon->GetComponent<engine::Image>()) ChangeSpriteAsync("prop_icon", std::to_string((*shop)->sale[0]), image);
    // All three states share this label, so each writes it; otherwise the text of the previously
    // chosen decoration would stay beside the price.
    SetLabel(_getway.get(), "");
  }
}

void WinChangeAdorn::OnBuy() {
  auto* button = _buyButton ? _buyButton->GetComponent<engine::Button>() : nullptr;
  const AdornItem* cell = currentAdornItem.get();
  // The click arrives through a pointer callback on the object, so the button's interactable flag
  // is tested here. UpdatePanelState sets that flag, which makes it the gate for buying.
  if (!button || !button->interactable() || !cell) return;
  fashionorders::DecorateBuyOrder order;
  order.decorateId = cell->DecorateId();
  fashionorders::OpenBuyPanel(fashionorders::kInitDecorateCall, order);
}

// --- the stage ---

void WinChangeAdorn::CreateMainrole() {
  // Removes any earlier figure and clears the reference before asking for a new one, so routines
  // that wait on _model do not pick up the old one.
  if (UICharacterModel* old = _model.get()) engine::Destroy(old->gameObject());
  _model = {};
  const int32_t sex = Model::User::Me ? Model::User::Me->Sex() : 0;
  // A figure exists only for sex 1 and 2, and it needs the camera. In other cases _model stays
  // empty and the code that uses it returns or keeps waiting.
  if ((sex != 1 && sex != 2) || !_uiCamera) return;
  const engine::Ref<WinChangeAdorn> self(this);
  UICharacterModel::CreateUIModel(
      "characters", sex == 2 ? "woman" : "man", sex == 2 ? "UIwoman" : "UIman", _uiCamera.get(), {0, -1, 2.3f}, {0, 45, 0},
      {1.5f, 1.5f, 1.5f}, true,
      [self](UICharacterModel* model) {
        if (WinChangeAdorn* window = self.get())
          window->CreateRole(model);
        else if (model)  // the window closed first: nothing is left in the world
          engine::Destroy(model->gameObject());
      },
      0, false);
}

// Receives the finished figure, dresses it and builds the stage around it. Setting _model releases
// WaitCreateFootprint, and setting _plane further down releases the wait in TexturePlane.
void WinChangeAdorn::CreateRole(UICharacterModel* model) {
  if (!model) return;
  _model = engine::Ref<UICharacterModel>(model);
  std::vector<std::string> dress, adorn;
  const std::vector<int32_t> worn = Model::User::Me ? Model::User::Me->Fashions : std::vector<int32_t>{};
  for (size_t i = 0; i < worn.size(); ++i) {
    const auto* row = worn[i] == 0 ? nullptr : Config::ClothesMainData::ClothesMainDataConfigDic.Find(worn[i]);
    const std::string name = row && *row ? (*row)->prop_model : "0";
    // The first six slots are clothes, and empty ones are dropped. From the seventh on, an empty
    // slot still adds "0", so positions are kept: with nothing in the seventh slot and a model in
    // the eighth, adorn holds "0" and then that model.
    if (i < 6) {
      if (row && *row) dress.push_back(name);
    } else {
      adorn.push_back(name);
    }
  }
  model->UpdateDressFashion(dress);
  model->UpdateAbornFashion(adorn);
  if (engine::SceneObject* camera = _uiCamera.get()) {
    // The camera leaves the window's tree and takes a fixed place in the world, so OnDestroy has
    // to destroy it separately. From (2, 2, 0), tilted 45 degrees down, its centre line passes z
    // 2.3 at height -0.3, which is 0.7 above the figure's origin at -1.
    camera->SetParent(nullptr);
    camera->SetPosition({2, 2, 0});
    camera->SetLocalEulerAngles({45, 0, 0});
    camera->SetLocalScale(engine::Vector3::one());
  }
  engine::SceneObject* body = model->gameObject();
  body->SetParent(nullptr);
  body->SetLocalEulerAngles({0, 45, 0});
  body->SetPosition({2, -1, 2.3f});
  // The ground: a flat square under the feet, textured once "bj" arrives.
  engine::SceneObject* plane = engine::SceneObject::Create("FootprintPlane");
  auto mesh = std::make_shared<engine::Mesh>();
  // A square of 10 by 10 units lying flat. Both triangles are wound so that their front faces
  // upward, toward the camera; the reverse order would turn the visible side away from it.
  mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}});
  mesh->SetUVs(0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  plane->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  plane->AddComponent<engine::MeshRenderer>();
  // The ground lies 0.1 below the figure's origin. Footprints are placed at that origin's height,
  // so they stay above the ground instead of sharing its plane.
  plane->SetPosition({2, -1.1f, 2.3f});
  plane->SetLayer(engine::LayerMask::NameToLayer(kStageLayer));
  _plane = engine::Ref<engine::SceneObject>(plane);
  // The figure walks on the stage, so that its footprints show.
  if (engine::Animator* animator = body->GetComponentInChildren<engine::Animator>(true)) {
    animator->SetInteger("actionType", 2);
    animator->SetBool("interrupt", false);
  }
}

void WinChangeAdorn::ShowFootprint(const Config::DecorateItem& row) {
  StartRoutine(WaitCreateFootprint(row.prop_icon1));
}

// The name is taken by value because the routine can wait many frames for the figure, and its copy
// must outlive the caller's argument.
engine::Routine WinChangeAdorn::WaitCreateFootprint(std::string asset) {
  while (!_model) co_await engine::Yield;
  const engine::Ref<WinChangeAdorn> self(this);
  // The load is started through WindowManager rather than on this window, so its callback checks
  // the window again and then the figure, which may have gone during the load.
  WindowManager::StartOnMain(BundleLoader::LoadAssetAsync("footprint", asset, [self, asset](std::shared_ptr<engine::Asset> loaded) {
    WinChangeAdorn* window = self.get();
    if (!window) return;  // closed meanwhile: nothing is made
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
    if (!tpl) return Qz::Logger::LogError(asset + "没有");
    UICharacterModel* model = window->_model.get();
    if (!model) return;
    // The old pair is removed only after the new asset has arrived, so a failed load leaves the
    // earlier footprints in place.
    if (engine::SceneObject* old = window->_footprint1.get()) engine::DestroyImmediate(old);
    if (engine::SceneObject* old = window->_footprint2.get()) engine::DestroyImmediate(old);
    engine::SceneObject* first = engine::Instantiate(*tpl, model->gameObject());
    if (!first) return;
    // The layer is set before the second print is copied from the first, so the copy already
    // carries it.
    MoveToLayer(first, engine::LayerMask::NameToLayer(kStageLayer));
    engine::SceneObject* second = engine::Instantiate(first, model->gameObject(), false);
    first->SetLocalPosition({0, 0, 0});
    // The second print lies kFootprintGap behind the first on the figure's own z axis. Both are
    // children of the figure and turn with it.
    second->SetLocalPosition({0, 0, -kFootprintGap});
    window->_footprint1 = engine::Ref<engine::SceneObject>(first);
    window->_footprint2 = engine::Ref<engine::SceneObject>(second);
  }));
}

// Hides the characters, lets two frames end, and only then moves the world camera. The characters
// come back when the ground picture arrives, or in OnDestroy if the window closes earlier.
engine::Routine WinChangeAdorn::WaiteForCaptureScreen() {
  CharacterManager& characters = CharacterManager::Singleton();
  characters.ShowOrHidePlayerAndNpc(false, true);
  _othersHidden = true;
  if (Player* me = characters.myCharacter.get()) {
    me->gameObject()->SetActive(false);
    // Noted only when there was an own character to hide, so ShowWorld undoes just what was done
    // here.
    _ownHidden = true;
  }
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  AdjustCamera();
  const engine::Ref<WinChangeAdorn> self(this);
  ChangeTextureSync("public", "bj", ChangeTextureFunc([self](std::shared_ptr<engine::Texture2D> texture) {
    WinChangeAdorn* window = self.get();
    if (!window) return;
    window->ShowWorld();
    window->TexturePlane(std::move(texture));
  }));
}

// Safe to call twice: the flags are cleared, so the call from OnDestroy changes nothing if the
// picture's callback already restored the characters.
void WinChangeAdorn::ShowWorld() {
  CharacterManager& characters = CharacterManager::Singleton();
  if (_othersHidden) characters.ShowOrHidePlayerAndNpc(true, true);
  _othersHidden = false;
  if (_ownHidden)
    if (Player* me = characters.myCharacter.get()) me->gameObject()->SetActive(true);
  _ownHidden = false;
}

void WinChangeAdorn::TexturePlane(std::shared_ptr<engine::Texture2D> texture) {
  const engine::Ref<WinChangeAdorn> self(this);
  // The routine takes the window and the picture as parameters, not captures. Parameters are
  // copied into the coroutine's own frame, while captures would die with this local lambda as soon
  // as TexturePlane returns.
  auto wait = [](engine::Ref<WinChangeAdorn> window, std::shared_ptr<engine::Texture2D> picture) -> engine::Routine {
    while (window && !window->_plane) co_await engine::Yield;
    // The wait also ends when the window is destroyed, so the two outcomes are told apart here
    // before _plane is used.
    if (!window) co_return;
    auto shader = engine::Shader::Find("Mobile/Diffuse");
    // Not loaded yet by anything else: the package's copy.
    if (!shader)
      shader = std::dynamic_pointer_cast<engine::Shader>(
          BundleLoader::LoadAssetSync("shaders", "MobileDiffuse", engine::AssetKind::Shader));
    if (!shader) {
      Qz::Logger::LogError("WinChangeAdorn: 没有Mobile/Diffuse");
      co_return;
    }
    auto material = std::make_shared<engine::Material>("FootprintPlane", shader);
    material->SetTexture("_MainTex", picture);
    if (auto* renderer = window->_plane->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    // The half turn moves the corner with texture coordinate (0, 0) from the near left to the far
    // right as the stage camera sees it, so the picture is turned around as well.
    window->_plane->SetLocalEulerAngles({0, 180, 0});
  };
  StartRoutine(wait(self, std::move(texture)));
}

// Puts the world camera 3 units above the player, looking straight down. Without a camera or a
// player nothing is changed and _cameraMoved stays false. A second call before RecoverCamera would
// overwrite BeginVect with the overhead position.
void WinChangeAdorn::AdjustCamera() {
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!camera || !me) return;
  engine::SceneObject* object = camera->gameObject();
  BeginVect = object->position();
  _cameraMoved = true;
  camera->IsAutoMove = true;
  camera->SetIsFollowTarget(false);
  object->SetPosition(me->gameObject()->position() + engine::Vector3{0, 3, 0});
  object->SetLocalEulerAngles({90, 0, 0});
}

void WinChangeAdorn::RecoverCamera() {
  if (!_cameraMoved) return;  // never moved: nothing to give back
  _cameraMoved = false;
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) return;
  camera->IsAutoMove = false;
  camera->SetIsFollowTarget(true);
  engine::SceneObject* object = camera->gameObject();
  // The move runs on the camera's own object, since the window is already being destroyed when
  // this is called.
  engine::DOMove(object, BeginVect, kCameraBackSeconds).SetEase(engine::Ease::Linear);
  if (Player* me = CharacterManager::Singleton().myCharacter.get())
    object->SetRotation(engine::Quaternion::LookRotation(me->gameObject()->position() - object->position()));
}

// A positive x lowers the turn about the vertical axis: at 45 degrees, an x of 10 gives 35. The
// other two angles are kept.
void WinChangeAdorn::ModelRotate(float x) {
  UICharacterModel* model = _model.get();
  if (!model) return;
  engine::SceneObject* body = model->gameObject();
  const engine::Vector3 angles = body->eulerAngles();
  body->SetEulerAngles({angles.x, angles.y - x, angles.z});
}

void WinChangeAdorn::OnDestroy() {
  // Stopped first, so that the waiting routine cannot move the camera after RecoverCamera has run.
  _capture.Stop();
  // The figure, the camera and the ground stand outside the window's tree, so they would remain in
  // the world if they were not destroyed here. The footprints go with the figure.
  if (UICharacterModel* model = _model.get()) engine::Destroy(model->gameObject());
  if (engine::SceneObject* camera = _uiCamera.get()) engine::Destroy(camera);
  if (engine::SceneObject* plane = _plane.get()) engine::Destroy(plane);
  ShowWorld();
  RecoverCamera();
  MainWin::OnDestroy();
}

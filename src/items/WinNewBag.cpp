/*
 * Runs the tabbed bag window: which page is visible, which buttons an item's tip offers and when
 * the tip slides. ShowInitBagFunc is the hub: the first show in Start, tab taps, the named
 * message, Reload and the alchemy answers go through it, and it stores the tab in curr_Type_open
 * before loading the page. Awake finds the nodes that Start then binds, so that order matters. The
 * tip is shared by the tabs, with ShowTipisMove recording whether it is in.
 */
#include "items/WinNewBag.h"

#include <any>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "items/RewardCells.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCGoldSmelt.h"
#include "protocol/shop/shop.pb.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Both names are resolved at run time, so the compiler does not notice a rename on the fashion
// centre's side.
constexpr const char* kFashionCenter = "WinFashionCenter";
constexpr const char* kFashionShowCall = "SetFashionCenterShowOrHide";

}  // namespace

void WinNewBag::Open(Type_open type) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow<WinNewBag>(BundlePath::bag_ui, MainWinFile::NewBag)
      ->SetParam(std::vector<std::any>{type})
      .SetShowCoverBack(true)
      .SetFullScreen(true)
      .Open();
}

void WinNewBag::OnInit(std::any param) {
  const std::any* value = &param;
  // The tab may come bare or as the first slot of a vector; further slots are ignored. The empty
  // case returns early because front() needs an element. The range of an int is checked later, in
  // ShowInitBagFunc.
  if (const auto* slots = engine::ParamCast<std::vector<std::any>>(&param)) {
    if (slots->empty()) return;
    value = &slots->front();
  }
  if (const auto* type = engine::ParamCast<Type_open>(value)) curr_Type_open = *type;
  if (const auto* type = engine::ParamCast<int32_t>(value)) curr_Type_open = static_cast<Type_open>(*type);
}

void WinNewBag::OnInitCurrency() {
  if (SceneObject* anchor = gameObject()->Find("CurrencyPos")) BorrowCurrency(anchor, 0);
}

std::string WinNewBag::GridRootPath() const {
  return "bg/mid/itemType/itemContent/AllgridArr/Scroll View/Viewport/Content";
}

std::string WinNewBag::FilterRootPath() const { return "bg/mid/itemType/Topbtns/type/"; }

void WinNewBag::Awake() {
  BagWindow::Awake();
  Receive(kShowInitBagFunc, &WinNewBag::ShowInitBagFunc);
  Receive(NDCGoldSmelt::kResGoldSmeltSynthes, &WinNewBag::ResGoldSmeltSynthes);
  Receive(NDCGoldSmelt::kResGoldSmeltUnlock, &WinNewBag::ResGoldSmeltUnlock);
  FindParts();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  goodsTab = find("bg/left/typeBtns/Goods");
  alchemyTab = find("bg/left/typeBtns/Alchemy");
  fashionTab = find("bg/left/typeBtns/Fashion");
  goodsPage = find("bg/mid/itemType");
  alchemyPage = find("bg/mid/AlchemyType");
  fashionBody = find("bg/FashionCenter");
  ruleBtn = find("bg/mid/itemType/Top/bagName/Rule");
  horn = find("bg/mid/itemType/Top/horn");
  FindAlchemyParts();
  // The fashion centre is its own feature, reached by its class name.
  if (SceneObject* body = fashionBody.get(); body && engine::ComponentRegistry::Find(kFashionCenter))
    if (engine::Component* centre = body->AddComponent(kFashionCenter)) centre->Invoke(kFashionShowCall, true);
  // The label ids are picked by button position, so filterBtns must keep the order of kFilterTexts
  // and not grow beyond its four entries.
  for (size_t i = 0; i < filterBtns.size(); ++i) {
    SceneObject* filter = filterBtns[i].get();
    if (!filter) continue;
    const std::string label = Localization::StrFormat(kFilterTexts[i]);
    templateparts::SetLabel(filter->Find("no/Text (1)"), label);
    templateparts::SetLabel(filter->Find("yes/Text"), label);
  }
  if (WindowHooks::IsBanShuReview()) {
    // Only the goods remain.
    if (SceneObject* tab = alchemyTab.get()) tab->SetActive(false);
    if (SceneObject* tab = fashionTab.get()) {
      if (SceneObject* place = alchemyTab.get()) tab->SetLocalPosition(place->localPosition());
      tab->SetActive(false);
    }
    if (SceneObject* mark = horn.get()) mark->SetActive(false);
  }
}

void WinNewBag::Start() {
  BagWindow::Start();
  // These are the two answers Awake registers receivers for; a further answer needs an entry in
  // both places.
  if (NetDataController* smelt = NetDataControllerManager::Singleton().GetModel(NDCType::NDCGoldSmelt)) {
    smelt->AddView(NDCGoldSmelt::kResGoldSmeltSynthes, gameObject());
    smelt->AddView(NDCGoldSmelt::kResGoldSmeltUnlock, gameObject());
  }
  BindButtons();
  const engine::Ref<WinNewBag> self(this);
  const std::pair<engine::Ref<SceneObject>*, Type_open> tabs[] = {
      {&goodsTab, Type_open::Goods}, {&alchemyTab, Type_open::Alchemy}, {&fashionTab, Type_open::Fashion}};
  // The table is local to Start, so the callback copies the type out of it; the pointers to the
  // Refs are used only while the loop runs.
  for (const auto& [tab, type] : tabs)
    AddEventCallBack(tab->get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, type = type](engine::PointerEventData&) {
                       ShowInitBagFunc(static_cast<int>(type));
                     }),
                     UIType::Tab);
  AddEventCallBack(ruleBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRuleDic(); }), UIType::CommonButton);
  ShowInitBagFunc(static_cast<int>(curr_Type_open));
}

void WinNewBag::ShowTabLooks(SceneObject* tab, bool on) {
  if (!tab) return;
  if (SceneObject* yes = tab->Find("yes")) yes->SetActive(on);
  if (SceneObject* no = tab->Find("no")) no->SetActive(!on);
}

void WinNewBag::ShowInitBagFunc(int type) {
  // Passing the tab that is already open is not a no-op: its page is loaded again, which is how
  // Reload and the alchemy answers refresh the window.
  if (type < 0 || type > 2) return;
  curr_Type_open = static_cast<Type_open>(type);
  const bool goods = curr_Type_open == Type_open::Goods;
  const bool alchemy = curr_Type_open == Type_open::Alchemy;
  const bool fashion = curr_Type_open == Type_open::Fashion;
  if (SceneObject* page = goodsPage.get()) page->SetActive(goods);
  if (SceneObject* page = alchemyPage.get()) page->SetActive(alchemy);
  if (SceneObject* page = fashionBody.get()) page->SetActive(fashion);
  ShowTabLooks(goodsTab.get(), goods);
  ShowTabLooks(alchemyTab.get(), alchemy);
  ShowTabLooks(fashionTab.get(), fashion);
  if (goods) {
    LoadGoods();
    StartRoutine(SelectFirstLater());
    // Applies the current filter button again, so a reload keeps the filter the player had chosen.
    OnClick(curr_BtnType);
  } else if (fashion) {
    // The fashion page does not fill the item tip, so a tip left from another tab is slid out.
    ShowMessageTips(false);
    if (SceneObject* body = fashionBody.get())
      if (engine::Component* centre = body->GetComponent(kFashionCenter)) centre->Invoke(kFashionShowCall, true);
  } else {
    ShowALLeftCatalog();
  }
}

void WinNewBag::OnGoodsLoadStarts() {
  // The alchemy page starts again from its first main type.
  curr_child_Tran_name.clear();
  // With this name empty, ShowALLeftCatalog takes the first main type; with the section name empty
  // too, OnclikALMainType takes that type's first section.
  curr_main_Tran_name.clear();
}

void WinNewBag::InitTipBtnShow(const Model::ItemPtr& item) {
  if (!item) return;
  // OnekeyuseBtn, getBtn, useBtn, sellBtn, composeBtn, lianjieBtn.
  auto set = [this](size_t index, bool on) {
    if (SceneObject* button = tipBtns[index].get()) button->SetActive(on);
  };
  set(5, true);
  const auto& row = item->configData;
  // 0 means either kind 0 or an item without a row, which is why the branches below test row again
  // before reading it.
  const int32_t type2 = row ? row->prop_type2 : 0;
  bool oneKey = false, use = false, compose = false;
  // Tested before the kind, so the ticket gets its use button whatever its prop_type2 says. As an
  // example of the rest, kind 21 shows one-key and use, kind 12 compose alone, each next to button
  // 5. Button 1 is not touched here.
  if (item->ConfigID == kGachaTicket) {
    use = true;
  } else if (type2 == 0) {
    use = row && row->interface_jump.size() > 0;
  } else if (type2 == 1 || type2 == 2 || type2 == 21) {
    oneKey = use = true;
  } else if (type2 == 12) {
    compose = true;
  } else if (type2 == 13) {
    use = true;
  } else {
    use = row && row->sell.size() > 0;
  }
  set(0, oneKey);
  set(2, use);
  set(3, false);
  set(4, compose);
}

void WinNewBag::ShowMessageTips(bool have) {
  if (have) {
    // A tip that is already in is not slid in again, whereas sliding out starts on each call.
    if (ShowTipisMove) return;
    Downtweener = SlideTip(kTipIn, false);
    ShowTipisMove = true;
  } else {
    Uptweener = SlideTip(kTipOut, true);
    ShowTipisMove = false;
  }
}

void WinNewBag::ChooseUseByKind(const Model::ItemPtr& item) {
  // An item without a row counts as kind 0 and, like other kinds not listed, does nothing. The
  // item itself must not be null.
  switch (item->configData ? item->configData->prop_type2 : 0) {
    case 1: case 2: case 9: case 10: case 11: case 13: case 18: case 19: case 21:
      UseItem(item);
      break;
    case 3: case 4: case 5: case 7:
      OpenPetPage();
      break;
    case 6:
      OpenMounts();
      break;
    default:
      break;
  }
}

bool WinNewBag::UseAlchemyItem(int32_t type2) {
  // False tells the caller that nothing was done here; true means the window has switched to the
  // Alchemy tab.
  if (type2 != 18) return false;
  ShowInitBagFunc(static_cast<int>(Type_open::Alchemy));
  return true;
}

void WinNewBag::OpenRuleDic() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetParam(std::vector<std::any>{0, Localization::StrFormat(kRuleText)})
        .SetShowCoverBack(false)
        .Open();
}

void WinNewBag::WinClose() {
  StartRoutine(Closing());
}

engine::Routine WinNewBag::Closing() {
  // The slide is set for 1 s but the close follows after 0.5 s, so the tip is still moving when
  // the window goes. The wait does not depend on the tip being found.
  if (SceneObject* tip = showTip.get())
    if (auto* rect = tip->GetComponent<engine::RectTransform>())
      engine::DOAnchorPosY(rect, kTipClosing, 1).SetEase(engine::Ease::InOutBack);
  co_await engine::WaitForSeconds(0.5f);
  Close();
}

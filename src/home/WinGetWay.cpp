/*
 * Fills a window that tells the player where an item can be obtained. OnInit unpacks the parameter
 * list, Start resolves the nodes for the layout in use and looks up the item's row, and Initialize
 * draws the left side before CreateHyperlinkItem builds the source rows. Each row is a cloned
 * template with a GetWayItem on it, which keeps its source, item id and star count and hands them
 * to HyperLinkManager when tapped. OnInit has to run before Start, because an ID still at 0 ends
 * the filling there.
 */
#include "home/WinGetWay.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "home/HomeParts.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using homeparts::TextOfId;

constexpr const char* kCountText = "-300108";
constexpr int32_t kCurrency = 1;
constexpr int32_t kPetItem = 5;

engine::Image* WayImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

}  // namespace

// --- GetWayItem ---

void GetWayItem::Setparam(std::shared_ptr<Config::AcquireMethod> source, int32_t itemId, int32_t stars) {
  // Works before or after Start. Before it, the values are only stored and Start fills the row;
  // afterwards the row is redrawn at once. Fill must not run earlier, as its node refs are still
  // empty.
  acquireMethod = std::move(source);
  ID = itemId;
  Stars = stars;
  if (started_) Fill();
}

void GetWayItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  icon = NodeRef(root, "IconBox/Icon");
  itemName = NodeRef(root, "Name");
  desc = NodeRef(root, "Desc");
  mlock = NodeRef(root, "Lock");
  mGo = NodeRef(root, "Go");
  mStars = NodeRef(root, "Go/Stars");
  if (mGo) {
    const engine::Ref<GetWayItem> self(this);
    AddEventCallBack(mGo.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnGo(); }), UIType::Other);
  }
  started_ = true;
  // Without a source there is nothing to draw; the later Setparam call fills the row because
  // started_ is already set.
  if (acquireMethod) Fill();
}

void GetWayItem::Fill() {
  const Config::AcquireMethod& source = *acquireMethod;
  if (engine::Image* image = WayImage(icon.get())) ChangeSpriteAsync("unlock_icon", source.icon, image);
  SetLabel(itemName.get(), TextOfId(source.name));
  SetLabel(desc.get(), TextOfId(source.desc));
  Show(mlock.get(), false);
  Show(mGo.get(), true);
  if (engine::SceneObject* stars = mStars.get()) {
    for (size_t i = 0; i < static_cast<size_t>(stars->childCount()); ++i) {
      engine::SceneObject* star = stars->GetChild(i);
      // Each star's node name is its number, so the order of the children does not matter. With
      // Stars at 2, the nodes named "1" and "2" show their "true" child and "3" hides it. A name
      // that is not a number reads as 0.
      const int number = std::atoi(star->name().c_str());
      Show(Child(star, "true"), Stars >= number);
    }
  }
}

void GetWayItem::OnGo() {
  if (!acquireMethod) return;
  HyperLinkManager::Instance().OpenWindow(acquireMethod->link_id, ID, HyperLinkManager::Action());
}

// --- WinGetWay ---

void WinGetWay::Register() {
  engine::ComponentRegistry::Register<GetWayItem>(GetWayItem::kClassName);
  engine::ComponentRegistry::Register<WinGetWay>(kClassName);
  engine::ComponentRegistry::Register<WinStrongerInfo>(WinStrongerInfo::kClassName);
}

void WinGetWay::OnInit(std::any param) {
  const auto* list = engine::ParamCast<std::vector<int32_t>>(&param);
  // A parameter of another type or an empty list leaves ID at 0, and Start then stops after
  // finding the nodes.
  if (!list || list->empty()) return;
  _rewards = *list;
  ID = _rewards[0];
  // A list of two sets the quality, but Initialize draws the pet form only from three values on,
  // so the quality alone changes nothing on screen.
  if (_rewards.size() >= 2) {
    petQuality = _rewards[1];
    isBaby = _rewards.size() > 2 ? _rewards[2] : 0;
    isPetHer = _rewards.size() > 3 ? _rewards[3] : 0;
  }
}

void WinGetWay::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // Both layouts share this code, and the virtual StrongerLayout picks the path prefixes. The
  // fields found only in the else branch stay empty for the other layout.
  const bool stronger = StrongerLayout();
  const std::string left = stronger ? "left/" : "bg/mid/left/";
  const std::string right = stronger ? "right/ViewPort/" : "bg/mid/right/ViewPort/";
  auto at = [root](const std::string& path) { return NodeRef(root, path.c_str()); };
  iconBox = at(left + "IconBox");
  icon = at(left + "IconBox/Icon");
  propName = at(left + "Name");
  haveCount = at(left + "HaveCount");
  content = at(right + "Content");
  itemTemplate = at(right + "Content/MethodItem");
  tip = at(right + "Tip");
  if (stronger) {
    desc = at(left + "Desc");
  } else {
    exit = at("bg/exit");
    DescScr = at(left + "Scroll View (1)");
    desc = at(left + "Scroll View (1)/Viewport/Content/Desc");
    AlienPetDescScr = at(left + "Scroll View");
    AlienPetDesc = at(left + "Scroll View/Viewport/Content/Desc");
    AlienPetDescTip = at(left + "AlienPetDesc");
    // The plain description is the default; Initialize swaps the two scroll views for a
    // heterochrome pet.
    Show(DescScr.get(), true);
    Show(AlienPetDescScr.get(), false);
    if (exit) {
      const engine::Ref<WinGetWay> self(this);
      AddEventCallBack(exit.get(), engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { OnClose(); }), UIType::Other);
    }
  }
  if (ID == 0) return;
  const auto* row = Config::PropData::PropConfigDic.Find(ID);
  // Find gives a pointer to a shared pointer, so both the entry and the row it holds are checked.
  if (!row || !*row) {
    Qz::Logger::LogError("game_prop表没有这个道具id+" + std::to_string(ID));
    return;
  }
  Initialize(**row);
}

void WinGetWay::Initialize(Config::PropData& item) {
  const bool petForm = _rewards.size() > 2;
  // Works on a copy, since the item is the shared table row and must keep its own icon name.
  std::string iconName = item.prop_icon;
  if (petForm) {
    if (isPetHer == kHeterochrome) iconName = item.prop_icon + "_b";
    // 99 marks a quality that is not known: the "weizhi" child is shown in place of a quality
    // name.
    if (petQuality == kUnknownQuality)
      Show(Child(iconBox.get(), "weizhi"), true);
    else
      ShowPetZizhi();
    if (isBaby != 1) Show(Child(gameObject(), (StrongerLayout() ? "left/Icon/isbaby" : "bg/mid/left/Icon/isbaby")), true);
  }
  if (engine::Image* image = WayImage(icon.get())) ChangeSpriteAsync("prop_icon", iconName, image);
  // The frame sprite is named after the quality, so quality 4 loads "p_4".
  if (engine::Image* frame = WayImage(iconBox.get()))
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(item.prop_quality), frame);
  SetLabel(propName.get(), item.prop_name());
  SetLabel(desc.get(), item.prop_explain());
  SetLabel(AlienPetDesc.get(), item.prop_explain());
  int64_t count = 0;
  std::string shown;
  const auto& me = Model::User::Me;
  // The count has three sources: pets are counted one by one under their config id, currencies use
  // the user's balance in its display form, and other items use the bag's pile count. Without a
  // player each of them starts from 0.
  if (item.prop_type == kPetItem) {
    count = me ? static_cast<int64_t>(me->GetPetIdArrayByConfigId(item.prop_id).size()) : 0;
    shown = std::to_string(count);
    if (!StrongerLayout()) {
      if (const auto* pet = Config::PetData::PetDataConfigDic.Find(item.prop_id); pet && *pet) {
        // A pet's own description replaces the item's. Both labels get it, because which scroll
        // view is visible is decided just below.
        SetLabel(desc.get(), TextOfId((*pet)->illus_desc));
        SetLabel(AlienPetDesc.get(), TextOfId((*pet)->illus_desc));
      }
      const bool alien = isPetHer == kHeterochrome;
      Show(AlienPetDescScr.get(), alien);
      Show(AlienPetDescTip.get(), alien);
      Show(DescScr.get(), !alien);
    }
  } else if (item.prop_type == kCurrency) {
    shown = Model::User::CurrencySpecialShow(me ? me->GetUseCurrency(item.prop_id) : 0);
  } else {
    shown = std::to_string(me ? me->GetPileItemsCount(item.prop_id) : 0);
  }
  SetLabel(haveCount.get(), Localization::StrFormat(kCountText, shown));
  CreateHyperlinkItem(item.fragment_reward);
}

void WinGetWay::ShowPetZizhi() {
  engine::SceneObject* label = Child(iconBox.get(), "zizhi");
  if (!label) return;
  // The label is shown before the checks, so a quality without a table entry leaves it visible
  // with the text it already had.
  label->SetActive(true);
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants || petQuality < 0) return;
  const auto index = static_cast<size_t>(petQuality);
  // The index must fit both tables, as the colour and the name are read from separate arrays.
  if (index >= constants->pet_score2color.size() || index >= constants->pet_score2name.size()) return;
  const auto& colors = constants->pet_score2color[index];
  const std::string color = colors.empty() ? std::string() : colors[0];
  SetLabel(label, "<color=" + color + ">" + TextOfId(constants->pet_score2name[index]) + "</color>");
  // The first colour of an entry tints the text and the optional second one the outline. A second
  // colour that does not parse leaves the outline unchanged.
  if (colors.size() > 1 && !colors[1].empty())
    if (auto* outline = label->GetComponent<engine::Outline>()) {
      float rgba[4] = {1, 1, 1, 1};
      if (engine::RichText::ParseColor(colors[1], rgba))
        outline->SetEffectColor(engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
    }
}

void WinGetWay::CreateHyperlinkItem(const Config::Array<Config::Array<int32_t>>& list) {
  if (list.empty()) {
    Show(tip.get(), true);
    return;
  }
  Show(tip.get(), false);
  // The test runs before the decrement, so the unsigned index never wraps inside the body: a list
  // of two visits 1, then 0.
  for (size_t i = list.size(); i-- > 0;) {
    const auto& pair = list[i];
    // A pair without both values, or with a source id missing from the table, is skipped and the
    // remaining rows are still built.
    if (pair.size() < 2) continue;
    const auto* source = Config::AcquireMethod::AcquireMethodConfigDic.Find(pair[0]);
    if (!source || !*source) continue;
    CreateWayItem(itemTemplate.get(), content.get(), *source, pair[1]);
  }
}

void WinGetWay::CreateWayItem(engine::SceneObject* templ, engine::SceneObject* parent,
                              std::shared_ptr<Config::AcquireMethod> source, int32_t stars) {
  if (!templ || !parent) return;
  engine::SceneObject* row = engine::Instantiate(templ, parent);
  GetWayItem* item = row->AddComponent<GetWayItem>();
  // The data goes in before the row is activated, so that the row's Start already finds its source
  // and can fill itself.
  item->Setparam(std::move(source), ID, stars);
  row->SetActive(true);
}

void WinGetWay::OnClose() { Close(); }

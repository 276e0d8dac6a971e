/*
 * Fills the reward and cost cells and answers their taps. The cells share the ItemCell helpers,
 * which load sprites, choose the window for a tap and reduce a reward group to one entry. In
 * PropRewardData, control runs from InitPropData through LoadPropIcon to the load callbacks, which
 * write the count and set two loaded flags that CheckLoad reads to decide on a retry.
 * ChestRewardItem draws from the entry given to InitCell, while ShowRewardGridData draws from its
 * public fields when Start runs, so those must be set by then.
 */
#include "items/RewardCells.h"

#include <utility>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Values of an item row's prop_type, numbered apart from the entry kinds in the header: 3 is
// equipment here, but an entry of kind 3 is a reward group.
constexpr int32_t kCurrencyType = 1;
constexpr int32_t kItemType = 2;
constexpr int32_t kEquipmentType = 3;

// Accepts null so that a Find result can go straight in; LoadSprite then returns at once on the
// null image.
engine::Image* ImageOf(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

}  // namespace

// --- ItemCell ---

namespace ItemCell {

std::string FrameName(int32_t quality) { return "p_" + std::to_string(quality); }

void LoadSprite(engine::Component* host, const std::string& bundle, const std::string& name, engine::Image* image,
                const std::string& what, std::function<void(bool found)> done) {
  // `done` runs only once an outcome is known for a live image. With no image here, or a host or
  // image gone by the time the load ends, it is dropped without a call, so callers must not count
  // on it.
  if (!image) return;
  engine::Ref<engine::Image> target(image);
  // A host that died before the load started is never asked to run it.
  const bool onMain = host == nullptr;
  engine::Ref<engine::Component> runner(host);
  auto arrived = [target, runner, onMain, bundle, what, done = std::move(done)](std::shared_ptr<engine::Asset> asset) {
    // An empty runner alone is ambiguous: either no host was given or the host has died. onMain,
    // copied before the load, tells the two apart, so a load without a host still completes.
    if (!onMain && !runner) return;
    engine::Image* live = target.get();
    if (!live) return;
    // The cast gives null both for a null asset and for an asset that is not a sprite, so both end
    // in the same log line and done(false).
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
    if (!sprite) {
      Qz::Logger::LogErrorFormat(kMissingSprite, bundle, what);
      if (done) done(false);
      return;
    }
    live->SetSprite(sprite);
    live->SetColor(engine::Color::white());
    if (done) done(true);
  };
  engine::Routine load = BundleLoader::LoadAssetAsync(bundle, name, std::move(arrived), engine::AssetKind::Sprite);
  if (onMain)
    WindowManager::StartOnMain(std::move(load));
  else
    host->StartRoutine(std::move(load));
}

// Equipment is tested first, so its window gets the bare id and `entry` is ignored. An id without
// a row falls through to the ways-to-get window.
void OpenDetail(int32_t id, const std::vector<int32_t>* entry) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  const auto row = Config::PropData::GetItem(id);
  if (row && row->prop_type == kEquipmentType) {
    manager->CreateWindow(BundlePath::petequipment_ui, MainWinFile::PetEquipmentSingleDetailsMain, "WinPetEquipmentSingleDetailsMain")
        ->SetParam(std::any(id))
        .SetShowCoverBack(true)
        .Open();
    return;
  }
  std::vector<int32_t> param{id};
  // Elements 2 and 3 are left out: [4, 1001, 1, 0, 3, 7, 10000] with id 1001 gives {1001, 3, 7,
  // 10000}. The size test comes first because element 6 is read.
  if (entry && entry->size() >= 7 && (*entry)[0] == kPetEntryKind)
    param = {id, (*entry)[4], (*entry)[5], (*entry)[6]};
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::move(param)))
      .SetShowCoverBack(true)
      .Open();
}

std::vector<int32_t> FirstEntryOf(int32_t group) {
  const auto row = Config::Game_Reward::GetGameReward(group);
  if (!row || row->props_id.size() == 0) {
    Qz::Logger::LogErrorFormat("奖励组 {0} 不存在或为空", group);
    return {};
  }
  const auto& first = row->props_id[0];
  return std::vector<int32_t>(first.begin(), first.end());
}

}  // namespace ItemCell

// --- PropRewardData ---

void PropRewardData::InitPropData(int32_t id, int64_t num, bool isShowMePropNum) {
  _propID = id;
  const auto row = Config::PropData::GetItem(id);
  // An unknown id stops here: the icon name, frame, count and type keep their earlier values and
  // no load starts.
  if (!row) {
    Qz::Logger::LogError(std::string(kMissingItem) + std::to_string(id));
    return;
  }
  _propImageName = row->prop_icon;
  _propBorderQuality = Config::StoreShopData::GetQualityBorderNameInAssetBundle(row->prop_quality);
  _propNumber = num;
  _isShowMePropNum = isShowMePropNum;
  _propType = row->prop_type;
  SceneObject* root = gameObject();
  _propIcon = ImageOf(root->Find("Icon"));
  _propNumberText = root->Find("Num");
  _propBorderIcon = ImageOf(root->Find("Broder"));
  // A cell filled again keeps one click handler.
  RemoveAllEventCallBack(root);
  const engine::Ref<PropRewardData> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData& e) { OnClick(e); }), UIType::Other);
  LoadPropIcon(winParent ? winParent.get() : this);
}

// A group is resolved one level deep. For [3, 20, 1], where group 20 starts with [2, 501, 5], the
// cell shows item 501 with a count of 5; the group entry's own count is not used.
void PropRewardData::InitPropData(const std::vector<int32_t>& reward, WinBase* win) {
  std::vector<int32_t> entry = reward;
  if (entry.size() >= 2 && entry[0] == ItemCell::kGroupEntryKind) {
    entry = ItemCell::FirstEntryOf(entry[1]);
    // A group that starts with another group (or is missing) leaves the cell as it was.
    if (entry.size() < 3 || entry[0] == ItemCell::kGroupEntryKind) return;
  }
  if (entry.size() < 3) return;
  // gameReward and winParent must be set before the call below, which reads them through
  // LoadPropIcon: the entry decides the variant icon, the window hosts the loads.
  gameReward = entry;
  winParent = win;
  InitPropData(entry[1], entry[2], false);
}

bool PropRewardData::IsVariantPet() const {
  return gameReward.size() >= 7 && gameReward[0] == ItemCell::kPetEntryKind &&
         gameReward[6] == ItemCell::kVariantColour;
}

void PropRewardData::LoadPropIcon(WinBase* win) {
  const bool variant = IsVariantPet();
  const std::string icon = variant ? Qz::Format("{0}_b", _propImageName) : _propImageName;
  // Set both ways, so a cell refilled with an ordinary item hides the mark left by a variant pet.
  if (SceneObject* yise = gameObject()->Find("Yise")) yise->SetActive(variant);
  // Used only as the item's name in the missing-sprite log; empty when there is no row.
  const std::string name = [this] {
    const auto row = Config::PropData::GetItem(_propID);
    return row ? row->prop_name() : std::string();
  }();
  // The loads may run on a parent window that outlives this cell, so the callbacks hold a Ref and
  // test it before touching the cell.
  const engine::Ref<PropRewardData> self(this);
  ItemCell::LoadSprite(win, ItemCell::kIconBundle, icon, _propIcon.get(), name, [self](bool found) {
    if (PropRewardData* cell = self.get()) cell->OnIconArrived(found);
  });
  ItemCell::LoadSprite(win, ItemCell::kFrameBundle, _propBorderQuality, _propBorderIcon.get(), name,
                       [self](bool found) {
                         if (PropRewardData* cell = self.get(); cell && found) cell->SetIsImageLoadDown(false, 1, true);
                       });
}

// With isShowMePropNum, an item needing 5 with 3 owned gives "<color=#ff0000>3</color>/5". A
// currency needing 500 with 200 owned gives "<color=#ff0000>500</color>": just the needed amount,
// coloured. Other types show the plain number.
std::string PropRewardData::CountText() const {
  const Model::User* me = Model::User::Me.get();
  if (_propType == kItemType) {
    const auto stack = me ? me->GetPileItemByConfig(_propID) : nullptr;
    const int64_t owned = stack ? stack->Num : 0;
    // Without a stack the colour is red even if the needed number is 0. A missing user counts as
    // owning nothing.
    const char* colour = (!stack || owned < _propNumber) ? kShort : kEnough;
    if (_isShowMePropNum) return Qz::Format("<color=#{0}>{1}</color>/{2}", colour, owned, _propNumber);
    return std::to_string(_propNumber);
  }
  if (_propType == kCurrencyType) {
    const int64_t owned = me ? me->GetUseCurrency(_propID) : 0;
    if (_isShowMePropNum)
      return Qz::Format("<color=#{0}>{1}</color>", owned < _propNumber ? kShort : kCurrencyEnough, _propNumber);
    return std::to_string(_propNumber);
  }
  return std::to_string(_propNumber);
}

void PropRewardData::OnIconArrived(bool found) {
  // Without the icon the count stays unwritten, so CheckLoad tries again.
  if (!found || !_propIcon) return;
  templateparts::SetLabel(_propNumberText.get(), CountText());
  if (_propType != kItemType && _propType != kCurrencyType && gameReward.size() >= 7 &&
      gameReward[0] == ItemCell::kPetEntryKind) {
    ShowPetZizhi(gameReward[4]);
    if (engine::Image* icon = _propIcon.get(); icon && _propBorderIcon) {
      auto* from = _propBorderIcon->gameObject()->GetComponent<engine::RectTransform>();
      auto* to = icon->gameObject()->GetComponent<engine::RectTransform>();
      // A pet's icon is stretched to the size of its frame; other types keep the template's icon
      // size.
      if (from && to) to->SetSizeDelta(from->sizeDelta());
    }
  }
  // Set last, and reached only with an icon in place, so flag 0 also means that the count has been
  // written.
  SetIsImageLoadDown(false, 0, true);
}

void PropRewardData::ShowPetZizhi(int32_t quality) {
  SceneObject* label = gameObject()->Find("Quality");
  if (!label) return;
  label->SetActive(true);
  auto* outline = label->GetComponent<engine::Outline>();
  // Handled before the table lookup, because 99 marks a hidden grade and is not meant as an index.
  if (quality == ItemCell::kHiddenGrade) {
    templateparts::SetLabel(label, "<color=#FFFFFF>?</color>");
    if (outline) outline->SetEffectColor(engine::Color::black());
    return;
  }
  const auto constants = Config::GameConstant::GetItemDefault();
  // Order matters: the last test indexes pet_score2color with the grade, so the range tests must
  // come before it.
  if (!constants || quality < 0 || static_cast<size_t>(quality) >= constants->pet_score2color.size() ||
      static_cast<size_t>(quality) >= constants->pet_score2name.size() ||
      constants->pet_score2color[quality].size() == 0) {
    // A grade the constant rows do not cover shows the hidden mark.
    Qz::Logger::LogErrorFormat("PropRewardData: 资质 {0} 超出 pet_score2color/pet_score2name", quality);
    templateparts::SetLabel(label, "<color=#FFFFFF>?</color>");
    return;
  }
  // Element 0 colours the text and must carry its own "#", since the format below adds none.
  // Element 1, when present and not empty, colours the outline.
  const auto& colour = constants->pet_score2color[quality];
  // A name without a translation falls back to the raw table text.
  const std::string name = Localization::GetString(constants->pet_score2name[quality])
                               .value_or(constants->pet_score2name[quality]);
  templateparts::SetLabel(label, Qz::Format("<color={0}>{1}</color>", colour[0], name));
  if (outline && colour.size() > 1 && !colour[1].empty())
    outline->SetEffectColor(Config::GameConstant::StringToColor(colour[1]));
}

// gameReward is empty in a cell filled only by id; OpenDetail's size test then leaves just the id
// as the parameter.
void PropRewardData::OnClick(engine::PointerEventData&) { ItemCell::OpenDetail(_propID, &gameReward); }

void PropRewardData::CheckLoad() {
  // One missing flag is enough to request both sprites again.
  if (!GetIsImageLoadDown(0) || !GetIsImageLoadDown(1)) LoadPropIcon(winParent ? winParent.get() : this);
}

bool PropRewardData::GetIsImageLoadDown(int index) const {
  return index >= 0 && index < 2 ? _isImageLoadDownArray[index] : false;
}

// Index 0 is the icon and 1 the frame. With isAll the index is ignored; otherwise an index outside
// 0 and 1 changes nothing.
void PropRewardData::SetIsImageLoadDown(bool isAll, int index, bool value) {
  if (isAll) {
    _isImageLoadDownArray = {value, value};
  } else if (index >= 0 && index < 2) {
    _isImageLoadDownArray[index] = value;
  }
}

// --- ChestRewardItem ---

void ChestRewardItem::Init() {
  SceneObject* root = gameObject();
  Bord = root->Find("Bord");
  Icon = root->Find("Bord/Icon");
  Count = root->Find("Bord/Count");
  const engine::Ref<ChestRewardItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback(self, &ChestRewardItem::OnSelect),
                   UIType::Other);
}

void ChestRewardItem::InitCell(const std::vector<int32_t>& reward) {
  IconName.clear();
  Init();
  // Stored before the checks below, so OnSelect sees the newest entry even when nothing could be
  // drawn.
  rewards = reward;
  // Unlike PropRewardData, this cell does not expand a group entry; it leaves the count and
  // sprites as they are.
  if (reward.size() < 3 || reward[0] == ItemCell::kGroupEntryKind) return;
  const auto row = Config::PropData::GetItem(reward[1]);
  if (!row) {
    Qz::Logger::LogErrorFormat("ChestRewardItem: 道具 {0} 不存在", reward[1]);
    return;
  }
  templateparts::SetLabel(Count.get(), Qz::Format("{0}", reward[2]));
  IconName = row->prop_icon;
  porp_type = row->prop_type;
  ItemCell::LoadSprite(nullptr, ItemCell::kIconBundle, IconName, ImageOf(Icon.get()), row->prop_name());
  ItemCell::LoadSprite(nullptr, ItemCell::kFrameBundle, ItemCell::FrameName(row->prop_quality), ImageOf(Bord.get()),
                       row->prop_name());
}

void ChestRewardItem::OnSelect(engine::PointerEventData&) {
  if (rewards.size() >= 2) ItemCell::OpenDetail(rewards[1], &rewards);
}

// --- ShowRewardGridData ---

void ShowRewardGridData::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  quality = root->Find("quality");
  item = root->Find("Item");
  num = root->Find("num");
  // Cleared first, so the template's placeholder text does not stay when the cell is empty or the
  // item has no row.
  templateparts::SetLabel(num.get(), "");
  if (game_prop_id != 0) {
    showInit();
    if (SceneObject* frame = quality.get()) frame->SetActive(true);
    if (SceneObject* icon = item.get()) icon->SetActive(true);
  } else {
    SetEmpty();
  }
  const engine::Ref<ShowRewardGridData> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [this](engine::PointerEventData&) {
                                       // The id is read at the tap, not when the handler is added,
                                       // so a later change of game_prop_id is followed. No type
                                       // test is made: equipment opens this window too.
                                       if (auto manager = WindowManager::Instance())
                                         manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                                             ->SetParam(std::any(std::vector<int32_t>{game_prop_id}))
                                             .SetShowCoverBack(true)
                                             .Open();
                                     }),
                   UIType::Other);
}

void ShowRewardGridData::showInit() {
  const auto row = Config::PropData::GetItem(game_prop_id);
  if (!row) {
    Qz::Logger::LogErrorFormat("ShowRewardGridData: 道具 {0} 不存在", game_prop_id);
    return;
  }
  WinBase::ChangeSpriteSync(ItemCell::kFrameBundle, Qz::Format("p_{0}", row->prop_quality), ImageOf(quality.get()));
  // A count of 0 gives an empty label, not "0".
  templateparts::SetLabel(num.get(), ActualNum != 0 ? Qz::Format("{0}", ActualNum) : std::string());
  // The callback keeps its own Ref to the icon node and so needs nothing from the cell itself.
  const engine::Ref<SceneObject> icon = item;
  ItemCell::LoadSprite(this, ItemCell::kIconBundle, row->prop_icon, ImageOf(item.get()), row->prop_icon,
                       [icon](bool found) {
                         if (SceneObject* node = icon.get(); node && found) node->SetActive(true);
                       });
}

void ShowRewardGridData::SetEmpty() {
  if (SceneObject* frame = quality.get()) frame->SetActive(false);
  if (SceneObject* icon = item.get()) icon->SetActive(false);
}

namespace RewardCells {

void Register() {
  // The tag argument carries the class type into the generic lambda, which cannot deduce it from
  // the name.
  auto add = [](const char* name, auto tag) {
    using T = typename decltype(tag)::type;
    if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
  };
  add(PropRewardData::kClassName, std::type_identity<PropRewardData>{});
  add(ChestRewardItem::kClassName, std::type_identity<ChestRewardItem>{});
  add(ShowRewardGridData::kClassName, std::type_identity<ShowRewardGridData>{});
}

}  // namespace RewardCells

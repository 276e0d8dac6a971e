/*
 * Fills and runs the window for one pet kind's handbook entry: level, experience, bonus, catch
 * rates and advice. SetCurrentChoosePet has to store the list cell before Start runs, because
 * Start finds the nodes, wires buttons and replies, and then InitPetData takes the pet kind from
 * that cell. InitPetData draws through SwitchPanel and RefreshPetIllustrationData, which leave
 * _battleField behind for the world map button. Server replies about experience or released pets
 * skip the full redraw and go to ShowLevel, which draws only the level, bar and bonus. Handlers
 * that need the kind return early while _petData is null.
 */
#include "pets/handbook/WinSingleIllustration.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "model/User.h"
#include "protocol/pet/NDCIllustration.h"
#include "boot/loader/BundleLoader.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "net/NetDataControllerManager.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinIllustrationPetInforSingle.h"
#include "pets/handbook/WinRepeatPetKnapsack.h"
#include "protocol/rank/rank.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"


namespace {

// Indexed by the result of HandbookShared::AdviceIndex, so the order here has to match that
// function and its result has to stay within 0 to 3.
constexpr const char* kAdviceIds[] = {"-400629", "-400630", "-400631", "-400632"};
// Ends the field walk in RefreshPetIllustrationData: the row with this map id and the rows after
// it are not drawn.
constexpr int32_t kReviewMap = 99;
// The one map id on which ClickOpenWorldMap goes further than a tip.
constexpr int32_t kWorldMapHome = 1;

// A null object and an object without an Image both give null, so callers test the result once
// instead of testing each step.
engine::Image* ImageOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

engine::Slider* SliderOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::Slider>() : nullptr;
}

std::string LevelValue(const std::string& value) { return "<color=#068137FF>" + value + "</color>"; }

// The bonus row's property name and value (name empty without a bonus).
std::pair<std::string, int32_t> Bonus(const Config::PetIllustrationsPopData& row) {
  // Only the first add_prop entry is used, and it needs at least three numbers because positions 1
  // and 2 are read. An entry {a, 5, 120} gives the name of property 5 and the value 120. A shorter
  // entry counts as no bonus.
  if (row.add_prop.empty() || row.add_prop[0].size() < 3) return {"", 0};
  return {Config::PetIllustrationsPopData::GetAddpropName(row.add_prop[0][1]), row.add_prop[0][2]};
}

}  // namespace

void WinSingleIllustration::Register() {
  engine::ComponentRegistry::Register<WinSingleIllustration>("WinSingleIllustration");
}

// Only stores the cell and redraws nothing. Start reads it through InitPetData, so a cell set
// after that shows only when InitPetData runs again.
void WinSingleIllustration::SetCurrentChoosePet(WinIllustrationPetInforSingle* cell) {
  _currentChoosePet = engine::Ref<WinIllustrationPetInforSingle>(cell);
}

// Takes hundredths of a percent and returns the number without a percent sign. 2550 gives "25.50",
// and 12000 is first capped to 10000 and gives "100.00". Dividing by 100.0 rather than 100 keeps
// the decimals. There is no lower bound, so a negative input stays negative.
std::string WinSingleIllustration::CatchRate(int32_t probability) {
  return Qz::ToString(std::min(probability, 10000) / 100.0, "0.00");
}

const char* WinSingleIllustration::AdviceTextId(bool levelBelow, bool powerBelow) {
  return kAdviceIds[HandbookShared::AdviceIndex(levelBelow, powerBelow)];
}

// The paths are relative to three different nodes: the window root, the unlock panel and the
// detail group inside that panel. Panel and detail therefore have to be found before anything
// below them, and moving a node in the template means changing its path here.
void WinSingleIllustration::FindChildren() {
  engine::SceneObject* root = gameObject();
  auto& models = NetDataControllerManager::Singleton();
  _NDCPet = engine::Ref<NDCPet>(models.GetModel<NDCPet>());
  _NDCIllustration = engine::Ref<NDCIllustration>(models.GetModel<NDCIllustration>());
  _NDCRank = engine::Ref<NDCRank>(models.GetModel<NDCRank>());
  _unLockPanel = templateparts::NodeRef(root, "LockOrUnLockGroup/UnLockPanel");
  engine::SceneObject* panel = _unLockPanel.get();
  _illustrationDetailGroup = templateparts::NodeRef(panel, "IllustrationDetailGroup");
  engine::SceneObject* detail = _illustrationDetailGroup.get();
  _illustrationProperty_Btn = templateparts::NodeRef(panel, "BT_IllustrationProperty");
  _petIllustrationInforUI = templateparts::NodeRef(panel, "BG");
  _border = templateparts::NodeRef(panel, "BG/Border");
  _petIcon = templateparts::NodeRef(panel, "BG/Border/PetIllustration");
  _firstCatch = templateparts::NodeRef(panel, "BG/Border/FirstCatch");
  _propertyPrefab = templateparts::NodeRef(panel, "BG/Border/PropertyPrefab");
  _propertyGroupPos = templateparts::NodeRef(panel, "BG/Border/PropertyGroup");
  _illustrationIDText = templateparts::NodeRef(panel, "BG/Border/IllustrationIDText");
  _petNameText = templateparts::NodeRef(panel, "BG/Border/PetName");
  _describeText = templateparts::NodeRef(panel, "Describe/Mask/Group/DescribeText");
  _adviceLvText = templateparts::NodeRef(detail, "AdviceLvText");
  _catchMinimumLvText = templateparts::NodeRef(detail, "CatchMinimumLvText");
  // Bounded both by the three text slots and by the children really present, so a template with
  // fewer balls leaves the remaining slots empty.
  if (engine::SceneObject* balls = detail ? detail->Find("CatchSuccessRateText/ApoxMirvBallGroup") : nullptr)
    for (int i = 0; i < 3 && i < balls->childCount(); ++i) _apoxMirvBallCatchSuccessRateText[i] = templateparts::NodeRef(balls->GetChild(i), "Text");
  _illustrationLvText = templateparts::NodeRef(detail, "IllustrationLvText/Text");
  _illustrationLvValueText = templateparts::NodeRef(detail, "IllustrationLvText/Text/Text");
  _upLvNeed = templateparts::NodeRef(detail, "IllustrationLvText/UpLvNeed");
  _illustrationUpLvBar = templateparts::NodeRef(detail, "IllustrationLvText/UpLvNeed/UpLvBar");
  _illustrationLvNeedNumText = templateparts::NodeRef(detail, "IllustrationLvText/UpLvNeed/UpLvBar/Num");
  _illustrationLvNeedPetIcon = templateparts::NodeRef(detail, "IllustrationLvText/UpLvNeed/PetIcon/Image");
  _illustrationPropertyText = templateparts::NodeRef(detail, "IllustrationPropertyText/Text");
  _levelUP_Btn = templateparts::NodeRef(root, "BT_LevelUP/BT_LevelUP");
  _gotoCatch_Btn = templateparts::NodeRef(root, "BT_GotoCatch/BT_GotoCatch");
  _levelUpMask = templateparts::NodeRef(root, "BT_LevelUP/Mask");
  _gotoCatchMask = templateparts::NodeRef(root, "BT_GotoCatch/Mask");
  pet_rank_btn = templateparts::NodeRef(root, "BG/pet_rank");
}

// The order matters: FindChildren fills the button and controller fields that the wiring below
// reads, and InitPetData comes last because it draws into the nodes found.
void WinSingleIllustration::Start() {
  MainWin::Start();
  FindChildren();
  engine::Ref<WinSingleIllustration> self(this);
  // The inner callback copies fn and this because it runs long after this local helper and its
  // parameters are gone. Only the outer lambda, used within Start alone, may capture by reference.
  auto click = [&](const engine::Ref<engine::SceneObject>& button, void (WinSingleIllustration::*fn)(), UIType type) {
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), type);
  };
  click(_illustrationProperty_Btn, &WinSingleIllustration::ClickIllustrationProperty, UIType::UIOpenButton);
  click(_levelUP_Btn, &WinSingleIllustration::ClickLevelUP, UIType::CommonButton);
  click(_gotoCatch_Btn, &WinSingleIllustration::ClickOpenWorldMap, UIType::UIOpenButton);
  click(pet_rank_btn, &WinSingleIllustration::ClickRank, UIType::CommonButton);
  // Each reply needs two steps: Receive ties the event name to a method of this window, and
  // AddView below gives the controller this window's object under the same name. A new reply needs
  // both.
  Receive(NDCIllustration::kAddExpView, &WinSingleIllustration::OnPetIllAddExp);
  Receive(NDCPet::kRevPetAbandonResponse, &WinSingleIllustration::RevPetAbandonResponse);
  Receive(NDCRank::kPetKindView, &WinSingleIllustration::RevRankGetPetRankResponse);
  if (NDCIllustration* c = _NDCIllustration.get()) c->AddView(NDCIllustration::kAddExpView, gameObject());
  if (NDCPet* c = _NDCPet.get()) c->AddView(NDCPet::kRevPetAbandonResponse, gameObject());
  if (NDCRank* c = _NDCRank.get()) c->AddView(NDCRank::kPetKindView, gameObject());
  InitPetData();
}

// Without a cell or its pet data it returns before changing anything, so on first opening _petData
// stays null and the click and reply handlers that need a kind do nothing.
void WinSingleIllustration::InitPetData() {
  WinIllustrationPetInforSingle* cell = _currentChoosePet.get();
  if (!cell || !cell->_PetData()) return;
  _petData = cell->_PetData();
  const int32_t id = static_cast<int32_t>(_petData->pet_id);
  const auto* handbook = HandbookShared::Handbook();
  auto entry = handbook ? handbook->GetPetIllustrationInfor(id) : nullptr;
  if (entry) {
    PetIllustrationInfor = entry;
  } else {
    // No model entry: shown as a locked kind at level 1.
    PetIllustrationInfor = std::make_shared<Model::UserPetIllData::PetIllustrationInfor>();
    PetIllustrationInfor->PetIllustrationID = id;
    PetIllustrationInfor->PetIllustrationLv = 1;
  }
  // Emptied first so that a second run does not keep pets from the earlier kind. Without a
  // logged-in user the list stays empty.
  _repeatPetDataDic.clear();
  if (Model::User* me = Model::User::Me.get()) {
    // The consume rule is built in memory rather than read from a table, so that the user model's
    // own filter for pets of the same kind chooses the ids.
    Config::PetConsume consume;
    consume.consume_id = -1;
    consume.consume_type = static_cast<int32_t>(Config::PetConsume::ConsumeType::同种宠物);
    consume.filter_para = Config::Array<int32_t>{0};
    std::vector<int64_t> ids;
    me->GetConsumePetsByConfig(nullptr, id, &consume, ids, true);
    for (int64_t petId : ids) _repeatPetDataDic[petId] = me->GetPet(petId);
  }
  templateparts::SetLabel(_illustrationIDText.get(), _petData->pet_StoryId);
  templateparts::SetLabel(_petNameText.get(), Localization::StrFormat("-400628", _petData->pet_name));
  templateparts::SetLabel(_describeText.get(), _petData->illus_desc);
  for (int32_t property : {_petData->pet_depa_1, _petData->pet_depa_2}) {
    // A property of 0 means the kind has no property in that slot, so a pair such as (3, 0) places
    // one icon.
    if (property == 0 || !_propertyPrefab || !_propertyGroupPos) continue;
    engine::SceneObject* icon = HandbookShared::Place(_propertyPrefab.get(), _propertyGroupPos.get());
    _propertyArray.emplace_back(icon);
    const std::string asset = Config::PetData::GetPropertyBorderNameInAssetBundle(property);
    engine::Ref<engine::Image> image(ImageOf(icon));
    // Runs when the load finishes, which may be after this method has returned. The lambda
    // therefore holds its own copies of the image reference and asset name, and tests the image
    // again before drawing.
    auto arrived = [image, asset](std::shared_ptr<engine::Asset> a) {
      auto sprite = std::dynamic_pointer_cast<engine::Sprite>(a);
      if (!sprite) {
        Qz::Logger::Log("没有找到资源：" + asset);
        return;
      }
      if (engine::Image* target = image.get()) {
        target->SetSprite(sprite);
        target->SetColor(engine::Color::white());
      }
    };
    StartRoutine(BundleLoader::LoadAssetAsync(Localization::GetLangBundle(), asset, arrived, engine::AssetKind::Sprite));
  }
  // The frame and the portrait below reuse the sprites the list cell already shows, so nothing is
  // loaded here. If either side has no Image, the template's own picture stays.
  if (engine::Image* frame = ImageOf(_border.get()); frame && ImageOf(cell->GetBorder()))
    frame->SetSprite(ImageOf(cell->GetBorder())->sprite());
  if (engine::Image* icon = ImageOf(_petIcon.get()); icon && ImageOf(cell->GetUnLock())) {
    icon->SetSprite(ImageOf(cell->GetUnLock())->sprite());
    icon->SetColor(engine::Color::white());
  }
  // Drawn last, because the refresh reads _petData and PetIllustrationInfor, both set above.
  SwitchPanel(0);
}

// 0 draws the full entry, 1 draws the hidden view with a black portrait and placeholder texts, and
// another index changes nothing.
void WinSingleIllustration::SwitchPanel(int index) {
  if (index == 0) RefreshPetIllustrationData(true);
  if (index == 1) RefreshPetIllustrationData(false);
}

// The mark shows as long as IsCatchPet is false for this kind. The null test is needed here
// because RefreshPetIllustrationData calls this before its own.
void WinSingleIllustration::RefreshFirstCatch() {
  if (_petData) templateparts::Show(_firstCatch.get(), !Config::BattleField::IsCatchPet(static_cast<int32_t>(_petData->pet_id)));
}

// Draws the level, bar and bonus from the table rows for lv. Both rows are looked up before any
// label is touched, so a missing one returns false and leaves the previous display whole rather
// than half changed.
bool WinSingleIllustration::ShowLevel(int32_t lv, int32_t exp) {
  const auto lvRow = Config::PetIllustrationsLvData::GetPetIllustrationsLvData(lv);
  const auto bonus = _petData ? Config::PetIllustrationsPopData::GetPetIllustrationsPopData(_petData->Pop_ID, lv) : nullptr;
  if (!lvRow || !bonus) {
    Qz::Logger::Log(Qz::Format(kMissingRows, _petData ? _petData->pet_name : ""));
    return false;
  }
  const auto top = Config::PetIllustrationsLvData::GetPetIllustrationsMaxLvData();
  engine::Slider* bar = SliderOf(_illustrationUpLvBar);
  // The top level is tested on the held entry, not on the lv argument, which only selects the rows
  // and the number shown.
  const bool atTop = top && PetIllustrationInfor && PetIllustrationInfor->PetIllustrationLv == top->level;
  // At the top level exp is ignored: value and maximum are both the row's Exp, so the bar is full
  // and a fixed text replaces the count. Below it, exp 30 with a row Exp of 100 fills the bar to
  // 30 of 100.
  if (atTop) {
    templateparts::SetLabel(_illustrationLvNeedNumText.get(), Localization::StrFormat("-400627"));
    if (bar) {
      bar->SetMaxValue(static_cast<float>(lvRow->Exp));
      bar->SetValueWithoutNotify(static_cast<float>(lvRow->Exp));
    }
  } else {
    templateparts::SetLabel(_illustrationLvNeedNumText.get(), Localization::StrFormat("-400623", exp, lvRow->Exp));
    if (bar) {
      bar->SetMaxValue(static_cast<float>(lvRow->Exp));
      bar->SetValueWithoutNotify(static_cast<float>(exp));
    }
  }
  templateparts::SetLabel(_illustrationLvText.get(), Localization::StrFormat("-200562"));
  templateparts::SetLabel(_illustrationLvValueText.get(), LevelValue(std::to_string(lv)));
  // A row without a bonus still writes the label, with an empty name and 0, so the bonus of an
  // earlier level does not stay on screen.
  const auto [name, value] = Bonus(*bonus);
  templateparts::SetLabel(_illustrationPropertyText.get(), Localization::StrFormat("-400638", name, value));
  return true;
}

// With full false it draws placeholders and returns without reading any table. With full true it
// needs the lock state, the level and bonus rows and at least one battle field. The two views
// switch the same two groups of nodes in opposite directions, so a node added to one list belongs
// in the other view's list too.
void WinSingleIllustration::RefreshPetIllustrationData(bool full) {
  RefreshFirstCatch();
  if (!_petData) return;
  if (!full) {
    if (_petIllustrationInforUI) _petIllustrationInforUI->SetLocalPosition({0, 108, 0});
    if (engine::Image* icon = ImageOf(_petIcon.get())) icon->SetColor(engine::Color::black());
    for (const auto& o : {_propertyGroupPos, _describeText, _illustrationProperty_Btn, _upLvNeed}) templateparts::Show(o.get(), false);
    for (const auto& o : {_illustrationIDText, _levelUpMask, _gotoCatchMask}) templateparts::Show(o.get(), true);
    templateparts::SetLabel(_petNameText.get(), Localization::StrFormat("-400639"));
    templateparts::SetLabel(_adviceLvText.get(), Localization::StrFormat("-400640"));
    templateparts::SetLabel(_catchMinimumLvText.get(), Localization::StrFormat("-400641"));
    for (const auto& text : _apoxMirvBallCatchSuccessRateText) templateparts::SetLabel(text.get(), Localization::StrFormat("-400643"));
    templateparts::SetLabel(_illustrationLvText.get(), Localization::StrFormat("-200562"));
    templateparts::SetLabel(_illustrationLvValueText.get(), LevelValue("???"));
    templateparts::SetLabel(_illustrationPropertyText.get(), Localization::StrFormat("-400645"));
    return;
  }
  Config::Rows<Config::BattleField> fields;
  Config::BattleField::GetBattleField(_petData->pet_id, fields);
  const WinIllustrationPetInforSingle* cell = _currentChoosePet.get();
  // -1 stands for a missing cell. It fails the test for 0 or 1 below, so nothing more is drawn.
  const int32_t lock = cell ? cell->IsLockOrUnLock() : -1;
  // A locked kind takes its bar maximum and bonus from the level 1 rows, whatever level its entry
  // holds.
  const int32_t lv = lock == 1 ? 1 : PetIllustrationInfor->PetIllustrationLv;
  const bool rows = (lock == 0 || lock == 1) && Config::PetIllustrationsLvData::GetPetIllustrationsLvData(lv) &&
                    Config::PetIllustrationsPopData::GetPetIllustrationsPopData(_petData->Pop_ID, lv);
  // Returns before any node is switched, so on missing rows the panel keeps what it showed, apart
  // from the first catch mark.
  if (!rows || fields.empty()) {
    Qz::Logger::Log(Qz::Format(kMissingRows, _petData->pet_name));
    return;
  }
  const Model::User* me = Model::User::Me.get();
  // Without a user, level and power count as 0, so requirements above 0 show as not met.
  const int32_t myLv = me ? me->Lv() : 0;
  const int64_t myPower = me ? me->superPower() : 0;
  // Each usable row draws over the one before, so the last one before kReviewMap stays on screen.
  // With maps 3, 5, 99, 7 the window ends on map 5 and never reaches 7. If 99 comes first, nothing
  // is drawn and _battleField keeps its earlier value.
  for (const auto& field : fields) {
    if (!field) continue;
    if (field->map_id == kReviewMap) break;
    // Kept for ClickOpenWorldMap, which decides from this row whether to show a tip or open the
    // map.
    _battleField = field;
    if (_petIllustrationInforUI) _petIllustrationInforUI->SetLocalPosition({-111, 108, 0});
    for (const auto& o : {_propertyGroupPos, _describeText, _illustrationProperty_Btn, _upLvNeed}) templateparts::Show(o.get(), true);
    for (const auto& o : {_illustrationIDText, _levelUpMask, _gotoCatchMask}) templateparts::Show(o.get(), false);
    if (engine::Image* icon = ImageOf(_illustrationLvNeedPetIcon.get()))
      ChangeSpriteAsync("prop_icon", std::to_string(_petData->pet_id), icon);
    templateparts::SetLabel(_petNameText.get(), Localization::StrFormat("-400628", _petData->pet_name));
    // Both comparisons are strict, so a player exactly at the proposed level or power is not
    // counted as below it.
    templateparts::SetLabel(_adviceLvText.get(),
            Localization::StrFormat(AdviceTextId(myLv < _petData->proposal_Level, myPower < _petData->proposal_GS),
                                    _petData->proposal_Level, _petData->proposal_GS));
    // A player whose level equals capture_level meets the requirement and gets -400633; one level
    // lower gives -400634.
    templateparts::SetLabel(_catchMinimumLvText.get(),
            Localization::StrFormat(myLv < field->capture_level ? "-400634" : "-400633", field->capture_level));
    const int32_t probabilities[] = {_petData->Ball1_probability, _petData->Ball2_probability, _petData->Ball3_probability};
    for (int i = 0; i < 3; ++i)
      templateparts::SetLabel(_apoxMirvBallCatchSuccessRateText[i].get(), Localization::StrFormat("-400636", CatchRate(probabilities[i])));
    // Has to come before the label below: ShowLevel writes lv into the same label, which for a
    // locked kind is 1.
    ShowLevel(lv, PetIllustrationInfor->PetIllustrationExp);
    // The level shown is the entry's own, also for a locked kind.
    templateparts::SetLabel(_illustrationLvValueText.get(), LevelValue(std::to_string(PetIllustrationInfor->PetIllustrationLv)));
  }
}

// Changes only this window's list. The user model still holds the pet.
void WinSingleIllustration::RemoveRepeatPetData(int64_t id) { _repeatPetDataDic.erase(id); }

void WinSingleIllustration::ClickIllustrationProperty() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::illustration_ui, MainWinFile::IllustrationProperty, "WinIllustrationProperty")
        ->SetShowCoverBack(false)
        .Open();
}

// Asks the user model for owned pets at the moment of the click, since _repeatPetDataDic was
// filled in InitPetData and may no longer match. With no pet of this kind a tip shows and the
// chooser stays closed.
void WinSingleIllustration::ClickLevelUP() {
  Model::User* me = Model::User::Me.get();
  if (!me || !_petData) return;
  const int32_t id = static_cast<int32_t>(_petData->pet_id);
  if (me->GetPetIdArrayByConfigId(id).empty()) {
    templateparts::Tip("-300290", 3);
    return;
  }
  NDCPet::OpenReleasePetBagChoose(id);
}

// The tests run from the general to the particular: a usable field, then the player's current map,
// then what the field allows. The hint on how to gain the pet therefore also appears only on
// kWorldMapHome.
void WinSingleIllustration::ClickOpenWorldMap() {
  if (!_battleField || _battleField->monster_center.empty()) {
    templateparts::Tip("-300059", 4);
    return;
  }
  if (HandbookShared::CurrentMapId() != kWorldMapHome) {
    templateparts::Tip("-400782", 3);
    return;
  }
  // 1 shows the row's own gain_method text, 0 opens the world map with this pet kind as its
  // parameter, and another value does nothing.
  if (_battleField->Illustrations_Show == 1) {
    templateparts::Tip(_battleField->gain_method, 4);
  } else if (_battleField->Illustrations_Show == 0) {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::map_ui, MainWinFile::WorldMap, "WinWorldMap")
          ->SetParam(_petData)
          .SetShowCoverBack(false)
          .Open();
  }
}

// Only sends the request. The rank window opens later, in RevRankGetPetRankResponse, when the
// reply arrives through the view registered in Start.
void WinSingleIllustration::ClickRank() {
  if (!_petData) return;
  Pb::Rank_GetPetRank request;
  request.set_protoid(static_cast<int32_t>(_petData->pet_id));
  if (NDCRank* rank = _NDCRank.get()) rank->SendRankGetPetRank(request);
}

// A parameter of another type or a non-zero errcode ends here without a message, and no rank
// window opens.
void WinSingleIllustration::RevRankGetPetRankResponse(std::any arg) {
  const auto* result = engine::ParamCast<NDCRank::PetRankResult>(&arg);
  if (!result || result->errcode != 0) return;
  // The parameter is a list whose positions matter: pet, response, and an empty third slot. The
  // null is cast to Model::Pet* because std::any remembers the exact type, and a bare nullptr
  // would be stored as std::nullptr_t and not read back as a pet pointer.
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank, "WinPetRank")
        ->SetParam(std::vector<std::any>{static_cast<Model::Pet*>(nullptr), result->response, std::any{}})
        .SetShowCoverBack(true)
        .Open();
}

void WinSingleIllustration::OnPetIllAddExp(std::any arg) {
  const auto* response = engine::ParamCast<Pb::PetIll_AddExp_Response>(&arg);
  // Another kind's entry is not drawn here: its level, experience and bonus
  // would stand under this kind's name.
  if (!response || !_petData || response->illstate().id() != _petData->pet_id) return;
  const auto& state = response->illstate();
  // The feeding window gets the new level first, if it is open. The dynamic_cast gives null for no
  // window or one of another type, and this window's own level is drawn either way.
  if (auto manager = WindowManager::Instance())
    if (auto* feeding = dynamic_cast<WinRepeatPetKnapsack*>(manager->GetWindow("WinRepeatPetKnapsack")))
      feeding->RefreshPetKnapsack(state.lv());
  ShowLevel(state.lv(), state.exp());
}

// One release can change several entries, so the whole list is walked and only states of the shown
// kind are drawn. If one kind appears twice, the later state stays on screen. A failed ShowLevel
// ends the walk.
void WinSingleIllustration::RevPetAbandonResponse(std::any arg) {
  const auto* response = engine::ParamCast<Pb::Pet_Abandon_Response>(&arg);
  if (!response || !_petData) return;
  for (const auto& state : response->changedillstates()) {
    // Another kind's entry is not drawn here (it would stand under this
    // kind's name).
    if (state.id() != _petData->pet_id) continue;
    if (!ShowLevel(state.curlv(), state.curexp())) return;
  }
}

/*
 * Shows one unlocked handbook entry as a card that floats above the player's right hand. OnInit
 * keeps the entry, Awake attaches the card to the hand and moves the return button to another
 * layer, and Start finds the labels, fills them from the tables and starts the routine that loads
 * the pet's model. A click on the card closes it alone, while the return button first cancels the
 * whole announcement. Both end in Close, which reports to NewIllustrationStage so that it can go
 * on to the next entry or restore the scene.
 */
#include "pets/handbook/WinGetNewIllustration.h"

#include <string>

#include "actors/CharacterManager.h"
#include "actors/NpcEnterMenu.h"
#include "actors/Player.h"
#include "actors/WinPlayerEnter.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/handbook/FollowTarget.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/HandbookTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/PostcardTrigger.h"


namespace {

// The map's entry prompts stay hidden while a card exists.
void HideEntrances(bool hide) {
  // These flags are static and shared by the whole map. OnEnable sets them and only OnDestroy
  // clears them, so merely disabling the card does not bring the prompts back.
  NpcEnterMenu::ishide = hide;
  WinPlayerEnter::ishide = hide;
  WinEnterCollection::ishide = hide;
  WinEnterPostcard::ishide = hide;
  WinEnterChest::ishide = hide;
}

constexpr const char* kAdviceIds[] = {"-400604", "-400605", "-400606", "-400607"};

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

}  // namespace

void WinGetNewIllustration::Register() {
  engine::ComponentRegistry::Register<WinGetNewIllustration>("WinGetNewIllustration");
}

void WinGetNewIllustration::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type leaves the entry as it was. The copy is used by FillContent and
  // again by Close, which unlocks that entry.
  if (const auto* state = engine::ParamCast<Pb::PetIllState>(&param)) _petIllustrationData = *state;
}

void WinGetNewIllustration::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  _return_Btn = templateparts::NodeRef(root, "BT_Return");
  if (auto manager = WindowManager::Instance(); manager && _return_Btn) {
    manager->SetWindowLayer(_return_Btn.get(), WindowManager::WindowLayer::NormalUI, false);
    // The button is placed just after the node named home: with home at index 3 it goes to 4.
    // Without the home window or that node it goes to 1.
    int index = 1;
    if (MainWin* home = manager->GetWindow("WinHome"))
      if (engine::SceneObject* parent = home->gameObject()->parent())
        if (engine::SceneObject* homeNode = parent->FindChild("home")) index = homeNode->GetSiblingIndex() + 1;
    _return_Btn->SetSiblingIndex(index);
  }
  root->SetLocalScale({0.2f, 0.2f, 0.2f});
  Player* player = Me();
  engine::SceneObject* body = player ? player->mainBody.get() : nullptr;
  if (!body) {
    Qz::Logger::Log(kNoPlayerModel);
    return;
  }
  auto* follow = root->AddComponent<FollowTarget>();
  // The same hand path that the stage uses for the light, so the card stays 0.95 above it as the
  // hand moves.
  follow->target = engine::Ref<engine::SceneObject>(body->Find(NewIllustrationStage::kRightHandPath));
  follow->offset = {0, 0.95f, 0};
  // Holds back clicks on the card so that a tap made as it appears does not close it. The model's
  // arrival ends the delay early.
  _canCloseTime = engine::Time::time() + kClickDelaySeconds;
}

void WinGetNewIllustration::OnEnable() {
  MainWin::OnEnable();
  HideEntrances(true);
}

void WinGetNewIllustration::OnDestroy() {
  HideEntrances(false);
  // Awake gave the button a layer of its own. Once it is no longer under the card it would outlive
  // it, so it is destroyed separately; a button still below the card goes with it.
  if (engine::SceneObject* button = _return_Btn.get(); button && !button->IsChildOf(gameObject()))
    engine::Destroy(button);
  MainWin::OnDestroy();
}

void WinGetNewIllustration::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _propertyGroup = templateparts::NodeRef(root, "BG/Border/PropertyGroup");
  _detailGroup = templateparts::NodeRef(root, "DetailGroup");
  _name = templateparts::NodeRef(root, "NameText");
  _propertyAddText = templateparts::NodeRef(root, "BG/PropertyAddText");
  _adviceLvText = templateparts::NodeRef(_detailGroup.get(), "AdviceLvText");
  _catchMinimumLvText = templateparts::NodeRef(_detailGroup.get(), "CatchMinimumLvText");
  if (engine::SceneObject* balls = _detailGroup ? _detailGroup->Find("CatchSuccessRate/ApoxMirvBallGroup") : nullptr)
    for (int i = 0; i < 3 && i < balls->childCount(); ++i) _apoxMirvBallCatchSuccessRateText[i] = templateparts::NodeRef(balls->GetChild(i), "Text");
  _model = templateparts::NodeRef(root, "DisplayIllustrationImage");
  _illustrationModelCamera = templateparts::NodeRef(root, "DisplayIllustrationImage/Camera");
  // Must come before the routine starts, because it loads the pet row from which the routine takes
  // the model.
  FillContent();
  _moveEffect = StartRoutine(OpeningRoutine());
  // The other players are hidden only once a card exists, not at the staging. RestoreScene shows
  // them again with the opposite arguments.
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHideAllPlayer(false, true);
  engine::Ref<WinGetNewIllustration> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickClose(); }));
  // The button needs its own handler, since it may no longer be a child of the root that takes the
  // other clicks.
  AddEventCallBack(_return_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickReturn(); }));
}

// Fills the labels only from a battlefield row that belongs to the current map. A pet without a
// row for this map keeps the template's texts, and one without a pet row or any battlefield rows
// is logged.
void WinGetNewIllustration::FillContent() {
  const int32_t id = _petIllustrationData.id();
  _petData_Config = Config::PetData::GetPetData(id);
  Config::Rows<Config::BattleField> fields;
  Config::BattleField::GetBattleField(id, fields);
  if (!_petData_Config || fields.empty()) {
    Qz::Logger::Log(Qz::Format(kNoConfig, id));
    return;
  }
  const Config::PetData& pet = *_petData_Config;
  const Model::User* me = Model::User::Me.get();
  const int32_t myLv = me ? me->Lv() : 0;
  const int64_t myPower = me ? me->superPower() : 0;
  const int32_t map = HandbookShared::CurrentMapId();
  for (const auto& field : fields) {
    if (!field || field->map_id != map) continue;
    if (pet.pet_depa_1 != 0)
      if (engine::SceneObject* templ = gameObject()->Find("BG/Border/Property"); templ && _propertyGroup) {
        engine::SceneObject* icon = HandbookShared::Place(templ, _propertyGroup.get());
        if (auto* image = icon->GetComponent<engine::Image>())
          ChangeSpriteAsync(Localization::GetLangBundle(), Config::PetData::GetPropertyBorderNameInAssetBundle(pet.pet_depa_1),
                            image, true);
      }
    // The bonus row needs at least three values, because the second selects the property's name
    // and the third is the amount: {1, 4, 20} shows the name for 4 with 20.
    if (const auto bonus = Config::PetIllustrationsPopData::GetPetIllustrationsPopData(pet.Pop_ID, 1);
        bonus && !bonus->add_prop.empty() && bonus->add_prop[0].size() >= 3)
      templateparts::SetLabel(_propertyAddText.get(),
              Localization::StrFormat("-400603", Config::PetIllustrationsPopData::GetAddpropName(bonus->add_prop[0][1]),
                                      bonus->add_prop[0][2]));
    templateparts::SetLabel(_name.get(), pet.pet_name);
    // A player at level 10 with enough power, facing an advised level of 15, gives index 2 and so
    // text -400606.
    templateparts::SetLabel(_adviceLvText.get(),
            Localization::StrFormat(kAdviceIds[HandbookShared::AdviceIndex(myLv < pet.proposal_Level, myPower < pet.proposal_GS)],
                                    pet.proposal_Level, pet.proposal_GS));
    // Reaching the capture level exactly is enough: with 15 required, level 14 gets -400609 and
    // level 15 gets -400608.
    templateparts::SetLabel(_catchMinimumLvText.get(),
            Localization::StrFormat(myLv < field->capture_level ? "-400609" : "-400608", field->capture_level));
    // The table holds hundredths of a percent, so 4550 is shown as 45.50. Dividing by 100.0 rather
    // than 100 keeps the decimals.
    const int32_t rates[] = {pet.Ball1_probability, pet.Ball2_probability, pet.Ball3_probability};
    for (int i = 0; i < 3; ++i)
      templateparts::SetLabel(_apoxMirvBallCatchSuccessRateText[i].get(),
              Localization::StrFormat("-400610", Qz::ToString(rates[i] / 100.0, "0.00")));
  }
}

engine::Routine WinGetNewIllustration::OpeningRoutine() {
  WindowHooks::PlayUISound("event:/UI/old/UImusic/Xitongjiesuo");
  static const engine::WaitForSeconds wait{0.1f};
  co_await wait;
  if (!_petData_Config || _petData_Config->pet_model == 0 || !_illustrationModelCamera) co_return;
  const std::string model = std::to_string(_petData_Config->pet_model);
  const auto unit = Config::UnitItem::GetItem(_petData_Config->pet_model);
  // Doubles the unit's own scale: 1.5 becomes 3, and a model without a unit row gets 2.
  const float scale = 2 * (unit ? unit->UI_scale : 1);
  engine::Ref<WinGetNewIllustration> self(this);
  UICharacterModel::CreateUIModel(
      Qz::Tools::GetPetNpcBundleNameByName(model), model, "illustrationModel", _illustrationModelCamera.get(),
      {0, -0.5f, 0}, {0, 180, 0}, {scale, scale, scale}, false,
      [self](UICharacterModel* placed) {
        // The model may arrive after the card is gone, so the callback goes through the Ref
        // instead of using this.
        WinGetNewIllustration* card = self.get();
        engine::SceneObject* camera = card ? card->_illustrationModelCamera.get() : nullptr;
        if (!camera || !placed) return;
        // Counts down because DestroyImmediate removes the child at once and shifts the later
        // ones; counting up would skip some. Only the newly placed model remains.
        for (int i = camera->childCount(); i-- > 0;)
          if (engine::SceneObject* child = camera->GetChild(i); child != placed->gameObject()) engine::DestroyImmediate(child);
        camera->SetLocalPosition({50, 0, 0});
        // Zero lies in the past, so the card can be clicked as soon as its model is visible.
        card->_canCloseTime = 0;
      },
      0, false);
}

bool WinGetNewIllustration::IsCanClick() const { return engine::Time::time() > _canCloseTime; }

void WinGetNewIllustration::ClickClose() {
  if (IsCanClick()) Close();
}

void WinGetNewIllustration::ClickReturn() {
  // Clears the queue first. If Close ran first while entries were waiting, the stage would go on
  // to the next card.
  NewIllustrationStage::Instance().ClearAllPetIllustration();
  Close();
}

void WinGetNewIllustration::Close() {
  // Keeps OnCardClosed and the close event to one run per card, also when the cancel in
  // ClickReturn has already closed it.
  if (closedOrClosing) return;
  if (engine::SceneObject* camera = _illustrationModelCamera.get()) engine::DestroyImmediate(camera);
  NewIllustrationStage::Instance().OnCardClosed(_petIllustrationData);
  MainWin::Close();
  // Sent last, so listeners find the stage already finished with this card.
  Messenger::Broadcast(NewIllustrationStage::kCloseEvent);
}

/*
 * Drives role creation: the player dresses a model from a grid of clothes, switches its sex, takes
 * or types a name and sends the result to the account controller. Start wires the parts, asks for
 * a name, then starts building the cells over several frames and loading the model. A click on a
 * cell moves the selection mark, kept in statics shared by the cells, and then redresses the
 * model. One list holds the model parts to wear and another the clothes ids to send, so they
 * change together. Loads end later, so their callbacks test their references first.
 */
#include "boot/login/WinChoose.h"

#include <algorithm>
#include <string>

#include "engine/core/Routine.h"
#include "protocol/common/NDCAccount.h"
#include "boot/loader/BundleLoader.h"
#include "boot/login/WinLogin.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/common/account.pb.h"
#include "qz/Tools.h"
#include "tables/LocalizationData.h"
#include "ui/models/ModelPreviews.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kCharacters = "characters";

// A row without clothes gives type 0, which lies below the first appearance slot, 1.
int32_t FirstType(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }

WindowManager* Manager() { return WindowManager::Instance().get(); }

// Places a loaded template under `parent` as both loaders do.
engine::SceneObject* Place(const std::shared_ptr<engine::Asset>& asset, engine::SceneObject* parent,
                           engine::Vector3 pos, engine::Vector3 angles, engine::Vector3 scale) {
  // The cast gives null for an absent asset as well as for one of another kind; the loaders then
  // stop without running their callback.
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!tpl) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(*tpl, nullptr);
  copy->SetParent(parent, false);
  copy->SetLocalEulerAngles(angles);
  // Scale, angles and position are set as local values, so they are measured from the parent;
  // isworldpos has no part in this.
  copy->SetLocalScale(scale);
  copy->SetLocalPosition(pos);
  return copy;
}

}  // namespace

// --- CreateModel ---

void CreateModel::CreateRoleModel(std::string path, std::string assetname, std::string tranname,
                                  engine::SceneObject* parent, engine::Vector3 pos, engine::Vector3 angles,
                                  engine::Vector3 scale, bool isworldpos, NonReturnDelegate callback) {
  (void)isworldpos;
  // The parent may be destroyed before the load ends. Holding it as a Ref lets the callback ask
  // again for the live object instead of keeping a raw pointer.
  engine::Ref<engine::SceneObject> parentRef(parent);
  auto arrived = [=](std::shared_ptr<engine::Asset> asset) {
    engine::SceneObject* copy = Place(asset, parentRef.get(), pos, angles, scale);
    if (!copy) return;
    copy->SetName(tranname);
    // The handle is a component on the copy itself, so it lives and dies with the model, and
    // whoever receives it reaches the model through gameObject().
    auto* handle = copy->AddComponent<CreateModel>();
    if (callback) callback(handle);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetAsync(std::move(path), std::move(assetname), arrived,
                                                          engine::AssetKind::SceneObjectTemplate));
}

// Follows the load path of CreateRoleModel. The layer change and the added components come before
// the callback, so the receiver gets a finished object.
void CreateModel::CreatePetModel(std::string path, std::string assetname, std::string tranname,
                                 engine::SceneObject* parent, engine::Vector3 pos, engine::Vector3 angles,
                                 engine::Vector3 scale, bool isworldpos, NonReturnDelegate callback) {
  (void)isworldpos;
  engine::Ref<engine::SceneObject> parentRef(parent);
  auto arrived = [=](std::shared_ptr<engine::Asset> asset) {
    engine::SceneObject* copy = Place(asset, parentRef.get(), pos, angles, scale);
    if (!copy) return;
    copy->SetName(tranname);
    Qz::Tools::ChangeLayers(copy, "Default");
    auto* handle = copy->AddComponent<CreateModel>();
    copy->AddComponent<engine::BoxCollider>();
    copy->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3{1, 2.5f, 1});
    // Guard: a build without the story scenes has no pet-choice component.
    if (engine::ComponentRegistry::Find("DeamaChoosePet")) copy->AddComponent("DeamaChoosePet");
    if (callback) callback(handle);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetAsync(std::move(path), std::move(assetname), arrived,
                                                          engine::AssetKind::SceneObjectTemplate));
}

// --- ItemCell ---

void ItemCell::ClearSelection() {
  // Select reads both statics to decide whether an old mark must be taken off, so they are emptied
  // together.
  CurrentCell = {};
  SelectedCell.clear();
}

int32_t ItemCell::Type() const { return clothesMainData ? FirstType(*clothesMainData) : 0; }

// Each lookup runs only while its Ref is empty, so Start, a click and a default choice can come in
// whatever order and may repeat the call.
void ItemCell::FindParts() {
  engine::SceneObject* self = gameObject();
  if (!ItemNomal) ItemNomal = engine::Ref<engine::SceneObject>(self->FindChild("ItemNomal"));
  if (!ItemChoose) ItemChoose = engine::Ref<engine::SceneObject>(self->FindChild("ItemChoose"));
  if (!fashionName) fashionName = engine::Ref<engine::SceneObject>(self->FindChild("Text"));
}

void ItemCell::Start() {
  FindParts();
  if (auto* text = fashionName ? fashionName->GetComponent<engine::Text>() : nullptr)
    text->SetText(clothesMainData ? clothesMainData->Clothes_name : std::string());
}

// Keeps the chosen cell for each clothes type. If A and B are both of type 1 and A is chosen,
// clicking B hides A's mark and shows B's; clicking C of type 2 afterwards takes the first branch
// and leaves B marked. Clicking a cell that is already chosen changes nothing.
void ItemCell::Select() {
  const int32_t type = Type();
  auto it = SelectedCell.find(type);
  const bool typeSelected = it != SelectedCell.end() && it->second;
  if (!CurrentCell || !typeSelected) {
    CurrentCell = engine::Ref<ItemCell>(this);
    templateparts::Show(ItemChoose.get(), true);
    SelectedCell[type] = CurrentCell;
  } else if (it->second.get() != this) {
    templateparts::Show(it->second->ItemChoose.get(), false);
    SelectedCell[type] = engine::Ref<ItemCell>(this);
    CurrentCell = SelectedCell[type];
    templateparts::Show(ItemChoose.get(), true);
  }
}

// Only sets the mark, without ChangeEquipment, because the model is already being dressed in these
// clothes when the window calls this.
void ItemCell::SetDefultChoose() {
  FindParts();
  Select();
}

void ItemCell::OnPointerClick(engine::PointerEventData& eventData) {
  (void)eventData;
  FindParts();
  Select();
  if (WinChoose* win = window.get()) win->ChangeEquipment(this);
}

// --- WinChoose: start ---

void WinChoose::Register() {
  engine::ComponentRegistry::Register<WinChoose>("WinChoose");
  engine::ComponentRegistry::Register<ItemCell>("ItemCell");
  engine::ComponentRegistry::Register<CreateModel>("CreateModel");
  RegisterModelPreviews();
  // The clothes cells chosen belong to one visit of the window.
  engine::RegisterStaticReset("ItemCell", &ItemCell::ClearSelection,
                              [] { return !ItemCell::CurrentCell && ItemCell::SelectedCell.empty(); });
}

void WinChoose::Awake() {
  MainWin::Awake();
  // Start adds this object as a view under the same two names, so a name changed here must change
  // there too.
  Receive(NDCAccount::kOnRecGetName, &WinChoose::OnRecGetName);
  Receive(NDCAccount::kOnRecCreateUser, &WinChoose::OnRecCreateUser);
}

void WinChoose::Start() {
  MainWin::Start();
  GMEvent::SendOncePerDevice("创角_进入到选择角色界面");
  mNDCAccount = engine::Ref<NDCAccount>(NetDataControllerManager::Singleton().GetModel<NDCAccount>());

  engine::SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  m_Back = find("BT_Back");
  m_EnterGame = find("BT_EnterGame");
  m_ChooseBoy = find("ChooseGroup/BT_Boy");
  m_ChooseGirl = find("ChooseGroup/BT_Girl");
  m_RandomName = find("Bottom/BT_RandomName");
  m_Name = find("Bottom/InputName");
  mFashionTypeSelect = find("TopRight/FashionTypeSelect");
  FashionContent = find("TopRight/ContainerPanel/Viewport/Content");
  // The template cell lies inside the content its copies go to, but it is not entered in
  // HadInstanced, so SetTypeOn neither shows nor hides it.
  celltemplate = engine::Ref<engine::SceneObject>(FashionContent ? FashionContent->FindChild("ItemCell") : nullptr);
  FashionTip = find("TopRight/ContainerPanel/Viewport/Tip");
  Role_Image = find("Center/role/roleimg");
  if (mFashionTypeSelect)
    for (int i = 0; i < mFashionTypeSelect->childCount(); ++i)
      fashionType.emplace_back(mFashionTypeSelect->GetChild(i));
  if (Role_Image) {
    auto* rotate = Role_Image->AddComponent<::ModelRotate>();
    // The handler holds a Ref and tests it, so a rotation reported after the window is gone does
    // nothing.
    engine::Ref<WinChoose> self(this);
    rotate->onModelRotate += [self](float x) {
      if (self) self->ModelRotate(x);
    };
  }
  PlayerPos = engine::Ref<engine::SceneObject>(engine::SceneObject::FindInScene("PlayerPos"));

  if (LocalizationData::language == kEnglish)
    if (auto* input = m_Name ? m_Name->GetComponent<engine::InputField>() : nullptr) input->SetCharacterLimit(14);

  // One handler serves the five buttons and tells them apart by object name, so renaming a button
  // in the template means changing DisplayUI as well.
  const UIPointerCallback buttons(this, &WinChoose::DisplayUI);
  for (const auto& button : {m_Back, m_EnterGame, m_ChooseBoy, m_ChooseGirl, m_RandomName})
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick, buttons, UIType::CommonButton);
  AddEventCallBack(fashionType, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChoose::OnTypeTrigger), UIType::Tab);

  RandomName();

  // The sex, 1 for boy and 2 for girl, comes from the saved preferences, so it must have been
  // stored before this window starts.
  sex = engine::PlayerPrefs::GetInt(kTempSexKey);
  const bool review = SDKInterface::IsBanShuReview();
  const std::string scene = review ? "bedroom_new_timeline_pingshen/" : "bedroom_new_timeline_1/";
  // The scene's own figure of this sex stays visible until the loaded model is dressed; Dress then
  // hides it through HideTimeLineRole.
  juese = engine::Ref<engine::SceneObject>(
      engine::SceneObject::FindInScene(scene + (sex == 2 ? "juese_nv" : "juese_nan")));

  if (NDCAccount* account = mNDCAccount.get()) {
    account->AddView(NDCAccount::kOnRecCreateUser, gameObject());
    account->AddView(NDCAccount::kOnRecGetName, gameObject());
  }
  StartRoutine(InitBagItem());
  InitRole(sex);
}

void WinChoose::OnDestroy() {
  // Undoes both AddView calls of Start, so that the controller does not go on addressing a window
  // that is being destroyed.
  if (NDCAccount* account = mNDCAccount.get()) account->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- initial looks ---

std::vector<std::string> WinChoose::GetInitialFashionsName(int32_t forSex) {
  // Takes the first row with imit 1 of each type; `taken` turns away later rows of the same type.
  // Types above 6 add no model part here, although GetInitialFashionsID records them up to 9.
  std::vector<int32_t> taken;
  std::vector<std::string> names;
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    if (!row || row->sex != forSex || row->imit != 1) continue;
    const int32_t t = FirstType(*row);
    if (t > 6 || std::find(taken.begin(), taken.end(), t) != taken.end()) continue;
    taken.push_back(t);
    names.push_back(row->prop_model);
  }
  return names;
}

std::array<int32_t, 9> WinChoose::GetInitialFashionsID(int32_t forSex) {
  // Type t is stored at index t - 1, and 0 means an empty slot. The first row of type 3 fills
  // ids[2]; a second one finds it taken and is passed over.
  std::array<int32_t, 9> ids{};
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    if (!row || row->sex != forSex || row->imit != 1) continue;
    const int32_t t = FirstType(*row);
    // Guard: a part outside 1 to 9 has no place in the appearance.
    if (t < 1 || t > 9) {
      engine::Log::Error(Qz::Format("时装{0}的部位{1}不在1到9之间", row->Clothes_id, t));
      continue;
    }
    if (ids[static_cast<size_t>(t - 1)] == 0) ids[static_cast<size_t>(t - 1)] = row->Clothes_id;
  }
  return ids;
}

// --- cells and tabs ---

engine::Routine WinChoose::InitBagItem() {
  std::vector<Config::Ptr<Config::ClothesMainData>> rows;
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic)
    if (row && row->imit == 1) rows.push_back(row);
  // Neighbours swap only when the later one is strictly lower: equal
  // qualities keep table order.
  for (size_t pass = 0; pass + 1 < rows.size(); ++pass)
    for (size_t j = 0; j + 1 < rows.size() - pass; ++j)
      if (rows[j + 1]->prop_quality < rows[j]->prop_quality) std::swap(rows[j], rows[j + 1]);
  for (size_t i = 0; i < rows.size(); ++i) {
    CreatItemCell(rows[i]);
    // Hands control back after cells 0, 4, 8 and so on, which spreads the work over frames; ten
    // cells pause three times.
    if (i % 4 == 0) co_await engine::Yield;
  }
  // The first tab is opened only after the loop, because SetTypeOn can filter only cells already
  // in HadInstanced.
  if (!fashionType.empty()) SetSelectType(fashionType.front().get());
}

void WinChoose::CreatItemCell(const Config::Ptr<Config::ClothesMainData>& row) {
  if (!celltemplate || !FashionContent) return;
  engine::SceneObject* copy = engine::Instantiate(celltemplate.get(), FashionContent.get());
  auto* cell = copy->AddComponent<ItemCell>();
  // The cell depends on both values: its label comes from the row, and a click reaches the model
  // through the window.
  cell->window = engine::Ref<WinChoose>(this);
  cell->clothesMainData = row;
  HadInstanced.emplace_back(cell);
  engine::SceneObject* normal = copy->FindChild("ItemNomal");
  engine::SceneObject* icon = normal ? normal->FindChild("Icon") : nullptr;
  if (icon) ChangeSpriteAsync("prop_icon", row->prop_icon, icon->GetComponent<engine::Image>());
  if (normal) SetImage("prop_quality", "p_" + std::to_string(row->prop_quality), normal->GetComponent<engine::Image>());
}

void WinChoose::SetImage(std::string path, std::string name, engine::Image* image) {
  if (!image) return;
  // The image may be gone when the sprite arrives, so it is looked up again then. An asset that is
  // no sprite leaves the picture as it was.
  engine::Ref<engine::Image> target(image);
  auto arrived = [target](std::shared_ptr<engine::Asset> asset) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
    if (engine::Image* live = target.get(); live && sprite) live->SetSprite(std::move(sprite));
  };
  StartRoutine(BundleLoader::LoadAssetAsync(std::move(path), std::move(name), arrived, engine::AssetKind::Sprite));
}

void WinChoose::OnTypeTrigger(engine::PointerEventData& data) {
  engine::SceneObject* tab = data.pointerPress.get();
  if (!tab || tab == currentType.get()) return;
  SetSelectType(tab);
}

void WinChoose::SetTypeOnorOff(engine::SceneObject* tab, bool on) {
  if (tab) templateparts::Show(tab->Find("Background/Checkmark"), on);
}

void WinChoose::SetSelectType(engine::SceneObject* tab) {
  if (!tab) return;
  // The old mark goes off before the new one comes on. UpdateFashionContent passes the tab that is
  // already open, and the reverse order would leave that tab unmarked.
  SetTypeOnorOff(currentType.get(), false);
  SetTypeOnorOff(tab, true);
  currentType = engine::Ref<engine::SceneObject>(tab);
  int32_t type = 0;
  try {
    // The tab's object name is its type number: a tab named "3" shows the clothes of type 3. stoi
    // throws on a name that does not begin with a number, and type then stays 0.
    type = std::stoi(tab->name());
  } catch (const std::exception&) {
    engine::Log::Error("WinChoose: the type tab " + tab->name() + " is no number");
  }
  SetTypeOn(type);
}

void WinChoose::SetTypeOn(int32_t type) {
  bool any = false;
  for (const auto& cell : HadInstanced) {
    if (!cell) continue;
    // The window's current sex is read here, so whoever changes it must do so before selecting a
    // tab. The tip appears when no cell passes both tests.
    const bool shown = cell->clothesMainData && cell->clothesMainData->sex == sex && cell->Type() == type;
    cell->gameObject()->SetActive(shown);
    any = any || shown;
  }
  templateparts::Show(FashionTip.get(), !any);
}

void WinChoose::ResetCurrentType() {
  SetTypeOnorOff(currentType.get(), false);
  currentType = {};
}

void WinChoose::UpdateFashionContent() {
  // Filters the cells again for the open tab; without an open tab nothing happens.
  if (currentType) SetSelectType(currentType.get());
}

void WinChoose::SetDefultChoose(const std::array<int32_t, 9>& ids) {
  for (const auto& cell : HadInstanced) {
    if (!cell || !cell->clothesMainData) continue;
    // Empty slots hold 0 in this array, so the match relies on no clothes row having the id 0.
    if (std::find(ids.begin(), ids.end(), cell->clothesMainData->Clothes_id) != ids.end()) cell->SetDefultChoose();
  }
}

// --- the model ---

void WinChoose::InitRole(int32_t forSex) { CreateRole(forSex); }

// The sex asked for is captured with the request. A model that arrives late thus still goes to the
// handler of its own sex, which compares it with the sex chosen by then.
void WinChoose::CreateRole(int32_t forSex) {
  engine::Ref<WinChoose> self(this);
  const bool boy = forSex == 1;
  auto loaded = [self, boy](CreateModel* model) {
    if (!self) {
      // Guard: the window closed while the model loaded; nothing would ever
      // remove the model from the scene.
      engine::Destroy(model->gameObject());
      return;
    }
    if (boy)
      self->CreateBoyRole(model);
    else
      self->CreateGirlRole(model);
  };
  const char* asset = boy ? "man" : "woman";
  CreateModel::CreateRoleModel(kCharacters, asset, asset, PlayerPos.get(), engine::Vector3{}, engine::Vector3{},
                               engine::Vector3::one(), false, loaded);
}

void WinChoose::Dress(bool hideTimelineWhenDone) {
  if (!CurrentModle) return;
  engine::Ref<WinChoose> self(this);
  // Stays empty when ChangeEquipment redresses the model, since hiding the scene's figure belongs
  // to the first dressing.
  std::function<void()> done;
  if (hideTimelineWhenDone)
    done = [self] {
      if (self) self->HideTimeLineRole();
    };
  Qz::Tools::CombineFashion(CurrentModle->gameObject(), fashionName, done);
}

void WinChoose::CreateBoyRole(CreateModel* model) {
  CurrentModle = engine::Ref<CreateModel>(model);
  // The player may have switched to the girl while this model was loading; the late model is then
  // removed instead of dressed.
  if (sex != 1) {
    engine::Destroy(model->gameObject());
    return;
  }
  // Both lists must be filled before the next two calls: Dress reads fashionName, and the default
  // marks are found through FashionID.
  fashionName = GetInitialFashionsName(1);
  FashionID = GetInitialFashionsID(1);
  Dress(true);
  SetDefultChoose(FashionID);
}

void WinChoose::CreateGirlRole(CreateModel* model) {
  CurrentModle = engine::Ref<CreateModel>(model);
  // The same check as for the boy, for a switch made while the girl's model was loading.
  if (sex != 2) {
    engine::Destroy(model->gameObject());
    return;
  }
  fashionName = GetInitialFashionsName(2);
  FashionID = GetInitialFashionsID(2);
  Dress(true);
  SetDefultChoose(FashionID);
}

void WinChoose::HideTimeLineRole() { templateparts::Show(juese.get(), false); }

void WinChoose::ModelRotate(float x) {
  if (!CurrentModle) return;
  engine::SceneObject* model = CurrentModle->gameObject();
  // The drag amount is taken off the turn about the vertical axis: at 30 degrees, an x of 5 gives
  // 25.
  model->SetEulerAngles(model->eulerAngles() - engine::Vector3{0, x, 0});
}

void WinChoose::ChangeEquipment(ItemCell* cell) {
  const auto& row = cell ? cell->clothesMainData : nullptr;
  if (!row) return;
  const int32_t t = FirstType(*row);
  // Guard: a model dressed in fewer parts than the slot has nothing to swap.
  const bool wearable = t >= 1 && t <= 6 && CurrentModle && row->is_model == 2 &&
                        static_cast<size_t>(t - 1) < fashionName.size();
  // A refusal returns before either list is touched, so the model and the ids to be sent stay as
  // they were.
  if (!wearable) {
    engine::Log::Info("WinChoose: " + std::to_string(row->Clothes_id) + " cannot be worn on the model");
    if (WindowManager* manager = Manager()) manager->ShowTip(kTipCannotWear, 2, true, false);
    return;
  }
  fashionName[static_cast<size_t>(t - 1)] = row->prop_model;
  // Without this the model would wear the new piece while EnterGame still sent the old id. Type 4
  // goes to entry 3, the slot rule of GetInitialFashionsID.
  FashionID[static_cast<size_t>(t - 1)] = row->Clothes_id;
  Dress(false);
}

// --- buttons ---

void WinChoose::DisplayUI(engine::PointerEventData& data) {
  engine::SceneObject* pressed = data.pointerPress.get();
  if (!pressed) return;
  // These names must equal the last part of the paths Start looks up; a pressed object with
  // another name triggers nothing.
  static const std::pair<const char*, ButtonType> kNames[] = {{"BT_Back", ButtonType::BT_Back},
                                                              {"BT_EnterGame", ButtonType::BT_EnterGame},
                                                              {"BT_Boy", ButtonType::BT_Boy},
                                                              {"BT_Girl", ButtonType::BT_Girl},
                                                              {"BT_RandomName", ButtonType::BT_RandomName}};
  for (const auto& [name, type] : kNames)
    if (pressed->name() == name) OnClick(type);
}

void WinChoose::OnClick(ButtonType type) {
  switch (type) {
    case ButtonType::BT_Back:
      Back();
      break;
    case ButtonType::BT_EnterGame:
      EnterGame();
      break;
    case ButtonType::BT_Boy:
      ChooseBoy();
      break;
    case ButtonType::BT_Girl:
      ChooseGirl();
      break;
    case ButtonType::BT_RandomName:
      RandomName();
      break;
  }
}

void WinChoose::Back() {
  // Guard: the account opens the sex choice only once per run; left set,
  // the next login without a role would open nothing and leave the login
  // button disabled, so the player could never make a role without
  // restarting. Going back to login starts that choice anew.
  if (NDCAccount* account = mNDCAccount.get()) account->isStartSZ = false;
  WinLogin::Show();
  Close();
}

void WinChoose::ChooseBoy() { SwitchSex(2, 1); }

void WinChoose::ChooseGirl() { SwitchSex(1, 2); }

void WinChoose::SwitchSex(int32_t from, int32_t to) {
  // Pressing the button of the sex already chosen stops here, so it neither reloads the model nor
  // loses the clothes picked so far.
  if (sex != from) return;
  // Set before the load and the tab selection below, because the model handlers and SetTypeOn
  // compare against it.
  sex = to;
  if (CurrentModle) engine::Destroy(CurrentModle->gameObject());
  CurrentModle = {};
  CreateRole(to);
  // The marks are hidden before the map is cleared, since the map is what tells which cells carry
  // one.
  for (const auto& [type, cell] : ItemCell::SelectedCell)
    if (cell) templateparts::Show(cell->ItemChoose.get(), false);
  ItemCell::ClearSelection();
  ResetCurrentType();
  if (!fashionType.empty()) SetSelectType(fashionType.front().get());
}

void WinChoose::RandomName() {
  // The answer comes back through OnRecGetName, which replaces whatever the input holds, a typed
  // name included.
  if (NDCAccount* account = mNDCAccount.get()) account->GetName();
}

void WinChoose::OnInputName(const std::string& name) {
  if (auto* input = m_Name ? m_Name->GetComponent<engine::InputField>() : nullptr) input->SetText(name);
}

void WinChoose::OnRecGetName(std::string name) { OnInputName(name); }

void WinChoose::EnterGame() {
  auto* input = m_Name ? m_Name->GetComponent<engine::InputField>() : nullptr;
  RoleName = input ? input->text() : std::string();
  if (RoleName.empty()) {
    if (WindowManager* manager = Manager()) manager->ShowTip(kTipEmptyName, 5, true, false);
  } else if (IsCreateAccountOK) {
    // Once a success has been received, further presses send nothing. Before that, each press with
    // a name sends another request.
    return;
  } else {
    Pb::CreateUser request;
    request.set_sex(sex);
    request.set_name(RoleName);
    // Ids go out in slot order with the zeros of empty slots included, so an id's position still
    // tells its type.
    for (int32_t id : FashionID) request.add_appearance(id);
    if (NDCAccount* account = mNDCAccount.get()) account->CreateUser(std::move(request));
  }
  // Reached after an empty name as well as after a request, but not once the role has been
  // created.
  GMEvent::SendOncePerDevice("创角_点击进入游戏");
}

void WinChoose::OnRecCreateUser(std::shared_ptr<Net::NetPacket> packet) {
  // An error code leaves the flag and the button alone, so the player can change the name and try
  // again.
  if (!packet || packet->errcode() != 0) return;
  IsCreateAccountOK = true;
  if (auto* button = m_EnterGame ? m_EnterGame->GetComponent<engine::Button>() : nullptr)
    button->SetInteractable(false);
}

void WinChoose::Close() {
  // The selection is static and would outlast the window; cleared here, it cannot carry into the
  // next visit.
  ItemCell::ClearSelection();
  if (CurrentModle) {
    // Destroying the parent takes the model with it, and the parent is PlayerPos if Start found
    // one. A model without a parent is destroyed by itself.
    engine::SceneObject* holder = CurrentModle->gameObject()->parent();
    engine::Destroy(holder ? holder : CurrentModle->gameObject());
  }
  MainWin::Close();
}

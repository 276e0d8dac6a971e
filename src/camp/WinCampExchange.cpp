/*
 * Lets the player hand in pets of the kinds a camp asks for and exchange the full set for a reward
 * pet, shown as a model that can be turned. A tapped cell opens the pet bag, and the chosen pet
 * goes to the server through NDCCamp. Both server answers lead to UpdateDisPlay, which redraws
 * from the camp record's ConvertConsumeSave, so the window holds no copy of what was handed in.
 * DrawState alone decides whether the exchange button is enabled, and OnExchange goes by that. The
 * camera and the picture share one render texture, made in Start and released in OnDestroy.
 */
#include "camp/WinCampExchange.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/controls/TextEffects.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"
#include "ui/redpoint/RPPListener.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// The template cell: hidden in Start, cloned in OnInitialize.
constexpr const char* kGuardCellPath = "Panel/list/item";
// Where the reward model is placed, and the half turn about the vertical axis it starts with.
const engine::Vector3 kGuardPetPos{0, -1, 5};
const engine::Vector3 kGuardFacing{0, 180, 0};

// Null without a user or a camp record; OnInitialize closes the window in that case.
const Model::UserCampData* GuardMyCamp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// A missing prestige record counts as 0.
int32_t GuardMyPrestige() {
  const Model::UserCampData* camp = GuardMyCamp();
  return camp && camp->PrestigueData ? camp->PrestigueData->Prestigue : 0;
}

// The exchange row of the player's camp (a missing camp record reads camp 0).
Config::Ptr<Config::CampExchangeData> GuardRowOfMyCamp() {
  const Model::UserCampData* camp = GuardMyCamp();
  return Config::CampExchangeData::GetExchangeData(camp ? camp->Campid : 0);
}

engine::Image* GuardImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

engine::Color32 GuardToColor32(const engine::Color& c) {
  // Clamps before scaling, so a channel outside 0 to 1 can't wrap round in the byte: 0.5 becomes
  // 128 and 1.4 becomes 255.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
  return engine::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

// Compares counts alone: three kinds asked for and two handed in gives false. It is also false
// until OnInitialize has set exchangeData.
bool WinCampExchange::IsCanExchange() const {
  const Model::UserCampData* camp = GuardMyCamp();
  if (!exchangeData || !camp) return false;
  // As many kinds handed in as the row asks for; the server checks which.
  return camp->ConvertConsumeSave.size() == exchangeData->consume.size();
}

// Averages the scores handed in and multiplies by the row's rate. Scores of 100, 201 and 300 add
// up to 601, the whole-number average is 200, and a rate of 1.2 makes 240. With nothing handed in
// the average is set to 0, which avoids a division by zero.
float WinCampExchange::GetTargetRewardScore() {
  const Model::UserCampData* camp = GuardMyCamp();
  int64_t sum = 0;
  int64_t n = 0;
  if (camp)
    for (const auto& [kind, score] : camp->ConvertConsumeSave) {
      sum += score;
      ++n;
    }
  auto row = GuardRowOfMyCamp();
  if (!row) {
    Qz::Logger::LogError(kMissingConfig);
    return 0;
  }
  const int64_t average = n == 0 ? 0 : sum / n;
  return row->score_rate * static_cast<float>(average);
}

// Cuts the fraction off before the lookup, so 240.9 is graded as 240.
int32_t WinCampExchange::GetPetQualityIndexByScore(float score) {
  return Model::User::GetPetAptitudeIndex(static_cast<int32_t>(std::trunc(score)));
}

// Writes a grade's name in its colours. A negative index means no grade and hides the label; a
// later call with a valid index shows it again.
void WinCampExchange::ShowQuality(engine::Text* label, int32_t index) {
  if (!label) return;
  if (index < 0) {
    label->gameObject()->SetActive(false);
    return;
  }
  label->gameObject()->SetActive(true);
  auto constant = Config::GameConstant::GetItemDefault();
  std::string name;
  std::string main;
  std::string outline;
  if (constant) {
    // Names and colours are separate lists, so the index is checked against each one. A grade
    // missing from one list leaves just that part empty.
    const size_t at = static_cast<size_t>(index);
    if (at < constant->pet_score2name.size()) name = TextOfId(constant->pet_score2name[at]);
    if (at < constant->pet_score2color.size()) {
      // The first colour is for the text, the second for the outline; without a second one the
      // outline keeps its present colour.
      const auto& colors = constant->pet_score2color[at];
      if (!colors.empty()) main = colors[0];
      if (colors.size() > 1) outline = colors[1];
    }
  }
  label->SetText(Qz::Format("<color={0}>{1}</color>", main, name));
  if (auto* effect = label->gameObject()->GetComponent<engine::Outline>(); effect && !outline.empty())
    effect->SetEffectColor(Config::GameConstant::StringToColor(outline));
}

void WinCampExchange::Awake() {
  FamilyWin::Awake();
  // Two answers are handled: one to the exchange itself and one to a pet being handed in.
  Receive(NDCCamp::kCampExchangeResponse, &WinCampExchange::Camp_Exchange_Response);
  Receive(NDCCamp::kCampExchangeSaveResponse, &WinCampExchange::Camp_ExchangeSave_Response);
}

void WinCampExchange::Start() {
  FamilyWin::Start();
  engine::SceneObject* image = Child(gameObject(), "Panel/reward/RoleImage");
  uiCamera = engine::Ref<engine::SceneObject>(Child(gameObject(), "Panel/reward/RoleImage/Camera"));
  // Made before OnInitialize, because the model loaded there is seen through this texture.
  texture_ = std::make_shared<engine::RenderTexture>(1024, 1024, 24, engine::RenderTextureFormat::ARGB32);
  texture_->SetAntiAliasing(2);
  texture_->SetName(kTextureName);
  // The camera draws into the texture and the picture below shows it; both must hold the same one
  // for the model to appear.
  if (auto* cam = uiCamera ? uiCamera->GetComponent<engine::Camera>() : nullptr) cam->SetTargetTexture(texture_);
  if (auto* raw = image ? image->GetComponent<engine::RawImage>() : nullptr) raw->SetTexture(texture_);
  OnPlainTap(this, Child(gameObject(), "Panel/top/btn_close"), [this] { OnClose(); });
  OnPlainTap(this, Child(gameObject(), "Panel/btn_exchange"), [this] { OnExchange(); });
  if (image) {
    auto* rotate = image->AddComponent<::ModelRotate>();
    // The handler holds a reference it can test instead of a plain pointer, so a drag that arrives
    // after the window is gone does nothing.
    rotate->onModelRotate += [alive = engine::Ref<WinCampExchange>(this)](float x) {
      if (WinCampExchange* self = alive.get()) self->ModelRotate(x);
    };
  }
  Show(Child(gameObject(), kGuardCellPath), false);
  if (NDCCamp* camp = NDCCamp::Instance()) {
    camp->AddView(NDCCamp::kCampExchangeResponse, gameObject());
    camp->AddView(NDCCamp::kCampExchangeSaveResponse, gameObject());
  }
  // Comes last: it needs the camera and the template cell, and it may close the window again.
  OnInitialize();
}

void WinCampExchange::OnDestroy() {
  if (NDCCamp* camp = NDCCamp::Instance()) camp->RemoveView(gameObject());
  // The camera lets go of the texture before the texture is released. After OnClose the reference
  // is already empty and this step is skipped.
  if (auto* cam = uiCamera ? uiCamera->GetComponent<engine::Camera>() : nullptr) cam->SetTargetTexture(nullptr);
  if (texture_) texture_->Release();
  texture_.reset();
  FamilyWin::OnDestroy();
}

// Checks the data, then draws the level needed, the reward and the cells. Without a camp record or
// one of the three table rows it closes the window, so the code below can read them without
// further tests.
void WinCampExchange::OnInitialize() {
  if (!GuardMyCamp()) return OnClose();
  exchangeData = GuardRowOfMyCamp();
  // Two levels are looked up: the one the player's prestige has reached and the one the exchange
  // asks for. DrawState compares their numbers.
  auto held = Config::CampData::GetCampDataByPrestigue(GuardMyPrestige());
  auto needed = exchangeData ? Config::CampData::GetCampData(exchangeData->prestige_lvl) : nullptr;
  if (!exchangeData || !held || !needed) {
    Qz::Logger::LogError(kMissingConfig);
    return OnClose();
  }
  // The level needed, in its one or two colours.
  if (engine::Text* condition = TextOf(Child(gameObject(), "Panel/condition"))) {
    condition->SetText(needed->prestige_name);
    auto* gradient = condition->gameObject()->GetComponent<QzGradient>();
    const auto& colors = needed->prestige_color;
    float rgba[4];
    // Two colours make a gradient from top to bottom; a single one colours the text directly, with
    // a gradient already on the label switched off.
    if (colors.size() >= 2) {
      if (!gradient) gradient = condition->gameObject()->AddComponent<QzGradient>();
      // The table's colours lack the "#" that is put in front here. One that can't be parsed
      // leaves the present colour as it is.
      if (engine::RichText::ParseColor("#" + colors[0], rgba))
        gradient->topColor = GuardToColor32(engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
      if (engine::RichText::ParseColor("#" + colors[1], rgba))
        gradient->bottomColor = GuardToColor32(engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
      gradient->SetEnabled(true);
    } else {
      if (gradient) gradient->SetEnabled(false);
      if (!colors.empty() && engine::RichText::ParseColor("#" + colors[0], rgba))
        condition->SetColor(engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
    }
  }
  // The reward pet and its model.
  if (!exchangeData->get.empty())
    if (auto item = Config::PropData::GetItem(exchangeData->get[0])) {
      SetLabel(Child(gameObject(), "Panel/reward/name"), Qz::Format("品质{0}", item->prop_name()));
      int64_t unit = 0;
      try {
        // Reads the leading digits of the model's name as the unit's id. A name that doesn't start
        // with a number throws, and the id stays 0.
        unit = std::stoll(item->prop_model);
      } catch (...) {
      }
      auto unitRow = Config::UnitItem::GetItem(unit);
      // Without a unit row the model keeps its natural size.
      const float scale = unitRow ? unitRow->UI_scale : 1;
      UICharacterModel::CreateUIModel(Qz::Tools::GetPetNpcBundleNameByName(item->prop_model), item->prop_model,
                                      "UIPet", uiCamera.get(), kGuardPetPos, kGuardFacing, {scale, scale, scale}, false,
                                      [alive = engine::Ref<WinCampExchange>(this)](UICharacterModel* model) {
                                        // Loading may finish after the window has gone. The model
                                        // then has no owner, so it is destroyed here instead of
                                        // being left in the scene.
                                        if (!model) return;
                                        if (WinCampExchange* self = alive.get())
                                          self->CreatePet(model);
                                        else
                                          engine::DestroyImmediate(model->gameObject());
                                      },
                                      0, false);
    }
  DrawState(needed->prestige_lvl, held->prestige_lvl);
  // One cell per kind asked for that has an item row.
  engine::SceneObject* item = Child(gameObject(), kGuardCellPath);
  // The first number of a consume entry is the kind of pet; it becomes the cell's name and its key
  // in petconsume.
  for (const auto& entry : exchangeData->consume) {
    if (entry.empty() || !item) continue;
    const int32_t kind = entry[0];
    auto prop = Config::PropData::GetItem(kind);
    if (!prop) continue;
    engine::SceneObject* cell = engine::Instantiate(item, item->parent());
    cell->SetName(std::to_string(kind));
    cell->SetActive(true);
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}", prop->prop_quality), GuardImageOf(cell->Find("quality")));
    ChangeSpriteAsync("prop_icon", prop->prop_icon, GuardImageOf(cell->Find("quality/icon")));
    // Guard: a kind the row lists twice keeps one cell: the earlier one, no
    // longer in the map, would stay on screen and never follow its hand-ins.
    auto found = petconsume.find(kind);
    if (found != petconsume.end() && found->second) engine::Destroy(found->second.get());
    petconsume[kind] = engine::Ref<engine::SceneObject>(cell);
    // The kind is captured by value, so that the tap still knows its cell's kind after the loop
    // has moved on.
    OnPlainTap(this, cell, [this, kind] { OnChoosePet(kind); });
    // The red dot asks whether a pet of this kind can be handed in, and asks again on the event.
    // The call to OnUpdateEvent gives it its first state without waiting for one.
    if (auto* dot = RPP::RPPListener::Watch(cell, {GlobalEvent_Type::阵营_兑换_可消耗},
                                            [kind] { return Model::UserCampData::IsThisPetCanSave(kind); }))
      dot->OnUpdateEvent();
    DrawCell(kind, cell);
  }
}

// Shows either the grade of the pet handed in or the add mark, not both.
void WinCampExchange::DrawCell(int32_t kind, engine::SceneObject* cell) {
  if (!cell) return;
  const Model::UserCampData* camp = GuardMyCamp();
  // Without a camp record the iterator is an empty one; the test of camp on the next line comes
  // first, so it isn't compared.
  const auto saved = camp ? camp->ConvertConsumeSave.find(kind) : std::map<int32_t, int32_t>::const_iterator{};
  const bool in = camp && saved != camp->ConvertConsumeSave.end();
  engine::Text* grade = TextOf(cell->Find("grade"));
  if (in)
    ShowQuality(grade, GetPetQualityIndexByScore(static_cast<float>(saved->second)));
  else
    Show(cell->Find("grade"), false);
  Show(cell->Find("add"), !in);
}

// The button needs both the level and the full set, the reward panel just the set. With level 3
// needed and level 2 held, a full set shows the reward above a grey button.
void WinCampExchange::DrawState(int32_t levelNeeded, int32_t levelHeld) {
  const bool ready = IsCanExchange();
  const bool enabled = levelHeld >= levelNeeded && ready;
  if (engine::SceneObject* button = Child(gameObject(), "Panel/btn_exchange")) {
    if (auto* control = button->GetComponent<engine::Selectable>()) control->SetInteractable(enabled);
    if (auto* image = button->GetComponent<engine::Image>())
      image->SetColor(enabled ? engine::Color(0.55f, 0.32f, 0.12f, 1) : engine::Color(0.4f, 0.4f, 0.4f, 1));
  }
  Show(Child(gameObject(), "Panel/reward"), ready);
  // The grade shown is that of the average score, so it is worked out only once the set is
  // complete.
  if (ready) ShowQuality(TextOf(Child(gameObject(), "Panel/reward/grade")), GetPetQualityIndexByScore(GetTargetRewardScore()));
}

// Redraws the existing cells in place; they aren't made again.
void WinCampExchange::UpdateDisPlay() {
  // An answer can still arrive between OnClose and the window's destruction.
  if (closing_) return;
  for (const auto& [kind, cell] : petconsume) DrawCell(kind, cell.get());
  // The prestige is read again because it may have changed since the window opened.
  auto held = Config::CampData::GetCampDataByPrestigue(GuardMyPrestige());
  if (!held) {
    Qz::Logger::LogError(kMissingConfig);
    return OnClose();
  }
  DrawState(exchangeData ? exchangeData->prestige_lvl : 0, held->prestige_lvl);
}

void WinCampExchange::Camp_Exchange_Response() { UpdateDisPlay(); }

void WinCampExchange::Camp_ExchangeSave_Response() { UpdateDisPlay(); }

void WinCampExchange::OnChoosePet(int32_t kind) {
  // The choice comes back later, so the window is held by a reference that is tested first. An
  // empty choice does nothing, and of several pets the first is taken.
  NDCPet::OpenSubmitPetBagChoose(kind, [alive = engine::Ref<WinCampExchange>(this)](const std::vector<int64_t>& ids) {
    if (WinCampExchange* self = alive.get(); self && !ids.empty()) self->OnChoosed(ids.front());
  });
}

// Sends the one pet and changes nothing on screen; the cell is redrawn when the answer arrives.
void WinCampExchange::OnChoosed(int64_t petId) {
  Pb::Camp_ExchangeSave_Request request;
  request.add_petids(petId);
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendSaveCampConvert(request);
}

// Reads the state DrawState left on the button instead of working it out again, so what the player
// sees and what is sent agree. A missing button counts as disabled.
bool WinCampExchange::ExchangeEnabled() const {
  const engine::SceneObject* button = Child(gameObject(), "Panel/btn_exchange");
  const auto* control = button ? button->GetComponent<engine::Selectable>() : nullptr;
  return control && control->IsInteractable();
}

void WinCampExchange::OnExchange() {
  // A tap on the disabled button still arrives: it sends nothing.
  if (!ExchangeEnabled()) return;
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendStoreExchange();
}

void WinCampExchange::OnClose() {
  // OnInitialize, UpdateDisPlay and the close button can each lead here; the flag lets the first
  // call through and makes later ones do nothing.
  if (closing_) return;
  closing_ = true;
  if (engine::SceneObject* camera = uiCamera.get()) {
    // The texture is taken off the camera before the camera is destroyed; the texture itself lives
    // on until OnDestroy.
    if (auto* cam = camera->GetComponent<engine::Camera>()) cam->SetTargetTexture(nullptr);
    engine::Destroy(camera);
  }
  uiCamera = {};
  Close();
}

// The drag is subtracted from the turn about the vertical axis: a drag of 10 takes 180 to 170.
// Until the model has loaded, drags are ignored.
void WinCampExchange::ModelRotate(float dx) {
  if (UICharacterModel* model = CurrentModle.get()) {
    engine::SceneObject* object = model->gameObject();
    object->SetLocalEulerAngles(object->localEulerAngles() - engine::Vector3{0, dx, 0});
  }
}

// Keeps one model at a time. An earlier one is removed at once, unless the same model is handed in
// again.
void WinCampExchange::CreatePet(UICharacterModel* model) {
  if (UICharacterModel* old = CurrentModle.get(); old && old != model) engine::DestroyImmediate(old->gameObject());
  CurrentModle = engine::Ref<UICharacterModel>(model);
}

namespace CampExchangeWindow {

// Makes the window creatable by its class name.
void Register() { engine::ComponentRegistry::Register<WinCampExchange>(WinCampExchange::kClassName); }

}  // namespace CampExchangeWindow

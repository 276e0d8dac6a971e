/*
 * Plays the change of a pet from its old form to its new one, together with the overlay window
 * that ends it. WinPetEvoEffect opens the overlay, starts loading both models and swaps them in
 * Update by elapsed time until IsEnd is set. WinPetEvoEffectEnd polls IsEnd to switch from its
 * skip button to the closing hint; Skip sets it early, and a closing tap destroys the effect and
 * shows the success window. Both hold the same hide token, which keeps the WinPet interface hidden
 * until the last holder lets go.
 */
#include "pets/roster/WinPetEvoEffect.h"

#include <algorithm>
#include <map>

#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/PetShowHooks.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Per effect object and form, the generation of the newest model load.
std::map<std::pair<uint64_t, int>, uint64_t>& Loads() {
  static std::map<std::pair<uint64_t, int>, uint64_t> loads;
  return loads;
}
// One counter serves all loads, so no two loads share a generation, whatever their object or form.
uint64_t nextLoad = 0;

float UiScaleOf(int32_t kind) {
  const auto pet = Config::PetData::GetPetData(kind);
  const auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  // A kind without a pet or unit row is drawn at scale 1.
  return unit ? unit->UI_scale : 1;
}

}  // namespace

// --- The counted hide ---

std::shared_ptr<PetEvoHideToken> PetEvoHideToken::Acquire() {
  std::shared_ptr<PetEvoHideToken> token(new PetEvoHideToken());
  // Only the step from 0 to 1 hides the interface, and only the step back to 0 shows it. With two
  // tokens alive, releasing the first changes nothing on screen.
  if (++count_ == 1) WinPet::PlayPetEvoEffectHideUi(false);
  return token;
}

PetEvoHideToken::~PetEvoHideToken() {
  if (--count_ == 0) WinPet::PlayPetEvoEffectHideUi(true);
}


// --- The show ---

void WinPetEvoEffect::Awake() {}

void WinPetEvoEffect::OnInit(std::any param) {
  // The parameter may be a pet or its id; a null pet leaves petId unchanged.
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&param); pet && *pet) petId = (*pet)->Id;
  if (const auto* id = engine::ParamCast<int64_t>(&param)) petId = *id;
}

double WinPetEvoEffect::Elapsed() const { return engine::Time::realtimeSinceStartup() - starttime; }

void WinPetEvoEffect::Start() {
  WindowHooks::PlayUISound(kSound);
  if (auto manager = WindowManager::Instance()) {
    overlay_ = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_evo_effect_end, "WinPetEvoEffectEnd");
    // The overlay receives a copy of the token pointer, so effect and overlay own one token
    // together and the count stays at one for the pair.
    overlay_->SetParam(std::any(std::vector<std::any>{std::any(engine::Ref<SceneObject>(gameObject())),
                                                      std::any(petId), std::any(hideToken)}));
    overlay_->SetShowCoverBack(false);
    overlay_->Open();
    if (SceneObject* picture = manager->gameObject()->Find("SceneUI/SceneRenderTexture")) {
      // The state is noted before hiding, so that OnDestroy can put back what was there instead of
      // switching on a picture that was off.
      IsShowStartSceneRenderTexture = picture->activeSelf();
      picture->SetActive(false);
    }
  }
  Model::Pet* pet = RosterShared::MyPet(petId);
  // Without the pet, its earlier form or that form's item row, no model is loaded; the timer and
  // the overlay still run, so the show can still end.
  const auto oldItem = pet && pet->SavePetBefore() ? Config::PropData::GetItem(pet->SavePetBefore()->ProtoId) : nullptr;
  if (oldItem) {
    role_platform_tran = engine::Ref<SceneObject>(gameObject()->Find("jinghua1/jinghua_ani/xz"));
    const float oldScale = UiScaleOf(pet->SavePetBefore()->ProtoId);
    // CreatePetModel reads loadingForm_ for its load key, so it must be set before each call. With
    // one value for both, the second load would replace the first and the old form would never
    // appear.
    loadingForm_ = 0;
    CreatePetModel(Qz::Tools::GetPetNpcBundleNameByName(oldItem->prop_model), oldItem->prop_model, "modelrole",
                   role_platform_tran.get(), {0, 0, 0}, {0, 0, 0}, {oldScale, oldScale, oldScale},
                   pet->SavePetBefore()->isHeterochrome, false, [](SceneObject* model) {
                     // Update finds the forms by the names model0 and model1, and these callbacks
                     // assign them over the common name both models get at first.
                     model->SetName("model0");
                     if (auto* anim = model->GetComponent<engine::Animator>()) {
                       anim->SetBool("interrupt", false);
                       anim->SetInteger("actionType", 2);
                     }
                   });
    if (const auto newItem = Config::PropData::GetItem(pet->ProtoId)) {
      const float newScale = UiScaleOf(pet->ProtoId);
      loadingForm_ = 1;
      CreatePetModel(Qz::Tools::GetPetNpcBundleNameByName(newItem->prop_model), newItem->prop_model, "modelrole",
                     role_platform_tran.get(), {0, 0, 0}, {0, 0, 0}, {newScale, newScale, newScale},
                     pet->isHeterochrome, false, [](SceneObject* model) { model->SetName("model1"); });
    }
  }
  // The clock starts after the loads are requested. Update does nothing until started_ is set, so
  // it never measures from an unset starttime.
  starttime = engine::Time::realtimeSinceStartup();
  started_ = true;
}

void WinPetEvoEffect::CreatePetModel(std::string path, std::string assetname, std::string _tranname,
                                     SceneObject* _parent, engine::Vector3 _pos, engine::Vector3 _angles,
                                     engine::Vector3 _scale, bool isSpecialColor, bool _isworldpos,
                                     std::function<void(SceneObject*)> _callback) {
  // Guard: a kind whose item row names no model has no asset to ask for.
  if (assetname.empty()) return;
  std::vector<std::string> names{assetname};
  // A specially coloured pet also needs a second asset, the model's name with _b added, which is
  // used as a material below.
  if (isSpecialColor) names.push_back(assetname + "_b");
  const auto key = std::make_pair(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(gameObject())), loadingForm_);
  const uint64_t generation = ++nextLoad;
  // Registering the newest generation makes older loads of the same form stale. If loads 5 and 6
  // are both pending, 5 finds 6 in the map and is dropped, while 6 finds itself, removes the entry
  // and builds the model.
  Loads()[key] = generation;
  engine::Ref<SceneObject> parent(_parent);
  // Everything is captured by value, because the callback may run after this function has
  // returned.
  auto landed = [=](const BundleLoader::AssetDictionary& assets) {
    auto found = Loads().find(key);
    const bool newest = found != Loads().end() && found->second == generation;
    if (newest) Loads().erase(found);
    // Guard: the platform died meanwhile (the model would have no parent), or
    // a newer load of this form was asked for.
    if (!newest || !parent) return;
    std::shared_ptr<engine::Asset> asset;
    auto model = assets.TryGetValue(assetname, asset) ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset)
                                                      : nullptr;
    if (!model) return;
    SceneObject* obj = engine::Instantiate(model, nullptr);
    // A world position is set while the model has no parent and is kept when it is attached; a
    // local one needs the parent first.
    if (_isworldpos) {
      obj->SetPosition(_pos);
      obj->SetParent(parent.get(), true);
    } else {
      obj->SetParent(parent.get(), false);
      obj->SetLocalPosition(_pos);
    }
    obj->SetLocalEulerAngles(_angles);
    obj->SetLocalScale(_scale);
    obj->SetName(_tranname);
    // The callback comes after SetName so that the name it gives is the one that stays.
    if (_callback) _callback(obj);
    std::shared_ptr<engine::Asset> special;
    if (isSpecialColor && assets.TryGetValue(assetname + "_b", special))
      if (auto material = std::dynamic_pointer_cast<engine::Material>(special))
        for (auto* renderer : obj->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
          renderer->SetSharedMaterial(std::make_shared<engine::Material>(*material));
    Qz::Tools::ChangeLayers(obj, "TerrainProjector");
    // Applied again as the last step, so the requested scale holds even if the callback changed
    // it.
    obj->SetLocalScale(_scale);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetsAsync(path, names, landed));
}

SceneObject* WinPetEvoEffect::Model(const char* name) const {
  SceneObject* platform = role_platform_tran.get();
  // Null until the load has landed and its callback has named the model.
  return platform ? platform->FindChild(name) : nullptr;
}

void WinPetEvoEffect::Update() {
  if (!started_) return;
  // The overlay went without its tap (a map change, a re-login, a failed
  // load): the show has no way to end, so it ends here.
  if (overlay_ && !overlay_->IsListed()) {
    // The token is released here and not left to OnDestroy, so the interface can return without
    // waiting for the object's destruction.
    overlay_.reset();
    hideToken.reset();
    engine::Destroy(gameObject());
    return;
  }
  if (IsEnd) return;
  const double t = Elapsed();
  // Before endtime0 the old form shows, up to endtime1 neither, and after that the new one.
  // Visibility is set again on each update, so a model that lands late still gets the state of the
  // current phase.
  if (t < endtime0) {
    templateparts::Show(Model("model0"), true);
    templateparts::Show(Model("model1"), false);
  } else if (t < endtime1) {
    templateparts::Show(Model("model0"), false);
    templateparts::Show(Model("model1"), false);
  } else {
    SetEndChangeModelAnim();
  }
  if (t > endtime2) IsEnd = true;
}

void WinPetEvoEffect::SetEndChangeModelAnim() {
  templateparts::Show(Model("model0"), false);
  SceneObject* model1 = Model("model1");
  templateparts::Show(model1, true);
  // Update calls this on every frame of the last phase and Skip may call it too; the flag lets the
  // animation start only once.
  if (!IsShowModel1) return;
  IsShowModel1 = false;
  if (model1) StartRoutine(PlayModelAnim(engine::Ref<engine::Animator>(model1->GetComponent<engine::Animator>())));
}

engine::Routine WinPetEvoEffect::PlayModelAnim(engine::Ref<engine::Animator> anim) {
  if (engine::Animator* a = anim.get()) {
    a->SetBool("interrupt", false);
    a->SetInteger("actionType", 11);
  }
  // The action value is held until the end of the frame and then returned to 0. The animator is
  // looked up again after the wait, as the model may have been destroyed meanwhile.
  co_await engine::WaitForEndOfFrame{};
  if (engine::Animator* a = anim.get()) a->SetInteger("actionType", 0);
}

void WinPetEvoEffect::OnDestroy() {
  StopAllRoutines();
  // Puts the scene picture back to the state noted in Start, however the show ended.
  if (auto manager = WindowManager::Instance())
    if (SceneObject* picture = manager->gameObject()->Find("SceneUI/SceneRenderTexture"))
      picture->SetActive(IsShowStartSceneRenderTexture);
  hideToken.reset();
}

// --- The overlay ---

void WinPetEvoEffectEnd::Register() {
  // Registers the effect component as well as the overlay, so one call covers both.
  engine::ComponentRegistry::Register<WinPetEvoEffectEnd>("WinPetEvoEffectEnd");
  engine::ComponentRegistry::Register<WinPetEvoEffect>("WinPetEvoEffect");
}

void WinPetEvoEffectEnd::OnInit(std::any param) {
  const auto* array = engine::ParamCast<std::vector<std::any>>(&param);
  // On a bad parameter the overlay keeps no effect object, which GetEndAnimState counts as ended,
  // so the closing hint shows and a tap can still close it.
  if (!array || array->size() < 2) {
    Qz::Logger::LogError("WinPetEvoEffectEnd: the parameter is not [effect, pet]");
    return;
  }
  if (const auto* obj = engine::ParamCast<engine::Ref<SceneObject>>(&(*array)[0])) pet_evo_effect_obj = *obj;
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&(*array)[1]); pet && *pet) petId = (*pet)->Id;
  if (const auto* id = engine::ParamCast<int64_t>(&(*array)[1])) petId = *id;
  if (array->size() > 2)
    if (const auto* token = engine::ParamCast<std::shared_ptr<PetEvoHideToken>>(&(*array)[2])) hideToken = *token;
}

void WinPetEvoEffectEnd::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  skip_btn = engine::Ref<SceneObject>(root->Find("bg/skip_btn"));
  info_text = engine::Ref<SceneObject>(root->Find("bg/info"));
  engine::Ref<WinPetEvoEffectEnd> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { CloseByTap(); }), UIType::UICloseButton);
  AddEventCallBack(skip_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Skip(); }), UIType::UICloseButton);
  // Sets the button and the hint at once, so the first frame does not show the template's own
  // state.
  SetCurrPageSate();
}

bool WinPetEvoEffectEnd::GetEndAnimState() const {
  SceneObject* obj = pet_evo_effect_obj.get();
  auto* effect = obj ? obj->GetComponent<WinPetEvoEffect>() : nullptr;
  // A destroyed or missing effect counts as ended; otherwise the overlay would wait for a flag
  // nobody sets.
  return !effect || effect->IsEnd;
}

void WinPetEvoEffectEnd::SetCurrPageSate() {
  const bool ended = GetEndAnimState();
  templateparts::Show(skip_btn.get(), !ended);
  templateparts::Show(info_text.get(), ended);
}

void WinPetEvoEffectEnd::Update() {
  SetCurrPageSate();
  if (!GetEndAnimState()) return;
  auto* graphic = info_text ? info_text->GetComponent<engine::Graphic>() : nullptr;
  if (!graphic) return;
  engine::Color c = graphic->color();
  // The hint's alpha moves by 0.05 per update and turns at 0 and 1, so one fade takes about 20
  // updates. Clamping keeps it in range at each turn.
  if (is_add) {
    c.a = std::min(1.0f, c.a + 0.05f);
    if (c.a >= 1) is_add = false;
  } else {
    c.a = std::max(0.0f, c.a - 0.05f);
    if (c.a <= 0) is_add = true;
  }
  graphic->SetColor(c);
}

void WinPetEvoEffectEnd::Skip() {
  if (GetEndAnimState()) return;
  if (SceneObject* obj = pet_evo_effect_obj.get())
    if (auto* effect = obj->GetComponent<WinPetEvoEffect>()) {
      // The new form is shown before IsEnd is set, because Update returns early once the flag is
      // up and would no longer swap the models.
      effect->SetEndChangeModelAnim();
      effect->IsEnd = true;
    }
  SetCurrPageSate();
  EndPetEvoEffectAnimator();
}

// Collects the animators of the whole subtree, each object's own before those of its children; a
// null object adds nothing.
void WinPetEvoEffectEnd::SelectAnimator(SceneObject* tran, std::vector<engine::Animator*>& anims) {
  if (!tran) return;
  if (auto* own = tran->GetComponent<engine::Animator>()) anims.push_back(own);
  for (int i = 0; i < tran->childCount(); ++i) SelectAnimator(tran->GetChild(i), anims);
}

void WinPetEvoEffectEnd::EndPetEvoEffectAnimator() {
  std::vector<engine::Animator*> anims;
  SelectAnimator(pet_evo_effect_obj.get(), anims);
  for (engine::Animator* anim : anims) {
    const auto clips = anim->GetCurrentAnimatorClipInfo(0);
    // Normalized time 1 is the end of the clip, so each animator jumps to its final pose. The
    // clip's name serves as the state name, and an animator with no current clip is left alone.
    if (!clips.empty()) anim->Play(clips[0].clip->name(), 0, 1);
  }
}

void WinPetEvoEffectEnd::CloseByTap() {
  // A second tap while the window is closing would otherwise open the success window twice.
  if (closedOrClosing) return;
  hideToken.reset();
  if (SceneObject* obj = pet_evo_effect_obj.get()) {
    // The effect's share is dropped explicitly, so the interface can come back before the success
    // window opens and does not depend on when Destroy takes effect.
    if (auto* effect = obj->GetComponent<WinPetEvoEffect>()) effect->hideToken.reset();
    engine::Destroy(obj);
  }
  IsOpenWinPetUpgradeSuccessEffect = true;
  WinPetUpgradeSuccessEffect::Show(WinPetUpgradeSuccessEffect::Upgrade_Effect_Type::EVOLVEMENT, petId);
  // The bag is refreshed only if the hub and its bag page exist.
  if (WinPet* hub = WinPet::Find())
    if (WinPetSubsetBag* bag = hub->BagPage()) bag->RefreshPetBagByVisible();
  Close();
}

void WinPetEvoEffectEnd::OnDestroy() {
  // Covers an overlay that goes away without a tap; after a tap the pointer is already empty and
  // this does nothing.
  hideToken.reset();
  MainWin::OnDestroy();
}

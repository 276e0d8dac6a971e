/*
 * Switches a notice effect on a mailbox on and off. Start runs FindMailbox once, which waits for
 * the model, then loads the effect and hangs it hidden under that model. Update then decides each
 * frame whether it shows, and has no effect until both references are set.
 */
#include "actors/NpcEmail.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "model/Mail.h"
#include "model/User.h"

void NpcEmail::Start() { StartRoutine(FindMailbox()); }

engine::Routine NpcEmail::FindMailbox() {
  engine::Ref<NpcEmail> self(this);
  std::function<bool()> hasModel = [this] { return gameObject()->childCount() > 0; };
  co_await engine::WaitUntil(hasModel);
  engine::SceneObject* model = gameObject()->GetChild(0);
  // A model without this child leaves mailObj empty, and Update then returns at once.
  mailObj = engine::Ref<engine::SceneObject>(model->Find(kMailbox));
  engine::Ref<engine::SceneObject> holder(model);
  std::shared_ptr<engine::Asset> arrived;
  BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
  auto load = BundleLoader::LoadAssetAsync(kEffectBundle, kEffectAsset, keep);
  co_await std::move(load);
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(arrived);
  // The plug-in or the model may have gone during the load, and a failed load leaves no template.
  if (!self || !tpl || !holder) co_return;
  engine::SceneObject* effect = engine::Instantiate(*tpl, holder.get());
  // Hidden before mailFX is set, so nothing shows until Update asks for it.
  effect->SetActive(false);
  effect->SetLocalPosition(engine::Vector3::zero());
  mailFX = engine::Ref<engine::SceneObject>(effect);
}

void NpcEmail::Update() {
  engine::SceneObject* mailbox = mailObj.get();
  if (!mailbox) return;
  auto* renderer = mailbox->GetComponent<engine::Renderer>();
  const auto& me = Model::User::Me;
  const bool unread = me && me->m_MailData && me->m_MailData->GetNotReadEmailCount() > 0;
  if (renderer && renderer->isVisible() && unread)
    OnObjVisible();
  else
    OnObjInvisible();
}

void NpcEmail::OnObjVisible() {
  if (mailFX && !mailFX->activeSelf()) mailFX->SetActive(true);
}

void NpcEmail::OnObjInvisible() {
  if (mailFX && mailFX->activeSelf()) mailFX->SetActive(false);
}

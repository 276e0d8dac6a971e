/*
 * Lets clips on a drama's timeline take over the camera, the HUD, dialog lines, windows and the
 * scene while the drama plays. The timeline calls each clip on create, play, pause and destroy; a
 * clip builds what it needs on create and calls LoadFinish, on failure paths too, because the
 * drama is held until its clips have reported ready. Clicks and confirmed windows act on the
 * shared director, which is stopped, resumed or set to another speed. What the camera and HUD
 * clips changed is put back in OnPlayableDestroy, so a drama that ends early restores it as well.
 */
#include "drama/DramaClips.h"

#include "actors/NpcEnterMenu.h"
#include "actors/WinPlayerEnter.h"

#include "actors/HomeWindow.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "drama/DramaManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "pets/roster/WinNewPetShow.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/FamilyBattleFort.h"
#include "world/MapTransferGate.h"
#include "world/PostcardTrigger.h"

namespace {

constexpr const char* kCommonBundle = "dramacommon";

// Main.WaitForMainAndCall, or at once without a Main.
void WhenMainReady(std::function<void()> fn) {
  // Without a Main the callback runs before this function returns, so callers must have stored
  // everything it reads beforehand.
  if (Main* main = Main::Existing())
    main->WaitForMainAndCall(std::move(fn));
  else
    fn();
}

WindowManager* Windows() { return WindowManager::Instance().get(); }

// Only looks a window up by its class name. Callers take null as "not open", which is also the
// answer while there is no window manager.
MainWin* OpenWindow(std::string_view type) {
  WindowManager* manager = Windows();
  return manager ? manager->GetWindow(type) : nullptr;
}

engine::SceneObject* NormalUI() {
  WindowManager* manager = Windows();
  return manager ? manager->NormalUI.get() : nullptr;
}

// Hooks the click of the Button component on `object`; false without one.
bool OnButton(engine::SceneObject* object, std::function<void()> click) {
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->onClick.AddListener(engine::Delegate<void()>(std::move(click)));
  return true;
}

}  // namespace

// --- The HUD switch ---

void DramaHud::ControlHomeActive(bool show, bool isDramaOpen) { HomeWindow::ControlHomeActive(show, isDramaOpen); }

// Each part is looked up on its own and skipped when absent, so a partly built UI can still be
// switched. While WinNpcDialog is open the home HUD is left as it is, whichever way the switch
// goes.
void DramaHud::ShowUI(bool show) {
  // Passing `show` as the second argument lets the HUD come back while the
  // drama still counts as playing.
  if (!OpenWindow("WinNpcDialog")) ControlHomeActive(show, show);
  if (MainWin* joystick = OpenWindow("WinJoyStick")) joystick->gameObject()->SetActive(show);
  if (Main* main = Main::Existing())
    if (engine::Canvas* canvas = main->WorldCanvas.get()) canvas->gameObject()->SetActive(show);
  // Not tied to `show`: an open pet show is confirmed when the HUD goes off and also when it comes
  // back.
  if (WindowManager* manager = Windows())
    if (WinNewPetShow* petShow = manager->GetWindow<WinNewPetShow>()) petShow->OnSure();
  // The entry prompts over map objects and the NPC menus stay hidden while
  // the HUD is off.
  NpcEnterMenu::ishide = !show;
  WinPlayerEnter::ishide = !show;
  WinEnterCollection::ishide = !show;
  WinEnterMapTransfer::ishide = !show;
  WinEnterPostcard::ishide = !show;
  WinEnterChest::ishide = !show;
  WinFamilyBattleFortTip::ishide = !show;
  // The mask is switched off for both values of `show`; nothing here turns it on again.
  if (WindowManager* manager = Windows())
    if (engine::SceneObject* mask = manager->Mask.get()) mask->SetActive(false);
}

// --- DramaChangeMainCamera ---

void DramaChangeMainCamera::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  // A clip without a drama passes this test and takes over. For the own drama the comparison holds
  // while its timeline is being built, because PlayMyDrama fills the own slot before it asks for
  // the template.
  if (drama && drama.get() != DramaManager::MyDrama()) {
    // Another player's drama never takes the screen.
    if (dramaCamera) dramaCamera->gameObject()->SetActive(false);
    LoadFinish();
    return;
  }
  // TakeOver may run later than the LoadFinish below when Main is not ready yet, so it checks Main
  // and the camera again for itself.
  if (dramaCamera) WhenMainReady(Guarded([this] { TakeOver(); }));
  LoadFinish();
}

void DramaChangeMainCamera::TakeOver() {
  Main* main = Main::Existing();
  engine::Camera* camera = dramaCamera.get();
  if (!main || !camera) return;
  // The render target has to be read from the camera that is current now, before SetMainCamera
  // puts the drama camera in its place.
  if (engine::Camera* current = main->MainCamera()) camera->SetTargetTexture(current->targetTexture());
  if (engine::Camera* standard = main->DefaultMainCamera.get()) {
    // One above the default camera: a default depth of 0 gives the drama camera 1. With
    // changeCameraDepth off the clip's camera keeps its own depth.
    if (changeCameraDepth) camera->SetDepth(standard->depth() + 1);
    standard->gameObject()->SetActive(false);
  }
  main->SetMainCamera(camera);
  main->ChangeGloablPostProcess(kProfile, camera);
}

// Gives the view back to DefaultMainCamera, not to the camera that was current at the takeover,
// since TakeOver does not record that one. Without a Main there is nothing to give back.
void DramaChangeMainCamera::OnPlayableDestroy(engine::Playable) {
  Main* main = Main::Existing();
  if (!main) return;
  engine::Camera* standard = main->DefaultMainCamera.get();
  main->SetMainCamera(standard);
  main->RecoverGlobalPostProcess();
  if (standard) standard->gameObject()->SetActive(true);
}

// --- DramaHideUI ---

void DramaHideUI::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  engine::SceneObject* root = engine::SceneObject::Create("HideObjRoot");
  // Starts inactive so that the skip button cannot show before OnBehaviourPlay decides on it.
  root->SetActive(false);
  // Stored before WhenMainReady, whose callback reads the field and may run at once.
  HideObjRoot = engine::Ref<engine::SceneObject>(root);
  WhenMainReady(Guarded([this] {
    engine::SceneObject* root = HideObjRoot.get();
    // The root can be gone by the time Main is ready, if the clip was destroyed meanwhile.
    // Readiness is still reported so that the drama does not stay held.
    if (!root) {
      LoadFinish();
      return;
    }
    root->SetParent(NormalUI(), false);
    auto* rect = root->GetComponent<engine::RectTransform>();
    if (!rect) rect = root->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    // Anchors from 0 to 1 tie the overlay to the whole parent. The offsets then place its corners
    // relative to those anchors, 0 at the lower one and 1 unit at the upper one.
    rect->SetAnchorMax({1, 1});
    rect->SetAnchorMin({0, 0});
    rect->SetOffsetMax({1, 1});
    rect->SetOffsetMin({0, 0});
    root->SetLocalScale({1, 1, 1});
    BundleLoader::VoidLoadAssetAsync(
        kCommonBundle, "skip",
        GuardedArg<std::shared_ptr<engine::Asset>>([this](std::shared_ptr<engine::Asset> asset) {
          // A failed load or an asset of another kind gives null here. The drama then plays
          // without a skip button, because LoadFinish below is reached in every case.
          auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
          if (prefab && HideObjRoot) {
            engine::SceneObject* skip = engine::Instantiate(prefab, HideObjRoot.get());
            if (skip) OnButton(skip->Find("Button"), Guarded([this] { OnClick(); }));
          }
          LoadFinish();
        }),
        engine::AssetKind::SceneObjectTemplate);
  }));
}

void DramaHideUI::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // `istrue` decides only whether the skip overlay shows; the HUD goes off either way.
  if (HideObjRoot) HideObjRoot->SetActive(istrue);
  ShowUI(false);
}

// Hides the overlay but leaves the HUD off, as the drama may go on after this clip. The HUD
// returns in OnPlayableDestroy.
void DramaHideUI::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  if (HideObjRoot) HideObjRoot->SetActive(false);
}

// Skipping only stops the director. The drama's own handler for the stopped event,
// Drama::OnTimelineStop, recognises the stop and does the ending and cleanup.
void DramaHideUI::OnClick() {
  if (!director) return;
  director->Stop();
  Qz::Logger::LogError("跳过剧情");
}

void DramaHideUI::OnPlayableDestroy(engine::Playable) {
  ShowUI(true);
  if (HideObjRoot) engine::Destroy(HideObjRoot.get());
}

// --- DramaHidePlayer ---

bool DramaHidePlayer::HudWindowOpen() {
  // One of the three windows is enough. The answer is taken afresh at play and at destroy, so the
  // two calls can differ if windows opened or closed in between.
  return Windows() && (OpenWindow("WinHome") || OpenWindow("WinJoyStick") || OpenWindow("WinSceneName"));
}

void DramaHidePlayer::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

void DramaHidePlayer::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Guard: a layer number outside 0 to 31 would shift past the mask.
  if (camera && playerLayer >= 0 && playerLayer < 32) camera->SetCullingMask(camera->cullingMask() & ~(1 << playerLayer));
  if (HudWindowOpen()) ChooseIsHide(false);
}

void DramaHidePlayer::OnPlayableDestroy(engine::Playable) {
  if (camera && playerLayer >= 0 && playerLayer < 32) camera->SetCullingMask(camera->cullingMask() | (1 << playerLayer));
  if (HudWindowOpen()) ChooseIsHide(true);
}

// Read the argument as "show": true brings the HUD back and false takes it away. The event goes
// out in both cases and carries no value, so listeners cannot tell the two apart from it.
void DramaHidePlayer::ChooseIsHide(bool _true) {
  DramaHud::ShowUI(_true);
  Messenger::Broadcast(DramaHud::kFinishHidePlayEvent);
}

// --- DramaDialog ---

void DramaDialog::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  // Created active, unlike the skip overlay; OnGraphStart hides it until the line's turn comes.
  talkObjRoot = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("DialogObjRoot"));
  WhenMainReady(Guarded([this] {
    if (!talkObjRoot) {
      LoadFinish();
      return;
    }
    talkObjRoot->SetParent(NormalUI(), false);
    BundleLoader::VoidLoadAssetAsync(
        kCommonBundle, "dialog",
        GuardedArg<std::shared_ptr<engine::Asset>>([this](std::shared_ptr<engine::Asset> asset) {
          auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
          if (prefab && talkObjRoot) {
            if (engine::SceneObject* dialog = engine::Instantiate(prefab, talkObjRoot.get())) {
              // Exactly one side is switched on: rightHand true shows "rightTalk" and hides
              // "leftTalk". A side missing from the template is skipped.
              if (auto* left = dialog->Find("leftTalk")) left->SetActive(!rightHand);
              if (auto* right = dialog->Find("rightTalk")) right->SetActive(rightHand);
              if (auto* textObject = dialog->Find("talk/text"))
                if (auto* text = textObject->GetComponent<engine::Text>()) text->SetText(talkString);
              // Stays false until the template is in place and its button is found.
              // OnBehaviourPause reads it to decide whether the line may hold the timeline.
              hasButton_ = OnButton(dialog->Find("Button"), Guarded([this] { OnClickNext(); }));
            }
          }
          LoadFinish();
        }),
        engine::AssetKind::SceneObjectTemplate);
  }));
}

void DramaDialog::OnGraphStart(engine::Playable) {
  // The dialogs of a drama are built together with its timeline, so without this a later line
  // could show before its clip plays.
  if (talkObjRoot) talkObjRoot->SetActive(false);
}

void DramaDialog::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Arms one hold. A pause notice that arrives without a play before it finds `played` false and
  // merely hides the line.
  played = true;
  if (talkObjRoot) talkObjRoot->SetActive(true);
}

void DramaDialog::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  // Guard: without a button (its asset missing or without "Button")
  // nothing could ever take the line away. Held, the drama would stay
  // paused with the HUD hidden, and the pause hides the skip button too
  // (DramaHideUI's pause notice): only a battle the server starts would end
  // it. So a line without its button does not hold.
  if (played && hasButton_ && director && director->state() == engine::PlayState::Playing) {
    // Disarmed so that each play holds the timeline at most once; the next pause notice without a
    // new play takes the hiding branch.
    played = false;
    director->Pause();
  } else if (talkObjRoot) {
    talkObjRoot->SetActive(false);
  }
}

// Releases the hold that OnBehaviourPause took and removes the line. A click during the line also
// hides it at once, while `played` stays set until the clip's end.
void DramaDialog::OnClickNext() {
  if (!director) return;
  director->Resume();
  if (talkObjRoot) talkObjRoot->SetActive(false);
}

void DramaDialog::OnPlayableDestroy(engine::Playable) {
  // The dialog instance is a child of this root and goes with it.
  if (talkObjRoot) engine::Destroy(talkObjRoot.get());
}

// --- DramaOpenWindow ---

void DramaOpenWindow::OnPlayableCreate(engine::Playable playable) {
  Qz::Logger::Log("DramaOpenWindow OnPlayableCreate");
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  // Only class names known to the registry are accepted. For others scriptType stays empty,
  // nothing is loaded, and readiness is reported at once so that the rest of the drama can play.
  if (!engine::ComponentRegistry::Find(windowScript)) {
    Qz::Logger::LogErrorFormat("没有找到窗口脚本{0}", windowScript);
    LoadFinish();
    return;
  }
  scriptType = windowScript;
  WhenMainReady(Guarded([this] {
    BundleLoader::VoidLoadAssetAsync(
        bundleName, assetName,
        GuardedArg<std::shared_ptr<engine::Asset>>([this](std::shared_ptr<engine::Asset> asset) {
          // Loaded ahead so that the window can open without waiting when the clip plays. A failed
          // load leaves null, and OnBehaviourPlay then calls Open without a template.
          windowTemplate = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
          LoadFinish();
        }),
        engine::AssetKind::SceneObjectTemplate);
  }));
}

void DramaOpenWindow::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPlay(playable, info);
  Qz::Logger::Log(Qz::Format("DramaOpenWindow OnBehaviourPlay {0} {1} {2}", windowScript, isEnter,
                             windowTemplate ? windowTemplate->name() : std::string("null")));
  // With isEnter off, playing the clip opens nothing: it sets the timeline back to normal speed
  // and closes a window this clip still holds.
  if (!isEnter) {
    OnClickNext();
    return;
  }
  SetRootSpeed(0);
  WindowManager* manager = Windows();
  if (!manager || scriptType.empty()) return;
  auto info_ = manager->CreateWindow(bundleName, assetName, scriptType);
  // The callback is registered before Open, so the window reaches GetWindow even if opening
  // completes at once. Until then `wininfo` is empty.
  info_->SetOpenWindowCallBack(WindowManager::Winopencallback(GuardedArg<MainWin*>([this](MainWin* win) {
         GetWindow(win);
       })))
      .SetParam(std::any(director))
      .SetShowCoverBack(false);
  if (windowTemplate)
    info_->Open(windowTemplate);
  else
    info_->Open();
}

void DramaOpenWindow::GetWindow(MainWin* win) {
  wininfo = engine::Ref<MainWin>(win);
  // Confirming the window is what lets the timeline run on, through OnClickNext.
  if (win) win->OnConfirmDelegate += engine::Delegate<void()>(Guarded([this] { OnClickNext(); }));
}

// Reached from the window's confirmation, from a play with isEnter off and from a pause with
// isExit on. Repeated calls do no harm: the first one clears `wininfo`, so a later one only sets
// speed 1 again.
void DramaOpenWindow::OnClickNext() {
  if (!director) return;
  SetRootSpeed(1);
  if (MainWin* win = wininfo.get()) win->Close();
  wininfo = {};
}

MainWin* DramaOpenWindow::window() const { return wininfo.get(); }

void DramaOpenWindow::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPause(playable, info);
  Qz::Logger::Log(Qz::Format("DramaOpenWindow OnBehaviourPause {0} {1}", windowScript, isExit));
  if (isExit) OnClickNext();
}

// Closes a window still open when the drama ends before it was confirmed. The speed is left alone,
// as the timeline is going away.
void DramaOpenWindow::OnPlayableDestroy(engine::Playable) {
  if (MainWin* win = wininfo.get()) win->Close();
}

// --- DramaOpenScene ---

void DramaOpenScene::OnPlayableCreate(engine::Playable playable) {
  Qz::Logger::Log(Qz::Format("DramaOpenScene OnPlayableCreate {0}", sceneName));
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

void DramaOpenScene::OnGraphStart(engine::Playable) {
  Qz::Logger::Log(Qz::Format("DramaOpenScene OnGraphStart {0}", sceneName));
}

// The clip's end only logs; the switch of scene is started by OnBehaviourPlay.
void DramaOpenScene::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  Qz::Logger::Log(Qz::Format("DramaOpenScene OnBehaviourPause {0}", sceneName));
}

void DramaOpenScene::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Qz::Logger::Log(Qz::Format("DramaOpenScene OnBehaviourPlay {0}", sceneName));
  // Guard: a clip outside a director has no timeline to remove.
  if (!Main::fromLaunch || !director) return;
  // The switch runs on an object of its own because its first step destroys the director's object,
  // and a component living there would be destroyed before it could load the scene.
  engine::SceneObject* object = engine::SceneObject::Create("CloseDramaAndOpenScene");
  object->AddComponent<CloseDramaAndOpenScene>()->SetParams(director->gameObject(), bundleName, sceneName);
}

#include "app/AppRegistration.h"

#include "actors/CharacterManager.h"
#include "activity/recharge/RechargeActivities.h"
#include "activity/welfare/WelfareWindows.h"
#include "actors/Player.h"
#include "battle/PetFormation.h"
#include "battle/boss/RegisterBossTypes.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "battle/window/WinBattle.h"
#include "protocol/common/NDCAccount.h"
#include "boot/ads/AdManager.h"
#include "boot/devtools/DevTools.h"
#include "boot/main/Main.h"
#include "protocol/common/NDCMounts.h"
#include "app/InterfaceSwitches.h"
#include "drama/DramaManager.h"
#include "drama/RegisterDramaTypes.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/sky/RegisterSkyTypes.h"
#include "engine/statics/EngineStatics.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "guides/GuideRegistration.h"
#include "home/HomePanels.h"
#include "social/chat/RegisterChat.h"
#include "social/team/RegisterTeam.h"
#include "camp/RegisterCamp.h"
#include "camp/RegisterCampFight.h"
#include "camp/WinCampFightEntry.h"
#include "family/RegisterFamily.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "home/WinNpcDialog.h"
#include "home/WinNpcEnter.h"
#include "protocol/task/TaskTalk.h"
#include "pvp/PvpWindows.h"
#include "activity/explore/ExploreWindows.h"
#include "activity/trainroad/TrainRoadWindows.h"
#include "tasks/RunRewardBoxGrid.h"
#include "tasks/TaskRunBtns.h"
#include "tasks/WinTaskPanel.h"
#include "tasks/WinTaskShow.h"
#include "tasks/WinRunTaskFlop.h"
#include "tasks/WinTaskFinish.h"
#include "tasks/WinCampTask.h"
#include "tasks/WinGuildTask.h"
#include "tasks/WinSecurityTask.h"
#include "tasks/WinTaskChoosePet.h"
#include "engine/core/ComponentRegistry.h"
#include "items/BagWindow.h"
#include "items/Rewards.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/NetStatics.h"
#include "net/PacketDecode.h"
#include "pets/capture/CaptureStage.h"
#include "pets/handbook/HandbookWindows.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/roster/PetShowHooks.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetCrystalPages.h"
#include "pets/skills/PetSkillPages.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/NDCTitle.h"
#include "protocol/map/NDCMap.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/NDCIllustration.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/NDCPetCapture.h"
#include "protocol/pet/NDCPractice.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/rank/NDCRank.h"
#include "protocol/shop/NDCShop.h"
#include "shop/offers/ShopOffers.h"
#include "shop/recharge/ShopRecharge.h"
#include "protocol/shop/NDCGoldSmelt.h"
#include "protocol/social/NDCInvite.h"
#include "protocol/social/NDCMail.h"
#include "qz/ProjectLayers.h"
#include "qz/QzStatics.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "ui/pointer/UiPointerTypes.h"
#include "ui/popups/RegisterPopupWindows.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/MapTravelHooks.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "tasks/TaskGotoPath.h"
#include "social/friends/RegisterFriends.h"
#include "social/photo/RegisterPhoto.h"
#include "social/invite/RegisterInvite.h"
#include "world/MapWorld.h"
#include "world/occlusion/IOCcam.h"
#include "world/RegisterWorldServices.h"
#include "world/WinJoyStick.h"
#include "look/RegisterLook.h"
#include "look/RegisterTitles.h"
#include "shop/center/ShopCenterWindows.h"
#include "shop/exchange/RegisterExchange.h"
#include "shop/gacha/GachaWindows.h"
#include "shop/store/RegisterStore.h"
#include "activity/events/EventWindows.h"
#include "activity/schedule/ActivityItem.h"
#include "tables/ActivityTables.h"
#include "activity/schedule/RegisterSchedule.h"
#include "model/UserStatics.h"
#include "net/RoleReset.h"
#include "ui/hyperlink/HyperLinkManager.h"

namespace App {

namespace {

MapScene* NowMapScene() { return MapSceneManager::Sington().nowMapScene.get(); }

// Adds `handler` to the bus once, however often the app registers.
template <class... Args>
void ListenOnce(std::string_view event, void (*handler)(Args...)) {
  Messenger::HandlerListOf<Args...> registered;
  registered.handlers.emplace_back(handler);
  Messenger::RemoveGlobalListener(event, registered);
  Messenger::AddGlobalListener<Args...>(event, Messenger::Callback<Args...>(handler));
}
template <class... Args>
void ListenOnce(const EventKey<Args...>& event, void (*handler)(Args...)) {
  ListenOnce(event.name, handler);
}

void KeepScreenAwake() { GraphicSettings::SetNeverSleep(true); }

void ClearNewPetQueue() { ControlGetNewPetData::Instance()->PetsDataQue.clear(); }

// The weather test panel's choice holds the map's own weather control off
// until it closes; then the current map scene applies its weather at once.
void StopSystemWeather() { MapWorld::DisableSystemWeather = true; }

void ResumeSystemWeather() {
  MapWorld::DisableSystemWeather = false;
  MapScene* scene = NowMapScene();
  if (!scene || !scene->world) return;
  MapWorld::DramaReplySystemWeather = true;
  scene->world->UpdateWeather(true);
  MapWorld::DramaReplySystemWeather = false;
}

// The camp battle's advert goes to the battle through the activity centre.
void CampBattleAdGoJoin(int32_t row, std::function<void()> callback) {
  ActivityItem::OnGoJoin(Config::ActivityOverview::GetItem(row), callback);
}

}  // namespace

void InstallBootHooks() {
  // While a battle start is held for the map scene, the advert chain ends
  // without showing an advert.
  AdManager::hooks.pendingBattleType = [] {
    NDCMap* map = NetDataControllerManager::Singleton().GetModel<NDCMap>();
    if (!map || !map->createBattlePacket) return 0;
    const auto notice = Net::DecodeOrLog<Pb::Battle_Started_Notify>(map->createBattlePacket, "AdManager.ShowAds");
    return notice ? static_cast<int>(notice->battletype()) : 0;
  };
  // A new account's sex choice keeps the screen awake.
  ListenOnce(NDCAccount::kNoRoleEvent, &KeepScreenAwake);
  // The new-pet reveal waits while the own cutscene plays and stops where
  // the map's role check refuses (its true is a refusal).
  ControlGetNewPetData::Hooks::myDramaPlaying = [] { return DramaManager::MyDrama() != nullptr; };
  ControlGetNewPetData::Hooks::checkRoleState = [] { return !MapPath::CheckRoleState("", nullptr); };
  // Choosing the current default mount mounts the own actor.
  Messenger::AddGlobalListener<>(NDCMounts::kRideDefaultEvent, Messenger::Callback<>([] {
                                   Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get()
                                                                           : nullptr;
                                   if (me) me->RideOn();
                                 }));
}

namespace {

// The developer overlays read the graphics settings and drive the current
// map scene's weather.
void InstallDevToolHooks() {
  devToolHooks.showfps = [] { return GraphicSettings::showfps; };
  devToolHooks.inBattle = [] {
    MapScene* scene = NowMapScene();
    return scene && scene->IsInBattle();
  };
  ListenOnce(WinWeatherTest::kWeatherChosenEvent, &StopSystemWeather);
  ListenOnce(WinWeatherTest::kWeatherReleasedEvent, &ResumeSystemWeather);
}

// The features above Main that the login road reaches: the handbook's
// windows and the new-pet announcement, the pet pages and the pet window,
// the new-pet queue emptied by a login answer, the pet shows' clean-up and
// post-process (Main's), the game controllers, the actors' hooks and the
// exchange's classes.
void RegisterLoginFeatures() {
  HandbookWindows::Register();
  NewIllustrationStage::Install();
  PetCrystalPages::Register();
  PetSkillPages::Register();
  WinPet::Register();
  // A login answer empties the queue of new pets to reveal.
  ListenOnce(NDCAccount::kLoginAnswerEvent, &ClearNewPetQueue);
  // The pet shows' memory clean-up and post-process swap are Main's.
  ControlGetNewPetData::Hooks::doGC = [] { Main::DoGC(); };
  PetShowHooks::changePostProcess = [](const std::string& profile, engine::Camera* camera) {
    if (Main* main = Main::Existing()) main->ChangeGloablPostProcess(profile, camera);
  };
  PetShowHooks::recoverPostProcess = [] {
    if (Main* main = Main::Existing()) main->RecoverGlobalPostProcess();
  };
  NDCPet::Register();
  NDCRank::Register();
  NDCArena::Register();
  NDCPractice::Register();
  NDCIllustration::Register();
  NDCHangUp::Register();
  NDCPetCapture::Register();
  NDCBag::Register();
  NDCMounts::Register();
  NDCShop::Register();
  NDCGoldSmelt::Register();
  NDCTitle::Register();
  NDCMail::Register();
  NDCInvite::Register();
  CharacterManager::InstallHooks();
  ShopExchange::Register();
}

// The role resets of the libraries that have no registration of their own:
// the player model's (with its record's statics' reset), and the jump
// table's last link (its callback and the windows it opened belong to the
// role that followed it).
void AddRoleResets() {
  Model::RegisterUserRoleResets();
  RoleReset::Add("HyperLinkManager.lastLink", RoleReset::Scope::Role, [] {
    HyperLinkManager& links = HyperLinkManager::Instance();
    links.Nowcallback = {};
    links.HyperLinkOpenedWindow.clear();
    links.dataTime = -1e9;
  });
}

// What the features above Main do at Main's own moments.
void AddMainSteps() {
  // The steps below set the graphics settings and the map scene: their
  // statics go back with the world's registered resets.
  RegisterWorldStatics();
  Main::AddStep(Main::Moment::StartGame, "GraphicSettings.Init", [](Main&) { GraphicSettings::Init(); });
  Main::AddStep(Main::Moment::ShadersLoaded, "Player.TakeShaders", [](Main& main) {
    Player::TakeShaders(main.characterXRayShader, main.uiCharacterShader);
  });
  Main::AddStep(Main::Moment::MainCameraSet, "IOCcam.m_CurrentCamera", [](Main& main) {
    if (IOCcam* cam = IOCcam::m_Instance.get()) cam->m_CurrentCamera = main.MainCamera();
  });
  Main::AddStep(Main::Moment::Resumed, "GraphicSettings frame rate", [](Main&) {
    if (GraphicSettings::quality_level == GraphicSettings::Level::Low) engine::Application::SetTargetFrameRate(24);
  });
  Main::AddStep(Main::Moment::ReturnToLogin, "MapSceneManager.GoEmptyScene",
                [](Main&) { MapSceneManager::Sington().GoEmptyScene(); });
}

}  // namespace

void RegisterStartUp() {
  // The engine's statics first: one reset puts them back before the
  // libraries above them.
  engine::RegisterEngineStatics();
  Qz::RegisterQzStatics();
  Net::RegisterNetStatics();
  Main::Register();
  RegisterLoginFeatures();
  AddRoleResets();
  AddMainSteps();
  InstallBootHooks();
}

void Register() {
  Qz::ProjectLayers::Install();
  engine::RegisterUiTypes();
  engine::RegisterUiEventTypes();
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAnimTypes();
  engine::RegisterNavTypes();
  engine::RegisterSkyTypes();
  engine::RegisterTimelineTypes();
  RegisterUiPointerTypes();
  RegisterControlTypes();
  RegisterParamTypes();
  RPP::RedPointManager::Register();
  WindowManager::RegisterTipTypes();
  RegisterRuleWindows();
  RegisterPopupWindows();
  // The transition mask's memory clean-up is Main's.
  WinBlackTransitionMask::doGC = [] { Main::DoGC(); };
  // The reward road: the reward manager, its windows and cells, and the
  // hooks that reach them from the controllers below.
  Rewards::Register();
  // The duel centre, the ranking window and the club challenge windows.
  PvpWindows::Register();
  TrainRoadWindows::Register();
  // The exploration book, the air drop's windows and the offline income.
  ExploreWindows::Register();
  // The player panels: the information window, the ways-to-get windows and
  // the player cards.
  HomePanels::Register();
  RegisterStartUp();
  // The finish banners the task hand-ins open, the ring type buttons, the
  // ring reward boxes and their card flop.
  TaskFinishWindows::Register();
  TaskRunBtns::Register();
  WinRunTaskFlop::Register();
  RunRewardBoxGrid::Register();
  WinTaskShow::Register();
  WinTaskPanel::Register();
  // The repeatable tasks' windows at their NPCs (security rounds and their
  // pool exchange, camp experience tasks, family rounds) and the reward
  // choice of a task target.
  WinSecurityTask::Register();
  WinCampTask::Register();
  WinGuildTask::Register();
  WinTaskChoosePet::Register();
  InstallDevToolHooks();
  RegisterWorldServices();
  WinHome::Register();
  HudPlugs::Register();
  // The chat page, which the HUD, the bag and the pet bag open by class name.
  SocialChat::Register();
  // The team windows, which the tracker's team tab opens by class name.
  SocialTeam::Register();
  // The social window, the player action menu and the ride windows, opened
  // by class name from the HUD, the NPC menus and the player actor.
  SocialFriends::Register();
  // Photo mode and its preview, which the HUD's photo button opens by class
  // name.
  SocialPhoto::Register();
  // The social window's invitation page (a component the window adds by
  // class name) and the download invitation it opens.
  SocialInvite::Register();
  // The family controller and windows, which the HUD's family button, the
  // chat and the jump table reach by class name.
  FamilyWindows::Register();
  // The camp controller and windows, which the HUD's camp button, the NPC
  // functions and the player prompt reach by class name.
  CampWindows::Register();
  // The camp battle's controller and windows, which the activity
  // controller, the HUD, the task tracker and the jump table reach by name.
  CampFightWindows::Register();
  ListenOnce(WinCampBattleAd::kGoJoinEvent.name, &CampBattleAdGoJoin);
  // The store window, its purchase dialog and the quick tool purchase.
  ShopStore::Register();
  // The shop centre and its lucky draw, which the HUD, the NPCs, the jump
  // table and the currency bar open by class name.
  ShopCenterWindows::Register();
  // The NPC function menu, the NPC dialogue and the task talk played in it.
  WinNpcEnter::Register();
  WinNpcDialog::Register();
  TaskTalk::Register();
  BagWindow::Register();
  // A gate tap waits while the new-pet announcement shows and cannot be
  // cleared; an announcement not yet showing stays queued.
  MapTravelHooks::handbookBlocks = [] {
    NewIllustrationStage& stage = NewIllustrationStage::Instance();
    return stage.IsShow() && stage.ClearAllPetIllustration();
  };

  MapSceneManager::Register();
  NDCPyrats::Register();
  RegisterDramaTypes();
  RegisterBossTypes();
  Battle::Install();
  WinBattle::Register();
  RegisterDungeonScreens();
  CaptureStage::Install();
  InstallInterfaceSwitches();
  // The joystick's pet-control switch sets whether the battle formation's
  // other pets follow the steered one.
  WinJoyStick::Hooks::setOthersFollow = [](bool follow) {
    if (const auto& formation = PetFormationMoveControl::formationInfo) formation->isOthersFollow = follow;
  };
  // The mount window, its riding panel (the joystick's hook), the new-mount
  // show and the shop's mount cell.
  RegisterLookTypes();
  // The achievement window and its rows, the prestige detail.
  RegisterTitleTypes();
  // The welfare controller, the welfare hub and its pages, and the gift-code dialog.
  WelfareWindows::Register();
  // The recharge activities' classes in the activity controller's factory.
  RechargeActivities::Register();
  // The recharge controller, the recharge centre, card and medal windows.
  ShopRecharge::Register();
  // The paid offers: the first-recharge window and the card prompt.
  ShopOffers::Register();
  // The gacha controller and windows, which the HUD and the NPCs open by class name.
  GachaWindows::Register();
  // The activity centre, its weekly time table and the schedule's events.
  ActivitySchedule::Register();
  // A talk that leads into gathering walks to the gather point.
  TaskGotoPath::Register();
  // The tutorial guides: the mask window, the guide manager and its guide
  // classes, and the dungeon's, the new-pet reveal's and the new-pet
  // queue's ways to them.
  Guides::Register();
  // The team, family and ranking events' windows and the trainer ranking's
  // row cell.
  EventWindows::Register();
}

}  // namespace App

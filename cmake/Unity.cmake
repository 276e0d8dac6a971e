# Unity builds: each target compiles its sources in batches of
# MIRVALE_UNITY_BATCH_SIZE (one translation unit per batch), so the headers a
# folder shares are parsed once per batch instead of once per file. Parsing
# is most of a compile here, so a batch costs little more than one file; the
# batch size bounds the memory a compile needs.
#
# Files in one batch share one translation unit: two files of a target that
# define the same name in an anonymous namespace (or as a static function)
# clash. Such a file is listed in MIRVALE_UNITY_SKIP below (path from the
# project root) and compiles alone. Generated sources (the protobuf messages:
# each defines the same file-level tables) always compile alone.
# MIRVALE_UNITY=OFF builds every file alone.

set(MIRVALE_UNITY_SKIP
  bench/boot_pet/PracticeTickBench.cpp
  bench/engine_picture/RunBench.cpp
  src/actors/CharacterManager.cpp
  src/actors/MapPet.cpp
  src/actors/Npc.cpp
  src/actors/NpcPlug.cpp
  src/actors/NpcShop.cpp
  src/actors/NpcTaskPlug.cpp
  src/actors/OrderedMoveKinds.cpp
  src/actors/Player.cpp
  src/actors/PlayerMovement.cpp
  src/actors/PlayerRiding.cpp
  src/actors/TeamFollowControl.cpp
  src/app/ScriptedPlayer.cpp
  src/battle/BattleUnits.cpp
  src/battle/SkillEffectMove.cpp
  src/battle/boss/NpcChallengeSend.cpp
  src/battle/boss/WinWorldBoss.cpp
  src/battle/window/WinBattleDial.cpp
  src/battle/window/WinBattleHeads.cpp
  src/battle/window/WinBattleSkills.cpp
  src/boot/login/WinChangeName.cpp
  src/boot/login/WinLogin.cpp
  src/boot/sdk/SDKInterfaceChannel.cpp
  src/boot/update/Updater.cpp
  src/boot/update/UpdaterDownload.cpp
  src/boot/update/UpdaterPackage.cpp
  src/boot/update/ZipHelper.cpp
  src/drama/DramaManager.cpp
  src/drama/DramaSpeech.cpp
  src/drama/WinNarrationTalk.cpp
  src/engine/assets/SceneManager.cpp
  src/engine/core/RoutineScheduler.cpp
  src/engine/core/Runtime.cpp
  src/engine/nav/NavMeshBuilder.cpp
  src/engine/nav/NavMeshData.cpp
  src/engine/platform/Input.cpp
  src/engine/platform/LocalTime.cpp
  src/engine/platform/Screen.cpp
  src/engine/platform/SystemInfo.cpp
  src/engine/render/CullingGroup.cpp
  src/engine/render/MeshJson.cpp
  src/engine/render/RenderSettings.cpp
  src/engine/render/Terrain.cpp
  src/engine/timeline/PlayableDirector.cpp
  src/engine/tween/Tween.cpp
  src/engine/ui/ScrollRect.cpp
  src/home/WinCurrency.cpp
  src/home/WinUnlockFunction.cpp
  src/model/Handbook.cpp
  src/model/ItemStores.cpp
  src/model/MountContainer.cpp
  src/model/PetRedPoints.cpp
  src/model/ReRecharge.cpp
  src/model/UserPets.cpp
  src/model/Welfare.cpp
  src/pets/capture/WinCapturePetThrow.cpp
  src/pets/handbook/WinGetNewIllustration.cpp
  src/pets/handbook/WinIllustration.cpp
  src/pets/handbook/WinIllustrationPetInforSingle.cpp
  src/pets/handbook/WinSingleIllustration.cpp
  src/pets/roster/WinPetBagChoose.cpp
  src/pets/roster/WinPetInherit.cpp
  src/pets/roster/WinPetPanel.cpp
  src/pets/roster/WinPetParentLineUp.cpp
  src/pets/roster/WinPetPracticeLevels.cpp
  src/pets/roster/WinPetPropertyDetailCharacteristic.cpp
  src/pets/roster/WinPetPropertyDetailCharacteristicSuccinct.cpp
  src/pets/roster/WinPetPropertyDetailSelfvalueAll.cpp
  src/pets/roster/WinPetRank.cpp
  src/pets/roster/WinPetRestraint.cpp
  src/pets/roster/WinPetReward.cpp
  src/pets/roster/WinPetStrengthen.cpp
  src/pets/roster/WinPetSubsetBagMenu.cpp
  src/protocol/battle/BattleOpening.cpp
  src/protocol/common/NDCBag.cpp
  src/protocol/common/NDCTitle.cpp
  src/protocol/map/NDCWorldLevel.cpp
  src/protocol/pet/NDCPetCapture.cpp
  src/protocol/pet/NDCPractice.cpp
  src/qz/ToolsInner.cpp
  src/tables/ItemTables.cpp
  src/tables/RewardTables.cpp
  src/tables/SkillTables.cpp
  src/ui/models/UICharacterModel.cpp
  src/ui/windows/WindowInfo.cpp
  src/ui/windows/WindowManager.cpp
  src/ui/windows/tips/WindowManagerTips.cpp
  src/world/Collection.cpp
  src/world/MapBusStation.cpp
  src/world/MapGear.cpp
  src/world/MapPath.cpp
  src/world/MapScene.cpp
  src/world/MapSceneLogin.cpp
  src/world/MapSceneUnits.cpp
  src/world/MapShip.cpp
  src/world/MapTransferBusShip.cpp
  src/world/MapTransferGate.cpp
  src/world/OpenAirDrop.cpp
  src/world/PostcardTrigger.cpp
  src/world/WinJoyStick.cpp
  src/world/WinMinMap.cpp
  src/world/WinMinMapMarkers.cpp
  src/world/WinWorldMap.cpp
  src/world/WinWorldMapOfflineIncome.cpp
  src/world/occlusion/IOClod.cpp
  tests/actors/PackageLooksTest.cpp
  tests/actors/PlayerDataTest.cpp
  tests/actors/RidingTest.cpp
  tests/boot/main/LauncherTest.cpp
  tests/boot/main/MainClockTest.cpp
  tests/boot/main/MainLaunchTest.cpp
  tests/boot/main/MainTest.cpp
  tests/boot/update/ResourceDownloadTest.cpp
  tests/boot/update/ZipHelperTest.cpp
  tests/engine/anim/AnimatorTest.cpp
  tests/engine/assets/InstantiateTest.cpp
  tests/engine/render/PostProcessTest.cpp
  tests/engine/render/RendererTest.cpp
  tests/engine/render/TerrainTest.cpp
  tests/engine/ui/events/GraphicRaycasterTest.cpp
  tests/fixtures/gameserver/ItemScript.cpp
  tests/fixtures/gameserver/MapFeatureScript.cpp
  tests/fixtures/gameserver/PeerClient.cpp
  tests/fixtures/gameserver/PetBagActionScript.cpp
  tests/fixtures/gameserver/PetGrowthScript.cpp
  tests/fixtures/gameserver/PracticeScript.cpp
  tests/model/FamilyTest.cpp
  tests/model/ReRechargeTest.cpp
  tests/model/TaskManagerTest.cpp
  tests/model/TaskRedPointTest.cpp
  tests/model/WelfareExploreTest.cpp
  tests/pets/roster/WinPetPracticeLevelsTest.cpp
  tests/pets/roster/WinPetPracticePlacesTest.cpp
  tests/protocol/FeatureRecordsTest.cpp
  tests/protocol/MessageFamiliesTest.cpp
  tests/protocol/PbMessageTest.cpp
  tests/protocol/pet/PetControllerTest.cpp
  tests/protocol/pet/PetEquipTest.cpp
  tests/protocol/pet/PracticeTest.cpp
  tests/qz/ToolsTest.cpp
  tests/road/RoadGoldenTest.cpp
  tests/road/RoadReconnectTest.cpp
  tests/road/RoadTest.cpp
  tests/tables/HandbookSkillTablesTest.cpp
  tests/tables/JsonLoaderTest.cpp
  tests/tables/JsonReadTest.cpp
  tests/tables/PetTablesTest.cpp
  tests/tables/TaskTablesTest.cpp
  tests/tables/WorldTablesTest.cpp
  tests/ui/params/SerializedParamToolsTest.cpp
  tests/ui/windows/WindowManagerTest.cpp
  tests/ui/windows/tips/NetConnectWindowTest.cpp
  tests/ui/windows/tips/PopupWindowTest.cpp
  tests/ui/windows/tips/RewardTipTest.cpp
  tests/ui/windows/tips/WindowTipTest.cpp
  tests/world/BattleOpeningTest.cpp
  tests/world/GraphicSettingsTest.cpp
  tests/world/MapEventsTest.cpp
  tests/world/MapSessionTest.cpp
  tests/world/NpcConditionsTest.cpp
  tests/world/OrderedMovesTest.cpp
  tests/world/TreasureDigTest.cpp
)

# Marks the listed files of every target below DIR (run once, after every
# folder is added: source properties belong to the folder of the target).
function(mirvale_unity_skip_files dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE absolute)
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${absolute} generated)
      if(generated OR relative IN_LIST MIRVALE_UNITY_SKIP)
        set_property(SOURCE ${absolute} DIRECTORY ${dir} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    mirvale_unity_skip_files(${child})
  endforeach()
endfunction()

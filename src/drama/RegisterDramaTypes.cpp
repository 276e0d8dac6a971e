/*
 * Fills two registries with the drama classes, under the names by which stored data refers to
 * them: ComponentRegistry takes the components and windows, ParamTypes the timeline clips. Each
 * Field call ties a stored parameter name to the member that receives it. The task controller and
 * the talk windows register through functions of their own. The strings are separate from the C++
 * names, so renaming a class or member must leave them as the stored data spells them.
 */
#include "drama/RegisterDramaTypes.h"

#include "drama/DramaActorClips.h"
#include "drama/DramaClips.h"
#include "drama/DramaManager.h"
#include "drama/DramaSpeech.h"
#include "protocol/task/NDCTask.h"
#include "drama/TalkWindows.h"
#include "drama/WinShowTimeChoosePet.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/params/ParamTypes.h"

void RegisterDramaTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DramaManager>("DramaManager");
  ComponentRegistry::Register<Drama>("Drama");
  ComponentRegistry::Register<CloseDramaAndOpenScene>("CloseDramaAndOpenScene");
  ComponentRegistry::Register<DramaPause>("DramaPause").Field("timeline", &DramaPause::timeline);
  ComponentRegistry::Register<DramaSlowMotion>("DramaSlowMotion").Field("scale", &DramaSlowMotion::scale);
  ComponentRegistry::Register<DramaTransport>("DramaTransport")
      .Field("seat", &DramaTransport::seat)
      .Field("animationName", &DramaTransport::animationName)
      .Field("mountId", &DramaTransport::mountId)
      .Field("playerEndPos", &DramaTransport::playerEndPos);
  ComponentRegistry::Register<DramaResetAnimator>("DramaResetAnimator");
  NDCTask::Register();
  RegisterTalkWindows();
  ComponentRegistry::Register<WinShowTimeChoosePet>("WinShowTimeChoosePet");
  // The string has to match the stored spelling letter for letter, as do autoDisabele and
  // DramaSelectWeater below; changing one here alone would break the lookup.
  ComponentRegistry::Register<DeamaChoosePet>("DeamaChoosePet");

  // No fields: the gate takes no parameters, as its director is found in the create notice and its
  // count changes while clips load.
  ParamTypes::Register<DramaWaitAsset>("DramaWaitAsset");
  ParamTypes::Register<DramaChangeMainCamera>("DramaChangeMainCamera")
      .Field("dramaCamera", &DramaChangeMainCamera::dramaCamera)
      .Field("changeCameraDepth", &DramaChangeMainCamera::changeCameraDepth);
  ParamTypes::Register<DramaHideUI>("DramaHideUI").Field("istrue", &DramaHideUI::istrue);
  ParamTypes::Register<DramaHidePlayer>("DramaHidePlayer")
      .Field("camera", &DramaHidePlayer::camera)
      .Field("playerLayer", &DramaHidePlayer::playerLayer);
  ParamTypes::Register<DramaDialog>("DramaDialog")
      .Field("rightHand", &DramaDialog::rightHand)
      .Field("talkString", &DramaDialog::talkString);
  ParamTypes::Register<DramaOpenWindow>("DramaOpenWindow")
      .Field("bundleName", &DramaOpenWindow::bundleName)
      .Field("assetName", &DramaOpenWindow::assetName)
      .Field("windowScript", &DramaOpenWindow::windowScript);
  ParamTypes::Register<DramaOpenScene>("DramaOpenScene")
      .Field("bundleName", &DramaOpenScene::bundleName)
      .Field("sceneName", &DramaOpenScene::sceneName);
  ParamTypes::Register<DramaMove>("DramaMove")
      .Field("autoDisabele", &DramaMove::autoDisabele)
      .Field("pos", &DramaMove::pos);
  ParamTypes::Register<DramaPlaySound>("DramaPlaySound")
      .Field("bundle", &DramaPlaySound::bundle)
      .Field("audioName", &DramaPlaySound::audioName)
      .Field("isBgMusic", &DramaPlaySound::isBgMusic);
  ParamTypes::Register<DramaPlayerAction>("DramaPlayerAction")
      .Field("aniname", &DramaPlayerAction::aniname)
      .Field("parentObj", &DramaPlayerAction::parentObj);
  ParamTypes::Register<DramaPreloadZone>("DramaPreloadZone").Field("pos", &DramaPreloadZone::pos);
  ParamTypes::Register<DramaSelectWeater>("DramaSelectWeater")
      .Field("Hour", &DramaSelectWeater::Hour)
      .Field("Minute", &DramaSelectWeater::Minute)
      .Field("weatherName", &DramaSelectWeater::weatherName);
  ParamTypes::Register<DramaShowPlayer>("DramaShowPlayer")
      .Field("aniname", &DramaShowPlayer::aniname)
      .Field("parentObj", &DramaShowPlayer::parentObj);
  ParamTypes::Register<DramaShowRightSex>("DramaShowRightSex")
      .Field("man", &DramaShowRightSex::man)
      .Field("woman", &DramaShowRightSex::woman);
  // talkString serves as both text id and voice id and is read in the create notice, so the fields
  // must be filled before that. The letter position, width, font size and color take effect only
  // with letterMode on. The clip's private members are runtime state and stay out of the table.
  ParamTypes::Register<DramaSpeak>("DramaSpeak")
      .Field("talkString", &DramaSpeak::talkString)
      .Field("time_cd", &DramaSpeak::time_cd)
      .Field("showBlackBg", &DramaSpeak::showBlackBg)
      .Field("letterMode", &DramaSpeak::letterMode)
      .Field("letterPos", &DramaSpeak::letterPos)
      .Field("letterWidth", &DramaSpeak::letterWidth)
      .Field("letterFontSize", &DramaSpeak::letterFontSize)
      .Field("letterColor", &DramaSpeak::letterColor);
  // A textSize of 0 keeps the template's font size, and an unset follow leaves the bubble where it
  // was first placed. The offset is used both for that placement and while following.
  ParamTypes::Register<DramaTalk>("DramaTalk")
      .Field("follow", &DramaTalk::follow)
      .Field("offset", &DramaTalk::offset)
      .Field("scale", &DramaTalk::scale)
      .Field("textSize", &DramaTalk::textSize)
      .Field("talkString", &DramaTalk::talkString);
}

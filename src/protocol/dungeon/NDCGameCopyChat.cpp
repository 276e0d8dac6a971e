/*
 * Builds the system chat entry filed under Battle_Settlement_Win; the attachments are taken by
 * value and moved in, not copied again.
 */
#include <utility>

#include "protocol/dungeon/NDCGameCopy.h"

Model::Chat::CreateChatData NDCGameCopy::CreateSystrmChatData(
    std::vector<Model::Chat::CreateChatAttachSaveData> attachments) {
  Model::Chat::CreateChatData data;
  data.chatType = Model::Chat::ChatType::SYSTEM;
  data.Id = Model::Chat::Chat_Notice_id::Battle_Settlement_Win;
  data.createChatAttachSaveDatas = std::move(attachments);
  return data;
}

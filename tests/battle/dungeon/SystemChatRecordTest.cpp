// [dungeon][NDCGameCopy] The system chat record of a won battle's
// settlement: a system line of the won-settlement notice carrying exactly
// the given arguments, in order.
#include <gtest/gtest.h>

#include "protocol/dungeon/NDCGameCopy.h"

namespace {

using Chat = Model::Chat;

TEST(SystemChatRecordTest, IsASystemLineOfTheWonSettlementWithTheGivenArguments) {
  for (size_t count : {0u, 2u}) {
    std::vector<Chat::CreateChatAttachSaveData> attachments;
    for (size_t k = 0; k < count; ++k)
      attachments.emplace_back(static_cast<int32_t>(9001 + k), "x" + std::to_string(k), "item" + std::to_string(k));
    const Chat::CreateChatData data = NDCGameCopy::CreateSystrmChatData(attachments);
    EXPECT_EQ(data.chatType, Chat::ChatType::SYSTEM);
    EXPECT_EQ(static_cast<int32_t>(data.chatType), 7);
    EXPECT_EQ(static_cast<int32_t>(data.Id), 1004);
    ASSERT_EQ(data.createChatAttachSaveDatas.size(), count);
    for (size_t k = 0; k < count; ++k) {
      EXPECT_EQ(data.createChatAttachSaveDatas[k].Item_Config_Id, attachments[k].Item_Config_Id);
      EXPECT_EQ(data.createChatAttachSaveDatas[k].Addstr, attachments[k].Addstr);
      EXPECT_EQ(data.createChatAttachSaveDatas[k].Name, attachments[k].Name);
    }
  }
}

}  // namespace

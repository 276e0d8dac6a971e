#pragma once
// The chat windows' one start-up call: registers the chat page, the HUD's
// chat strip and banners, the emoji picker and the private-chat bubble by
// class name, and gives the chat store the big-emoji test.

namespace SocialChat {
void Register();
}

#pragma once
// Registers the team windows and their cells by class name (the tracker
// and the jump table open them so).

namespace SocialTeam {
void Register();
}

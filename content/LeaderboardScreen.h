#pragma once

// "Leaderboard": the high-score board's top ten and the player's own rank and best, back to the title.
void RegisterLeaderboardScene();

#pragma once

struct GameContent;

// Registers "TitleScene": the main menu, which starts the stacking game or its Halloween dressing and opens
// the shop (when the content has a wallet) and the modifiers menu.
void RegisterTitleScene(const GameContent& content);

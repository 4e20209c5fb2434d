#pragma once

// Registers "TitleScene": the main menu, which starts the stacking game or its Halloween dressing.
void RegisterTitleScene();

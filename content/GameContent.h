#pragma once

// Reads the designer data under the content folder and registers every scene of the game.
void RegisterGameContent();

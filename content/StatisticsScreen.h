#pragma once

// "Statistics": the player's games summed up from their analytics files, back to the title.
void RegisterStatisticsScene();

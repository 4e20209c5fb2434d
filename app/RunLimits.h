#pragma once

// Bounds on what one headless run may ask for, shared by the command line and the replay reader so a
// recording made within them always plays back. Far beyond any real use; a larger figure is a mistake.
constexpr int kMaxGamesPerRun = 100000;
constexpr float kMaxGameSecondsLimit = 24 * 60 * 60;

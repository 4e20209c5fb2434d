/*
 * Passes playStoreAddress, as set at the press, to the engine.
 */
#include "game/services/LinkToDownload.h"

#include "engine/core/Application.h"

void LinkToDownload::LinkPressed() { engine::Application::OpenURL(playStoreAddress); }

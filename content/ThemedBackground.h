#pragma once
#include <string>

#include "engine/core/Scene.h"

class ThemeCatalogue;

// The theme manager and the layered background of a stacking scene. With `onlyTheme` the scene offers that
// one theme whatever the player chose (a seasonal scene); otherwise every theme of the catalogue.
void AddThemedBackground(engine::Scene& s, const ThemeCatalogue& themes, const std::string& onlyTheme = {});

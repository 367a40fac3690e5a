// UIScreens: every screen type the UI root holds, complete, for code that calls into them.
#pragma once
#include "game/core/Screen.hpp"
#include "game/core/UI.hpp"
#include "game/ui/AuthorsScreen.hpp"
#include "game/ui/DebugScreen.hpp"
#include "game/ui/EggScreen.hpp"
#include "game/ui/GameScreen.hpp"
#include "game/ui/LoseScreen.hpp"
#include "game/ui/MenuScreen.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/SkinScreen.hpp"
#include "game/ui/StickView.hpp"
#include "game/ui/WinScreen.hpp"

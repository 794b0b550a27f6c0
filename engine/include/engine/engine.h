#pragma once
// The engine layer's public surface, for game code.
#include "engine/actions.h"
#include "engine/assets.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/node.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/types.h"

#pragma once

// What nearly every source file of the game needs. Headers include only `platform/scene/Component.h`.
#include "platform/content/Resources.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Tween.h"

// A rule that draws: the include the layer check must refuse.
#include "game/planted.h"
#include "ui/window.h"

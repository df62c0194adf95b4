// A modules-layer file reaching into the controls layer past its include folder: the include
// check must reject it.
#include "../editor/GapBuffer.h"
#include "skin/Module1.h"

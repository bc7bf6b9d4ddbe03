#include "battle/Level.h"

Level* gLevel = nullptr;

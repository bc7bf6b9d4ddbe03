#include "battle/Projectile.h"

Projectile::Projectile()
    : GameObject(0.0f, 0.0f, SIDE_NEUTRAL, 10.0f, 10.0f, OC_PROJECTILE, OT_SHOT_IDLE) {}

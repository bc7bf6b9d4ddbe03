// Description cards: granny_descriptions.png (one card per granny),
// desc_upgrade.png (the shop's upgrade texts) and desc_tower.png (tower
// prices and effects).
#include "kit.h"

#include "frontend/ButtonPass.h"

void PollButtons(void (*)(Button*)) {}

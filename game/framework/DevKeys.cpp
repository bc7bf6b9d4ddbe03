/*
 * Gates the input system's triggered check behind gDevKeys, which starts false.
 */
#include "framework/DevKeys.h"

#include "QNInput.h"

bool gDevKeys = false;

bool DevKeyTriggered(uint32_t key) { return gDevKeys && QNInputCheckTriggered(key); }

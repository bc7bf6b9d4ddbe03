// The Quorin Engine's whole interface in one include.
#ifndef QUORIN_H
#define QUORIN_H

#include "QNTypes.h"
#include "QNGameStateMgr.h"
#include "QNTime.h"
#include "QNRandom.h"
#include "QNSystem.h"
#include "QNInput.h"
#include "QNGraphics.h"
#include "QNMath.h"
#include "QNMtx33.h"
#include "QNCollision.h"
#include "QNMath4.h"

#endif

// The Quorin Engine's whole interface in one include.
#ifndef QUORIN_H
#define QUORIN_H

#include "QNTypes.h"
#include "QNGameStateMgr.h"
#include "QNTime.h"

#endif

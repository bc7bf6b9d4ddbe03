// CreateObject: the one place where a game object is made from an object
// type id and a position. It picks the class, size, category, side and
// starting values of the type, constructs the object(s) and files them in
// the World. Callers find the new object through the World's lists.
#ifndef VEXMIRE_OBJECT_FACTORY_H
#define VEXMIRE_OBJECT_FACTORY_H

#include "framework/ObjectTypes.h"

// Ids that are not built (shots, road pieces, descriptions, particles, any
// id above 200, negative ids) create nothing and report nothing.
void CreateObject(ObjectType type, float x, float y);

// Shop upgrade button placement: the profile key's value and the step the
// button buys (1 or 2); step 0 when the type at this x stands for none.
struct UpgradeStep {
  const int* level;
  int step;
};
UpgradeStep UpgradeStepFor(ObjectType type, float x);

#endif

// The front end's part of the object catalogue (framework/ObjectFactory.h):
// its rows are in FrontendCatalogue.cpp. The plain button maker is shared
// with the other folders' rows.
#ifndef VEXMIRE_FRONTEND_CATALOGUE_H
#define VEXMIRE_FRONTEND_CATALOGUE_H

#include "framework/ObjectFactory.h"

// A plain Button of the row's size, category, side and frame step.
void MakeButton(const CatalogueRow& row, ObjectType type, float x, float y);

#endif

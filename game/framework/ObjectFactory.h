// CreateObject: the one place where a game object is made from an object
// type id and a position. Callers find the new object through the World's
// lists.
//
// The framework keeps only the catalogue: type id -> the row that builds
// it. Each folder registers the rows of the types it owns from one table of
// its own (battle/BattleCatalogue.cpp, frontend/FrontendCatalogue.cpp).
// The tables register themselves while the program starts (static
// initialisation); the catalogue is made on first use, so the order in
// which the tables come does not matter, and the game's code is linked as
// an object library (game/CMakeLists.txt), so no table is left out.
#ifndef VEXMIRE_OBJECT_FACTORY_H
#define VEXMIRE_OBJECT_FACTORY_H

#include <cstddef>
#include <cstdint>

#include "framework/ObjectTypes.h"

struct CatalogueRow;

// Builds the object(s) of a row for one of its types at (x, y) and files
// them in the World.
typedef void (*ObjectMaker)(const CatalogueRow& row, ObjectType type, float x, float y);

// Types first .. last and how they are built. The size, category, side,
// frame step and hidden flag are the row's for the makers that take them
// (a plain picture takes them all; a class with rules of its own may
// ignore them).
struct CatalogueRow {
  ObjectType first;
  ObjectType last;
  ObjectMaker make;
  float width;
  float height;
  int32_t category;
  int32_t side;
  float frameStep;  // set before filing
  bool hidden;      // visible false once filed
};

// Files a folder's rows. A type outside 0 .. 215, or one that already has a
// row, is a programming error: the process ends with a message naming it.
// Returns true, for use as a static initialiser.
bool RegisterCatalogue(const CatalogueRow* rows, size_t count);
template <size_t N>
bool RegisterCatalogue(const CatalogueRow (&rows)[N]) {
  return RegisterCatalogue(rows, N);
}

// The row that builds this type, or null for a type nothing builds.
const CatalogueRow* CatalogueRowFor(ObjectType type);

// Builds the object(s) of the type's row at (x, y). Types without a row
// (shots, road pieces, descriptions, particles, any id above 200, negative
// ids) create nothing and report nothing.
void CreateObject(ObjectType type, float x, float y);

// The plain picture maker: a GameObject of the row's size, category and
// side, its frame step set before filing, hidden after when the row says.
void MakePicture(const CatalogueRow& row, ObjectType type, float x, float y);

#endif

#include "framework/ObjectFactory.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "framework/GameObject.h"
#include "framework/World.h"

namespace {

// Made on first use: the folders' tables register during static
// initialisation, in no fixed order.
std::array<const CatalogueRow*, OBJECT_TYPE_COUNT>& Catalogue() {
  static std::array<const CatalogueRow*, OBJECT_TYPE_COUNT> rows = {};
  return rows;
}

[[noreturn]] void BadRow(const char* what, ObjectType type) {
  std::fprintf(stderr, "Object catalogue: type %d %s\n", static_cast<int>(type), what);
  std::abort();
}

}  // namespace

bool RegisterCatalogue(const CatalogueRow* rows, size_t count) {
  auto& catalogue = Catalogue();
  for (size_t i = 0; i < count; ++i) {
    const CatalogueRow& row = rows[i];
    if (row.first < 0 || row.last >= OBJECT_TYPE_COUNT || row.first > row.last || !row.make)
      BadRow("has a row that builds nothing valid", row.first);
    for (ObjectType type = row.first; type <= row.last; ++type) {
      if (catalogue[static_cast<size_t>(type)]) BadRow("has two rows", type);
      catalogue[static_cast<size_t>(type)] = &row;
    }
  }
  return true;
}

const CatalogueRow* CatalogueRowFor(ObjectType type) {
  if (type < 0 || type >= OBJECT_TYPE_COUNT) return nullptr;
  return Catalogue()[static_cast<size_t>(type)];
}

void CreateObject(ObjectType type, float x, float y) {
  if (const CatalogueRow* row = CatalogueRowFor(type)) row->make(*row, type, x, y);
}

void MakePicture(const CatalogueRow& row, ObjectType type, float x, float y) {
  GameObject* o = new GameObject(x, y, row.side, row.width, row.height, row.category, type);
  o->frameStep = row.frameStep;
  gWorld->Add(o);
  if (row.hidden) o->visible = false;
}

/*
 * Hands out cursor handles and finds the shape behind each one. A handle is the address of a
 * struct held here: stock cursors sit in a fixed array indexed by id, while program cursors are
 * decoded from the module's resources on first load and kept in maps. LoadCursorA picks between
 * the two by whether an instance is given, and cursorShapeOf goes back from handle to shape.
 * Entries are not removed, so handles and shape pointers stay good across later loads.
 */
#include "cursor_resources.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "cursor_image.h"
#include "host/errors.h"
#include "host/resources.h"
#include "without_throwing.h"

namespace platform::windows {
namespace {

constexpr WORD firstStockId = 32512;
constexpr WORD stockIdCount = 140;

bool isStockCursor(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32650 && id != 32647); }

// A handle and its shape share an index, the id minus firstStockId: 32649 is at 137. Ids in the
// gaps have entries too, but isStockCursor keeps them from being given out.
struct StockCursors {
  HICON__ handles[stockIdCount];
  CursorShape shapes[stockIdCount];
  StockCursors() {
    for (WORD i = 0; i < stockIdCount; ++i) shapes[i].stockId = static_cast<WORD>(firstStockId + i);
  }
};

StockCursors& stockCursors() {
  static StockCursors cursors;
  return cursors;
}

struct ProgramCursor {
  HICON__ handle;
  CursorShape shape;
};

// The mutex guards both maps. Each ProgramCursor has its own allocation, so the handle, an address
// inside it, survives the move into the map.
struct ProgramCursors {
  std::mutex mutex;
  std::map<HRSRC, std::unique_ptr<ProgramCursor>> byResource;
  std::map<HCURSOR, const CursorShape*> shapes;
};

ProgramCursors& programCursors() {
  static ProgramCursors* cursors = new ProgramCursors;
  return *cursors;
}

uint32_t read16(const uint8_t* at) { return at[0] | at[1] << 8; }

const uint8_t* resourceBytes(HMODULE module, HRSRC resource, DWORD& size) {
  size = SizeofResource(module, resource);
  return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

// The group's image nearest the system's cursor size (32), the more colours the better.
bool loadProgramCursor(HMODULE module, HRSRC group, CursorShape& shape) {
  DWORD size = 0;
  const uint8_t* directory = resourceBytes(module, group, size);
  constexpr size_t headerSize = 6, entrySize = 14;
  if (!directory || size < headerSize || read16(directory + 2) != 2) return false;
  const uint32_t count = read16(directory + 4);
  if (size < headerSize + count * entrySize) return false;
  const uint8_t* best = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* entry = directory + headerSize + i * entrySize;
    if (!best) {
      best = entry;
      continue;
    }
    // Widths 16 and 48 are both 16 away from 32, so the larger bit count decides; on a full tie
    // the earlier entry stays.
    const int distance = std::abs(static_cast<int>(read16(entry)) - 32);
    const int bestDistance = std::abs(static_cast<int>(read16(best)) - 32);
    if (distance < bestDistance || (distance == bestDistance && read16(entry + 6) > read16(best + 6))) best = entry;
  }
  if (!best) return false;
  HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(read16(best + 12)), RT_CURSOR);
  if (!image) return false;
  const uint8_t* bytes = resourceBytes(module, image, size);
  return bytes && decodeCursorImage(bytes, size, shape);
}

HCURSOR loadFromProgram(HINSTANCE instance, LPCSTR name) {
  HRSRC group = FindResourceA(instance, name, RT_GROUP_CURSOR);
  if (!group) return nullptr;
  ProgramCursors& cursors = programCursors();
  // Held through the decoding, so two threads asking for one cursor can't make two handles for it.
  std::lock_guard<std::mutex> lock(cursors.mutex);
  auto found = cursors.byResource.find(group);
  if (found != cursors.byResource.end()) return &found->second->handle;
  auto loaded = std::make_unique<ProgramCursor>();
  // A failed load isn't remembered; the next call tries again.
  if (!loadProgramCursor(instance, group, loaded->shape)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HCURSOR handle = &loaded->handle;
  cursors.shapes[handle] = &loaded->shape;
  cursors.byResource[group] = std::move(loaded);
  return handle;
}

}  // namespace

const CursorShape* cursorShapeOf(HCURSOR cursor) {
  StockCursors& stock = stockCursors();
  // The array index leads back to the shape; this needs no lock, as the stock table doesn't change
  // once built.
  if (cursor >= stock.handles && cursor < stock.handles + stockIdCount) return &stock.shapes[cursor - stock.handles];
  ProgramCursors& cursors = programCursors();
  std::lock_guard<std::mutex> lock(cursors.mutex);
  auto found = cursors.shapes.find(cursor);
  return found == cursors.shapes.end() ? nullptr : found->second;
}

}  // namespace platform::windows

using namespace platform::windows;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
  if (instance) {
    return platform::failingWithoutMemory<HCURSOR>(nullptr, [&] { return loadFromProgram(instance, cursorName); });
  }
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(cursorName));
  // The cast keeps only 16 bits, so the IS_INTRESOURCE test is what stops a string's address from
  // passing as an id.
  if (!IS_INTRESOURCE(cursorName) || !isStockCursor(id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &stockCursors().handles[id - firstStockId];
}

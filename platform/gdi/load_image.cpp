// LoadImageA for bitmaps: from the program's bitmap resources or, with LR_LOADFROMFILE, from a
// .bmp file; optionally stretched to a requested size while loading.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "bmp_decoder.h"
#include "file_view.h"
#include "host/gdi.h"
#include "host/resources.h"
#include "stretch.h"
#include "without_throwing.h"

using platform::gdi::Bitmap;
using platform::gdi::BmpLayout;

namespace {

// The program only sees a null handle; the user is told on standard error, once a file, which
// file it was, where it was looked for and why it could not be read.
Bitmap* reportUnreadable(const std::string& path, const std::string& reason) {
  static std::mutex reportedMutex;
  static std::set<std::string> reported;
  std::error_code failure;
  std::string fullPath = std::filesystem::absolute(path, failure).string();
  if (failure) fullPath = path;
  std::lock_guard<std::mutex> lock(reportedMutex);
  if (reported.insert(fullPath).second) {
    std::fprintf(stderr, "LoadImageA: cannot load the bitmap %s: %s\n", fullPath.c_str(), reason.c_str());
  }
  return nullptr;
}

Bitmap* bitmapFromFile(LPCSTR name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string failure;
  platform::gdi::FileView file(path, failure);
  if (!failure.empty()) return reportUnreadable(path, failure);
  Bitmap* bitmap = platform::gdi::decodeBmp(file.data(), file.size(), BmpLayout::File);
  return bitmap ? bitmap : reportUnreadable(path, "not a bitmap this layer can read");
}

Bitmap* bitmapFromResource(HINSTANCE instance, LPCSTR name) {
  HRSRC resource = FindResourceA(instance, name, RT_BITMAP);
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(instance, resource);
  const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
  if (data == nullptr) return nullptr;
  return platform::gdi::decodeBmp(static_cast<const uint8_t*>(data), SizeofResource(instance, resource),
                                  BmpLayout::Packed);
}

// A new bitmap of the same format at the requested size; a size of 0 keeps the bitmap's own.
// The original goes in every case, also when the copy runs out of memory.
Bitmap* resized(Bitmap* loaded, int width, int height) {
  std::unique_ptr<Bitmap> original(loaded);
  platform::gdi::DibFormat format = original->format;
  format.width = width != 0 ? width : original->format.width;
  format.height = height != 0 ? height : original->format.height;
  if (format.width == original->format.width && format.height == original->format.height) return original.release();
  std::unique_ptr<Bitmap> stretched(Bitmap::create(format));
  if (stretched != nullptr) {
    platform::gdi::stretchCopy(original->canvas(), {0, 0, original->format.width, original->format.height},
                               stretched->canvas(), {0, 0, format.width, format.height});
  }
  return stretched.release();
}

}  // namespace

// Bitmaps always become DIB sections of their own format, with or without LR_CREATEDIBSECTION.
HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  return platform::failingWithoutMemory<HANDLE>(nullptr, [&]() -> HANDLE {
    if (name == nullptr || type != IMAGE_BITMAP || width < 0 || height < 0) return nullptr;
    Bitmap* bitmap = nullptr;
    if (flags & LR_LOADFROMFILE) {
      if (IS_INTRESOURCE(name)) return nullptr;
      bitmap = bitmapFromFile(name);
    } else if (instance != nullptr) {
      bitmap = bitmapFromResource(instance, name);
    }
    if (bitmap == nullptr) return nullptr;
    bitmap = resized(bitmap, width, height);
    return static_cast<platform::gdi::GdiObject*>(bitmap);
  });
}

// 256-entry palettes from the colour table of a bitmap resource or file, for 8-bit displays.
#include <algorithm>
#include <cstring>

#include "screen.h"

namespace {

constexpr DWORD paletteSize = 256;
constexpr DWORD infoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD colorRecordSize = sizeof(RGBQUAD);

// How many colours the header claims; 0 for a header not accepted or a bitmap without a table.
DWORD colorCount(const BITMAPINFOHEADER& header, bool headerAccepted) {
  if (!headerAccepted || header.biBitCount > 8) return 0;
  if (header.biClrUsed != 0) return header.biClrUsed;
  return 1u << header.biBitCount;
}

// The table holds 256 entries however many colours a header claims.
DWORD entriesToConvert(DWORD count) { return std::min(count, paletteSize); }

// A resource's data is the info header without a file header; the colour table follows after
// biSize bytes. Nothing past the resource's end is read.
HRESULT readResourceColors(HMODULE module, HRSRC resource, PALETTEENTRY* table) {
  HGLOBAL loaded = LoadResource(module, resource);
  const BYTE* data = static_cast<const BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  if (data == nullptr) return E_FAIL;
  const DWORD size = SizeofResource(module, resource);

  DWORD headerSize = 0;
  if (size < sizeof(headerSize)) return E_FAIL;
  std::memcpy(&headerSize, data, sizeof(headerSize));
  if (headerSize > size) return E_FAIL;

  BITMAPINFOHEADER header = {};
  const bool accepted = headerSize >= infoHeaderSize;
  if (accepted) std::memcpy(&header, data, infoHeaderSize);
  const DWORD recordsPresent = (size - headerSize) / colorRecordSize;
  const DWORD count = std::min(entriesToConvert(colorCount(header, accepted)), recordsPresent);

  const BYTE* records = data + headerSize;
  for (DWORD i = 0; i < count; ++i) {
    RGBQUAD color;
    std::memcpy(&color, records + i * colorRecordSize, colorRecordSize);
    table[i].peRed = color.rgbRed;
    table[i].peGreen = color.rgbGreen;
    table[i].peBlue = color.rgbBlue;
    table[i].peFlags = 0;
  }
  return S_OK;
}

bool readExactly(HANDLE file, void* buffer, DWORD length) {
  DWORD got = 0;
  return ReadFile(file, buffer, length, &got, nullptr) && got == length;
}

// A file is read as 14 + 40 + 1024 bytes whatever its headers say; the table is taken as it
// lies at byte 54, and only the counted entries are turned from blue-green-red around.
HRESULT readFileColors(const char* name, PALETTEENTRY* table) {
  // A resource number that matched no resource is no text to open as a path.
  if (IS_INTRESOURCE(name)) return E_FAIL;
  HANDLE file = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER header;
  const bool complete = readExactly(file, &fileHeader, sizeof(fileHeader)) &&
                        readExactly(file, &header, sizeof(header)) &&
                        readExactly(file, table, paletteSize * sizeof(PALETTEENTRY));
  CloseHandle(file);
  if (!complete) return E_FAIL;

  const DWORD count = entriesToConvert(colorCount(header, header.biSize == infoHeaderSize));
  for (DWORD i = 0; i < count; ++i) std::swap(table[i].peRed, table[i].peBlue);
  return S_OK;
}

}  // namespace

HRESULT Screen::makePaletteFromBitmap(IDirectDrawPalette** paletteOut, const char* name) {
  if (directDrawObject == nullptr || name == nullptr || paletteOut == nullptr) return E_INVALIDARG;
  *paletteOut = nullptr;

  PALETTEENTRY table[paletteSize] = {};
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, name, RT_BITMAP);
  HRESULT result = resource != nullptr ? readResourceColors(module, resource, table) : readFileColors(name, table);
  if (FAILED(result)) return result;
  return directDrawObject->CreatePalette(DDPCAPS_8BIT, table, paletteOut, nullptr);
}

HRESULT Screen::setFrontPalette(IDirectDrawPalette* palette) {
  if (frontSurface == nullptr) return E_POINTER;
  return frontSurface->SetPalette(palette);
}

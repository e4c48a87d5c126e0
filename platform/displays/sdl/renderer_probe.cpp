#include "renderer_probe.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace platform::displays {
namespace {

bool namesSoftwareRasterizer(const char* glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(glRenderer, name)) return true;
  }
  return false;
}

// Graphics hardware that OpenGL can draw with shows itself as a render node.
bool anyRenderNode() {
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failure)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool hardwareRendererAvailable() {
  // Without one there is nothing to find, and OpenGL need not be loaded to learn it.
  if (!anyRenderNode()) return false;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info;
    hardware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // OpenGL drivers call themselves accelerated even when the rasterizer is software.
    if (hardware && std::strncmp(info.name, "opengl", 6) == 0) {
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned glRendererName = 0x1F01;
      const unsigned char* name = getString ? getString(glRendererName) : nullptr;
      hardware = name && !namesSoftwareRasterizer(reinterpret_cast<const char*>(name));
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace platform::displays

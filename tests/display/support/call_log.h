// Fakes that write what was asked of them, in order, into one shared list.
#pragma once

#include <string>
#include <vector>

#include "delegating_direct_draw.h"
#include "delegating_surface.h"

using CallLog = std::vector<std::string>;

class LoggingSurface : public DelegatingSurface {
 public:
  LoggingSurface(IDirectDrawSurface7* inner, std::string name, CallLog& log)
      : DelegatingSurface(inner), name(std::move(name)), log(log) {}
  ULONG STDMETHODCALLTYPE Release() override {
    // Logged before the call is forwarded, so anything the real call logs in turn comes after it.
    log.push_back("release " + name);
    return DelegatingSurface::Release();
  }
  HRESULT STDMETHODCALLTYPE Restore() override {
    log.push_back("restore " + name);
    return DelegatingSurface::Restore();
  }

 private:
  std::string name;
  // Held by reference: the log must outlive the fakes that write to it.
  CallLog& log;
};

// Logs only Release and SetCooperativeLevel; the other calls pass through without an entry.
class LoggingDirectDraw : public DelegatingDirectDraw {
 public:
  LoggingDirectDraw(IDirectDraw7* inner, CallLog& log, HWND normalWindow)
      : DelegatingDirectDraw(inner), log(log), normalWindow(normalWindow) {}
  ULONG STDMETHODCALLTYPE Release() override {
    log.push_back("release directdraw");
    return DelegatingDirectDraw::Release();
  }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override {
    // Both must match exactly: DDSCL_NORMAL combined with another flag, or given for a different
    // window, is logged as another level.
    const bool normalForWindow = flags == DDSCL_NORMAL && window == normalWindow;
    log.push_back(normalForWindow ? "normal level for the window" : "another level");
    return DelegatingDirectDraw::SetCooperativeLevel(window, flags);
  }

 private:
  CallLog& log;
  // Only compared with, never used as a window.
  HWND normalWindow;
};

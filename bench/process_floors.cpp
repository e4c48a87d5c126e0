// The floors of the program's process-level figures, each as a process of its own:
//   process_floors frames N      N frames of only the bytes a frame must move: the background,
//                                a walk cell and the portrait, into a flipping pair of frames
//   process_floors load-bitmaps  SDL_LoadBMP of the five bitmaps in game/
//   process_floors x11-wakes S   S seconds of a minimal X11 program that wakes 60 times a
//                                second: the floor of the program's 60 Hz window
//   process_floors x11-image S   the same, putting one 800x600 image into its window at each
//                                wake through shared memory, as SDL's window surface does
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int frames(long count) {
  const size_t frameBytes = 800 * 600 * 2, cellBytes = 190 * 165 * 2, portraitBytes = 80 * 80 * 2;
  std::vector<uint8_t> background(frameBytes, 1), cell(cellBytes, 2), portrait(portraitBytes, 3);
  std::vector<uint8_t> pair[2] = {std::vector<uint8_t>(frameBytes), std::vector<uint8_t>(frameBytes)};
  for (long i = 0; i < count; ++i) {
    uint8_t* frame = pair[i & 1].data();
    std::memcpy(frame, background.data(), frameBytes);
    std::memcpy(frame + 280 * 1600, cell.data(), cellBytes);
    std::memcpy(frame, portrait.data(), portraitBytes);
    // Keeps the copies: the compiler cannot see that nothing reads them.
    asm volatile("" : : "r"(frame) : "memory");
  }
  return 0;
}

int loadBitmaps() {
  for (const char* file : {"game/a.bmp", "game/b.bmp", "game/c.bmp", "game/bg.bmp", "game/face.bmp"}) {
    SDL_Surface* loaded = SDL_LoadBMP(file);
    if (!loaded) {
      std::fprintf(stderr, "process_floors: %s: %s\n", file, SDL_GetError());
      return 1;
    }
    SDL_FreeSurface(loaded);
  }
  return 0;
}

// An 800x600 image in memory shared with the server; the image keeps the segment's address,
// so it stays where it is made.
struct SharedImage {
  XImage* image = nullptr;
  XShmSegmentInfo segment = {};
};

bool makeSharedImage(Display* display, SharedImage& made) {
  if (!XShmQueryExtension(display)) return false;
  int screen = DefaultScreen(display);
  made.image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                               nullptr, &made.segment, 800, 600);
  made.segment.shmid = shmget(IPC_PRIVATE, made.image->bytes_per_line * 600, IPC_CREAT | 0600);
  made.segment.shmaddr = made.image->data = static_cast<char*>(shmat(made.segment.shmid, nullptr, 0));
  made.segment.readOnly = False;
  bool attached = XShmAttach(display, &made.segment);
  XSync(display, False);
  // Marked for removal now, so that the segment goes with the process however it ends.
  shmctl(made.segment.shmid, IPC_RMID, nullptr);
  return attached;
}

// A mapped 800x600 window whose events are taken at each of 60 wakes a second; with
// `putImage`, an 800x600 image is put into it at each wake, the server done with it before
// the next (SDL waits so too).
int x11Wakes(double seconds, bool putImage) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "process_floors: no X display\n");
    return 1;
  }
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0);
  XSelectInput(display, window, ExposureMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask);
  XMapWindow(display, window);
  XFlush(display);
  SharedImage image;
  if (putImage && !makeSharedImage(display, image)) {
    std::fprintf(stderr, "process_floors: the X server shares no memory (MIT-SHM)\n");
    return 1;
  }
  GC context = DefaultGC(display, DefaultScreen(display));
  using Clock = std::chrono::steady_clock;
  const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / 60;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  for (Clock::time_point wake = Clock::now(); wake < end; wake += period) {
    std::this_thread::sleep_until(wake);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    if (putImage) {
      XShmPutImage(display, window, context, image.image, 0, 0, 0, 0, 800, 600, False);
      XSync(display, False);
    }
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "frames") == 0) return frames(std::atol(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], "load-bitmaps") == 0) return loadBitmaps();
  if (argc == 3 && std::strcmp(argv[1], "x11-wakes") == 0) return x11Wakes(std::atof(argv[2]), false);
  if (argc == 3 && std::strcmp(argv[1], "x11-image") == 0) return x11Wakes(std::atof(argv[2]), true);
  std::fprintf(stderr,
               "usage: process_floors frames N | process_floors load-bitmaps | process_floors x11-wakes|x11-image S\n");
  return 2;
}

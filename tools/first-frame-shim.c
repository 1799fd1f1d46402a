/* Preloaded into the program by tools/first-frame-time and the X start-up
 * test: prints the time of each presented frame after the launch, in
 * milliseconds on standard error ("frame N: T ms"), the launch being
 * FIRST_FRAME_T0 (nanoseconds of CLOCK_REALTIME). With FIRST_FRAME_HASH=1 a
 * hash of the window's pixels follows, so that a frame that changed the
 * picture can be told from a repaint. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
/* The leading fields of SDL_Surface, as SDL 2 lays them out. */
typedef struct {
  uint32_t flags;
  void* format;
  int w, h;
  int pitch;
  void* pixels;
} SurfaceHead;

static uint64_t pictureHash(SDL_Window* window) {
  static SurfaceHead* (*surface)(SDL_Window*);
  if (!surface) surface = (SurfaceHead * (*)(SDL_Window*)) dlsym(RTLD_NEXT, "SDL_GetWindowSurface");
  SurfaceHead* s = surface ? surface(window) : NULL;
  uint64_t h = 1469598103934665603ULL;
  if (!s || !s->pixels) return 0;
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = (const uint32_t*)((const unsigned char*)s->pixels + (size_t)y * (size_t)s->pitch);
    for (int x = 0; x < s->w; ++x) {
      h ^= row[x];
      h *= 1099511628211ULL;
    }
  }
  return h;
}

/* Each frame the toolkit presents goes through this call. */
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  static int frames;
  if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  if (!real) return -1;
  const int result = real(window, rects, count);
  const char* start = getenv("FIRST_FRAME_T0");
  if (start && frames < 400) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    const double ms = (double)(now - atoll(start)) / 1e6;
    const char* hash = getenv("FIRST_FRAME_HASH");
    if (hash && hash[0] == '1')
      fprintf(stderr, "frame %d: %.1f ms picture %016llx\n", ++frames, ms, (unsigned long long)pictureHash(window));
    else
      fprintf(stderr, "frame %d: %.1f ms\n", ++frames, ms);
  }
  return result;
}

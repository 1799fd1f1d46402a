/*
 * Helpers the X tests share: an environment check that decides whether a test runs, SDL's own X
 * connection for a window, and a way to send that connection a request the server rejects. The
 * Xlib functions are looked up at run time in the copy SDL already loaded.
 */
#include "x11_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace velmora::test {

bool podXvfb(SerwerX serwer) {
  const char* x = std::getenv("VELMORA_XVFB");
  // Only the exact value "1" counts; a test that starts its own server does not need DISPLAY.
  if (!x || std::strcmp(x, "1") != 0) return false;
  if (serwer == SerwerX::Wlasny) return true;
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void* polaczenieSdl(SDL_Window* okno) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Null for a null window, for a failed query, or when SDL's driver is not X11.
  if (!okno || !SDL_GetWindowWMInfo(okno, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

bool wyslijDoNieistniejacegoOkna(void* polaczenie, bool czekaj) {
  if (!polaczenie) return false;
  // From the copy of Xlib SDL loaded: the tests do not link their own.
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return false;
  using Wyslij = int (*)(Display*, ::Window, int, long, XEvent*);
  using Synchronizuj = int (*)(Display*, int);
  auto wyslij = reinterpret_cast<Wyslij>(::dlsym(xlib, "XSendEvent"));
  auto synchronizuj = reinterpret_cast<Synchronizuj>(::dlsym(xlib, "XSync"));
  const bool sa = wyslij && synchronizuj;
  if (sa) {
    Display* d = static_cast<Display*>(polaczenie);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = 0x3fffffffUL;
    e.xclient.format = 32;
    wyslij(d, 0x3fffffffUL, False, NoEventMask, &e);
    if (czekaj) synchronizuj(d, False);
  }
  ::dlclose(xlib);
  return sa;
}

}  // namespace velmora::test

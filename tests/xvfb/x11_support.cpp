#include "x11_support.h"

#include <cstdlib>
#include <cstring>

namespace velmora::test {

bool podXvfb(SerwerX serwer) {
  const char* x = std::getenv("VELMORA_XVFB");
  if (!x || std::strcmp(x, "1") != 0) return false;
  if (serwer == SerwerX::Wlasny) return true;
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

}  // namespace velmora::test

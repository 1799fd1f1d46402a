#include "core/uuid.h"

#include <uuid/uuid.h>

namespace velmora {

std::string nowyUuid() {
  uuid_t bajty;
  uuid_generate_random(bajty);
  char tekst[37];
  uuid_unparse_lower(bajty, tekst);
  return std::string(tekst, 36);
}

}  // namespace velmora

// promo.com: the promo on the DOS platform, with nothing of its own at the platform's moments.
#include "platform/dos/dos_program.h"
#include "promo/run_promo.h"

namespace platform::dos {

void BeforeVideoMode(VideoMode /*next*/) {}
void OnKeyTest() {}

}  // namespace platform::dos

extern "C" void DosMain() {
  platform::dos::StartUp();
  promo::RunPromo();
}

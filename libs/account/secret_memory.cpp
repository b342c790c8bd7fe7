#include "account/secret_memory.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace velk {

void keep_secrets_out_of_core_dumps() {
  (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  // Where a crash goes to a collecting program instead, the size limit is what it is told.
  struct rlimit core {};
  if (::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur != 0) {
    core.rlim_cur = 0;
    (void)::setrlimit(RLIMIT_CORE, &core);
  }
}

}  // namespace velk

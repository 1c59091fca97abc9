#include "consultation/DevolveMemoria.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zv::consultation {

void devolveMemoriaLivre()
{
#if defined(__GLIBC__)
    // glibc keeps freed blocks for the next allocations; tens of megabytes
    // of table cells would stay with the process for the rest of the run.
    malloc_trim(0);
#endif
}

} // namespace zv::consultation

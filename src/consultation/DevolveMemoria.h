#pragma once

namespace zv::consultation {

// Hands the memory the allocator keeps free back to the system: after a
// large result is let go, the process shrinks back to its size before it.
void devolveMemoriaLivre();

} // namespace zv::consultation

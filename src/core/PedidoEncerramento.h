#pragma once

namespace zv::core {

// Whether another program asks the daemon and its Monitor windows to end:
// the setting "CloseNow" (a key never written reads "0") compared with the
// number 1. A value that is no number cannot be compared: the conversion's
// platform::Failure goes to the caller's trap, which reports it under "Sair"
// and counts it as a request.
bool encerramentoPedido();

} // namespace zv::core

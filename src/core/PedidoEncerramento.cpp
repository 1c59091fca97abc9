/*
 * Converts the CloseNow setting to a number and compares it with exactly 1.
 */
#include "core/PedidoEncerramento.h"

#include "core/Settings.h"
#include "platform/Conversions.h"

namespace zv::core {

bool encerramentoPedido()
{
    return platform::toDouble(Settings::read(Chave::Config::CloseNow)) == 1.0;
}

} // namespace zv::core

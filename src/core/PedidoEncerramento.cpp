#include "core/PedidoEncerramento.h"

#include "core/Conversions.h"
#include "core/Settings.h"

namespace zv::core {

bool encerramentoPedido()
{
    return toDouble(Settings::read(Chave::Config::CloseNow)) == 1.0;
}

} // namespace zv::core

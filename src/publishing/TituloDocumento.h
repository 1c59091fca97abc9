#pragma once
#include "platform/FileNames.h"

#include <QString>

namespace zv::publishing {

// The title a document is queued and published under: the title with the
// file's type ("Balanço.pdf"), the title alone when there is no type, or
// the file's own name when there is no title. `separadores` says where the
// file name of `arquivo` starts.
QString tituloDoDocumento(const QString& titulo, const QString& tipo, const QString& arquivo,
                          platform::Separators separadores = platform::Separators::Platform);

} // namespace zv::publishing

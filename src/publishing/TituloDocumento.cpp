/*
 * Builds the title a document is queued under from its title, type and file path, falling back to
 * the file's name.
 */
#include "publishing/TituloDocumento.h"

namespace zv::publishing {

QString tituloDoDocumento(const QString& titulo, const QString& tipo, const QString& arquivo,
                          platform::Separators separadores)
{
    if (titulo.isEmpty())
        return platform::fileNameOf(arquivo, separadores);
    return tipo.isEmpty() ? titulo : titulo + QLatin1Char('.') + tipo;
}

} // namespace zv::publishing

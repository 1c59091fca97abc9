#pragma once
#include <QString>

namespace zv::daemon {

// A failure of the daemon form told with its particulars (the file, the
// folder) where the standard error box would leave the person guessing:
// the failure's record goes into ERRO.LOG under "frmMainDaemon" and the
// procedure, as the error routine writes it, and a box shows the text.
void AvisaFalha(qint32 numero, const QString& procedimento, const QString& texto);

} // namespace zv::daemon

#pragma once
#include <QString>

namespace zv::daemon {

// Points the virtual PDF printer at the spool folder, keeps the data folder
// the user's alone and empties the working folders at every start.
class SpoolConfiguration {
public:
    static inline const QString kOutputFileKey
        = QStringLiteral("HKEY_CURRENT_USER\\Software\\ZorvelantaPrinter\\OutputFile");
    // The file-name part of that value: the printer numbers its jobs.
    static inline const QString kOutputPattern = QStringLiteral("file%03d.pdf");

    // Creates APPDATA/ZorvelantaPrinter (readable by the user alone, an
    // existing one made so) and its Spool folder, then writes the printer's
    // output pattern. Answers the spool folder (vCaminho). Each
    // statement that fails is reported under procedure "suRegistros".
    static QString suRegistros();

    // Writes one registry value when it differs from what is stored (or
    // nothing is stored). Never reports anything.
    static void ConfRegistro(const QString& key, const QString& value, const QString& type);

    // Empties (or creates) PROC, temp and Spool/Proc; sub-folders stay.
    // What Spool/Proc holds is safe to remove: a copy whose job had not yet
    // left the spool when the daemon stopped is a working copy, the job is
    // handed over again; the rest were handed to ZvP in an earlier run.
    static void LimpaProc();

    // The start-up's notice that a folder the daemon needs cannot be written
    // (told apart from another instance holding the lock): a box naming the
    // folder and a record in ERRO.LOG.
    static void AvisaPastaSemGravacao(const QString& folder);
};

} // namespace zv::daemon

#pragma once
#include <QDateTime>
#include <QString>

namespace zv::core {

// When the session may try again a confirmation that failed. `Logado`
// confirms by itself a session that another program changed, and the
// Monitor asks `Logado` every 5 seconds; a portal that keeps each request
// waiting until its time limit would otherwise be asked again at every call
// and hold the windows almost all the time. After a failure the same stored
// session is tried again only after a pause that doubles with each failure
// (from kPrimeiraPausaSegundos) and is never shorter than kVezesAEspera times
// the wait of the failed request, so that waiting on the portal holds the
// windows at most about a fifth of the time; no pause is longer than
// kMaiorPausaSegundos. A stored session that changed since (a new login by
// another program) is tried at once.
class RetentativaConfirmacao {
public:
    static constexpr qint64 kPrimeiraPausaSegundos = 10;
    static constexpr qint64 kMaiorPausaSegundos = 600;
    static constexpr qint64 kVezesAEspera = 4;

    // `guardada` names the stored session to confirm (its "Sessao" and
    // "LastLog" texts).
    bool podeTentar(const QString& guardada, const QDateTime& agora) const;
    // A failed try, sent at `inicio` and answered (or given up) at `fim`.
    void falhou(const QString& guardada, const QDateTime& inicio, const QDateTime& fim);
    void conseguiu();

    // The pause in force after the last failure (0 with none).
    qint64 pausaSegundos() const { return m_pausa; }

private:
    QString m_guardada;
    QDateTime m_falhaEm;
    int m_falhas = 0;
    qint64 m_pausa = 0;
};

} // namespace zv::core

/*
 * Tracks the last failed confirmation of one stored session: falhou records it and sets the pause,
 * podeTentar measures the elapsed time against that pause, and conseguiu clears everything.
 */
#include "core/RetentativaConfirmacao.h"

#include <algorithm>

namespace zv::core {

bool RetentativaConfirmacao::podeTentar(const QString& guardada, const QDateTime& agora) const
{
    if (m_falhas == 0 || guardada != m_guardada)
        return true;
    const qint64 passados = m_falhaEm.secsTo(agora);
    // A clock set back makes the pause count from now, not last for ever.
    return passados < 0 || passados >= m_pausa;
}

void RetentativaConfirmacao::falhou(const QString& guardada, const QDateTime& inicio, const QDateTime& fim)
{
    if (guardada != m_guardada)
        m_falhas = 0;
    m_guardada = guardada;
    m_falhaEm = fim;
    ++m_falhas;
    qint64 dobrada = kPrimeiraPausaSegundos;
    for (int i = 1; i < m_falhas && dobrada < kMaiorPausaSegundos; ++i)
        dobrada *= 2;
    const qint64 espera = std::max<qint64>(0, inicio.secsTo(fim));
    // Third failure after a 15-second wait: doubling gives 40 and four times the wait gives 60, so
    // the pause is 60; from the seventh failure doubling reaches 640 and the cap of 600 applies.
    m_pausa = std::min(std::max(dobrada, kVezesAEspera * espera), kMaiorPausaSegundos);
}

void RetentativaConfirmacao::conseguiu()
{
    m_guardada.clear();
    m_falhaEm = {};
    m_falhas = 0;
    m_pausa = 0;
}

} // namespace zv::core

// The regional readers of dates and numbers, which every portal answer and
// every stored setting goes through: they answer a value or a failure, and
// what they read they write back the same way.

#include "FuzzSupport.h"

#include "platform/Conversions.h"
#include "platform/ErrorNumbers.h"
#include "platform/Regional.h"

#include <cmath>

using namespace zv;
using platform::Regional;

namespace {

// Answers whether the reading finished; only platform::Failure counts as a failed reading, and any
// other exception escapes to the caller.
template <class Leitura>
bool le(Leitura leitura)
{
    try {
        leitura();
        return true;
    } catch (const platform::Failure&) {
        return false;
    }
}

void confereTexto(const QString& texto)
{
    if (const auto data = Regional::parseDate(texto)) {
        fuzz::confere(data->isValid(), "a date read is a real day");
        // Round trip: the text shortDate writes must parse back to the same optional date.
        fuzz::confere(Regional::parseDate(Regional::shortDate(*data)) == data, "a date read is written back");
    }
    if (const auto momento = Regional::parseDateTime(texto)) {
        fuzz::confere(momento->isValid(), "a moment read is a real moment");
        const auto relido = Regional::parseDateTime(Regional::generalDate(*momento));
        // Only the date part is compared, so a moment whose time generalDate writes differently
        // still passes.
        fuzz::confere(relido && relido->date() == momento->date(), "a moment read is written back");
    }
    if (const auto numero = Regional::parseNumber(texto)) {
        // Round trip only for finite numbers below 1e15 in size, written by number with 2 as its
        // second argument; the 0.005 tolerance allows for that rounding, e.g. 3.14159 read back as
        // 3.14 is 0.0016 away.
        if (std::isfinite(*numero) && std::fabs(*numero) < 1e15) {
            const auto relido = Regional::parseNumber(Regional::number(*numero, 2));
            fuzz::confere(relido && std::fabs(*relido - *numero) <= 0.005 + std::fabs(*numero) * 1e-12,
                          "a number read is written back");
        }
    }

    qint16 curto = 0;
    qint32 inteiro = 0;
    double real = 0;
    const bool ehNumero = le([&] { real = platform::toDouble(texto); });
    fuzz::confere(ehNumero == platform::isNumeric(texto), "isNumeric agrees with the reading");
    fuzz::confere(!ehNumero || std::isfinite(real), "a number read is finite");
    if (le([&] { inteiro = platform::toInt32(texto); }))
        fuzz::confere(ehNumero && std::fabs(double(inteiro) - real) <= 0.5, "a whole number is the number rounded");
    if (le([&] { curto = platform::toInt16(texto); }))
        fuzz::confere(ehNumero && std::fabs(double(curto) - real) <= 0.5, "a short number is the number rounded");
    QDate dia;
    if (le([&] { dia = platform::toDate(texto); }))
        fuzz::confere(dia.isValid(), "a date read is a real day");
    QDateTime momento;
    if (le([&] { momento = platform::toDateTime(texto); }))
        fuzz::confere(momento.isValid(), "a moment read is a real moment");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const QByteArray bytes = fuzz::bytes(data, size);
    // The same bytes are read two ways: one character per byte as a portal answer, and as UTF-8 as
    // typed text.
    confereTexto(fuzz::resposta(data, size));
    confereTexto(QString::fromUtf8(bytes));
    return 0;
}

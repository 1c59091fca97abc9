#include "platform/Cp1252.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zv::platform {

namespace {
// 0x80..0x9F differ from Latin-1; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character of every byte; the unassigned codes stand for themselves.
constexpr std::array<char16_t, 256> kCaracteres = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = char16_t(b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : b);
    return t;
}();
} // namespace

int cp1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The five unassigned codes are read as the control characters of the
    // same number, and written back as those bytes.
    if (u < 0xA0 && kHigh[u - 0x80] == 0)
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = cp1252Code(c);
        out.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    appendCp1252(out, bytes.constData(), bytes.size());
    return out;
}

void appendCp1252(QString& text, const char* bytes, qsizetype size)
{
    const qsizetype inicio = text.size();
    if (text.capacity() < inicio + size)
        text.reserve(std::max(inicio + size, 2 * text.capacity()));
    text.resize(inicio + size);
    char16_t* destino = reinterpret_cast<char16_t*>(text.data()) + inicio;
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: widened as they are when none falls in
    // 0x80..0x9F, through the table otherwise.
    const __m128i zero = _mm_setzero_si128();
    const __m128i faixa = _mm_set1_epi8(char(0x80));
    const __m128i ultimo = _mm_set1_epi8(0x1F);
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i x = _mm_sub_epi8(v, faixa);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, ultimo), x)) != 0) {
            for (qsizetype j = i; j < i + 16; ++j)
                destino[j] = kCaracteres[uchar(bytes[j])];
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < size; ++i)
        destino[i] = kCaracteres[uchar(bytes[i])];
}

} // namespace zv::platform

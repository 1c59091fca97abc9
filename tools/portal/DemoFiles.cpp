/*
 * Builds in memory the two files of the demo office: a one-page PDF whose lines are drawn in
 * Helvetica, and a 32×32 uncompressed 24-bit BMP logo. makePdf passes each line through pdfString
 * and pageContent into one content stream. It then writes the five objects, the cross-reference
 * table and the trailer, counting byte offsets as it goes.
 */
#include "portal/DemoFiles.h"

#include "platform/Cp1252.h"

#include <vector>

namespace zv::portal {

namespace {

// A string object of the page's content: the letters in Windows-1252, the
// characters with a meaning in PDF escaped, anything else kept as octal.
QByteArray pdfString(const QString& text)
{
    QByteArray out = "(";
    for (char byte : platform::toCp1252(text)) {
        const auto code = static_cast<unsigned char>(byte);
        // For example, 'é' is byte 0xE9 in Windows-1252 and becomes \351, while a newline becomes
        // \012 once padded to three digits.
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\' + QByteArray(1, byte);
        else if (code < 0x20 || code >= 0x7F)
            out += '\\' + QByteArray::number(code, 8).rightJustified(3, '0');
        else
            out += byte;
    }
    return out + ")";
}

QByteArray pageContent(const QStringList& textLines)
{
    // Starts a text block in F1 at 16 points, 72 units from the left and 770 up the 842-high page,
    // with 20 units between lines. The T* after each Tj moves down one line.
    QByteArray content = "BT\n/F1 16 Tf\n72 770 Td\n20 TL\n";
    for (const QString& line : textLines)
        content += pdfString(line) + " Tj T*\n";
    return content + "ET\n";
}

} // namespace

QByteArray makePdf(const QStringList& textLines)
{
    const QByteArray content = pageContent(textLines);
    // Object n is objects[n-1], so the references "2 0 R", "3 0 R", "4 0 R" and "5 0 R" depend on
    // this order.
    const std::vector<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        "/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free head, so the table and /Size count objects + 1. Each entry is exactly 20
    // bytes, ten-digit offset included.
    pdf += "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray makeLogoBitmap()
{
    constexpr int kSide = 32;
    constexpr int kRowBytes = kSide * 3; // a multiple of 4: no padding
    constexpr int kPixels = kRowBytes * kSide;
    auto little = [](QByteArray& out, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    QByteArray bmp = "BM";
    // File size: 54 header bytes (14 file + 40 info) plus 96 × 32 = 3072 pixel bytes, 3126 in all.
    little(bmp, 54 + kPixels, 4);
    little(bmp, 0, 4);
    little(bmp, 54, 4);
    little(bmp, 40, 4);
    // The height is positive, so rows are stored bottom-up and y = 0 is the image's bottom row.
    little(bmp, kSide, 4);
    little(bmp, kSide, 4);
    little(bmp, 1, 2);
    little(bmp, 24, 2);
    little(bmp, 0, 4);
    little(bmp, kPixels, 4);
    little(bmp, 2835, 4);
    little(bmp, 2835, 4);
    little(bmp, 0, 4);
    little(bmp, 0, 4);
    // A white "Z" on the office's blue: top and bottom bars and a diagonal.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool bar = (y >= 4 && y < 8) || (y >= 24 && y < 28);
            // The diagonal is a band five pixels wide: at y = 8 it covers x 22 to 26, and at y =
            // 23 it covers x 7 to 11.
            const bool diagonal = y >= 8 && y < 24 && x + y >= 30 && x + y <= 34;
            const bool ink = (x >= 4 && x < 28) && (bar || diagonal);
            bmp += ink ? QByteArray("\xFF\xFF\xFF", 3) : QByteArray("\xA0\x50\x10", 3);
        }
    }
    return bmp;
}

} // namespace zv::portal

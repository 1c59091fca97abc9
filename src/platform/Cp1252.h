#pragma once
#include <QByteArray>
#include <QString>

namespace zv::platform {

// The single-byte code page of the office's desktops (Windows-1252). Every
// text that crosses a boundary — URLs sent, portal answers, ANSI files — goes
// through these two functions; document contents are bytes and never do.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
// Appends the characters of `size` bytes of the code page to `text`.
void appendCp1252(QString& text, const char* bytes, qsizetype size);

// The code of one character in the code page, or -1 when it has none. The
// five codes the code page leaves unassigned (81, 8D, 8F, 90, 9D) read as
// the characters U+0081 ... and write back as the same bytes, so a text
// read and written again is a copy of the bytes.
int cp1252Code(QChar c);

} // namespace zv::platform

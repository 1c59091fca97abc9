/*
 * Reads and sets the application's button colour as a number that packs red, green and blue into
 * bytes 0, 1 and 2, and tells whether a number is the special colour or the style's default.
 */
#include "ui/ButtonFace.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace zv::ui::ButtonFace {

qint32 toNumber(const QColor& color)
{
    // Red goes in the low byte: rgb(255, 128, 0) gives 0x0080FF = 33023.
    return qint32(color.red()) | (qint32(color.green()) << 8) | (qint32(color.blue()) << 16);
}

QColor toColor(qint32 number)
{
    // Bits above 23 are dropped, so only the low three bytes matter.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

qint32 cor()
{
    return toNumber(QApplication::palette().color(QPalette::Active, QPalette::Button));
}

void setCor(qint32 number)
{
    QPalette palette = QApplication::palette();
    // Every colour group, so inactive and disabled windows follow as well.
    palette.setColor(QPalette::Button, toColor(number));
    QApplication::setPalette(palette);
}

qint32 corPadrao()
{
    // Read from the style's standard palette, so a colour set through setCor() does not change the
    // default.
    return toNumber(QApplication::style()->standardPalette().color(QPalette::Active, QPalette::Button));
}

bool contaComoEspecial(qint32 number)
{
    return number == kCorEspecial || number == corPadrao();
}

} // namespace zv::ui::ButtonFace

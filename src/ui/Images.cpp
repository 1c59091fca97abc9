/*
 * Serves the program's SVG pictures from the compiled-in resource folder: it lists and checks
 * keys, renders a key at a size and pixel ratio, and builds icons from them. Each entry point that
 * reads the resources first registers them, once per process. Toolbar icons pair a muted rendering
 * for the resting state with full colour for the hover state.
 */
#include "ui/Images.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library must be registered by name, outside any
// namespace, before the first use.
static void registerImageResources()
{
    // A function-local static initialised by a lambda runs the registration exactly once, however
    // often this is called.
    static const bool once = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    Q_UNUSED(once);
}

namespace zv::ui::Images {

namespace {

const QString kFolder = QStringLiteral(":/zv/images/");
const QString kApplicationKey = QStringLiteral("Aplicativo");

// The muted face: mostly grey, a trace of the colour left so the pictures
// stay recognisable before the mouse reaches them.
void mute(QImage& image)
{
    // Each channel keeps 30% of its colour and takes 70% of the pixel's grey, so a pixel
    // (200,100,0) with grey 118 becomes (142,112,82); alpha is kept.
    constexpr int kColourPercent = 30;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int grey = qGray(p);
            const auto mix = [&](int c) { return (c * kColourPercent + grey * (100 - kColourPercent)) / 100; };
            line[x] = qRgba(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)), qAlpha(p));
        }
    }
}

} // namespace

QStringList keys()
{
    registerImageResources();
    QStringList out;
    // Names come sorted by name with the four-character ".svg" ending cut off, so "Confirma.svg"
    // is listed as "Confirma".
    for (const QString& name : QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        out << name.chopped(4);
    return out;
}

bool has(const QString& key)
{
    registerImageResources();
    // An empty key is refused, since its path would name a file called just ".svg".
    return !key.isEmpty() && QFile::exists(path(key));
}

QString path(const QString& key)
{
    return kFolder + key + QStringLiteral(".svg");
}

QPixmap render(const QString& key, QSize size, Face face, qreal devicePixelRatio)
{
    registerImageResources();
    // The bitmap is sized in device pixels: 24×24 at ratio 2.0 gives 48×48, and the ratio set on
    // the pixmap makes it lay out as 24×24 again.
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path(key));
    // An unreadable or missing key still yields a transparent picture of the requested size.
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    if (face == Face::Normal) {
        // Muted on straight pixels, so the soft edges keep their tone.
        image = image.convertToFormat(QImage::Format_ARGB32);
        mute(image);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon toolbar(const QString& key)
{
    QIcon icon;
    // Four sizes at ratios 1 and 2, each in both faces, give sixteen renderings per icon, from
    // which Qt picks the closest.
    for (const int side : {16, 24, 32, 48}) {
        for (const qreal ratio : {1.0, 2.0}) {
            icon.addPixmap(render(key, QSize(side, side), Face::Normal, ratio), QIcon::Normal);
            icon.addPixmap(render(key, QSize(side, side), Face::Hot, ratio), QIcon::Active);
        }
    }
    return icon;
}

QIcon button(const QString& key)
{
    registerImageResources();
    return QIcon(path(key));
}

QIcon application()
{
    return button(kApplicationKey);
}

} // namespace zv::ui::Images

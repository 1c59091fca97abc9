// render-icons <folder> <name>: the program's icon as a desktop installs it,
// drawn by the program's own picture code so the menu, the tray and the Send
// To entry show the same mark:
//   <folder>/hicolor/scalable/apps/<name>.svg   the drawing itself
//   <folder>/hicolor/<N>x<N>/apps/<name>.png    the usual theme sizes
//   <folder>/ruv.ico                            the Send To entry's icon
#include "ui/Images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace {

constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kSendToSize = 48;
const QString kKey = QStringLiteral("Aplicativo");

QImage draw(int side)
{
    return zv::ui::Images::render(kKey, QSize(side, side), zv::ui::Images::Face::Hot).toImage();
}

bool writeImage(const QImage& image, const QString& file, const char* format)
{
    return QDir().mkpath(QFileInfo(file).absolutePath()) && image.save(file, format);
}

bool copyDrawing(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    return QFile::copy(zv::ui::Images::path(kKey), file)
        && QFile::setPermissions(file,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "uso: render-icons <pasta> <nome>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString theme = folder + QStringLiteral("/hicolor/");

    bool ok = copyDrawing(theme + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
    for (const int side : kThemeSizes) {
        const QString size = QStringLiteral("%1x%1").arg(side);
        ok = writeImage(draw(side), theme + size + QStringLiteral("/apps/") + name + QStringLiteral(".png"), "PNG")
            && ok;
    }
    ok = writeImage(draw(kSendToSize), folder + QStringLiteral("/ruv.ico"), "ICO") && ok;
    if (!ok)
        err << "render-icons: não foi possível gravar os ícones em " << folder << '\n';
    return ok ? 0 : 1;
}

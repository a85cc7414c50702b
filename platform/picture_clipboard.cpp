/*
 * Puts a window's current picture or a metafile's bytes on the clipboard, each replacing what was
 * there.
 */
#include "platform/picture_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include "platform/canvas_widget.h"

namespace platform {
namespace {

// Larger bitmaps than this are refused as a device would refuse them.
constexpr int kLargestBitmapSide = 32767;

}  // namespace

bool putWindowPictureOnClipboard(const CanvasWidget& window, Size size)
{
    if (size.width <= 0 || size.height <= 0 || size.width > kLargestBitmapSide || size.height > kLargestBitmapSide)
        return false;
    QImage bitmap(size.width, size.height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return false;
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        // Drawn from the top left corner: a 300 by 200 picture in a 400 by 150 bitmap leaves 100
        // white columns and loses 50 rows.
        painter.drawImage(0, 0, window.picture());
    }
    QGuiApplication::clipboard()->setImage(bitmap);
    return true;
}

void putMetafileOnClipboard(std::span<const std::uint8_t> placeableMetafile)
{
    auto data = std::make_unique<QMimeData>();
    // The byte array copies the metafile, so the caller's span need only last for this call.
    data->setData(QString::fromLatin1(kMetafileMimeType),
                  QByteArray(reinterpret_cast<const char*>(placeableMetafile.data()),
                             static_cast<qsizetype>(placeableMetafile.size())));
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace platform

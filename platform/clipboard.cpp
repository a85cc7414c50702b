/*
 * Reads and writes the system clipboard through Qt, converting text between the program's
 * Windows-1252 and the clipboard's UTF-8 and passing other formats through as plain bytes. Each
 * function fetches the clipboard anew and treats a missing one as empty.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "platform/text_encoding.h"

namespace platform {
namespace {

QClipboard* systemClipboard()
{
    // The cast also gives null when there is no application object at all, so console runs and
    // early calls end here.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

bool clipboardHasText()
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

bool clipboardHasFormat(std::string_view mimeType)
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size())));
}

std::optional<std::string> clipboardText()
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    // The euro sign, three bytes in UTF-8, comes back as the single byte 0x80. A failed conversion
    // gives nullopt too, so callers cannot tell it from a clipboard without text.
    return utf8ToCp1252(data->text().toStdString());
}

void setClipboardText(std::string_view text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(QString::fromStdString(cp1252ToUtf8(text)));
}

std::optional<std::string> clipboardData(std::string_view mimeType)
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    const QString format = QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    // A format that is present with no bytes gives an empty string, not nullopt.
    return data->data(format).toStdString();
}

void setClipboardData(std::string_view mimeType, std::string_view bytes)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    auto data = std::make_unique<QMimeData>();
    // The length is passed along, so zero bytes inside the data are kept.
    data->setData(QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size())),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the object, hence the release; its former contents, text
    // included, are replaced.
    clipboard->setMimeData(data.release());
}

}  // namespace platform

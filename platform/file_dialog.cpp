/*
 * Asks for a file name, either through an installed hook or with Qt's modal dialog, and brings
 * both kinds of answer to the same form. The request's filter is rewritten for Qt, the dialog is
 * set up for opening or saving, and the chosen path then gets a default extension if a save needs
 * one. The hook is a single one for the process, and the recorder class occupies it for its
 * lifetime to answer from a queue.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

#include "platform/mdi_frames.h"

namespace platform {
namespace {

FileDialogHook& installedHook()
{
    static FileDialogHook hook;
    return hook;
}

// Qt's form of the filter (see qtFileFilter).
QString qtFilter(const std::string& filter)
{
    // "Text (*.txt)|*.txt|All|*.*||" splits into four parts, the empty ones at the end being
    // dropped, and becomes "Text (*.txt);;All (*)". Descriptions and patterns are paired by
    // position, so an empty part in the middle would shift all that follow.
    const QStringList parts = toQString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts[i];
        // A last description without a pattern is passed on as it stands.
        if (i + 1 >= parts.size()) {
            entries << description;
            continue;
        }
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Drops a pattern list already written in the description, which would otherwise appear
        // twice. A description that begins with its only parenthesis is kept, as nothing would
        // remain of it.
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')).trimmed() + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

// Looks only behind the last separator of either kind, so a dot in a folder's name does not count:
// "a.b/result" has no extension. A dot anywhere in the name does, even at its start.
bool hasExtension(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    return name.find('.') != std::string::npos;
}

} // namespace

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    // A save dialog names a file that need not exist yet, adds the extension before it asks
    // about replacing a file of that name, and asks.
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!request.save)
        return;
    dialog.setDefaultSuffix(toQString(request.defaultExtension));
    // A name typed without an extension takes the one of the kind of file chosen in the list.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // Takes the first pattern of the entry: "Data (*.kd3 *.kd)" gives "kd3". "All (*)" does
        // not match, so the suffix set before stays.
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        if (const QRegularExpressionMatch match = extension.match(filter); match.hasMatch())
            dialog.setDefaultSuffix(match.captured(1));
    });
}

std::string qtFileFilter(const std::string& filter)
{
    return fromQString(qtFilter(filter));
}

FileDialogHook setFileDialogHook(FileDialogHook hook)
{
    FileDialogHook previous = std::move(installedHook());
    installedHook() = std::move(hook);
    return previous;
}

std::optional<std::string> askFileName(const FileDialogRequest& request)
{
    std::optional<std::string> chosen;
    if (installedHook()) {
        // The hook comes first, so it also works without a QApplication. With neither, nothing is
        // asked and the result is nullopt, as for a cancelled dialog.
        chosen = installedHook()(request);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::string start = request.initialFolder;
        if (!request.proposedName.empty())
            start = start.empty() ? request.proposedName : start + "/" + request.proposedName;
        QFileDialog dialog(MdiMainFrame::instance(), toQString(request.title), toQString(start),
                           qtFilter(request.filter));
        configureFileDialog(dialog, request);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = fromQString(dialog.selectedFiles().constFirst());
    }
    // An empty path counts as cancelled. This must come before the extension is added, or an empty
    // answer would turn into a name such as ".txt".
    if (chosen && chosen->empty())
        chosen.reset();
    // Hook answers have not been through the dialog's suffix handling, so the extension is added
    // here too: "result" with "txt" becomes "result.txt".
    if (chosen && request.save && !request.defaultExtension.empty() && !hasExtension(*chosen))
        *chosen += "." + request.defaultExtension;
    return chosen;
}

FileDialogRecorder::FileDialogRecorder()
{
    // The hook captures this, so the recorder must stay where it is while installed. Requests are
    // recorded even when the queue is empty, and a queued nullopt plays a cancelled dialog.
    previous_ = setFileDialogHook([this](const FileDialogRequest& request) -> std::optional<std::string> {
        asked_.push_back(request);
        if (answers_.empty())
            return std::nullopt;
        std::optional<std::string> answer = std::move(answers_.front());
        answers_.erase(answers_.begin());
        return answer;
    });
}

FileDialogRecorder::~FileDialogRecorder()
{
    // Recorders that overlap must be destroyed in reverse order of creation, since each puts back
    // the hook it found.
    setFileDialogHook(std::move(previous_));
}

} // namespace platform

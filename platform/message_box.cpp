/*
 * Puts a message to the user and gives back the id of the answer. A request goes to the installed
 * hook if there is one, else to a Qt box, or to the error stream when no QApplication exists. The
 * style packs button set, icon and default button into separate bit fields, each masked out where
 * it is needed. The recorder is such a hook, keeping the requests and answering them from a queue.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

#include "platform/text_encoding.h"

namespace platform {
namespace {

MessageBoxHook& installedHook()
{
    static MessageBoxHook hook;
    return hook;
}

QString toQt(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

// The flags in buttons carry no order, so order lists the same buttons by position for the default
// index; NoButton fills unused places.
struct ButtonChoice {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton order[3];
};

ButtonChoice buttonsFor(unsigned style)
{
    switch (style & kMbButtonMask) {
    case kMbOkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::NoButton}};
    case kMbAbortRetryIgnore:
        return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}};
    case kMbYesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
    case kMbYesNo:
        return {QMessageBox::Yes | QMessageBox::No, {QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton}};
    case kMbRetryCancel:
        return {QMessageBox::Retry | QMessageBox::Cancel,
                {QMessageBox::Retry, QMessageBox::Cancel, QMessageBox::NoButton}};
    default:
        return {QMessageBox::Ok, {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::NoButton}};
    }
}

int answerFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return kIdOk;
    case QMessageBox::Cancel: return kIdCancel;
    case QMessageBox::Abort: return kIdAbort;
    case QMessageBox::Retry: return kIdRetry;
    case QMessageBox::Ignore: return kIdIgnore;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    default: return kIdCancel;
    }
}

int showRealBox(const MessageBoxRequest& request)
{
    // A plain QCoreApplication fails this cast too: widgets need a QApplication, so the text is
    // printed and the default answer is returned.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", cp1252ToUtf8(request.caption).c_str(), cp1252ToUtf8(request.text).c_str());
        return defaultAnswer(request.style);
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.style & kMbIconMask) {
    case kMbIconStop: icon = QMessageBox::Critical; break;
    case kMbIconQuestion: icon = QMessageBox::Question; break;
    case kMbIconExclamation: icon = QMessageBox::Warning; break;
    case kMbIconInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    const ButtonChoice choice = buttonsFor(request.style);
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(icon, toQt(request.caption), toQt(request.text), choice.buttons, owner);
    // The shift turns the field into a position counted from 0: default bits of 0x100 give 1,
    // which is No in a Yes/No box.
    const std::size_t defaultIndex = (request.style & kMbDefaultMask) >> 8;
    if (defaultIndex < 3 && choice.order[defaultIndex] != QMessageBox::NoButton)
        box.setDefaultButton(choice.order[defaultIndex]);
    QWidget* focus = QApplication::focusWidget();
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    if (focus)
        focus->setFocus();
    return answerFor(pressed);
}

}  // namespace

// The row is the button set, the column the default position. Short sets repeat their last button,
// so position 2 of a Yes/No box answers No; values outside the table answer OK.
int defaultAnswer(unsigned style)
{
    static constexpr int kAnswers[][3] = {
        {kIdOk, kIdOk, kIdOk},           {kIdOk, kIdCancel, kIdCancel},  {kIdAbort, kIdRetry, kIdIgnore},
        {kIdYes, kIdNo, kIdCancel},      {kIdYes, kIdNo, kIdNo},          {kIdRetry, kIdCancel, kIdCancel},
    };
    const unsigned set = style & kMbButtonMask;
    const unsigned index = (style & kMbDefaultMask) >> 8;
    if (set > 5 || index > 2)
        return kIdOk;
    return kAnswers[set][index];
}

// Hands back the hook it replaces so that the caller can restore it; an empty hook brings the real
// box back.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(installedHook());
    installedHook() = std::move(hook);
    return previous;
}

int showMessageBox(const MessageBoxRequest& request)
{
    if (installedHook())
        return installedHook()(request);
    return showRealBox(request);
}

int showMessageBox(std::string text, std::string caption, unsigned style, int messageId)
{
    return showMessageBox(MessageBoxRequest{std::move(text), std::move(caption), style, messageId});
}

MessageBoxRecorder::MessageBoxRecorder()
{
    // The hook captures this, so the recorder must stay at its address until its destructor
    // restores the previous hook; nested recorders must end in reverse order.
    previous_ = setMessageBoxHook([this](const MessageBoxRequest& request) {
        shown_.push_back(request);
        if (!answers_.empty()) {
            // Answers are used up front to back, without a check that the request offers such a
            // button.
            const int answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        }
        return defaultAnswer(request.style);
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { setMessageBoxHook(std::move(previous_)); }

std::vector<int> MessageBoxRecorder::shownIds() const
{
    std::vector<int> ids;
    for (const auto& request : shown_)
        ids.push_back(request.messageId);
    return ids;
}

}  // namespace platform

/*
 * Plays the user for code that raises dialogs, menus and pickers. Such a request is recorded
 * first, then takes the front answer of the queue for its kind. With that queue empty it is
 * reported through unexpected() and gets the cancelled result, unless it is a message and a
 * default answer is set. Answers go out in the order they were queued. ScopedHost puts a host in
 * place for a scope.
 */
#include "support/ScriptedHost.h"

#include <QDialog>
#include <QtGlobal>

ScriptedHost::ScriptedHost()
{
    // qFatal ends the program, so a test that wants to go on with the cancelled answer puts its
    // own function here.
    onUnexpected = [](const QString& what) { qFatal("Unexpected dialog in a test: %s", qPrintable(what)); };
}

bool ScriptedHost::allAnswersUsed() const
{
    // The default message answer does not count, since it is never used up.
    return mMessages.empty() && mFiles.empty() && mColors.empty() && mMenuKeys.empty() && mModals.empty();
}

void ScriptedHost::unexpected(const QString& what)
{
    if (onUnexpected)
        onUnexpected(what);
}

MessageAnswer ScriptedHost::message(const MessageRequest& request)
{
    calls << QStringLiteral("message: ") + request.message;
    messages << request;
    // Runs before the queue is looked at, so the handler can still queue the answer to this very
    // message.
    if (onMessage)
        onMessage(request);
    if (mMessages.empty()) {
        if (mDefaultMessage)
            return *mDefaultMessage;
        unexpected(QStringLiteral("message \"%1\"").arg(request.message));
        return request.escape();
    }
    const std::optional<MessageAnswer> answer = mMessages.front();
    mMessages.pop_front();
    return answer ? *answer : request.escape();
}

// Open, save and folder requests draw from one queue: with a.xml and b.xml queued, openFile() and
// then saveFile() get a.xml and b.xml.
QString ScriptedHost::nextFile(const QString& kind, const FileRequest& request)
{
    calls << kind + QStringLiteral(": ") + request.title;
    fileRequests << request;
    if (mFiles.empty()) {
        unexpected(kind + QStringLiteral(" \"%1\"").arg(request.title));
        return QString();
    }
    const QString path = mFiles.front();
    mFiles.pop_front();
    return path;
}

QString ScriptedHost::openFile(const FileRequest& request)
{
    return nextFile(QStringLiteral("openFile"), request);
}

QString ScriptedHost::saveFile(const FileRequest& request)
{
    return nextFile(QStringLiteral("saveFile"), request);
}

QString ScriptedHost::selectFolder(const FileRequest& request)
{
    return nextFile(QStringLiteral("selectFolder"), request);
}

std::optional<QColor> ScriptedHost::pickColor(const QColor& initial, const QString& title)
{
    calls << QStringLiteral("pickColor: ") + title;
    colorStarts << initial;
    if (mColors.empty()) {
        unexpected(QStringLiteral("colour picker \"%1\"").arg(title));
        return std::nullopt;
    }
    // A queued empty colour is a cancelled picker too, but an expected one, so it is not reported.
    const auto color = mColors.front();
    mColors.pop_front();
    return color;
}

QString ScriptedHost::popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos)
{
    menuPositions << globalPos;
    QStringList texts;
    for (const MenuEntry& entry : entries)
        texts << (entry.separator ? QStringLiteral("-") : entry.text);
    calls << QStringLiteral("popupMenu: ") + texts.join(QLatin1Char('|'));
    menus << entries;
    if (mMenuKeys.empty()) {
        unexpected(QStringLiteral("pop-up menu"));
        return QString();
    }
    const QString key = mMenuKeys.front();
    mMenuKeys.pop_front();
    return key;
}

int ScriptedHost::runModal(QDialog& dialog)
{
    calls << QStringLiteral("runModal: ") + dialog.windowTitle();
    if (mModals.empty()) {
        unexpected(QStringLiteral("modal window \"%1\"").arg(dialog.windowTitle()));
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a modal window raised from inside the handler gets
    // the next one.
    auto handler = std::move(mModals.front());
    mModals.pop_front();
    return handler ? handler(dialog) : QDialog::Rejected;
}

void ScriptedHost::beep()
{
    calls << QStringLiteral("beep");
    ++beeps;
}

bool ScriptedHost::openUrl(const QUrl& url)
{
    calls << QStringLiteral("openUrl: ") + url.toString();
    // A refused address is in calls but does not reach openedUrls.
    if (!isSafeUrl(url) || !urlsOpen)
        return false;
    openedUrls << url;
    return true;
}

bool ScriptedHost::openWithDefaultApplication(const QString& path)
{
    calls << QStringLiteral("openWithDefaultApplication: ") + path;
    openedFiles << path;
    return true;
}

void ScriptedHost::setClipboardText(const QString& text)
{
    clipboard = text;
}

QString ScriptedHost::clipboardText()
{
    return clipboard;
}

ScopedHost::ScopedHost(Host& host) : mPrevious(&Host::instance())
{
    Host::install(&host);
}

ScopedHost::~ScopedHost()
{
    // The earlier host is kept by pointer: it must outlive this scope, and nested scopes must end
    // in reverse order.
    Host::install(mPrevious);
}

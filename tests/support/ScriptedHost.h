#pragma once

#include "platform/Host.h"

#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>

// A host for tests: records every call and answers from queues filled beforehand. A dialog
// raised with nothing queued for it is reported through onUnexpected (tests make that a
// failure), then answered as if cancelled, so nothing ever waits for a person.
class ScriptedHost : public Host
{
public:
    ScriptedHost();

    // Every call, in order, as "kind: detail" ("message: File not found", "openFile: Open").
    QStringList calls;
    QList<MessageRequest> messages;
    QList<QList<MenuEntry>> menus;
    QList<QPoint> menuPositions;     // where each pop-up menu was asked for, in screen pixels
    QList<FileRequest> fileRequests; // open, save and folder requests, in order
    QList<QColor> colorStarts;       // the start colour of each colour picker
    QList<QUrl> openedUrls;
    QStringList openedFiles;
    QString clipboard;
    // The selection clipboard, kept only when the platform is to have one.
    bool selectionClipboardSupported = false;
    QString selectionClipboard;
    int beeps = 0;
    // False: no program opens a web or mail address (no browser, no mail program installed).
    bool urlsOpen = true;

    void queueMessage(MessageAnswer answer) { mMessages.push_back(answer); }
    // The next message is answered with Escape: whatever the box gives for it.
    void queueEscape() { mMessages.push_back(std::nullopt); }
    void queueFile(const QString& path) { mFiles.push_back(path); } // open, save or folder
    void queueColor(std::optional<QColor> color) { mColors.push_back(color); }
    void queueMenu(const QString& key) { mMenuKeys.push_back(key); }
    // The handler sees the dialog before it would run, may change its controls, and
    // returns the result code.
    void queueModal(std::function<int(QDialog&)> handler) { mModals.push_back(std::move(handler)); }

    // Answer every message with this when the queue is empty, instead of reporting it.
    void setDefaultMessageAnswer(std::optional<MessageAnswer> answer) { mDefaultMessage = answer; }

    bool allAnswersUsed() const;

    std::function<void(const QString&)> onUnexpected;
    // Runs while a message is shown, before it is answered: what the window shows behind the
    // box, or what happens meanwhile.
    std::function<void(const MessageRequest&)> onMessage;

    MessageAnswer message(const MessageRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString selectFolder(const FileRequest& request) override;
    std::optional<QColor> pickColor(const QColor& initial, const QString& title) override;
    QString popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos) override;
    int runModal(QDialog& dialog) override;
    void beep() override;
    bool openUrl(const QUrl& url) override;
    bool openWithDefaultApplication(const QString& path) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool hasSelectionClipboard() override { return selectionClipboardSupported; }
    void setSelectionClipboardText(const QString& text) override
    {
        if (selectionClipboardSupported)
            selectionClipboard = text;
    }
    QString selectionClipboardText() override
    {
        return selectionClipboardSupported ? selectionClipboard : QString();
    }

private:
    void unexpected(const QString& what);
    QString nextFile(const QString& kind, const FileRequest& request);

    std::deque<std::optional<MessageAnswer>> mMessages; // nullopt: Escape
    std::deque<QString> mFiles;
    std::deque<std::optional<QColor>> mColors;
    std::deque<QString> mMenuKeys;
    std::deque<std::function<int(QDialog&)>> mModals;
    std::optional<MessageAnswer> mDefaultMessage;
};

// Installs a host for the life of a scope and restores the previous one afterwards.
class ScopedHost
{
public:
    explicit ScopedHost(Host& host);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* mPrevious;
};

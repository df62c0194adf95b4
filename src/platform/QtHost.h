/*
 * Declares the overrides through which code written against Host reaches the Qt desktop; the class
 * adds no data of its own.
 */
#pragma once

#include "platform/Host.h"

// The host of the running application: real Qt dialogs, menus, clipboard and desktop services.
class QtHost : public Host
{
public:
    MessageAnswer message(const MessageRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString selectFolder(const FileRequest& request) override;
    // The optional leaves room for an answer without a colour, distinct from any QColor value.
    std::optional<QColor> pickColor(const QColor& initial, const QString& title) override;
    QString popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos) override;
    QString popupList(const QList<MenuEntry>& entries, const QPoint& globalPos) override;
    int runModal(QDialog& dialog) override;
    void beep() override;
    bool openUrl(const QUrl& url) override;
    bool openWithDefaultApplication(const QString& path) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    // Windows, for one, has no selection clipboard, so ask this before relying on the two calls
    // below.
    bool hasSelectionClipboard() override;
    void setSelectionClipboardText(const QString& text) override;
    QString selectionClipboardText() override;
};

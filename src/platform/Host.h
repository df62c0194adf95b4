#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QUrl;
class QWidget;

// Everything modal or outward-facing goes through the host: message boxes, file and folder
// dialogs, the colour picker, pop-up menus, modal windows, the beep, opening URLs and files,
// and the clipboard. The application runs on QtHost; tests install a ScriptedHost.

enum class MessageAnswer { Action, Cancel, Alternate };

struct MessageRequest
{
    enum class Icon { None, Note, Caution, Stop };
    QString title;
    QString message;     // the main text
    QString explanation; // the smaller text below it
    QString actionButton = QStringLiteral("OK");
    QString cancelButton;    // empty: no cancel button
    QString alternateButton; // empty: no third button
    Icon icon = Icon::Note;
    QWidget* parent = nullptr;
    // Set where Escape means something the buttons do not say: the recovery question's Escape
    // keeps the copy and opens nothing (Cancel, although the question shows only Yes and No).
    // Escape never answers Action while there is another button.
    std::optional<MessageAnswer> escapeAnswer;

    // What Escape (or closing the box) answers: never the action of a question. Cancel where
    // there is a cancel button, else what the question says Escape means, else the other
    // button (No, Later); Action only where it is the one button.
    MessageAnswer escape() const
    {
        if (!cancelButton.isEmpty())
            return MessageAnswer::Cancel;
        if (escapeAnswer && *escapeAnswer != MessageAnswer::Action)
            return *escapeAnswer;
        if (!alternateButton.isEmpty())
            return MessageAnswer::Alternate;
        return MessageAnswer::Action;
    }
};

struct FileRequest
{
    QString title;
    QString folder;   // initial folder
    QString fileName; // suggested name (save dialogs)
    QString filter;   // Qt filter text, e.g. "Skins (*.xml);;Pictures (*.bmp *.png)"
    // Save dialogs: the extension (without its dot) given to a name typed without one.
    QString defaultSuffix;
    QWidget* parent = nullptr;
};

struct MenuEntry
{
    QString text;
    QString tag; // what popupMenu returns for this entry; the text when empty
    // Shown in the menu's shortcut column; it may name no key at all ("Clic").
    QString shortcut;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    QIcon icon;
    QList<MenuEntry> children;

    static MenuEntry Separator()
    {
        MenuEntry e;
        e.separator = true;
        return e;
    }
    QString key() const { return tag.isEmpty() ? text : tag; }
};

class Host
{
public:
    virtual ~Host() = default;

    // Shows a message box; Escape answers Cancel when there is a cancel button.
    virtual MessageAnswer message(const MessageRequest& request) = 0;

    // Simple note with one OK button.
    void alert(const QString& text, const QString& explanation = QString());

    // File dialogs return the chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual QString selectFolder(const FileRequest& request) = 0;

    // The colour picker; empty when cancelled.
    virtual std::optional<QColor> pickColor(const QColor& initial, const QString& title) = 0;

    // Pops up a menu at a global position and returns the chosen entry's key, or empty.
    virtual QString popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos) = 0;

    // Pops up a menu of values to choose from (a grid row's list): typed letters search the
    // captions by prefix as Qt's item views do, and only Return or a click chooses. Without a
    // host of its own, the plain menu.
    virtual QString popupList(const QList<MenuEntry>& entries, const QPoint& globalPos)
    {
        return popupMenu(entries, globalPos);
    }

    // Pops up a menu built as a QMenu (its submenus included) through popupMenu, and returns
    // the chosen action, or nullptr. An action's "shortcutText" property is shown as its
    // shortcut.
    QAction* popupActionMenu(QMenu& menu, const QPoint& globalPos);

    // Runs one of the program's own windows modally and returns its result code.
    virtual int runModal(QDialog& dialog) = 0;

    virtual void beep() = 0;

    // Opens a URL in the browser. Only http, https and mailto are opened; false otherwise.
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens a file with its default application.
    virtual bool openWithDefaultApplication(const QString& path) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    // The selection clipboard (X11's primary selection): the text last selected, which a middle
    // click pastes. Where the platform has none, nothing is kept and nothing is pasted.
    virtual bool hasSelectionClipboard() { return false; }
    virtual void setSelectionClipboardText(const QString&) {}
    virtual QString selectionClipboardText() { return QString(); }

    // True for the URL schemes that may be opened from files or the network.
    static bool isSafeUrl(const QUrl& url);

    // The host in use; the Qt host unless one has been installed.
    static Host& instance();
    // Installs a host (not owned); nullptr restores the Qt host.
    static void install(Host* host);
};

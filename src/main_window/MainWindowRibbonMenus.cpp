#include "main_window/MainWindow.h"
#include "platform/Strings.h"

#include "app/MenuBar1.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "language/Language.h"
#include "main_window/DocumentFiles.h"
#include "main_window/MenuMnemonics.h"
#include "platform/AppResources.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "skin/Module1.h"

#include <QAction>
#include <QPixmap>
#include <QScrollBar>

// The drop-down menus of the ribbon's buttons. Each is built afresh at every opening, so it
// shows the editor's bookmarks, caret line and selection of that moment.

namespace {

QString ribbonLng(const char* key)
{
    return Language::Lng(QLatin1String(key));
}

// The bookmark mark, in its mask, for each bookmark's item.
QIcon bookmarkIcon()
{
    const Picture* marks = x_bookmarksimg::bookmarksimg();
    if (!marks || marks->isNull())
        return QIcon();
    const QImage masked = EditFieldGlobals::loadMaskedPicture(marks->image());
    return masked.isNull() ? QIcon() : QIcon(QPixmap::fromImage(masked));
}

// A menu bar item as a menu entry: its text, icon, tag and enabled state.
MenuEntry fromAction(const QAction* action, const char* fallbackTag)
{
    MenuEntry entry;
    if (!action) {
        entry.text = QLatin1String(fallbackTag);
        entry.tag = QLatin1String(fallbackTag);
        return entry;
    }
    entry.text = action->text();
    entry.icon = action->icon();
    entry.enabled = action->isEnabled();
    // The tag is given at start-up; a bar that missed it still gets the item's own.
    entry.tag = action->data().toString();
    if (entry.tag.isEmpty())
        entry.tag = QLatin1String(fallbackTag);
    return entry;
}

} // namespace

std::shared_ptr<MenuEntry> MainWindow::Ribbon_GetMenu(const QString& section, const QString& key)
{
    Q_UNUSED(section); // the section's caption
    CodeEditField& editor = *mSkinEditField;
    auto* bar = dynamic_cast<MenuBar1*>(menuBar());
    const auto barItem = [bar](const char* name) { return bar ? bar->Item(QLatin1String(name)) : nullptr; };
    auto root = std::make_shared<MenuEntry>();

    if (Strings::EqualsCI(key, "Bookmarks")) {
        root->text = ribbonLng("Bookmarks");
        MenuEntry toggle;
        toggle.text = editor.LineHasBookmark(editor.CaretLine()) ? ribbonLng("UnBookmarkThisLine")
                                                                 : ribbonLng("BookmarkThisLine");
        root->children.append(toggle);
        const QList<int> lines = editor.BookmarkList();
        if (!lines.isEmpty()) {
            root->children.append(MenuEntry::Separator());
            const QIcon icon = bookmarkIcon();
            for (int line : lines) {
                MenuEntry item;
                // The line's text is the skin's: shown whole, every "&" as written.
                item.text = QString::number(line + 1) + QStringLiteral(": ") +
                            MenuMnemonics::Literal(Module1::TrimLongText(editor.GetLine(line)));
                item.icon = icon;
                root->children.append(item);
            }
            root->children.append(MenuEntry::Separator());
            MenuEntry clear;
            clear.text = ribbonLng("ClearBookmarks");
            root->children.append(clear);
        }
    } else if (Strings::EqualsCI(key, "Edit")) {
        // The menu bar's own items, with the texts of the current language.
        Event_EnableMenuItems();
        root->children.append(fromAction(barItem("EditCut"), "Cut"));
        root->children.append(fromAction(barItem("EditCopy"), "Copy"));
        root->children.append(fromAction(barItem("EditPaste"), "Paste"));
        root->children.append(fromAction(barItem("EditClear"), "Erase"));
    } else if (Strings::EqualsCI(key, "Select")) {
        MenuEntry line;
        line.text = ribbonLng("Line");
        line.tag = QStringLiteral("Line");
        root->children.append(line);
        // The menu bar's Select All keeps the text and tag this menu gives it.
        QAction* selectAll = barItem("EditSelectAll");
        if (selectAll) {
            selectAll->setText(ribbonLng("Select All"));
            selectAll->setData(QStringLiteral("SelectAll"));
        }
        root->children.append(fromAction(selectAll, "SelectAll"));
        const QString selected = editor.SelText();
        if (selected.contains(QLatin1String("<size"), Qt::CaseInsensitive)) {
            root->children.append(MenuEntry::Separator());
            SelectPositionMenu(selected, *root);
        }
    } else if (Strings::EqualsCI(key, "PicSelect")) {
        SelectPositionMenu(editor.SelText(), *root);
    } else {
        return nullptr;
    }
    return root;
}

void MainWindow::Ribbon_MenuAction(const QString& section, const QString& key, const MenuEntry& item)
{
    Q_UNUSED(section); // the items tell the menus apart
    CodeEditField& editor = *mSkinEditField;
    if (Strings::EqualsCI(key, "SwitchPage")) {
        // Asks about unsaved changes, keeps the page's view, opens the other page.
        mDocs->SwitchPage(item.tag.toInt());
    } else if (Strings::EqualsCI(key, "Edit")) {
        Host& host = Host::instance();
        // With nothing selected, cut and copy leave the clipboard as it is.
        bool acted = false;
        // Ctrl+X comes here: it cuts, and Erase deletes, as every other cut and deletion does.
        if (Strings::EqualsCI(item.tag, "Cut")) {
            acted = editor.SelLength() > 0;
            editor.EditCut();
        } else if (Strings::EqualsCI(item.tag, "Copy")) {
            if (editor.SelLength() > 0) {
                host.setClipboardText(editor.SelText());
                acted = true;
            }
        } else if (Strings::EqualsCI(item.tag, "Paste")) {
            // Ctrl+V comes here: it pastes by the rule of every other paste.
            if (!host.clipboardText().isEmpty()) {
                editor.Paste();
                acted = true;
            }
        } else if (Strings::EqualsCI(item.tag, "Erase")) {
            acted = editor.SelLength() > 0;
            editor.EditClear();
        }
        // The keyboard follows a command to the text it acted on; one that did nothing leaves
        // the keyboard where the user had it (the next Delete must not reach a hidden caret).
        if (acted)
            editor.setFocus(Qt::OtherFocusReason);
        return;
    } else if (Strings::EqualsCI(key, "Select")) {
        editor.setFocus(Qt::OtherFocusReason);
        const QString select = Language::Lng(QStringLiteral("Select"));
        if (Strings::EqualsCI(item.tag, "Line")) {
            editor.SelectLine(editor.CaretLine(), true);
            editor.Redraw();
        } else if (Strings::EqualsCI(item.tag, "SelectAll")) {
            editor.SelectAll();
            editor.Redraw();
        } else if (item.text.compare(Language::Lng(QStringLiteral("SelectPosition")), Qt::CaseInsensitive) ==
                   0) {
            SelectPosition(editor.SelText(), QStringLiteral("pos"), false);
        } else if (!select.isEmpty() && item.text.contains(select, Qt::CaseInsensitive)) {
            SelectPosition(editor.SelText(), item.tag, false);
        }
    } else if (Strings::EqualsCI(key, "Bookmarks")) {
        const QList<int> before = editor.BookmarkList();
        const QString text = item.text;
        if (text.compare(ribbonLng("BookmarkThisLine"), Qt::CaseInsensitive) == 0 ||
            text.compare(ribbonLng("UnBookmarkThisLine"), Qt::CaseInsensitive) == 0) {
            // The line's state decides, whichever wording was chosen.
            const int line = editor.CaretLine();
            if (editor.LineHasBookmark(line))
                editor.ClearBookmark(line);
            else
                editor.AddBookmark(line);
        } else if (text.compare(ribbonLng("ClearBookmarks"), Qt::CaseInsensitive) == 0) {
            editor.ClearBookmarks();
        } else {
            bool numeric = false;
            const int n = text.section(QLatin1Char(':'), 0, 0).trimmed().toInt(&numeric);
            if (numeric) {
                // A few lines of context above the bookmarked one.
                mVerticalSB->setValue(n - 5);
                editor.setFocus(Qt::OtherFocusReason);
                editor.SelectLine(n - 1, true);
            }
        }
        bookmarksCommanded(before);
    } else if (Strings::EqualsCI(key, "PicSelect")) {
        SelectPosition(editor.SelText(), item.tag, false);
    }
    // The window itself comes forward, leaving the focus where the command put it.
    activateWindow();
}

// The code editor's contextual menu: element tools offered by what is selected (colour,
// rhythm states, panel layer, video transition button, positions), folding, bookmarks and
// the Edit commands.
#include "main_window/MainWindow.h"
#include "platform/Strings.h"

#include "app/MenuBar1.h"
#include "controls/InfoStrip.h"
#include "controls/Splitter.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/LineManager.h"
#include "element/SkinElementText.h"
#include "language/Language.h"
#include "main_window/MenuMnemonics.h"
#include "platform/AppResources.h"
#include "platform/Host.h"
#include "skin/ElementEdits.h"
#include "skin/Module1.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>

namespace {

using Strings::CI;

// The menu is built from these looked-up captions and its handler recognises entries by looking
// the same keys up again, so a key changed in one place must change in the other.
QString editorLng(const char* key)
{
    return Language::Lng(QLatin1String(key));
}

bool editorCaptionIs(const QString& caption, const char* key)
{
    return caption.compare(editorLng(key), CI) == 0;
}

// Built in one place because the caption is both shown in the menu and compared when an entry is
// chosen; the two must come out identical.
QString transitionCaption()
{
    return SkinElementText::ReplaceFirst(editorLng("InsertTransitionButton"), QStringLiteral("%Transition"),
                                         QStringLiteral("Video Transition"));
}

// The parts may stand anywhere and in any order, and case is ignored, so "<Video" also finds
// "<video". One missing part ends the search.
bool containsAll(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        if (!text.contains(QLatin1String(part), CI))
            return false;
    return true;
}

// Adds a separator unless the last entry is one already, so optional groups can each ask for one
// without doubling it.
void separateFromAbove(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    if (items.isEmpty() || !items.last()->isSeparator())
        menu->addSeparator();
}

// Gives a null icon when the picture is absent, which leaves the bookmark entries with their text
// alone.
QIcon bookmarkIcon()
{
    const Picture* picture = x_bookmarksimg::bookmarksimg();
    if (!picture || picture->isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(EditFieldGlobals::loadMaskedPicture(picture->image())));
}

} // namespace

// Returns true to suppress the menu and false to let it show. What the handler needs later travels
// with each entry: in its caption, its data (a position's tag) or a property (the clicked line).
bool MainWindow::Skin_EditField_ConstructContextualMenu(CodeEditField* field, QMenu* base, int x, int y)
{
    // The editor adds nothing either: no menu at all while a splitter has the focus.
    if (dynamic_cast<Splitter*>(QApplication::focusWidget()))
        return true;
    // These are the menu bar's own actions, not copies, so caption and enabled state are shared
    // with it. QMenu::addAction takes no ownership of them.
    if (auto* bar = dynamic_cast<MenuBar1*>(menuBar())) {
        for (const char* name : {"EditUndo", "EditRedo"})
            if (QAction* item = bar->Item(QLatin1String(name)))
                base->addAction(item);
    }
    base->addSeparator();

    const QString s = field->SelText();
    // Two RC in a row within the selection end the building here: the refusal is shown, and none
    // of the element tools, folding or bookmark entries below are added.
    if (s.contains(Module1::RC + Module1::RC)) {
        showRefusal(1, editorLng("TooManyLines"));
        return false;
    }
    // More than 7 characters, because a quote, "#" and six digits, as in "#A8CDF1 with its opening
    // quote, make 8. This is only a rough test; ChangeColor looks for the real value and does
    // nothing when there is none.
    if (s.contains(QLatin1String("\"#")) && field->SelLength() > 7)
        base->addAction(editorLng("ChangeColor"));
    if (containsAll(s, {"<rhythm", "</rhythm>"})) {
        base->addAction(editorLng("AutoCompleteRhythm"));
        base->addSeparator();
    }
    // Either spelling of the tag will do, but start and end tag must be spelled alike.
    if (containsAll(s, {"<pannel", "</pannel>"}) || containsAll(s, {"<panel", "</panel>"})) {
        base->addAction(editorLng("SetPannelLayer"));
        base->addSeparator();
    }
    if (containsAll(s, {"<Video", "</video>", "channel"})) {
        base->addAction(transitionCaption());
        base->addSeparator();
    }
    // One entry for each position found in the selection. The tag is stored as the action's data,
    // since the handler passes that, not the caption, to SelectPosition.
    if (s.contains(QLatin1String("<size"), CI)) {
        MenuEntry positions;
        SelectPositionMenu(s, positions);
        for (const MenuEntry& entry : std::as_const(positions.children)) {
            QAction* position = base->addAction(entry.text);
            position->setData(entry.tag);
            position->setProperty("shortcutText", entry.shortcut);
        }
    }
    if (field->EnableLineFoldings()) {
        separateFromAbove(base);
        base->addAction(editorLng("Fold All Lines"));
        base->addAction(editorLng("Unfold All Lines"));
    }

    separateFromAbove(base);
    QMenu* bookmarks = base->addMenu(editorLng("Bookmarks"));
    // "This line" is the line clicked, wherever the caret is.
    int clickedLine = field->CaretLine();
    // A negative offset means no character was found at the point, and the caret's line stays the
    // choice.
    if (const int offset = field->CharPosAtXY(x, y); offset >= 0)
        clickedLine = std::max(field->lines()->getLineNumberForOffset(offset, 0), 0);
    QAction* thisLine = bookmarks->addAction(
        editorLng(field->LineHasBookmark(clickedLine) ? "UnBookmarkThisLine" : "BookmarkThisLine"));
    // Kept on the action so that the handler toggles this same line even when the caret stands
    // elsewhere.
    thisLine->setProperty("bookmarkLine", clickedLine);
    const QList<int> lines = field->BookmarkList();
    if (!lines.isEmpty()) {
        bookmarks->addSeparator();
        const QIcon icon = bookmarkIcon();
        for (const int line : lines)
            bookmarks->addAction(icon,
                                 QStringLiteral("%1: ").arg(line + 1) +
                                     MenuMnemonics::Literal(Module1::TrimLongText(field->GetLine(line))));
        bookmarks->addSeparator();
        bookmarks->addAction(editorLng("ClearBookmarks"));
    }
    return false;
}

// Finds the chosen command by testing caption, data and leading number in turn; the first match
// wins, so the order of the branches matters. The result is false except where AutoCompleteRhythm
// reports a replaced selection.
bool MainWindow::Skin_EditField_ContextualMenuAction(CodeEditField* field, QAction* item)
{
    const QString t = item->text();
    const QString g = item->data().toString();
    const QString s = field->SelText();

    if (editorCaptionIs(t, "SelectPosition")) {
        SelectPosition(s, QStringLiteral("pos"), false);
    } else if (t.contains(editorLng("Select"), CI) && !editorCaptionIs(t, "SelectAColor") &&
               g != QLatin1String("SelectAll") && !g.isEmpty()) {
        // Position items carry their node's name; a bookmark of a line holding "select" does not.
        SelectPosition(s, g, false);
    } else if (t.contains(editorLng("AutoCompleteRhythm"), CI)) {
        return AutoCompleteRhythm(field);
    } else if (t.compare(transitionCaption(), CI) == 0) {
        field->setSelText(ElementEdits::TransitionButton(s));
    } else if (editorCaptionIs(t, "SetPannelLayer")) {
        SetLayer(s);
    } else if (editorCaptionIs(t, "ChangeColor")) {
        ChangeColor(field);
    } else if (editorCaptionIs(t, "Fold All Lines")) {
        field->FoldAllLines();
        field->Redraw();
        recoveryStateChanged();
    } else if (editorCaptionIs(t, "Unfold All Lines")) {
        field->UnfoldAllLines();
        field->Redraw();
        recoveryStateChanged();
    } else if (editorCaptionIs(t, "BookmarkThisLine") || editorCaptionIs(t, "UnBookmarkThisLine")) {
        // An action without the property gives an invalid QVariant, and the caret's line is used
        // instead.
        const QVariant clicked = item->property("bookmarkLine");
        const int line = clicked.isValid() ? clicked.toInt() : field->CaretLine();
        // Taken before the toggle, because bookmarksCommanded compares it with the new list to
        // decide whether the project has changed.
        const QList<int> before = field->BookmarkList();
        if (field->LineHasBookmark(line))
            field->ClearBookmark(line);
        else
            field->AddBookmark(line);
        // Bookmarks of another field touch neither the project's changed state nor the bookmark
        // bar.
        if (field == mSkinEditField)
            bookmarksCommanded(before);
    } else if (editorCaptionIs(t, "ClearBookmarks")) {
        const QList<int> before = field->BookmarkList();
        field->ClearBookmarks();
        if (field == mSkinEditField)
            bookmarksCommanded(before);
    } else if (bool number = false; t.section(QLatin1Char(':'), 0, 0).toDouble(&number), number) {
        // A bookmark entry: its caption starts with the line's number counted from 1.
        const int line = int(t.section(QLatin1Char(':'), 0, 0).toDouble());
        mVerticalSB->setValue(line - 5);
        field->setFocus();
        field->SelectLine(line - 1, true);
    } else if (g == QLatin1String("Cut")) {
        // Cut and Erase take the selection away as the keys and the Edit menu do.
        field->EditCut();
    } else if (g == QLatin1String("Copy")) {
        // With nothing selected the clipboard keeps what it holds.
        if (field->SelLength() > 0)
            Host::instance().setClipboardText(field->SelText());
    } else if (g == QLatin1String("Paste")) {
        // The key, the menus and the middle click paste by the same rule.
        field->Paste();
    } else if (g == QLatin1String("Erase")) {
        field->EditClear();
    } else {
        // Undo, Redo and Select All go their menu items' own ways.
        item->trigger();
    }
    return false;
}

// Replaces the selection with its completed form and returns true. When CompleteRhythm refuses,
// the text stays as it is, a message lists the rhythm states and the result is false.
bool MainWindow::AutoCompleteRhythm(CodeEditField* field)
{
    QString completed;
    if (!ElementEdits::CompleteRhythm(field->SelText(), completed)) {
        MessageRequest request;
        request.message = SkinElementText::ReplaceFirst(editorLng("NeedToComplete"), QStringLiteral("%item"),
                                                        ElementEdits::RhythmStateList());
        request.parent = this;
        Host::instance().message(request);
        return false;
    }
    field->setSelText(completed);
    return true;
}

// Works by narrowing the selection to the colour value, so the later reads and writes of the
// selected text touch those seven characters alone. If the picker is cancelled, the old value
// stays selected.
void MainWindow::ChangeColor(CodeEditField* field)
{
    // The "#" of the first quoted colour value, only when six hexadecimal digits follow it.
    const int offset = ElementEdits::ColourValueOffset(field->SelText());
    if (offset < 0)
        return;
    // The offset counts from the start of the selection: with color="#A8CDF1" selected from 100,
    // "#" is at offset 7, so the new selection covers 107 up to 114.
    field->setSelStart(field->SelStart() + offset);
    field->setSelLength(7);
    const QColor current = Module1::Color_HTML_to_Color(field->SelText());
    const std::optional<QColor> chosen = Host::instance().pickColor(current, editorLng("SelectAColor"));
    if (!chosen)
        return;
    field->setSelText(Module1::Color_to_HTML(*chosen));
    // Relies on the selection start standing just behind the seven characters written; stepping
    // back by 7 selects the new colour, ready for another change.
    field->setSelStart(field->SelStart() - 7);
    field->setSelLength(7);
}

/*
 * Checks the right-click menus of the skin editor and of the canvas: which entries appear for a
 * text, a selection or a clicked point, and what choosing one does. The host plays the user: it
 * records the menus shown and answers from queues of menu tags, messages and colours, which have
 * to be filled before the menu opens. Choosing therefore takes two openings at the same point, one
 * to read the entry's tag and one to pick it. Expected captions come mostly from the language
 * table and the menu bar, so they follow the wording used there.
 */
#include "SyncTestSupport.h"
#include "app/MenuBar1.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/DisplaySkinPannel.h"
#include "editor/BookmarkBar.h"
#include "language/Language.h"

#include <QAction>

#include <optional>

namespace {

// Lists the top level only, with "-" for a separator; the entries of a submenu have to be listed
// from its children.
QStringList captions(const QList<MenuEntry>& entries)
{
    QStringList list;
    for (const MenuEntry& e : entries)
        list << (e.separator ? QStringLiteral("-") : e.text);
    return list;
}

// Searches depth first, going into a submenu before the entry after it, and the first match wins.
// The result points into the entries passed in and is null when no caption fits.
const MenuEntry* find(const QList<MenuEntry>& entries, const QString& text)
{
    for (const MenuEntry& e : entries) {
        if (!e.separator && e.text == text)
            return &e;
        if (const MenuEntry* inner = find(e.children, text))
            return inner;
    }
    return nullptr;
}

QString lng(const char* key)
{
    return Language::Lng(QLatin1String(key));
}

// Adds helpers that open a menu without choosing, choose an entry by its caption, and read the
// captions the menus are compared with.
class ContextMenusTest : public SyncFixture
{
protected:
    QString item(const char* name) const
    {
        // Read from the menu bar at the time of the call, because the editor's menu copies these
        // captions.
        return static_cast<MenuBar1*>(window->menuBar())->Item(QLatin1String(name))->text();
    }
    QStringList editItems() const
    {
        return {item("EditCut"),   item("EditCopy"),    item("EditPaste"),
                item("EditClear"), QStringLiteral("-"), item("EditSelectAll")};
    }

    // Where a right-click lands on the caret's line: the menu's "this line" is the line clicked.
    QPoint caretPoint() const
    {
        CodeEditField& e = *window->Skin_EditField();
        int x = 0;
        int y = 0;
        e.XYAtCharPos(e.CaretPos(), x, y);
        // Half a line is taken off y to land in the middle of the line: with a line height of 16,
        // a y of 48 becomes 40. At the start of a line x is moved to at least 10, so that the
        // click falls inside the text.
        return QPoint(std::max(x, 10), y - e.TextHeight() / 2);
    }
    // Opens the editor's menu (at the caret's line unless told where) and returns its entries;
    // nothing is chosen.
    QList<MenuEntry> editorMenu(std::optional<QPoint> at = std::nullopt)
    {
        const QPoint p = at.value_or(caretPoint());
        // An empty tag answers the menu without choosing an entry. It has to be queued before the
        // menu opens.
        host.queueMenu(QString());
        window->Skin_EditField()->showContextualMenu(p.x(), p.y());
        return host.menus.last();
    }
    // Opens the editor's menu and chooses the entry with that caption.
    void chooseInEditor(const QString& caption, std::optional<QPoint> at = std::nullopt)
    {
        // The point is settled once and used for both openings, because the entries depend on the
        // line clicked.
        const QPoint p = at.value_or(caretPoint());
        const QList<MenuEntry> entries = editorMenu(p);
        const MenuEntry* entry = find(entries, caption);
        // A failed assertion leaves only this helper; the test goes on and its own checks fail
        // after it. The message lists the captions that were there.
        ASSERT_TRUE(entry) << caption.toStdString() << " in " << captions(entries).join('|').toStdString();
        host.queueMenu(entry->tag);
        window->Skin_EditField()->showContextualMenu(p.x(), p.y());
    }
    QList<MenuEntry> canvasMenu(int x = 10, int y = 10)
    {
        host.queueMenu(QString());
        window->Skin_Canvas()->showContextualMenu(x, y);
        // The last menu is read only when the host has recorded one, as last() must not be called
        // on an empty list.
        return host.menus.isEmpty() ? QList<MenuEntry>() : host.menus.last();
    }
    void chooseOnCanvas(const QString& caption, int x = 10, int y = 10)
    {
        // Same two openings as in the editor: the first yields the tag, the second picks it. The
        // list is kept in a local because the entry found points into it.
        const QList<MenuEntry> entries = canvasMenu(x, y);
        const MenuEntry* entry = find(entries, caption);
        ASSERT_TRUE(entry) << caption.toStdString() << " in " << captions(entries).join('|').toStdString();
        host.queueMenu(entry->tag);
        window->Skin_Canvas()->showContextualMenu(x, y);
    }
    void selectText(const QString& text)
    {
        CodeEditField& e = *window->Skin_EditField();
        e.setText(text);
        // Selects the whole text, so that the tools offered depend on exactly this text.
        e.changeSelection(0, e.TextLength(), false);
    }
};

// ---- The editor's menu ------------------------------------------------------------------------

TEST_F(ContextMenusTest, EditorMenuWithoutASelection)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    e.setText(QStringLiteral("<skin>\n</skin>"));
    // Folding adds two entries and a separator ahead of Bookmarks; without it all three go and the
    // rest keeps its order.
    e.setEnableLineFoldings(true);
    const QStringList head = {item("EditUndo"), item("EditRedo"), QStringLiteral("-")};
    const QStringList folding = {lng("Fold All Lines"), lng("Unfold All Lines"), "-", lng("Bookmarks"), "-"};
    EXPECT_EQ(captions(editorMenu()), head + folding + editItems());
    e.setEnableLineFoldings(false);
    const QStringList plain = {lng("Bookmarks"), "-"};
    EXPECT_EQ(captions(editorMenu()), head + plain + editItems());
}

// The menu bar and the editor's menu read in the interface language before any menu of the
// bar has been shown: the titles as well as the Edit items the editor's menu copies.
TEST_F(ContextMenusTest, MenuCaptionsFollowTheInterfaceLanguageBeforeAnyMenuShows)
{
    MainWindow& w = open();
    auto* bar = static_cast<MenuBar1*>(w.menuBar());
    QStringList titles;
    // Each title marks its Alt letter with "&".
    for (QAction* menu : bar->actions())
        titles << QString(menu->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(titles, (QStringList{lng("File"), lng("Edit")}));
    // Pins the language to English. Without this the titles could match a table that was itself in
    // another language.
    EXPECT_EQ(lng("File"), QStringLiteral("File"));
    const struct
    {
        const char* item;
        const char* key;
    } items[] = {{"EditUndo", "Undo"},           {"EditRedo", "Redo"},   {"EditCut", "Cut"},
                 {"EditCopy", "Copy"},           {"EditPaste", "Paste"}, {"EditClear", "Erase"},
                 {"EditSelectAll", "Select All"}};
    for (const auto& c : items)
        EXPECT_EQ(item(c.item), lng(c.key)) << c.item;

    w.Skin_EditField()->setText(QStringLiteral("<skin>\n</skin>"));
    const QStringList shown = captions(editorMenu());
    for (const auto& c : items)
        EXPECT_TRUE(shown.contains(lng(c.key))) << c.key << " in " << shown.join('|').toStdString();
    // None of the French captions may be left over. They are decoded as UTF-8 because one holds an
    // accented letter.
    for (const char* french : {"Annuler", "Refaire", "Couper", "&Copier", "Coller", "Tout Sélectionner"})
        EXPECT_FALSE(shown.contains(QString::fromUtf8(french))) << french;
}

TEST_F(ContextMenusTest, EditorMenuOffersTheToolsTheSelectionAllows)
{
    MainWindow& w = open();
    // Needed for the comparison below: "Fold All Lines" marks where the tools end.
    w.Skin_EditField()->setEnableLineFoldings(true);
    // The caption holds a placeholder, which the menu fills with the kind of transition; the same
    // is done here to get the caption expected.
    const QString transition = lng("InsertTransitionButton")
                                   .replace(QLatin1String("%Transition"), QLatin1String("Video Transition"));
    const struct
    {
        const char* name;
        QString text;
        // Quotes count as characters: "#A0B1C2 with its opening quote makes 8 and gets the colour
        // tool, while the quoted #123 makes 6 and gets none. Tags are matched in either spelling
        // of panel and whatever their case, but a video also needs its channel source.
        QStringList tools; // the entries between the first separator and "Fold All Lines"
    } cases[] = {
        {"an 8-character colour", QStringLiteral("\"#A0B1C2"), {lng("ChangeColor"), "-"}},
        {"a 6-character colour", QStringLiteral("\"#123\""), {}},
        {"a rhythm with a colour",
         QStringLiteral("<rhythm color=\"#FF0000\">\n</rhythm>"),
         {lng("ChangeColor"), lng("AutoCompleteRhythm"), "-"}},
        {"a panel", QStringLiteral("<panel id=\"a\">\n</panel>"), {lng("SetPannelLayer"), "-"}},
        {"a pannel", QStringLiteral("<pannel id=\"a\">\n</pannel>"), {lng("SetPannelLayer"), "-"}},
        {"a video in capitals", QStringLiteral("<VIDEO source=\"CHANNEL\">\n</VIDEO>"), {transition, "-"}},
        {"a video without a channel", QStringLiteral("<video>\n</video>"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectText(c.text);
        const QStringList menu = captions(editorMenu());
        const qsizetype fold = menu.indexOf(lng("Fold All Lines"));
        // Undo, Redo and a separator fill places 0 to 2, so the tools start at 3. The check also
        // catches the -1 of a missing entry.
        ASSERT_GT(fold, 2);
        // With the colour tool and its separator at 3 and 4, the fold entry is at 5 and two
        // entries are taken. At 3 there are no tools and the list is empty.
        QStringList tools = menu.mid(3, fold - 3);
        EXPECT_EQ(tools.isEmpty() ? QStringList() : tools, c.tools.isEmpty() ? QStringList() : c.tools)
            << menu.join('|').toStdString();
    }
}

TEST_F(ContextMenusTest, AnEmptyLineInTheSelectionWithholdsTheTools)
{
    MainWindow& w = open();
    // Two line ends in a row make the empty line. The two separators then meet, since no tool,
    // fold entry or Bookmarks submenu stands between them, and status part one gives the reason.
    selectText(QStringLiteral("<rhythm>\n\n</rhythm>"));
    EXPECT_EQ(captions(editorMenu()),
              QStringList({item("EditUndo"), item("EditRedo"), "-", "-"}) + editItems());
    EXPECT_EQ(status(1), lng("TooManyLines"));
    // One line end is fine.
    selectText(QStringLiteral("<rhythm>\n</rhythm>"));
    EXPECT_TRUE(captions(editorMenu()).contains(lng("AutoCompleteRhythm")));
    (void)w;
}

TEST_F(ContextMenusTest, TheBookmarksSubmenuListsTheBookmarkedLines)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    e.AddBookmark(2);
    e.AddBookmark(11);
    // The caret is put on a bookmarked line, so the first entry offers to take the mark away.
    e.changeSelection(e.CharPosAtLineNum(2), 0, false);
    const QList<MenuEntry> menu = editorMenu();
    const MenuEntry* bookmarks = find(menu, lng("Bookmarks"));
    ASSERT_TRUE(bookmarks);
    EXPECT_EQ(captions(bookmarks->children),
              QStringList({lng("UnBookmarkThisLine"), "-",
                           // A line's "&" is doubled: the menu shows it as written.
                           QStringLiteral("3: ") + Module1::TrimLongText(e.GetLine(2)).replace('&', "&&"),
                           QStringLiteral("12: ") + Module1::TrimLongText(e.GetLine(11)).replace('&', "&&"),
                           "-", lng("ClearBookmarks")}));
    // Place 2 is the first bookmarked line, after the toggle entry and a separator.
    EXPECT_FALSE(bookmarks->children.at(2).icon.isNull());

    // A long line is cut in its caption.
    e.setText(QStringLiteral("   ") + QStringLiteral("a").repeated(50) + QStringLiteral("0123456789") +
              QStringLiteral("  \nnext"));
    e.ClearBookmarks();
    e.AddBookmark(0);
    // The caret is now on a line without a mark, so the first entry offers to set one.
    e.changeSelection(e.CharPosAtLineNum(1), 0, false);
    const MenuEntry* cut = find(editorMenu(), lng("Bookmarks"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->children.at(0).text, lng("BookmarkThisLine"));
    // The outer spaces go first, which leaves 60 characters. The first 50 and the last 2 are kept
    // with "..." between them, so the end reads "...89".
    EXPECT_EQ(cut->children.at(2).text, QStringLiteral("1: ") + QStringLiteral("a").repeated(50) + "...89");
}

// The editor's bookmark entries show their lines whole, each "&" as written (the text a menu
// shows of an action's caption is its icon text).
TEST_F(ContextMenusTest, BookmarkEntriesShowTheLinesTextWhole)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    // The first line has a single "&" and the second a double one; both have to survive the way
    // through a menu caption.
    const QStringList lines = {QStringLiteral("<skin copyright=\"(c) R&B Studio\">"),
                               QStringLiteral("<a tooltip=\"Play && pause\"/>"), QStringLiteral("next")};
    e.setText(lines.join(QLatin1Char('\n')));
    e.AddBookmark(0);
    e.AddBookmark(1);
    e.changeSelection(e.CharPosAtLineNum(2), 0, false);
    const QList<MenuEntry> menu = editorMenu();
    const MenuEntry* bookmarks = find(menu, lng("Bookmarks"));
    ASSERT_TRUE(bookmarks);
    // Toggle entry, separator and two bookmarks: checked before places 2 and 3 are read.
    ASSERT_GE(bookmarks->children.size(), 4);
    // QAction drops the "&" that marks a shortcut letter and turns "&&" into "&". R&B therefore
    // has to be R&&B in the caption to come out whole; a plain R&B would read RB.
    EXPECT_EQ(QAction(bookmarks->children.at(2).text).iconText(), QStringLiteral("1: ") + lines.at(0));
    EXPECT_EQ(QAction(bookmarks->children.at(3).text).iconText(), QStringLiteral("2: ") + lines.at(1));
}

TEST_F(ContextMenusTest, BookmarkEntriesToggleClearAndGoToTheirLine)
{
    MainWindow& w = openSkin();
    w.resize(1024, 600);
    // The window has to be shown and active, or the editor could not report the focus checked
    // further down.
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    e.changeSelection(e.CharPosAtLineNum(4), 0, false);
    chooseInEditor(lng("BookmarkThisLine"));
    EXPECT_TRUE(e.LineHasBookmark(4));
    // The bookmark bar lists it at once, not only after the next pause in typing.
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, QList<int>{4});
    // A bookmark is not part of the text, so it must not make the skin count as changed.
    EXPECT_FALSE(w.TextHasChanged());
    chooseInEditor(lng("UnBookmarkThisLine"));
    EXPECT_FALSE(e.LineHasBookmark(4));
    EXPECT_TRUE(w.BookmarkBar1()->Bookmarks.isEmpty());

    e.AddBookmark(2);
    e.AddBookmark(9);
    e.changeSelection(0, 0, false);
    // The focus is moved away first, so that finding it in the editor proves the entry put it
    // there.
    w.Skin_Canvas()->setFocus();
    chooseInEditor(QStringLiteral("10: ") + Module1::TrimLongText(e.GetLine(9)));
    EXPECT_EQ(e.SelStart(), e.CharPosAtLineNum(9));
    // The selection stops before the line end, while GetLine includes it.
    EXPECT_EQ(e.SelText() + QLatin1Char('\n'), e.GetLine(9));
    EXPECT_TRUE(e.hasFocus());

    // Both marks have to be in the bar before the clearing, or its being empty afterwards would
    // prove nothing.
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, (QList<int>{2, 9}));
    chooseInEditor(lng("ClearBookmarks"));
    EXPECT_TRUE(e.BookmarkList().isEmpty());
    EXPECT_TRUE(w.BookmarkBar1()->Bookmarks.isEmpty());
}

TEST_F(ContextMenusTest, ClipboardEntriesRunOnce)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    e.setText(QStringLiteral("abcdef"));

    // The steps build on each other: "abcdef" loses "abc", then "d" is replaced by "XY", and
    // erasing "XY" leaves "ef". An entry that ran twice would show, for instance as "XYXYef" after
    // pasting.
    e.changeSelection(0, 3, false);
    chooseInEditor(item("EditCut"));
    EXPECT_EQ(e.Text(), QStringLiteral("def"));
    EXPECT_EQ(host.clipboard, QStringLiteral("abc"));

    e.changeSelection(0, 1, false);
    host.clipboard = QStringLiteral("XY");
    chooseInEditor(item("EditPaste"));
    EXPECT_EQ(e.Text(), QStringLiteral("XYef"));

    e.changeSelection(0, 2, false);
    chooseInEditor(item("EditCopy"));
    EXPECT_EQ(host.clipboard, QStringLiteral("XY"));
    EXPECT_EQ(e.Text(), QStringLiteral("XYef"));

    // Nothing is selected anew: copying leaves "XY" selected, and that is what gets erased.
    chooseInEditor(item("EditClear"));
    EXPECT_EQ(e.Text(), QStringLiteral("ef"));

    host.clipboard.clear();
    // One character is selected, so a paste that put in an empty text would delete the "e".
    e.changeSelection(0, 1, false);
    chooseInEditor(item("EditPaste"));
    EXPECT_EQ(e.Text(), QStringLiteral("ef")) << "nothing to paste";

    chooseInEditor(item("EditSelectAll"));
    EXPECT_EQ(e.SelLength(), 2);
}

TEST_F(ContextMenusTest, ChangeColorPicksTheFirstQuotedValue)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    // The #1 in the comment is not in quotes and is passed over. Of the two quoted values the
    // first is taken, so the shadow stays as it is.
    const QString text = QStringLiteral("<!-- #1 --> <text color=\"#a0b1c2\" shadow=\"#000000\"/>");
    selectText(text);
    host.queueColor(QColor(0, 0, 255));
    chooseInEditor(lng("ChangeColor"));
    ASSERT_EQ(host.colorStarts.size(), 1);
    // The colour dialog starts from the value in the text.
    EXPECT_EQ(host.colorStarts.first(), QColor(0xA0, 0xB1, 0xC2));
    // The new value is written in capitals and stays selected, in place of the old one.
    EXPECT_EQ(e.Text(), QString(text).replace(QLatin1String("#a0b1c2"), QLatin1String("#0000FF")));
    EXPECT_EQ(e.SelText(), QStringLiteral("#0000FF"));

    // Cancelled: the text stays and the value is selected.
    selectText(text);
    // An empty answer stands for a cancelled colour dialog.
    host.queueColor(std::nullopt);
    chooseInEditor(lng("ChangeColor"));
    EXPECT_EQ(e.Text(), text);
    EXPECT_EQ(e.SelText(), QStringLiteral("#a0b1c2"));

    // A value that is no six-digit colour is left alone.
    selectText(QStringLiteral("<text color=\"#12G4567\"/>"));
    chooseInEditor(lng("ChangeColor"));
    // Still the two dialogs from above: the G is no hex digit, so no third one was opened.
    EXPECT_EQ(host.colorStarts.size(), 2);
}

TEST_F(ContextMenusTest, RhythmCompletionWritesTheStatePositions)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    selectText(QStringLiteral("<rhythm>\n  <chan1_active1 x=\"10\" y=\"20\"/>\n  <grid1>\n  x\n  <active1\n  "
                              "</grid1>\n</rhythm>"));
    chooseInEditor(lng("AutoCompleteRhythm"));
    // The unfinished "<active1" inside <grid1> takes the position 10, 20 of <chan1_active1>. Its
    // indent is kept and the tag is closed.
    EXPECT_TRUE(e.Text().contains(QLatin1String("  <active1 x=\"10\" y=\"20\"/>\n")))
        << e.Text().toStdString();

    // Only a position for channel 2 is given here, so the completion has to report what is missing
    // instead of writing anything.
    selectText(QStringLiteral("<rhythm>\n<chan2_active2 x=\"1\" y=\"2\">\n</rhythm>"));
    const QString before = e.Text();
    const qsizetype messages = host.messages.size();
    host.queueMessage(MessageAnswer::Action);
    chooseInEditor(lng("AutoCompleteRhythm"));
    EXPECT_EQ(e.Text(), before);
    ASSERT_EQ(host.messages.size(), messages + 1);
    // The message names the missing items one to a line, and its placeholder has to be gone.
    EXPECT_TRUE(host.messages.last().message.contains(QLatin1String("\n<chan1_active1\n<both_active1\n")));
    EXPECT_FALSE(host.messages.last().message.contains(QLatin1String("%item")));
}

TEST_F(ContextMenusTest, TheVideoTransitionButtonFollowsTheVideo)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    const QString video =
        QStringLiteral("<video source=\"channel\" deck=\"1\">\n<pos x=\"1\" y=\"2\"/>\n</video>");
    selectText(video);
    chooseInEditor(lng("InsertTransitionButton")
                       .replace(QLatin1String("%Transition"), QLatin1String("Video Transition")));
    // The button is added after the video, which itself stays unchanged, and takes over its deck
    // number and position.
    EXPECT_EQ(e.Text(),
              video +
                  QStringLiteral("\n<button action=\"video_trans\" dblclick=\"reset\" rightclick=\"temporary "
                                 "reset\" deck=\"1\">\n<pos x=\"1\" y=\"2\"/>\n</button>"));
    (void)w;
}

// ---- The canvas's menu ------------------------------------------------------------------------

TEST_F(ContextMenusTest, CanvasMenuBeforeAnyPictureAndWithoutASelection)
{
    MainWindow& w = open();
    EXPECT_EQ(captions(canvasMenu()),
              QStringList({lng("Find Element for position"), "-", lng("Open Picture")}));

    w.Open_Picture(copyData(QStringLiteral("main_window/sync_skin.png"), QStringLiteral("Sync.png")), false);
    // With the selection switched off, the only difference from the first menu is the picture,
    // which adds the entry to reload it.
    w.Skin_Canvas()->Selected = false;
    EXPECT_EQ(captions(canvasMenu()), QStringList({lng("Find Element for position"), "-",
                                                   lng("Reload Picture"), lng("Open Picture")}));
}

TEST_F(ContextMenusTest, CanvasMenuReplacesAnElementOfTheGridsTypeAndItsStates)
{
    MainWindow& w = openSkin();
    setCanvasSelection(10, 20, 49, 39);
    // The end of the menu shared by all three cases: the insert entries need a selection, the
    // reload entry a picture.
    const QStringList tail = {lng("InsertSizePos"),
                              lng("InsertSize"),
                              lng("InsertPosition"),
                              "-",
                              lng("Find Element for position"),
                              "-",
                              lng("Reload Picture"),
                              lng("Open Picture")};

    selectLines(8, 13); // the cue button: size, pos, down and over
    setGridType(QStringLiteral("Button"));
    QList<MenuEntry> menu = canvasMenu();
    // Size and position are no states, so only "down" and "over" get an entry of their own.
    EXPECT_EQ(captions(menu), QStringList({lng("ReplaceElement"), lng("Replace") + " \"down\"",
                                           lng("Replace") + " \"over\"", "-"}) +
                                  tail);
    EXPECT_EQ(menu.first().shortcut, QStringLiteral("DblClick"));

    // Two elements, or a broken tag: still the Replace form, without state items. The cue
    // button's rectangle went with its selection: the rectangle is drawn again.
    selectLines(4, 13);
    setCanvasSelection(10, 20, 49, 39);
    setGridType(QStringLiteral("Button"));
    EXPECT_EQ(captions(canvasMenu()), QStringList({lng("ReplaceElement"), "-"}) + tail);

    // The selected element is a button while the grid holds a slider. The types differ, so the
    // entry inserts instead of replacing, and it still carries the double-click hint.
    selectLines(8, 13);
    setGridType(QStringLiteral("Slider"));
    menu = canvasMenu();
    EXPECT_EQ(captions(menu), QStringList({lng("InsertElement")}) + tail);
    EXPECT_EQ(menu.first().shortcut, QStringLiteral("DblClick"));
    (void)w;
}

// The panel grid's type is spelled "Pannel": it names a selected "<panel" as well as a
// "<pannel", whose element is replaced and whose states are placed as any other type's.
TEST_F(ContextMenusTest, CanvasMenuReplacesAPanelOfEitherSpellingAndItsStates)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    for (const QString& tag : {QStringLiteral("panel"), QStringLiteral("pannel")}) {
        SCOPED_TRACE(tag.toStdString());
        // One argument fills both places of %1, so the opening and the closing tag get the same
        // spelling.
        e.setText(QStringLiteral("<skin>\n<%1 name=\"p\" x=\"10\" y=\"10\" width=\"20\" height=\"20\">\n"
                                 "  <off x=\"0\" y=\"0\"/>\n</%1>\n</skin>\n")
                      .arg(tag));
        // Lines count from zero: 1 to 3 runs from the opening tag to the closing one and leaves
        // out the skin tags.
        selectLines(1, 3);
        setGridType(QStringLiteral("Pannel"));
        setCanvasSelection(10, 20, 49, 39);
        const QStringList shown = captions(canvasMenu());
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown.mid(0, 2), QStringList({lng("ReplaceElement"), lng("Replace") + " \"off\""}));
    }
}

TEST_F(ContextMenusTest, HidingPanelLayersKeepsOverlaysAndFindsTheTopmostLayer)
{
    MainWindow& w = openSkin();
    PanView& canvas = *w.Skin_Canvas();
    // Without a selection, the insert and replace entries stay out of the menu compared below.
    canvas.Selected = false;
    const auto lower = std::make_shared<DisplaySkinPannel>(0, 0, 100, 100, Picture(100, 100),
                                                           QStringLiteral("low"), QString());
    const auto upper =
        std::make_shared<DisplaySkinPannel>(0, 0, 60, 60, Picture(60, 60), QStringLiteral("up"), QString());
    const auto nested =
        std::make_shared<DisplaySkinPannel>(0, 0, 20, 20, Picture(20, 20), QStringLiteral("in"), QString());
    upper->AddChild(nested);
    const auto overlay = std::make_shared<DisplayObjectInvisible>(5, 5, 10, 10, QColor(), QColor());
    // Later entries lie on top of earlier ones, so the upper layer covers the lower one where they
    // overlap.
    canvas.DisplayObjects = {lower, upper, overlay};
    // Turns the picture point 30, 30 into a canvas point: with a unit of 2 and a scroll of 40 it
    // is 60 - 40 = 20. The point lies in the lower and the upper layer, but outside the nested one
    // of 20 x 20 and outside the overlay.
    const int x = int(30 * canvas.Unit()) - canvas.scrollDeltaX();
    const int y = int(30 * canvas.Unit()) - canvas.scrollDeltaY();

    EXPECT_EQ(captions(canvasMenu(x, y)), QStringList({lng("HidePannelLayer"), lng("Hide All Pannel Layers"),
                                                       "-", lng("Find Element for position"), "-",
                                                       lng("Reload Picture"), lng("Open Picture")}));
    chooseOnCanvas(lng("HidePannelLayer"), x, y);
    // Hiding a layer takes it out of the list with all it contains; the layer below and the
    // overlay stay.
    EXPECT_EQ(canvas.DisplayObjects, (std::vector<std::shared_ptr<DisplayObject>>{lower, overlay}));

    // A point in a nested layer hides only that one.
    canvas.DisplayObjects = {lower, upper, overlay};
    // Picture point 10, 10 lies in all three layers and in the overlay. The innermost layer is the
    // one to go, and the overlay does not get in the way.
    const int nx = int(10 * canvas.Unit()) - canvas.scrollDeltaX();
    const int ny = int(10 * canvas.Unit()) - canvas.scrollDeltaY();
    chooseOnCanvas(lng("HidePannelLayer"), nx, ny);
    EXPECT_EQ(canvas.DisplayObjects.size(), 3u);
    EXPECT_TRUE(upper->Child.empty());

    chooseOnCanvas(lng("Hide All Pannel Layers"));
    // Hiding every layer still leaves the overlay, which is no layer.
    EXPECT_EQ(canvas.DisplayObjects, (std::vector<std::shared_ptr<DisplayObject>>{overlay}));
}

TEST_F(ContextMenusTest, FindElementTakesTheClickedPixelOrTheSelection)
{
    MainWindow& w = openSkin();
    w.resize(1024, 600);
    showActive();
    PanView& canvas = *w.Skin_Canvas();
    // Zoomed in and scrolled, so that canvas and picture coordinates differ and a missing
    // conversion would show.
    canvas.ChangeZoom(1, false);
    canvas.ChangeZoom(1, false);
    canvas.setScrollDeltaX(40);
    canvas.setScrollDeltaY(20);
    ASSERT_GT(canvas.Zoom(), 100);
    setCanvasSelection(10, 20, 10, 20); // a click without a drag
    chooseOnCanvas(lng("Find Element for position"), 33, 17);
    // The way back from canvas to picture: with a unit of 4 and a scroll of 40, (33 + 40) / 4 =
    // 18.25 gives pixel 18. The scroll is read back from the canvas, so the sum uses the value in
    // force.
    const int px = int(std::floor((33 + canvas.scrollDeltaX()) / canvas.Unit()));
    const int py = int(std::floor((17 + canvas.scrollDeltaY()) / canvas.Unit()));
    // A size of zero asks for a single point.
    EXPECT_EQ(w.findElementRequest(), QRect(px, py, 0, 0));

    setCanvasSelection(10, 20, 49, 39);
    chooseOnCanvas(lng("Find Element for position"), 33, 17);
    // A drawn selection goes before the clicked point. Both corners count, so 10 to 49 is 40 wide
    // and 20 to 39 is 20 high.
    EXPECT_EQ(w.findElementRequest(), QRect(10, 20, 40, 20));
}

TEST_F(ContextMenusTest, OpenPictureAsksAboutUnsavedChangesFirst)
{
    MainWindow& w = openSkin();
    w.Skin_EditField()->changeSelection(0, 0, false);
    // One inserted space is enough to make the text count as unsaved.
    w.Skin_EditField()->setSelText(QStringLiteral(" "));
    const QString picture = w.PicturePath;
    host.queueMessage(MessageAnswer::Cancel);
    chooseOnCanvas(lng("Open Picture"));
    // Cancel has to stop everything before the file dialog: no file is asked for and the current
    // picture stays.
    EXPECT_TRUE(host.fileRequests.isEmpty());
    EXPECT_EQ(w.PicturePath, picture);
    EXPECT_TRUE(host.allAnswersUsed());
}

} // namespace

TEST_F(ContextMenusTest, BookmarkThisLineMarksTheLineClickedNotTheCaretsLine)
{
    MainWindow& w = openSkin();
    w.resize(1024, 600);
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    e.changeSelection(e.CharPosAtLineNum(1), 0, false);
    int x = 0;
    int y = 0;
    e.XYAtCharPos(e.CharPosAtLineNum(3) + 1, x, y);
    // Half a line up from the y returned, as in caretPoint, to hit the middle of the line.
    const QPoint onLine3(x, y - e.TextHeight() / 2);
    chooseInEditor(lng("BookmarkThisLine"), onLine3);
    EXPECT_TRUE(e.LineHasBookmark(3));
    EXPECT_FALSE(e.LineHasBookmark(1));
    // The entry reads for the line clicked: line 3 now offers to unmark, the caret's line not.
    const MenuEntry* onThree = find(editorMenu(onLine3), lng("Bookmarks"));
    ASSERT_TRUE(onThree);
    EXPECT_EQ(onThree->children.at(0).text, lng("UnBookmarkThisLine"));
    chooseInEditor(lng("UnBookmarkThisLine"), onLine3);
    EXPECT_FALSE(e.LineHasBookmark(3));
}

TEST_F(ContextMenusTest, CutAndCopyWithNothingSelectedLeaveTheClipboard)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    e.setText(QStringLiteral("abcdef"));
    // A caret with nothing selected, in the middle of the text, so there are characters on both
    // sides that a wrong cut could take.
    e.changeSelection(2, 0, false);
    host.clipboard = QStringLiteral("kept");
    // Both entries stay in the menu without a selection. Choosing one must neither put an empty
    // text in the clipboard nor remove anything.
    for (const char* name : {"EditCut", "EditCopy"}) {
        chooseInEditor(item(name));
        EXPECT_EQ(host.clipboard, QStringLiteral("kept")) << name;
        EXPECT_EQ(e.Text(), QStringLiteral("abcdef")) << name;
    }
}

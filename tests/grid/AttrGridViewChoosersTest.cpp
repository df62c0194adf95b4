#include "GridViewTestSupport.h"

#include "grid/AttrGridSuggestion.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTimer>

namespace {

// A grid with a scripted host: every menu, picker and chooser answer is queued by the test.
struct ChooserGrid : ScriptedGridView
{
    AttrGridBox::LinePtr group;

    void SetUp() override
    {
        ScriptedGridView::SetUp();
        group = addHeader(QStringLiteral("G"));
    }

    int W() const { return view.ColumnWidth(1); }
    QStringList changed() const
    {
        QStringList texts;
        for (const Change& c : changes)
            texts << c.name + "=" + c.value;
        return texts;
    }
};

// ---- Colour texts ------------------------------------------------------------------------------

TEST_F(ChooserGrid, TypedColourTextsAreNormalisedWithTheirContrastTagAndNamesKeptAsTyped)
{
    const auto colour = addProperty(QStringLiteral("colour"), group, 7, QStringLiteral("#000000"));
    const auto clear = addProperty(QStringLiteral("clear"), group, 7, QStringLiteral("#000000"));
    clear->Transparent = true;
    grid.LoadRows(false);
    struct Case
    {
        const AttrGridBox::LinePtr* line;
        bool amp;
        const char* typed;
        const char* shown;
        const char* tag;
    };
    const Case cases[] = {
        {&colour, false, "#ffa500", "#FFA500", "&c0,&cFFA500"}, // mean 140: black text
        {&colour, false, "&hFFA500", "#FFA500", "&c0,&cFFA500"},
        {&colour, false, "ffa500", "#FFA500", "&c0,&cFFA500"},
        {&colour, false, "&cFFA500", "#FFA500", "&c0,&cFFA500"},
        {&colour, true, "#ffa500", "&cFFA500", "&c0,&cFFA500"},
        {&colour, false, "#ff8000", "#FF8000", "&cFFFFFF,&cFF8000"}, // mean 127: white text
        {&colour, false, "#808000", "#808000", "&cFFFFFF,&c808000"}, // mean 85
        {&colour, false, "#807f7f", "#807F7F", "&cFFFFFF,&c807F7F"}, // sum 382, mean 127
        {&colour, false, "#808080", "#808080", "&c0,&c808080"},      // mean 128
        {&colour, false, "face", "#00FACE", "&c0,&c00FACE"},
        // A name the grid does not know (one the skin defines, say) is kept as typed, black on
        // white: it never becomes black.
        {&colour, false, "white", "white", "&c0,&cFFFFFF"},
        {&colour, false, "textfxdark", "textfxdark", "&c0,&cFFFFFF"},
        {&colour, true, "textfxdark", "textfxdark", "&c0,&cFFFFFF"},
        {&colour, false, "zz", "zz", "&c0,&cFFFFFF"},
        {&colour, false, "#GGHHII", "#GGHHII", "&c0,&cFFFFFF"},
        {&colour, false, "&h", "&h", "&c0,&cFFFFFF"},
        {&colour, false, "TRANSPARENT", "TRANSPARENT", "&c0,&cFFFFFF"},
        {&colour, false, "", "", "&c0,&cFFFFFF"},
        {&clear, false, "TRANSPARENT", "transparent", "&c0,&cFFFFFF"},
        {&clear, false, "", "transparent", "&c0,&cFFFFFF"},
        {&clear, true, "zz", "zz", "&c0,&cFFFFFF"},
        {&clear, true, "#0000ff", "&c0000FF", "&cFFFFFF,&c0000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int row = rowOf(*c.line);
        grid.ColorValueDisplay = c.amp;
        changes.clear();
        // Left of the colour button the cell is edited as text.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.cellRect(row, 1).topLeft() + QPoint(4, 4));
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (qstrlen(c.typed) == 0)
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(view.ActiveCell(), nullptr);
        EXPECT_EQ(grid.CellText(row, 1), QString::fromLatin1(c.shown));
        EXPECT_EQ((*c.line)->Value, QString::fromLatin1(c.shown));
        EXPECT_EQ(grid.CellTag(row, 1).toString(), QString::fromLatin1(c.tag));
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].value, QString::fromLatin1(c.shown));
    }
}

TEST_F(ChooserGrid, ColourButtonOpensThePickerAndAlwaysReports)
{
    const auto colour = addProperty(QStringLiteral("colour"), group, 7, QStringLiteral("#102030"));
    grid.LoadRows(false);
    const int row = rowOf(colour);
    const int button = W() - grid.ButtonEdit.width() - 5;

    host.queueColor(QColor(0xFF, 0xA5, 0x00));
    EXPECT_TRUE(view.handleCellClick(row, 1, button, 4, QString()));
    ASSERT_EQ(host.colorStarts.size(), 1);
    EXPECT_EQ(host.colorStarts[0], QColor(0x10, 0x20, 0x30)); // starts at the cell's fill colour
    EXPECT_EQ(host.calls.last(), QStringLiteral("pickColor: Select a Color"));
    EXPECT_EQ(colour->Value, QStringLiteral("#FFA500"));
    EXPECT_EQ(grid.CellText(row, 1), QStringLiteral("#FFA500"));
    EXPECT_EQ(grid.CellTag(row, 1).toString(), QStringLiteral("&c0,&cFFA500"));

    // A dismissed picker changes nothing, yet the value is reported again.
    host.queueColor(std::nullopt);
    EXPECT_TRUE(view.handleCellClick(row, 1, W() - 1, 4, QString()));
    EXPECT_EQ(colour->Value, QStringLiteral("#FFA500"));
    EXPECT_EQ(changed(), (QStringList{"G.colour=#FFA500", "G.colour=#FFA500"}));

    // A host that handles the click itself: no picker, the colour it leaves is taken.
    int asked = 0;
    grid.CellColorClick = [&](QColor& k) {
        ++asked;
        EXPECT_EQ(k, QColor(0xFF, 0xA5, 0x00));
        return true;
    };
    grid.ColorValueDisplay = true;
    EXPECT_TRUE(view.handleCellClick(row, 1, button, 4, QString()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host.colorStarts.size(), 2);
    EXPECT_EQ(colour->Value, QStringLiteral("&cFFA500"));
    grid.CellColorClick = [](QColor& k) {
        k = QColor(0, 0, 0x80);
        return true;
    };
    EXPECT_TRUE(view.handleCellClick(row, 1, button, 4, QString()));
    EXPECT_EQ(colour->Value, QStringLiteral("&c000080"));
    EXPECT_EQ(grid.CellTag(row, 1).toString(), QStringLiteral("&cFFFFFF,&c000080"));
}

TEST_F(ChooserGrid, TransparentColourIsEditedFromAnEmptyText)
{
    const auto clear = addProperty(QStringLiteral("clear"), group, 7, QStringLiteral("Transparent"));
    clear->Transparent = true;
    const auto red = addProperty(QStringLiteral("red"), group, 7, QStringLiteral("#FF0000"));
    grid.LoadRows(false);
    ASSERT_EQ(grid.CellText(rowOf(clear), 1), QStringLiteral("Transparent")); // as the line holds it
    grid.LastEditCell = QStringLiteral("untouched");
    EXPECT_TRUE(view.handleCellClick(rowOf(clear), 1, 4, 4, QString()));
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(view.ActiveCell()->text(), QString());
    EXPECT_EQ(grid.LastEditCell, QStringLiteral("untouched"));
    EXPECT_TRUE(view.handleCellClick(rowOf(red), 1, 4, 4, QString()));
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(view.ActiveCell()->text(), QStringLiteral("#FF0000"));
    EXPECT_EQ(view.ActiveCell()->selectedText(), QStringLiteral("#FF0000"));
    // Leaving the empty transparent cell showed it transparent again.
    EXPECT_EQ(grid.CellText(rowOf(clear), 1), QStringLiteral("transparent"));
}

// ---- Value-list menus ------------------------------------------------------------------------------

TEST_F(ChooserGrid, ListMenuMarksTheCurrentEntryAndEscapesAmpersands)
{
    const auto mode = addProperty(QStringLiteral("mode"), group, 5, QStringLiteral("rock & roll"));
    mode->ValueList = QStringList{"Pop", "ROCK & ROLL", "R&&B"};
    grid.LoadRows(false);
    const int row = rowOf(mode);

    host.queueMenu(QStringLiteral("R&&B"));
    EXPECT_TRUE(view.handleCellClick(row, 1, 4, 4, QString()));
    ASSERT_EQ(host.menus.size(), 1);
    const QList<MenuEntry>& menu = host.menus[0];
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[1].text, QStringLiteral("ROCK && ROLL"));
    EXPECT_EQ(menu[2].text, QStringLiteral("R&&&&B"));
    EXPECT_FALSE(menu[0].checked);
    EXPECT_TRUE(menu[1].checked); // letter case ignored
    EXPECT_FALSE(menu[2].checked);
    EXPECT_EQ(grid.LastValue, QStringLiteral("G.mode=rock & roll"));
    EXPECT_EQ(mode->Value, QStringLiteral("R&&B")); // the entry itself, not its menu text
    EXPECT_EQ(changed(), QStringList{"G.mode=R&&B"});

    // Dismissed: the unchanged text is committed and reported all the same.
    host.queueMenu(QString());
    EXPECT_TRUE(view.handleCellClick(row, 1, 4, 4, QString()));
    EXPECT_FALSE(host.menus[1][0].checked || host.menus[1][1].checked);
    EXPECT_TRUE(host.menus[1][2].checked);
    EXPECT_EQ(grid.LastValue, QStringLiteral("G.mode=R&&B"));
    EXPECT_EQ(changed(), (QStringList{"G.mode=R&&B", "G.mode=R&&B"}));

    // A text that is in no entry marks none.
    mode->Value = QStringLiteral("jazz");
    grid.SetCellText(row, 1, mode->Value);
    host.queueMenu(QStringLiteral("Pop"));
    view.handleCellClick(row, 1, 4, 4, QString());
    for (const MenuEntry& entry : host.menus[2])
        EXPECT_FALSE(entry.checked) << qPrintable(entry.text);
    EXPECT_EQ(mode->Value, QStringLiteral("Pop"));
}

// The host loads the rows again after a choice from a list's menu, or its dismissal (a value
// that shows or hides other rows): the row stays the current one, so that the arrow keys go on
// from it.
TEST_F(ChooserGrid, AListsRowStaysCurrentWhenTheHostLoadsTheRowsAgain)
{
    addProperty(QStringLiteral("type"), group, 3, QStringLiteral("slider"));
    const auto orientation = addProperty(QStringLiteral("orientation"), group, 5, QStringLiteral("vertical"));
    orientation->ValueList = QStringList{"horizontal", "vertical", "circle"};
    addProperty(QStringLiteral("direction"), group, 3, QStringLiteral("up"));
    grid.LoadRows(false);
    grid.CellValueChanged = [this](int, int, const QString&, const QString&) { grid.LoadRows(false); };
    const int row = rowOf(orientation);
    for (const QString& answer : {QString(), QStringLiteral("horizontal")}) {
        SCOPED_TRACE(answer.isEmpty() ? "dismissed" : "chosen");
        host.queueMenu(answer);
        EXPECT_TRUE(view.handleCellClick(row, 1, W() - 4, 4, QString()));
        EXPECT_EQ(grid.ListIndex, row);
    }
}

// A list's menu opens where the user looks: at the pointer when the pointer is on the cell (a
// click asked for it), below the cell otherwise (a key asked for it, the pointer elsewhere), as
// a combo box's list opens at its box.
TEST_F(ChooserGrid, AListsMenuOpensAtThePointerOnItsCellAndBelowTheCellOtherwise)
{
    const auto orientation = addProperty(QStringLiteral("orientation"), group, 5, QStringLiteral("vertical"));
    orientation->ValueList = QStringList{"horizontal", "vertical", "circle"};
    grid.LoadRows(false);
    const int row = rowOf(orientation);
    int x = 0;
    int y = 0;
    view.getCellXY(row, 1, x, y);
    const QPoint onTheCell(x + 5, y + view.RowHeight() / 2);
    const QPoint elsewhere(x + 300, y + 200);
    const struct
    {
        QPoint pointer;
        QPoint menu;
    } rows[] = {{onTheCell, onTheCell}, {elsewhere, QPoint(x, y + view.RowHeight())}};
    for (const auto& r : rows) {
        QCursor::setPos(r.pointer);
        ASSERT_EQ(QCursor::pos(), r.pointer) << "the platform moves no pointer";
        host.queueMenu(QString());
        view.handleCellClick(row, 1, 4, 4, QString());
        ASSERT_FALSE(host.menuPositions.isEmpty());
        EXPECT_EQ(host.menuPositions.last(), r.menu);
    }
}

TEST_F(ChooserGrid, EmptyListOffersManualEditOnListLinesOnly)
{
    const auto list = addProperty(QStringLiteral("list"), group, 5, QStringLiteral("kept"));
    const auto editable = addProperty(QStringLiteral("editable"), group, 6, QStringLiteral("same"));
    grid.LoadRows(false);

    host.queueMenu(QStringLiteral("Manual Edit"));
    EXPECT_TRUE(view.handleCellClick(rowOf(list), 1, 4, 4, QString()));
    EXPECT_EQ(host.calls.last(), QStringLiteral("popupMenu: Manual Edit"));
    // The empty choice is committed while the editing the chooser started goes on.
    EXPECT_EQ(changed(), QStringList{"G.list="});
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view.EditRow(), rowOf(list));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("kept"));
    QTest::keyClicks(editor, QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list->Value, QStringLiteral("typed"));
    EXPECT_EQ(changed(), (QStringList{"G.list=", "G.list=typed"}));

    // An EditableList with no entries shows nothing and keeps its text.
    changes.clear();
    const int menus = static_cast<int>(host.menus.size());
    EXPECT_TRUE(view.handleCellClick(rowOf(editable), 1, W() - 1, 4, QString()));
    EXPECT_EQ(host.menus.size(), menus);
    EXPECT_TRUE(changes.empty());

    // A dynamic list whose host has no answer leaves a List cell as it is.
    list->dynamicList = true;
    list->SpecialList = QStringLiteral("fonts");
    host.queueMenu(QString());
    view.handleCellClick(rowOf(list), 1, 4, 4, QString());
    EXPECT_EQ(host.calls.last(), QStringLiteral("popupMenu: Manual Edit"));
    grid.LoadingValueList = [](const QString& name) { return QStringList{name + " 1", name + " 2"}; };
    host.queueMenu(QStringLiteral("fonts 2"));
    view.handleCellClick(rowOf(list), 1, 4, 4, QString());
    EXPECT_EQ(host.calls.last(), QStringLiteral("popupMenu: fonts 1|fonts 2"));
    EXPECT_EQ(list->Value, QStringLiteral("fonts 2"));
}

TEST_F(ChooserGrid, EditableListCommitsOnlyAChange)
{
    const auto deck = addProperty(QStringLiteral("deck"), group, 6, QStringLiteral("left"));
    deck->ValueList = QStringList{"Left", "Right"};
    grid.LoadRows(false);
    const int row = rowOf(deck);
    const int arrow = W() - grid.ButtonPopupArrow.width() - 5;

    host.queueMenu(QString());              // dismissed
    host.queueMenu(QStringLiteral("Left")); // equal but for letter case
    EXPECT_TRUE(view.handleCellClick(row, 1, arrow, 4, QString()));
    EXPECT_TRUE(view.handleCellClick(row, 1, W() - 1, 4, QString()));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(deck->Value, QStringLiteral("left"));
    EXPECT_EQ(grid.LastValue, QStringLiteral("G.deck=left"));

    host.queueMenu(QStringLiteral("Right"));
    EXPECT_TRUE(view.handleCellClick(row, 1, arrow, 4, QString()));
    EXPECT_EQ(changed(), QStringList{"G.deck=Right"});

    // One pixel left of the arrow's margin the cell is edited in place.
    EXPECT_TRUE(view.handleCellClick(row, 1, arrow - 1, 4, QString()));
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(grid.LastEditCell, QString::number(row) + ",1");
    EXPECT_FALSE(grid.AutoCompleteMode);
    EXPECT_EQ(grid.SuggestionWnd(), nullptr);
    view.endEditing();

    // A contextual click anywhere opens the chooser.
    changes.clear();
    host.queueMenu(QStringLiteral("Left"));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.cellRect(row, 1).topLeft() + QPoint(3, 3));
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(changed(), QStringList{"G.deck=Left"});
}

// The drop-down of an autocompleted list opens beside its cell with every entry when the value
// is empty, sized to its entries and within the screen: below the cell, or above it where the
// screen has no room below.
TEST_F(ChooserGrid, TheActionDropDownListsTheActionsBesideItsCell)
{
    QStringList actions;
    for (int i = 0; i < 12; ++i)
        actions << QStringLiteral("action_%1").arg(i);
    const auto action = addProperty(QStringLiteral("action"), group, 6, QStringLiteral("[ACTION]"));
    action->AutoComplete = true;
    action->ValueList = actions;
    grid.LoadRows(false);
    const int row = rowOf(action);
    const int arrow = W() - grid.ButtonPopupArrow.width() - 5;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    for (const int top : {screen.top() + 20, screen.bottom() - 60}) {
        SCOPED_TRACE(top);
        view.move(screen.left() + 40, top);
        QCoreApplication::processEvents();
        int cellX = 0;
        int cellY = 0;
        view.getCellXY(row, 1, cellX, cellY);
        QStringList shown;
        QRect frame;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* popup = qobject_cast<AttrGridSuggestion*>(w);
                if (!popup || !popup->isVisible())
                    continue;
                timer.stop();
                frame = popup->geometry();
                for (int i = 0; i < popup->optionList->count(); ++i)
                    shown << popup->optionList->item(i)->text();
                QTest::keyClick(popup->optionList, Qt::Key_Escape);
                return;
            }
        });
        timer.start();
        EXPECT_TRUE(view.handleCellClick(row, 1, arrow, 4, QString()));
        EXPECT_EQ(shown, actions);
        EXPECT_EQ(frame.height(), int(actions.size()) * AttrGridSuggestion::RowHeight() + 4);
        EXPECT_GT(frame.width(), 64);
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.left(), cellX);
        // Touching the cell: its bottom edge, or its top edge when there is no room below.
        EXPECT_TRUE(frame.top() == cellY + view.RowHeight() || frame.bottom() + 1 == cellY)
            << frame.top() << " cell " << cellY;
        EXPECT_TRUE(changes.empty());
    }
}

// A value the autocompleted list does not continue ("volume", a placeholder such as "[ACTION]")
// opens no list beside the cell editor, where it would cover the rows below; that list comes
// into sight once the typed word starts some of its entries. The arrow, which asks for the
// list, offers all of it and changes nothing when dismissed.
TEST_F(ChooserGrid, AWordTheListDoesNotContinueOpensNoListBesideTheEditor)
{
    const auto action = addProperty(QStringLiteral("action"), group, 6, QString());
    action->AutoComplete = true;
    action->ValueList = QStringList{"play", "play_pause", "pitch"};
    grid.LoadRows(false);
    const int row = rowOf(action);
    const int arrow = W() - grid.ButtonPopupArrow.width() - 5;
    const auto shownList = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<AttrGridSuggestion*>(w); popup && popup->isVisible())
                return popup;
        return static_cast<AttrGridSuggestion*>(nullptr);
    };

    for (const QString& value :
         {QStringLiteral("volume"), QStringLiteral("[ACTION]"), QStringLiteral("deck 1 vol")}) {
        SCOPED_TRACE(value.toStdString());
        action->Value = value;
        grid.LoadRows(false);
        int offered = -1;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (AttrGridSuggestion* popup = shownList()) {
                offered = popup->optionList->count();
                QTest::keyClick(popup->optionList, Qt::Key_Escape);
            }
        });
        timer.start();
        EXPECT_TRUE(view.handleCellClick(row, 1, arrow, 4, QString()));
        timer.stop();
        EXPECT_EQ(offered, 3);
        EXPECT_EQ(grid.CellText(row, 1), value);
        EXPECT_TRUE(changes.empty());

        // Beside the cell editor.
        EXPECT_TRUE(view.handleCellClick(row, 1, 4, 4, QString()));
        QCoreApplication::processEvents();
        ASSERT_NE(view.ActiveCell(), nullptr);
        EXPECT_EQ(shownList(), nullptr);
        view.ActiveCell()->end(false);
        QTest::keyClicks(view.ActiveCell(), QStringLiteral(" pl"));
        QCoreApplication::processEvents();
        AttrGridSuggestion* popup = shownList();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->optionList->count(), 2);
        QTest::keyClick(view.ActiveCell(), Qt::Key_Escape);
        QTest::keyClick(view.ActiveCell(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        changes.clear();
    }
}

// ---- Files, folders and pictures ---------------------------------------------------------------------

TEST_F(ChooserGrid, FolderItemsStartWhereTheirValueIs)
{
    TestFolders folders;
    const QString existing = TestFolders::writeFile(folders.documents() + "/skins/a.xml", "x");
    const auto file = addProperty(QStringLiteral("file"), group, 8);
    file->Mask = QStringLiteral("xml;.png");
    const auto folder = addProperty(QStringLiteral("folder"), group, 8);
    folder->Folder = true;
    grid.LoadRows(false);

    // Empty values: a folder chooser with no start, a file chooser in Documents.
    host.queueFile(QString());
    host.queueFile(QString());
    EXPECT_TRUE(view.handleCellClick(rowOf(folder), 1, 4, 4, QString()));
    EXPECT_TRUE(view.handleCellClick(rowOf(file), 1, 4, 4, QString()));
    ASSERT_EQ(host.fileRequests.size(), 2);
    EXPECT_TRUE(host.calls[0].startsWith("selectFolder"));
    EXPECT_EQ(host.fileRequests[0].folder, QString());
    EXPECT_TRUE(host.calls[1].startsWith("openFile"));
    EXPECT_EQ(QDir(host.fileRequests[1].folder), QDir(folders.documents()));
    EXPECT_EQ(host.fileRequests[1].filter, QStringLiteral("Files (*.xml *.png)"));
    EXPECT_TRUE(changes.empty()); // dismissed: nothing changes

    // A chosen file is committed as its absolute path; the next chooser starts beside it.
    host.queueFile(existing);
    view.handleCellClick(rowOf(file), 1, 4, 4, QString());
    EXPECT_EQ(QFileInfo(file->Value), QFileInfo(existing));
    EXPECT_TRUE(QFileInfo(file->Value).isAbsolute());
    EXPECT_EQ(changed(), QStringList{"G.file=" + file->Value});
    host.queueFile(QString());
    view.handleCellClick(rowOf(file), 1, 4, 4, QString());
    EXPECT_EQ(QDir(host.fileRequests.last().folder), QDir(folders.documents() + "/skins"));

    // A folder line starts at its own folder; one that names nothing has no start.
    folder->Value = folders.documents() + "/skins";
    host.queueFile(folders.desktop());
    view.handleCellClick(rowOf(folder), 1, 4, 4, QString());
    EXPECT_EQ(QDir(host.fileRequests.last().folder), QDir(folders.documents() + "/skins"));
    EXPECT_EQ(QDir(folder->Value), QDir(folders.desktop()));
    folder->Value = folders.root() + "/gone";
    host.queueFile(QString());
    view.handleCellClick(rowOf(folder), 1, 4, 4, QString());
    EXPECT_EQ(host.fileRequests.last().folder, QString());
    file->Mask.clear();
    file->Value = folders.root() + "/gone.xml";
    host.queueFile(QString());
    view.handleCellClick(rowOf(file), 1, 4, 4, QString());
    EXPECT_EQ(QDir(host.fileRequests.last().folder), QDir(folders.documents()));
    EXPECT_EQ(host.fileRequests.last().filter, QString()); // no mask: any file
}

TEST_F(ChooserGrid, PictureCellsKeepThePathAndThePicture)
{
    TestFolders folders;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = folders.documents() + "/red.png";
    ASSERT_TRUE(image.save(png));
    const QString text = TestFolders::writeFile(folders.documents() + "/not.png", "no picture");
    const auto picture = addProperty(QStringLiteral("picture"), group, 11);
    grid.LoadRows(false);
    const int row = rowOf(picture);

    host.queueFile(png);
    EXPECT_TRUE(view.handleCellClick(row, 1, 4, 4, QString()));
    EXPECT_EQ(host.fileRequests[0].folder, QString()); // empty value: the platform's default
    EXPECT_EQ(host.fileRequests[0].filter,
              QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.pict *.gif)"));
    EXPECT_EQ(QFileInfo(picture->Value), QFileInfo(png));
    const QImage tag = grid.CellTag(row, 1).value<QImage>();
    EXPECT_EQ(tag.size(), QSize(4, 3));
    EXPECT_EQ(changed(), QStringList{"G.picture=" + picture->Value});

    // Not a picture: the path is kept, the tag is emptied. The chooser starts beside the value.
    host.queueFile(text);
    view.handleCellClick(row, 1, 4, 4, QString());
    EXPECT_EQ(QDir(host.fileRequests[1].folder), QDir(folders.documents()));
    EXPECT_EQ(QFileInfo(picture->Value), QFileInfo(text));
    EXPECT_FALSE(grid.CellTag(row, 1).isValid());

    // A value that names nothing starts in Pictures; the mask replaces the extensions.
    picture->Value = folders.root() + "/gone.png";
    picture->Mask = QStringLiteral("png");
    host.queueFile(QString());
    view.handleCellClick(row, 1, 4, 4, QString());
    EXPECT_EQ(QDir(host.fileRequests[2].folder), QDir(folders.pictures()));
    EXPECT_EQ(host.fileRequests[2].filter, QStringLiteral("Pictures (*.png)"));
    EXPECT_EQ(changes.size(), 2u); // dismissed: nothing raised
}

} // namespace

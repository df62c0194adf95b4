/*
 * Operates the translation window as a user would, with clicks, keys and buttons, and checks its
 * list, its table and the files it writes. A typed text passes from the cell editor into the list
 * item and the table once the editor is committed, and to a file when Save is clicked. The host's
 * dialogs are answered from queues, which have to be filled before the action that asks. Row
 * numbers of the list and of the table are used interchangeably, which holds because the list is
 * not sorted.
 */
#include "AppTestSupport.h"

#include "app/Translate_Window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Opens a window for each test and offers helpers for finding a row, typing into it and reading
// its colour. A test that makes a new window has to set list again as well, as that is a plain
// pointer into the old one.
class TranslateFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Language::ReadLanguage();
        window = new Translate_Window();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        list = window->Listbox1();
    }

    void TearDown() override
    {
        // A window that deleted itself on closing has already set the QPointer to null, and
        // deleting null does nothing.
        delete window.data();
        AppFixture::TearDown();
    }

    // The row whose key matches exactly. An absent key is recorded as a failure and gives -1;
    // ADD_FAILURE is used because the ASSERT macros only work in functions without a result.
    int rowOf(const QString& key) const
    {
        const auto& rows = window->Table().Rows;
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).Key == key)
                return i;
        ADD_FAILURE() << "no row " << key.toStdString();
        return -1;
    }

    // The open cell editor; a closed one lingers hidden until it is deleted.
    QLineEdit* editor() const
    {
        // The list creates its cell editors as children of the viewport. The result is null when
        // no cell is being edited, which tests use to check that a click opened nothing.
        for (QLineEdit* field : list->viewport()->findChildren<QLineEdit*>())
            if (field->isVisible())
                return field;
        return nullptr;
    }

    // Clicks the translation cell of a row and types into it.
    void type(int row, const QString& text)
    {
        // Scrolled into view first, because the click goes to a position in the viewport that a
        // row further down wouldn't have.
        list->scrollToItem(list->item(row, 2));
        const QRect cell = list->visualItemRect(list->item(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 3));
        QLineEdit* field = editor();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        QTest::keyClicks(field, text);
    }

    // Ends editing the way the user would: pressing Return.
    void commit()
    {
        QLineEdit* field = editor();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Return);
        // The list commits a returned editor on its next turn of the event loop.
        QCoreApplication::processEvents();
    }

    // The colour painted under a cell, read beside its text.
    QColor shadeOf(int row, int column)
    {
        // Selection and current cell are removed, or their highlight could be painted over the
        // shade.
        list->clearSelection();
        list->setCurrentItem(nullptr);
        list->scrollToItem(list->item(row, column));
        const QRect cell = list->visualItemRect(list->item(row, column));
        const QImage shot = list->viewport()->grab().toImage();
        // Reads 3 pixels inside the right edge of the cell or of the picture, whichever comes
        // first. With a cell ending at 560 in a picture 520 wide, that is min(557, 517) = 517,
        // still inside the picture.
        return shot.pixelColor(std::min(cell.right() - 3, shot.width() - 3), cell.center().y());
    }

    // Turns null when the window is deleted, which the closing tests check.
    QPointer<Translate_Window> window;
    QTableWidget* list = nullptr;
};

} // namespace

TEST_F(TranslateFixture, RowsComeFromTheEnglishReference)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Translate"));
    EXPECT_EQ(window->size(), QSize(540, 343));
    ASSERT_EQ(list->columnCount(), 3);
    // With no width the first column is out of sight, and its fixed mode keeps the user from
    // dragging it open.
    EXPECT_EQ(list->columnWidth(0), 0);
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("..."));
    // Sorting would break the match between list rows and table rows that the tests and rowOf
    // count on.
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->rowCount(), window->Table().Rows.size());
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("[Lang=English]"));
    EXPECT_TRUE(list->item(0, 1)->font().bold());
    const int save = rowOf(QStringLiteral("Save"));
    EXPECT_EQ(list->item(save, 1)->text(), QStringLiteral("Save"));
    EXPECT_FALSE(list->item(save, 1)->font().bold());
    EXPECT_FALSE(list->item(save, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(list->item(save, 2)->flags() & Qt::ItemIsEditable);
    // Row 1 is a section heading, so its translation cell can't be edited.
    EXPECT_FALSE(list->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(window->SaveLangPushButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(window->OpenLangPushButton()->text(), QStringLiteral("Open"));
    EXPECT_FALSE(window->CheckBox1()->isVisible());
}

TEST_F(TranslateFixture, OnlyTranslationCellsOfKeyRowsStartEditing)
{
    const int save = rowOf(QStringLiteral("Save"));
    // The result does not say whether an editor opened: the translation column gives true even for
    // the section in row 1, where nothing can be edited. That is why the editor is checked
    // separately each time.
    EXPECT_FALSE(window->Listbox1_CellClick(save, 1));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(window->Listbox1_CellClick(1, 2));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(window->Listbox1_CellClick(save, 2));
    EXPECT_NE(editor(), nullptr);
}

TEST_F(TranslateFixture, ShadesMarkSectionsUntranslatedAndMissingRows)
{
    const int save = rowOf(QStringLiteral("Save"));
    const int open = rowOf(QStringLiteral("Open"));
    EXPECT_EQ(shadeOf(1, 2), QColor(219, 223, 255));
    // Not marked as missing before a file was opened or saved.
    EXPECT_NE(shadeOf(open, 2), QColor(255, 136, 136));
    // Differs from the English "Save" only in upper and lower case, and therefore still counts as
    // untranslated.
    type(save, QStringLiteral("sAVE"));
    commit();
    EXPECT_EQ(shadeOf(save, 1), QColor(255, 204, 136));

    // After a save, the rows still empty are marked as missing.
    window->LangEditField()->setText(QStringLiteral("Test"));
    // The path the save dialog will return.
    host.queueFile(folders.documents() + QStringLiteral("/test.lng"));
    window->SaveLangPushButton()->click();
    EXPECT_TRUE(window->FileOpened());
    EXPECT_EQ(shadeOf(open, 2), QColor(255, 136, 136));
    // A section has no translation to give, so it keeps its own shade after the save.
    EXPECT_EQ(shadeOf(1, 2), QColor(219, 223, 255));
}

TEST_F(TranslateFixture, TabMovesToTheNextKeyRowOverSections)
{
    const auto& table = window->Table();
    // The last key row of a section, followed by a section row.
    int before = -1;
    // Looks for a key row, a section and a key row in sequence. It starts at 1 to leave out the
    // language line in row 0, and the bound keeps i + 2 inside the table. If the key row is 7, the
    // section is 8 and Tab has to land on 9.
    for (int i = 1; i + 2 < table.Rows.size(); ++i)
        if (!table.IsSection(i) && table.IsSection(i + 1) && !table.IsSection(i + 2)) {
            before = i;
            break;
        }
    ASSERT_GE(before, 0);
    type(before, QStringLiteral("x"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(list->currentRow(), before + 2);
    ASSERT_NE(editor(), nullptr);
    // Tab commits as Return does: the text has to be in the list and in the table behind it.
    EXPECT_EQ(list->item(before, 2)->text(), QStringLiteral("x"));
    EXPECT_EQ(table.Rows.at(before).Translation, QStringLiteral("x"));

    // Tab in the last row stays where it is.
    const int last = list->rowCount() - 1;
    type(last, QStringLiteral("y"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(list->currentRow(), last);
    EXPECT_NE(editor(), nullptr);
}

TEST_F(TranslateFixture, ChecksInformAfterEditingWithoutBlocking)
{
    const int row = rowOf(QStringLiteral("Message(3)"));
    // The message below depends on this. The typed text has "Vexlor" but not "Vexlor Tool", so one
    // is reported as missing.
    ASSERT_TRUE(window->Table().Rows.at(row).English.contains(QLatin1String("Vexlor Tool")));
    host.queueMessage(MessageAnswer::Action);
    type(row, QStringLiteral("Vexlor a trouve des modifications"));
    // Nothing is checked while typing; the message comes with the commit.
    EXPECT_TRUE(host.messages.isEmpty());
    commit();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(
        host.messages.first().message,
        QStringLiteral("The translated text needs to have the same amount of \"Vexlor Tool\" strings as the "
                       "original text.\n1 missing."));
    // The cell keeps its text.
    EXPECT_EQ(list->item(row, 2)->text(), QStringLiteral("Vexlor a trouve des modifications"));
    // The message only informs, so the text counts as a change although it failed the check.
    EXPECT_TRUE(window->TextHasChanged());
}

TEST_F(TranslateFixture, LanguageNameSetsTheHeading)
{
    // The heading shows the name with its spaces as typed, but a name of spaces alone counts as
    // empty and brings back the dots.
    window->LangEditField()->setText(QStringLiteral(" Français "));
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral(" Français "));
    window->LangEditField()->setText(QStringLiteral("   "));
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("..."));
}

TEST_F(TranslateFixture, SavingWithoutANameAsksForOne)
{
    host.queueMessage(MessageAnswer::Action);
    window->LangEditField()->setText(QStringLiteral("  "));
    window->SaveLangPushButton()->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("Please enter a language name"));
    EXPECT_FALSE(window->FileOpened());
    // The name is checked before the dialog: no save dialog may have been opened.
    EXPECT_TRUE(host.calls.filter(QStringLiteral("saveFile")).isEmpty());
}

TEST_F(TranslateFixture, ATranslationSavedAndOpenedAgainGivesTheSameRows)
{
    const int save = rowOf(QStringLiteral("Save"));
    const int open = rowOf(QStringLiteral("Open"));
    // Typed in lower case on purpose. The saved line has a capital first letter and "XML",
    // following the English text's form.
    type(save, QStringLiteral("enregistrer le fichier xml ici"));
    commit();
    type(open, QStringLiteral("Ouvrir"));
    commit();
    EXPECT_TRUE(window->TextHasChanged());
    window->LangEditField()->setText(QStringLiteral(" Français "));
    const QString path = folders.documents() + QStringLiteral("/Français.lng");
    host.queueFile(path);
    window->SaveLangPushButton()->click();
    ASSERT_FALSE(host.calls.filter(QStringLiteral("saveFile")).isEmpty());
    EXPECT_FALSE(window->TextHasChanged());
    const QString saved = TestFolders::readFile(path);
    // The spaces around the name are gone in the file, though the heading keeps them while the
    // name is typed.
    EXPECT_TRUE(saved.startsWith(QStringLiteral("[Lang=Français]\n[General]\n")));
    // The line break at both ends makes this match a whole line, not the end of a longer key or
    // the start of a longer text.
    EXPECT_TRUE(saved.contains(QStringLiteral("\nSave=Enregistrer le fichier XML ici\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\nOpen=Ouvrir\n")));
    EXPECT_FALSE(saved.contains(QStringLiteral("Lang=English")));

    // A fresh window opens the file again.
    delete window.data();
    // Has no delete-on-close attribute, so TearDown deletes it. The row numbers found earlier stay
    // valid, since the new window builds its rows from the same English reference.
    window = new Translate_Window();
    window->show();
    list = window->Listbox1();
    host.queueFile(path);
    window->OpenLangPushButton()->click();
    EXPECT_EQ(window->LangEditField()->text(), QStringLiteral("Français"));
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("Français"));
    EXPECT_EQ(list->item(save, 2)->text(), QStringLiteral("Enregistrer le fichier XML ici"));
    EXPECT_EQ(list->item(open, 2)->text(), QStringLiteral("Ouvrir"));
    EXPECT_TRUE(window->FileOpened());
    EXPECT_FALSE(window->TextHasChanged());
    // Counts all filled translation cells. Exactly 2 shows that untranslated rows come back empty
    // and not filled with the English text.
    int translated = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        translated += list->item(row, 2)->text().isEmpty() ? 0 : 1;
    EXPECT_EQ(translated, 2);
}

// A name typed without an extension gets ".lng", so the Open dialog finds the file again; a
// name with an extension is kept, and a file that the added extension would replace is asked
// about first.
TEST_F(TranslateFixture, SavingAddsTheLanguageExtensionWhenTheNameHasNone)
{
    window->LangEditField()->setText(QStringLiteral("Deutsch"));
    const QString bare = folders.documents() + QStringLiteral("/Deutsch");
    // The host returns the name as typed, without an extension; the window has to add it.
    host.queueFile(bare);
    window->SaveLangPushButton()->click();
    EXPECT_FALSE(QFileInfo::exists(bare));
    EXPECT_TRUE(
        TestFolders::readFile(bare + QStringLiteral(".lng")).startsWith(QStringLiteral("[Lang=Deutsch]")));

    const QString named = folders.documents() + QStringLiteral("/Deutsch.txt");
    host.queueFile(named);
    window->SaveLangPushButton()->click();
    EXPECT_TRUE(QFileInfo::exists(named));
    // Covers both saves so far: neither replaced a file through an added extension, so neither
    // asked.
    EXPECT_TRUE(host.messages.isEmpty());

    // "Deutsch.lng" exists now: declining leaves it as it was.
    TestFolders::writeFile(bare + QStringLiteral(".lng"), QStringLiteral("kept"));
    host.queueFile(bare);
    host.queueMessage(MessageAnswer::Cancel);
    window->SaveLangPushButton()->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("\"Deutsch.lng\" already exists."));
    EXPECT_EQ(TestFolders::readFile(bare + QStringLiteral(".lng")), QStringLiteral("kept"));
    // The same save once more, this time accepted, has to replace the content.
    host.queueFile(bare);
    host.queueMessage(MessageAnswer::Action);
    window->SaveLangPushButton()->click();
    EXPECT_TRUE(
        TestFolders::readFile(bare + QStringLiteral(".lng")).startsWith(QStringLiteral("[Lang=Deutsch]")));
}

// Escape closes the window as its close box does, asking first about unsaved work; Escape in a
// cell being edited only ends the editing.
TEST_F(TranslateFixture, EscapeClosesTheWindowLikeItsCloseBox)
{
    window->activateWindow();
    type(rowOf(QStringLiteral("Save")), QStringLiteral("z"));
    // The editor takes this key and drops the text, so nothing has changed and nothing is asked.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.messages.isEmpty());

    type(rowOf(QStringLiteral("Save")), QStringLiteral("z"));
    commit();
    // The committed text is now unsaved work. Declining the question leaves the window open.
    host.queueMessage(MessageAnswer::Cancel);
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(window->isVisible());
    host.queueMessage(MessageAnswer::Action);
    // Sent to the name field this time, as Escape has to work from there as well as from the list.
    QTest::keyClick(window->LangEditField(), Qt::Key_Escape);
    // Delete-on-close only posts the deletion, and processEvents doesn't carry out such requests
    // at this level, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(TranslateFixture, OpeningAsksBeforeReplacingWorkAndKeepsItWhenTheFileCannotBeRead)
{
    const int save = rowOf(QStringLiteral("Save"));
    type(save, QStringLiteral("Sichern"));
    commit();

    // Declined: no dialog, nothing replaced.
    host.queueMessage(MessageAnswer::Cancel);
    window->OpenLangPushButton()->click();
    EXPECT_TRUE(host.calls.filter(QStringLiteral("openFile")).isEmpty());
    EXPECT_EQ(list->item(save, 2)->text(), QStringLiteral("Sichern"));

    // Accepted, but the file cannot be read: said so, and the work is still there.
    host.messages.clear();
    // Three replies in the order they are used: yes to replacing the work, the path for the open
    // dialog, and the closing of the error message.
    host.queueMessage(MessageAnswer::Action);
    host.queueFile(folders.documents() + QStringLiteral("/missing.lng"));
    host.queueMessage(MessageAnswer::Action);
    window->OpenLangPushButton()->click();
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages.at(1).message, QStringLiteral("The language file could not be read."));
    EXPECT_EQ(list->item(save, 2)->text(), QStringLiteral("Sichern"));
    // The table is checked as well as the cell, because a failed read must leave both as they
    // were.
    EXPECT_EQ(window->Table().Rows.at(save).Translation, QStringLiteral("Sichern"));
    EXPECT_FALSE(window->FileOpened());
}

TEST_F(TranslateFixture, ClosingAsksOnlyAfterTyping)
{
    // Nothing was typed, so the window closes and is deleted without a question.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_TRUE(host.messages.isEmpty());

    window = new Translate_Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    list = window->Listbox1();
    type(rowOf(QStringLiteral("Save")), QStringLiteral("z"));
    commit();
    host.queueMessage(MessageAnswer::Cancel);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pending deletions have been carried out by now, so a window that still exists really refused
    // to close.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(
        host.messages.first().message,
        QStringLiteral("You have changed some values without saving them.\n\nDo you really want to close the "
                       "window?"));
    host.queueMessage(MessageAnswer::Action);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(TranslateFixture, HelpTagShowsTheCellUnderTheMouse)
{
    const int save = rowOf(QStringLiteral("Save"));
    list->scrollToItem(list->item(save, 1));
    const QRect cell = list->visualItemRect(list->item(save, 1));
    window->Listbox1_MouseDown(cell.center());
    EXPECT_EQ(list->toolTip(), QStringLiteral("Save"));
    // Any text other than the hint will do here: moving over the English column must replace it
    // with the hint, while pressing the mouse shows the cell's own text.
    list->setToolTip(QStringLiteral("a\tb"));
    window->Listbox1_MouseMove(cell.center());
    EXPECT_EQ(list->toolTip(), QStringLiteral("Click on a cell to see its' contents"));
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::ArrowCursor);
    const QRect translation = list->visualItemRect(list->item(save, 2));
    window->Listbox1_MouseMove(translation.topLeft() + QPoint(3, 3));
    // The text cursor appears only over a cell that can be edited; over the English column it was
    // the arrow.
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::IBeamCursor);
}

// A translation that reached its cell without a key press in it (pasted, dropped, from an input
// method) counts as typed: opening a file asks before replacing it. A file that is no language
// file says so and replaces nothing.
TEST_F(TranslateFixture, OpeningAsksForEveryTypedTranslationAndRefusesABinaryFile)
{
    const int save = rowOf(QStringLiteral("Save"));
    // Set on the item directly, with no editor involved, so the change has to be noticed from the
    // item itself.
    list->item(save, 2)->setText(QStringLiteral("Sichern"));
    EXPECT_TRUE(window->TextHasChanged());
    host.queueMessage(MessageAnswer::Cancel);
    window->OpenLangPushButton()->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.calls.filter(QStringLiteral("openFile")).isEmpty());
    EXPECT_EQ(list->item(save, 2)->text(), QStringLiteral("Sichern"));

    // The name ends in .lng, so the refusal has to come from the content and not from the
    // extension.
    const QString binary = TestFolders::writeBytes(folders.documents() + QStringLiteral("/picture.lng"),
                                                   QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    host.messages.clear();
    // Yes to replacing the work, then the path, then the answer to the refusal.
    host.queueMessage(MessageAnswer::Action);
    host.queueFile(binary);
    host.queueMessage(MessageAnswer::Action);
    window->OpenLangPushButton()->click();
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages.at(1).message, QStringLiteral("The language file could not be read."));
    EXPECT_TRUE(host.messages.at(1).explanation.contains(QLatin1String("not a language file")))
        << host.messages.at(1).explanation.toStdString();
    // The yes given above allowed the replacement, but a refused file must still leave the work in
    // place.
    EXPECT_EQ(list->item(save, 2)->text(), QStringLiteral("Sichern"));
    EXPECT_FALSE(window->FileOpened());
}

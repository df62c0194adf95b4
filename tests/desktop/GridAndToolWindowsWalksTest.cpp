// Walks through the small things a user meets on the way: the grid's autocomplete list answered
// with Return, Escape and a click, Replace All on a scrolled text, where the tool windows open, the
// question New asks, and the first Open Picture dialog.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <iostream>

using namespace DesktopProgram;

namespace {

class GridAndToolWindowsWalks : public DesktopWalk
{
protected:
    // The button "standalone_mode" of the published skin selected with the keyboard, its
    // seven lines from their first line's start.
    static bool selectStandaloneButton(MainWindow& w)
    {
        CodeEditField& editor = *w.Skin_EditField();
        const QString text = editor.Text();
        const int at = int(text.indexOf(QStringLiteral("<button action=\"standalone_mode\"")));
        if (at < 0)
            return false;
        editor.setFocus();
        editor.setSelStart(int(text.lastIndexOf(QLatin1Char('\n'), at)) + 1);
        editor.setSelLength(0);
        if (!waitFor([&] { return editor.hasFocus(); }))
            return false;
        for (int i = 0; i < 7; ++i)
            pressKey(Qt::Key_Down, Qt::ShiftModifier);
        return waitFor(QStringLiteral("the button in the grid"), [&] {
            return w.GetAttrGrid().CellValue(QStringLiteral("Action"), false) ==
                   QLatin1String("standalone_mode");
        });
    }

    // The grid's autocomplete list while it is on the screen.
    static QListWidget* shownSuggestions(AttrGridBox& grid)
    {
        auto* popup = qobject_cast<QWidget*>(grid.SuggestionWnd());
        if (!popup || !popup->isVisible())
            return nullptr;
        return popup->findChild<QListWidget*>(QStringLiteral("optionList"));
    }

    // The Action cell clicked with the pointer, its text selected and the word typed.
    static bool typeIntoActionCell(MainWindow& w, const QString& word)
    {
        AttrGridView& view = *w.AttrGrid();
        const int row = rowOf(w.GetAttrGrid(), QStringLiteral("Parameters.Action"));
        if (row < 0)
            return false;
        RealInput::click(view.viewport(), view.cellRect(row, 1).center());
        if (!waitFor(QStringLiteral("the Action cell being edited"),
                     [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus(); }))
            return false;
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(word);
        return waitFor(QStringLiteral("the typed word in the cell"),
                       [&] { return view.ActiveCell() && view.ActiveCell()->text() == word; });
    }

    // The widget's place on the screen.
    static QRect onScreen(const QWidget* widget)
    {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
};

} // namespace

// "play_pa" typed into a button's Action while the list highlights "play_pause": Return writes
// the highlighted action in, the next Return commits it. Escape closes the list and leaves the
// typing going on.
TEST_F(GridAndToolWindowsWalks, GridAutocompleteReturnTakesTheHighlightedActionAndEscapeClosesTheList)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    ASSERT_TRUE(selectStandaloneButton(*w));
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();

    ASSERT_TRUE(typeIntoActionCell(*w, QStringLiteral("play_pa")));
    ASSERT_TRUE(waitFor(QStringLiteral("the list highlighting play_pause"), [&] {
        QListWidget* list = shownSuggestions(grid);
        return list && list->currentItem() && list->currentItem()->text() == QLatin1String("play_pause");
    }));
    settle();
    screenshot(QStringLiteral("grid-autocomplete-list"));
    // Return writes the highlighted action in and closes the list, as Qt's completer does; the
    // cell stays open with the keyboard, and the next Return commits it.
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the highlighted action written in, the cell still open"), [&] {
        return view.ActiveCell() && view.ActiveCell()->hasFocus() &&
               view.ActiveCell()->text() == QLatin1String("play_pause") && !shownSuggestions(grid);
    }));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the highlighted action in the cell"), [&] {
        return !view.ActiveCell() &&
               grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("play_pause");
    }));
    EXPECT_EQ(shownSuggestions(grid), nullptr);
    settle();
    screenshot(QStringLiteral("grid-autocomplete-taken"));

    // Escape closes the list; the cell is still being edited, the keyboard still in it.
    ASSERT_TRUE(typeIntoActionCell(*w, QStringLiteral("loop_")));
    ASSERT_TRUE(waitFor(QStringLiteral("the list"), [&] { return shownSuggestions(grid) != nullptr; }));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the list to close"), [&] { return !shownSuggestions(grid); }));
    settle();
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_TRUE(view.ActiveCell()->hasFocus());
    EXPECT_EQ(view.ActiveCell()->text(), QStringLiteral("loop_"));
    EXPECT_EQ(QApplication::focusWidget(), view.ActiveCell());
    screenshot(QStringLiteral("grid-autocomplete-escaped"));

    // With the list closed, Escape ends the typing as before.
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the typing to end"), [&] { return !view.ActiveCell(); }));

    // A whole action typed out stays as typed: Return writes the highlighted "play" in, and the
    // next Return ends the typing.
    ASSERT_TRUE(typeIntoActionCell(*w, QStringLiteral("play")));
    ASSERT_TRUE(waitFor(QStringLiteral("the list highlighting play"), [&] {
        QListWidget* list = shownSuggestions(grid);
        return list && list->currentItem() && list->currentItem()->text() == QLatin1String("play");
    }));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("play written in, the cell still open"), [&] {
        return view.ActiveCell() && view.ActiveCell()->text() == QLatin1String("play") &&
               !shownSuggestions(grid);
    }));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("play in the cell"), [&] {
        return !view.ActiveCell() && grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("play");
    }));

    // Applied, the editor shows it.
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    EXPECT_TRUE(waitFor(QStringLiteral("the action in the text"), [&] {
        return w->Skin_EditField()->Text().contains(
            QStringLiteral("<button action=\"play\" tooltip=\"Standalone mode\">"));
    }));
    expectAnswering(*w);
}

// An action accepted from the list with a real click goes into the Action cell as Return puts it
// there: the cell stays open with the keyboard and the list goes; the next word typed after a
// blank (or the word shortened with Backspace) brings the list back with what continues it. After
// Escape a letter that narrows the word brings the list back in the same way, and Down then moves
// in it. Each row ends with the cell committed by Return, the text the cell then holds being the
// action's value.
TEST_F(GridAndToolWindowsWalks, GridAutocompleteClickOrEscapeLeavesTheListForTheNextWord)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    ASSERT_TRUE(selectStandaloneButton(*w));
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const auto listed = [&] {
        QStringList entries;
        if (QListWidget* list = shownSuggestions(grid))
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
        return entries;
    };
    // The list shows, offering what the cell's last word begins and nothing else.
    const auto listFor = [&](const QString& text) {
        const QString word = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
        const QStringList entries = listed();
        if (entries.isEmpty() || !view.ActiveCell() || view.ActiveCell()->text() != text)
            return false;
        for (const QString& entry : entries)
            if (!entry.startsWith(word, Qt::CaseInsensitive))
                return false;
        return true;
    };
    const auto cellOpenWith = [&](const QString& text) {
        return view.ActiveCell() && view.ActiveCell()->hasFocus() && view.ActiveCell()->text() == text;
    };

    const struct
    {
        const char* typed;
        int clicked;      // the entry clicked; -1: Escape instead
        const char* then; // typed after it; "<" is Backspace
    } rows[] = {
        {"pla", 1, "<"},
        {"loop_", -1, nullptr}, // then: the next letter of the first entry listed
        {"pla", -1, "<"},
        // Last: a value of several words, which the cell's click then hands to the action editor.
        {"play_pa", 0, " lo"},
    };
    for (const auto& row : rows) {
        const QString typed = QString::fromLatin1(row.typed);
        SCOPED_TRACE(typed.toStdString() + (row.clicked >= 0 ? ", a click" : ", Escape"));
        ASSERT_TRUE(typeIntoActionCell(*w, typed));
        ASSERT_TRUE(
            waitFor(QStringLiteral("the list for \"%1\"").arg(typed), [&] { return listFor(typed); }));
        const QStringList before = listed();
        QString text = typed;
        if (row.clicked >= 0) {
            ASSERT_GT(before.size(), row.clicked);
            QListWidget& list = *shownSuggestions(grid);
            RealInput::click(list.viewport(), list.visualItemRect(list.item(row.clicked)).center());
            text = typed.left(typed.lastIndexOf(QLatin1Char(' ')) + 1) + before.at(row.clicked);
        } else {
            RealInput::key(Qt::Key_Escape);
        }
        // The cell is still open with the keyboard, holding the entry or what was typed; the list
        // is gone.
        ASSERT_TRUE(waitFor(QStringLiteral("\"%1\" in the open cell, the list gone").arg(text),
                            [&] { return cellOpenWith(text) && !shownSuggestions(grid); }));
        settle();
        EXPECT_EQ(QApplication::focusWidget(), view.ActiveCell());
        screenshot(QStringLiteral("grid-list-away-%1").arg(typed));

        // What is typed next brings the list back for the word it continues.
        const QString then = row.then ? QString::fromLatin1(row.then) : before.at(0).mid(typed.size(), 1);
        ASSERT_FALSE(then.isEmpty());
        for (const QChar c : then) {
            if (c == QLatin1Char('<')) {
                RealInput::key(Qt::Key_Backspace);
                text.chop(1);
            } else {
                RealInput::type(QString(c));
                text += c;
            }
        }
        ASSERT_TRUE(
            waitFor(QStringLiteral("the list back for \"%1\"").arg(text), [&] { return listFor(text); }))
            << "the cell: " << (view.ActiveCell() ? view.ActiveCell()->text().toStdString() : "closed")
            << ", listed: " << listed().join(QLatin1Char('|')).toStdString();
        settle();
        screenshot(QStringLiteral("grid-list-back-%1").arg(typed));
        // Down reaches the next of its entries; Return writes the one reached in and the next
        // commits it.
        const QStringList back = listed();
        const int highlighted = shownSuggestions(grid) ? shownSuggestions(grid)->currentRow() : -1;
        int reached = highlighted;
        if (highlighted + 1 < back.size()) {
            reached = highlighted + 1;
            RealInput::key(Qt::Key_Down);
            ASSERT_TRUE(waitFor(QStringLiteral("the list moved by Down"), [&] {
                QListWidget* list = shownSuggestions(grid);
                return list && list->currentRow() == reached;
            }));
        }
        ASSERT_GE(reached, 0);
        RealInput::key(Qt::Key_Return);
        text = text.left(text.lastIndexOf(QLatin1Char(' ')) + 1) + back.at(reached);
        ASSERT_TRUE(waitFor(QStringLiteral("\"%1\" written in").arg(text),
                            [&] { return cellOpenWith(text) && !shownSuggestions(grid); }));
        RealInput::key(Qt::Key_Return);
        ASSERT_TRUE(waitFor(QStringLiteral("\"%1\" committed").arg(text), [&] {
            return !view.ActiveCell() && grid.CellValue(QStringLiteral("Action"), false) == text;
        }));
    }
    expectAnswering(*w);
}

// A scrolled text: Replace All leaves it where the user was looking. The tool windows open over
// the part of the window they work on, below the ribbon. New on the changed text asks before
// replacing the document.
TEST_F(GridAndToolWindowsWalks, ReplaceAllKeepsTheViewAndToolWindowsOpenOverTheirArea)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QRect ribbon = onScreen(w->Ribbon());

    // The caret to the end with the keyboard: the view scrolls down.
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    RealInput::key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(
        waitFor(QStringLiteral("the text scrolled down"), [&] { return editor.ScrollPosition() > 0; }));
    settle();
    const int row = editor.ScrollPosition();
    const int caret = editor.SelStart();

    // Ctrl+F: Find and Replace opens over the editor.
    RealInput::key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace"),
                        [] { return Find_Window::Existing() && Find_Window::Existing()->isVisible(); }));
    Find_Window& find = *Find_Window::Existing();
    ASSERT_TRUE(waitFor(QStringLiteral("the keyboard in the find field"),
                        [&] { return find.Find_EditField->lineEdit()->hasFocus(); }));
    const QRect findPlace = find.frameGeometry();
    EXPECT_TRUE(onScreen(&editor).contains(findPlace.topLeft()))
        << findPlace.x() << "," << findPlace.y() << " is not over the editor";
    EXPECT_FALSE(findPlace.intersects(ribbon)) << "Find and Replace covers the ribbon";

    RealInput::type(QStringLiteral("#FFFFFF"));
    RealInput::click(find.Replace_EditField, find.Replace_EditField->rect().center());
    ASSERT_TRUE(waitFor([&] { return find.Replace_EditField->lineEdit()->hasFocus(); }));
    RealInput::type(QStringLiteral("#FFFFFE"));
    ASSERT_TRUE(waitFor([&] { return find.Replace_EditField->currentText() == QLatin1String("#FFFFFE"); }));
    RealInput::click(find.ReplaceAllButton, find.ReplaceAllButton->rect().center());
    ASSERT_TRUE(waitFor(QStringLiteral("the replacements counted"),
                        [&] { return find.InfoStaticText->text().endsWith(QLatin1String("Replacements")); }));
    EXPECT_FALSE(editor.Text().contains(QLatin1String("#FFFFFF")));
    settle();
    EXPECT_EQ(editor.ScrollPosition(), row);
    EXPECT_EQ(editor.SelStart(), caret);
    screenshot(QStringLiteral("replace-all-keeps-the-view"));
    find.CancelButton->click();
    ASSERT_TRUE(waitFor([&] { return !find.isVisible(); }));

    // XML > Clone Elements opens over the editor too.
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor([&] { return w->Ribbon()->Value() == 2; }));
    settle();
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("XML Options"), QStringLiteral("Clone")));
    ASSERT_TRUE(waitFor(QStringLiteral("Clone Elements"), [] {
        return CloneElementsWindow::Existing() && CloneElementsWindow::Existing()->isVisible();
    }));
    settle();
    const QRect clonePlace = CloneElementsWindow::Existing()->frameGeometry();
    EXPECT_TRUE(onScreen(&editor).contains(clonePlace.topLeft()))
        << clonePlace.x() << "," << clonePlace.y() << " is not over the editor";
    EXPECT_FALSE(clonePlace.intersects(ribbon)) << "Clone Elements covers the ribbon";
    screenshot(QStringLiteral("clone-elements-over-the-editor"));
    CloneElementsWindow::Existing()->close();
    ASSERT_TRUE(waitFor([] { return !CloneElementsWindow::Existing(); }));

    // Home > Find Element opens over the canvas.
    ASSERT_TRUE(showRibbonTab(*w, 0));
    ASSERT_TRUE(waitFor([&] { return w->Ribbon()->Value() == 0; }));
    settle();
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Selection"), QStringLiteral("FindElement")));
    ASSERT_TRUE(waitFor(QStringLiteral("Find Element"), [] {
        return FindElement_Window::Existing() && FindElement_Window::Existing()->isVisible();
    }));
    settle();
    const QRect elementPlace = FindElement_Window::Existing()->frameGeometry();
    EXPECT_TRUE(onScreen(w->Skin_Canvas()).contains(elementPlace.topLeft()))
        << elementPlace.x() << "," << elementPlace.y() << " is not over the canvas";
    EXPECT_FALSE(elementPlace.intersects(ribbon)) << "Find Element covers the ribbon";
    screenshot(QStringLiteral("find-element-over-the-canvas"));
    FindElement_Window::Existing()->close();
    ASSERT_TRUE(waitFor([] { return !FindElement_Window::Existing(); }));

    // New on the changed text asks before replacing the document; Cancel keeps it.
    const QString changed = editor.Text();
    QString question;
    answers.add(QStringLiteral("keep the changed text"), [&question](QWidget* dialog) {
        question = ModalAnswers::describe(dialog);
        ModalAnswers::click(QStringLiteral("Cancel"))(dialog);
    });
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(question.contains(QLatin1String("before starting a new skin?"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QLatin1String("before closing"))) << question.toStdString();
    EXPECT_EQ(editor.Text(), changed);
    expectAnswering(*w);
}

// The first Open Picture dialog of a user whose desktop folder does not exist: it opens in the
// nearest folder that does, with no file name filled in.
TEST_F(GridAndToolWindowsWalks, TheFirstOpenPictureDialogFillsInNoName)
{
    const QString missing = documents(QStringLiteral("nowhere/Desktop"));
    qputenv("VEXLOR_DESKTOP_DIR", missing.toUtf8());
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    QString name = QStringLiteral("(no dialog)");
    QString folder;
    answers.add(QStringLiteral("read the picture dialog and cancel"), [&](QWidget* dialog) {
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name = field->text();
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            folder = files->directory().absolutePath();
        screenshot(QStringLiteral("open-picture-dialog"));
        ModalAnswers::escape()(dialog);
    });
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenPic")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(name, QString());
    EXPECT_EQ(folder, documents());
    expectAnswering(*w);
}

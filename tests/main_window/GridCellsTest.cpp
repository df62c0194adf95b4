// The grid's cells as the user types into them, applied to a skin's elements: a text cell emptied
// with the keys stays empty, and Apply then writes no such value (or takes it away where the
// element had it), every other byte kept, while a number row emptied gives back its number; an element's
// panel is the Panel row's in either spelling the skins use ("pannel", "panel"), and written back in the
// spelling its text has. After each Apply the grid shows what a fresh read of the element gives.
// A new element laid from the grid is saved with its action even when its row is empty, and with
// no other empty value. On a picture, a new element's rectangle follows its position rows before
// Apply.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "document/SkinTextFile.h"
#include "editor/UndoManager.h"
#include "element/ElementKinds.h"
#include "grid/AttrGridLine.h"
#include "skin/PictureSelection.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <array>
#include <vector>

namespace {
namespace gridcells {

class GridCells : public SkinWindowFixture
{
protected:
    // The full name of the row a plain name finds ("rightclick" is "Parameters.rightclick").
    QString rowName(const QString& name)
    {
        const AttrGridBox::LinePtr line = grid().GetLine(name);
        return line ? line->FullName() : name;
    }

    // The cell opened, its text selected with the keys and deleted, and Return.
    void emptyCell(const QString& name)
    {
        AttrGridView& view = *window->AttrGrid();
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view.EditCell(row, 1);
        QLineEdit* cell = view.ActiveCell();
        ASSERT_TRUE(cell);
        // Qt's own field given the same keys: what the cell must hold once they are done.
        QLineEdit reference;
        reference.setText(cell->text());
        for (QLineEdit* field : {cell, &reference}) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
        }
        ASSERT_EQ(cell->text(), reference.text());
        ASSERT_TRUE(reference.text().isEmpty());
        QTest::keyClick(cell, Qt::Key_Return);
        settle();
    }

    // The grid after an Apply, and a fresh read of the element now at from..to.
    void expectFreshRead(int from, int to, const std::string& what)
    {
        const QStringList shown = SkinCorpus::ValuesShown(grid());
        selectRange(from, from);
        selectRange(from, to);
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(),
                  SkinCorpus::ValuesShown(grid()).join(QLatin1Char(' ')).toStdString())
            << what;
    }

    bool restore(const QString& original)
    {
        for (int i = 0; i < 6 && editor().Text() != original && editor().CanUndo(); ++i) {
            editor().Undo();
            settle();
        }
        return editor().Text() == original;
    }

    int undoSteps() { return editor().UndoMgr()->undoCount(); }

    // The whole element that starts with start, or the line that holds it (a copyright line,
    // selected with its line end as a click on its number selects it).
    std::pair<int, int> spanOf(const QString& text, const QString& start, bool line)
    {
        const int at = int(text.indexOf(start));
        EXPECT_GE(at, 0) << start.toStdString();
        if (line) {
            const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), at)) + 1;
            return {lineStart, int(text.indexOf(QLatin1Char('\n'), at)) + 1};
        }
        const std::optional<ElementText::Node> node = ElementText::Read(text, at);
        EXPECT_TRUE(node.has_value()) << start.toStdString();
        return {at, node ? node->end : at};
    }
};

// A value typed into a cell and applied (written, or refused on a copyright line), then the cell
// emptied with the keys: a text row stays empty, and Apply takes the value away where the element
// had it (the attribute with the blank before it) and otherwise changes nothing; a number row
// gives back the number it held (an empty text is no number), and Apply writes nothing more.
TEST_F(GridCells, AnEmptiedTextCellStaysEmptyAndANumberRowGivesBackItsNumber)
{
    const struct
    {
        const char* skin;
        const char* start;
        bool line;       // the element's line selected, not the element
        const char* row; // a plain name: the grid finds the row
        const char* typed;
        const char* gone; // what the emptied row takes out of the element; "" for nothing
        bool number;      // a number row: emptied, it gives back its number
    } cases[] = {
        {"skin/published_skin.xml", "<copyright>", true, "x", "5", "", true},
        {"corpus/club_four_decks.xml", "<copyright>", true, "y", "7", "", true},
        {"skin/published_skin.xml", "<button action=\"standalone_mode\"", false, "x", "5", "", true},
        {"skin/published_skin.xml", "<slider action=\"pitch\"", false, "width", "5", "", true},
        {"skin/published_skin.xml", "<slider action=\"pitch\"", false, "height", "+20", "", true},
        {"skin/published_skin.xml", "<slider action=\"pitch\"", false, "pannel", "p1", "", false},
        {"skin/published_skin.xml", "<button action=\"[ACTION]\"", false, "rightclick", "stop",
         " rightclick=\"cue_stop & goto_start\"", false},
        {"main_window/panel_spellings.xml", "<button action=\"play\"", false, "y", "[Y]+2", "", true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.skin) + " " + c.start + " " + c.row;
        SCOPED_TRACE(what);
        const QString original = openSweptSkin(QString::fromUtf8(c.skin));
        const auto [from, to] = spanOf(original, QString::fromUtf8(c.start), c.line);
        selectRange(from, to);
        const QString row = rowName(QString::fromUtf8(c.row));
        ASSERT_GE(rowOf(row), 0);

        typeIntoCell(row, QString::fromUtf8(c.typed));
        EXPECT_EQ(value(row), QString::fromUtf8(c.typed));
        apply();
        const QString applied = editor().Text();
        const int steps = undoSteps();

        emptyCell(row);
        const std::string left = c.number ? c.typed : "";
        EXPECT_EQ(value(row).toStdString(), left);
        EXPECT_EQ(grid().CellText(rowOf(row), 1).toStdString(), left);
        // The property timer, as after any change, leaves it so.
        settle();
        EXPECT_EQ(value(row).toStdString(), left);

        apply();
        QString wanted = c.number ? applied : original;
        const QString gone = QString::fromUtf8(c.gone);
        if (!gone.isEmpty()) {
            const int at = int(original.indexOf(gone, from));
            ASSERT_TRUE(at >= 0 && at < to) << gone.toStdString();
            wanted.remove(at, int(gone.size()));
        }
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        // Nothing to take away, nothing written: no step to undo either.
        if (editor().Text() == applied)
            EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(value(row).toStdString(), left);
        if (!c.line)
            expectFreshRead(from, to + int(editor().Text().size() - original.size()), what);
        ASSERT_TRUE(restore(original));
        window.reset();
    }
}

// The Action row emptied and applied: an element's action is written even when it is empty (a
// button's, a slider's, a choice's), as a new element gets one, so the value between its quotes
// is taken away and the attribute stays, every other byte kept. (The Panel row, written only
// when it holds a panel, takes its attribute away instead.)
TEST_F(GridCells, AnEmptiedActionRowKeepsTheActionAttributeEmpty)
{
    const struct
    {
        const char* start;
        const char* action; // the attribute as the element holds it
    } cases[] = {
        {"<slider action=\"pitch\"", " action=\"pitch\""},
        {"<button action=\"standalone_mode\"", " action=\"standalone_mode\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const QString original = openSweptSkin(QStringLiteral("skin/published_skin.xml"));
        const auto [from, to] = spanOf(original, QString::fromUtf8(c.start), false);
        selectRange(from, to);
        const QString row = rowName(QStringLiteral("action"));
        ASSERT_GE(rowOf(row), 0);
        emptyCell(row);
        EXPECT_EQ(value(row).toStdString(), "");
        apply();
        QString wanted = original;
        const int at = int(original.indexOf(QString::fromUtf8(c.action), from));
        ASSERT_TRUE(at >= 0 && at < to);
        wanted.replace(at, int(qstrlen(c.action)), QStringLiteral(" action=\"\""));
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        expectFreshRead(from, to + int(editor().Text().size() - original.size()), c.start);
        ASSERT_TRUE(restore(original));
        window.reset();
    }
}

// A skin of one element beside a picture (or in a folder without one), opened as the user opens
// it, with the caret where a new element goes: the start of the root's end tag.
class NewElementFixture : public GridCells
{
protected:
    static QString skinText()
    {
        return QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<skin name=\"new elements\" version=\"700\" nbdecks=\"2\" width=\"1600\" height=\"1000\">\n"
            "  <copyright>New elements</copyright>\n"
            "  <button action=\"play\" deck=\"1\">\n"
            "    <size width=\"40\" height=\"20\"/>\n"
            "    <pos x=\"10\" y=\"20\"/>\n"
            "  </button>\n"
            "</skin>\n");
    }

    QString openWithCaret(bool picture)
    {
        const QString folder =
            docs(picture ? QStringLiteral("with picture") : QStringLiteral("without picture"));
        path = folder + QStringLiteral("/Skin.xml");
        TestFolders::writeFile(path, skinText());
        if (picture)
            writeSkinPicture(folder + QStringLiteral("/Skin.png"), 1600, 1000);
        open().OpenFile(path, true, false);
        EXPECT_EQ(!window->Skin_Canvas()->BackGround().isNull(), picture);
        const QString original = editor().Text();
        const int at = int(original.indexOf(QStringLiteral("</skin>")));
        selectRange(at, at);
        return original;
    }

    // The text the save wrote, without the signature lines the save itself puts in.
    QString saved()
    {
        const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/Saved.xml");
        QFile::remove(file);
        EXPECT_TRUE(window->SaveFile(file, false, QString()));
        QList<QByteArray> lines = TestFolders::readBytes(file).split('\n');
        lines.removeAll(QByteArray(SkinTextFile::Signature));
        return QString::fromUtf8(lines.join('\n'));
    }

    QString path;
};

// Every tag of a text that holds an empty value, with that value's name ("choice action").
QStringList emptyValuesOf(const QString& text)
{
    QStringList found;
    static const QRegularExpression empty(QStringLiteral("([A-Za-z_][\\w.:-]*)=\"\""));
    for (auto match = empty.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const qsizetype open = text.lastIndexOf(QLatin1Char('<'), m.capturedStart());
        qsizetype end = open + 1;
        while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>') &&
               text.at(end) != QLatin1Char('/'))
            ++end;
        found << text.mid(open + 1, end - open - 1).toLower() + QLatin1Char(' ') + m.captured(1);
    }
    return found;
}

// A new element laid from the grid (its type chosen in the Type list, its Action row typed and
// emptied with the keys, Apply) is saved with its action even when it is empty, as an element of
// the text keeps an emptied Action row: a button's and a slider's on its start tag, a
// multi-button's on its choice. Every other empty value stays out of it. Each type the Type list
// offers, on a picture (a rectangle drawn for it) and without one (its rows place it).
TEST_F(NewElementFixture, ANewElementIsSavedWithItsEmptyActionAndNoOtherEmptyValue)
{
    // Where the element's action goes, for the types that have one whatever it holds.
    const QMap<QString, QString> actionOn = {
        {QStringLiteral("button"), QStringLiteral("button action")},
        {QStringLiteral("slider"), QStringLiteral("slider action")},
        {QStringLiteral("multibutton"), QStringLiteral("choice action")}};
    openWithCaret(false);
    chooseType(QStringLiteral("Button"));
    QStringList types;
    for (const MenuEntry& entry : host.menus.last())
        types << (entry.tag.isEmpty() ? entry.text : entry.tag);
    ASSERT_GE(types.size(), 14) << types.join(QLatin1Char(' ')).toStdString();
    for (const QString& written : actionOn.keys())
        ASSERT_TRUE(types.contains(written, Qt::CaseInsensitive)) << written.toStdString();
    window.reset();

    for (const bool picture : {true, false}) {
        for (const QString& type : types) {
            const std::string what = type.toStdString() + (picture ? " on a picture" : " without a picture");
            SCOPED_TRACE(what);
            const QString original = openWithCaret(picture);
            chooseType(type);
            ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), type.toLower());
            if (picture) {
                // A rectangle drawn on the picture places it.
                ASSERT_FALSE(window->Skin_Canvas()->Selected);
                layRectangle(QRect(QPoint(300, 200), QPoint(359, 239)));
                settle();
            } else {
                for (const auto& [row, typed] :
                     {std::pair{"Position.X", "300"}, std::pair{"Position.Y", "200"},
                      std::pair{"Position.Width", "60"}, std::pair{"Position.Height", "40"}})
                    if (rowOf(QLatin1String(row)) >= 0)
                        typeIntoCell(QLatin1String(row), QLatin1String(typed));
            }
            const QString action = rowName(QStringLiteral("action"));
            const bool hasActionRow = rowOf(action) >= 0;
            if (hasActionRow) {
                typeIntoCell(action, QStringLiteral("play"));
                ASSERT_EQ(value(action), QStringLiteral("play"));
                emptyCell(action);
                ASSERT_EQ(value(action), QString());
            }
            if (actionOn.contains(type.toLower()))
                ASSERT_TRUE(hasActionRow);
            apply();
            ASSERT_NE(editor().Text(), original) << "nothing written";

            const QString text = saved();
            const ChangedSpan span = ChangedSpan::Between(original, text);
            const QString inserted = span.middle(text);
            EXPECT_TRUE(span.middle(original).trimmed().isEmpty()) << text.toStdString();
            EXPECT_TRUE(inserted.trimmed().startsWith(QLatin1Char('<') + type, Qt::CaseInsensitive))
                << inserted.toStdString();
            const QStringList wanted = actionOn.contains(type.toLower())
                                           ? QStringList{actionOn.value(type.toLower())}
                                           : QStringList();
            EXPECT_EQ(emptyValuesOf(inserted).join(QLatin1String(", ")).toStdString(),
                      wanted.join(QLatin1String(", ")).toStdString())
                << inserted.toStdString();
            window.reset();
        }
    }
}

// The painted canvas, as the user sees it.
QImage paintedCanvas(PanView& canvas)
{
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of the canvas painted otherwise than before: the rectangle drawn over the picture.
QRect paintedApart(const QImage& before, const QImage& now)
{
    QRect changed;
    for (int y = 0; y < std::min(before.height(), now.height()); ++y)
        for (int x = 0; x < std::min(before.width(), now.width()); ++x)
            if (before.pixel(x, y) != now.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

std::string describedRect(const QRect& rect)
{
    if (rect.isNull())
        return "nothing";
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// A new element's rectangle follows its rows as they are typed, as an element's does: as soon as
// the four rows give a rectangle (plain numbers, a size of at least a pixel) the canvas paints it
// where they say, and each row typed after moves or sizes it; the text keeps its bytes and its
// undo steps until Apply writes the element where the rectangle stands, one step that Undo takes
// back.
TEST_F(NewElementFixture, ANewElementsRectangleFollowsItsRowsUntilApply)
{
    const struct
    {
        const char* type;
        std::vector<std::pair<const char*, const char*>> typed;
    } cases[] = {
        {"Button",
         {{"Position.X", "40"},
          {"Position.Y", "30"},
          {"Position.Width", "120"},
          {"Position.Height", "40"},
          {"Position.X", "90"},
          {"Position.Height", "25"}}},
        {"Slider",
         {{"Position.Width", "30"},
          {"Position.Height", "150"},
          {"Position.Y", "20"},
          {"Position.X", "200"},
          {"Position.Width", "45"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QString original = openWithCaret(true);
        showActive();
        PanView& canvas = *window->Skin_Canvas();
        for (int guard = 0; guard < 20 && canvas.Zoom() != 100; ++guard)
            canvas.ChangeZoom(canvas.Zoom() < 100 ? 1 : -1, false);
        ASSERT_EQ(canvas.Zoom(), 100);
        chooseType(QString::fromLatin1(c.type));
        ASSERT_FALSE(canvas.Selected) << "a rectangle shown before any row was typed";
        const QImage picture = paintedCanvas(canvas);
        const int steps = undoSteps();
        for (const auto& [row, typed] : c.typed) {
            SCOPED_TRACE(std::string(row) + " " + typed);
            typeIntoCell(QLatin1String(row), QLatin1String(typed));
            ASSERT_EQ(value(QLatin1String(row)), QLatin1String(typed));
            // The rectangle the rows give, in the canvas's pixels at 100 %.
            std::array<int, 4> rows{};
            bool numbers = true;
            int i = 0;
            for (const char* name : {"Position.X", "Position.Y", "Position.Width", "Position.Height"}) {
                bool number = false;
                rows.at(size_t(i++)) = value(QLatin1String(name)).toInt(&number);
                numbers = numbers && number;
            }
            QRect wanted;
            if (numbers && rows[2] >= 1 && rows[3] >= 1)
                wanted =
                    QRect(rows[0] - canvas.scrollDeltaX(), rows[1] - canvas.scrollDeltaY(), rows[2], rows[3]);
            EXPECT_EQ(describedRect(paintedApart(picture, paintedCanvas(canvas))), describedRect(wanted));
            EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
            EXPECT_EQ(undoSteps(), steps);
        }

        // Apply writes the element where the rectangle stands, in one step.
        apply();
        const QString text = editor().Text();
        const ChangedSpan span = ChangedSpan::Between(original, text);
        EXPECT_TRUE(span.middle(original).isEmpty()) << text.toStdString();
        const QString inserted = span.middle(text);
        const auto number = [&](const char* name) { return value(QLatin1String(name)); };
        EXPECT_TRUE(inserted.contains(
            QStringLiteral("<pos x=\"%1\" y=\"%2\"/>").arg(number("Position.X"), number("Position.Y"))))
            << inserted.toStdString();
        EXPECT_TRUE(inserted.contains(QStringLiteral("<size width=\"%1\" height=\"%2\"/>")
                                          .arg(number("Position.Width"), number("Position.Height"))))
            << inserted.toStdString();
        EXPECT_EQ(undoSteps(), steps + 1);
        editor().Undo();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
        window.reset();
    }
}

// A new button laid from the grid (the Type list, its four position rows, its Action row) and
// applied after a button's end tag, then Undo and Redo as the user gives them, in turns: Redo
// selects the button it puts back, as the Apply did, and the grid shows what a fresh read of it
// gives, so the next row typed and applied changes it in place; after an Undo the grid points at
// no text that is gone and Apply adds the button once. Either way the saved bytes hold the button
// once, with the row as typed last.
TEST_F(NewElementFixture, UndoAndRedoOfANewElementLeaveTheGridOnWhatTheTextHolds)
{
    const struct
    {
        const char* steps; // "u" an Undo, "r" a Redo
        bool inText;       // the button stands in the text after them
    } cases[] = {{"u", false}, {"ur", true}, {"uru", false}, {"urur", true}, {"uu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        const QString original = openWithCaret(false);
        const QString endTag = QStringLiteral("  </button>");
        const int caret = int(original.indexOf(endTag) + endTag.size());
        selectRange(caret, caret);
        chooseType(QStringLiteral("Button"));
        for (const auto& [row, typed] :
             {std::pair{"Position.X", "300"}, std::pair{"Position.Y", "200"},
              std::pair{"Position.Width", "120"}, std::pair{"Position.Height", "40"}})
            typeIntoCell(QLatin1String(row), QLatin1String(typed));
        const QString action = rowName(QStringLiteral("action"));
        typeIntoCell(action, QStringLiteral("play"));
        apply();
        const QString applied = editor().Text();
        const int at = int(applied.lastIndexOf(QStringLiteral("<button action=\"play\"")));
        ASSERT_GT(at, caret) << applied.toStdString();
        const std::pair<int, int> written{editor().SelStart(), editor().SelStart() + editor().SelLength()};
        ASSERT_EQ(written.first, at);

        for (const char step : std::string(c.steps)) {
            if (step == 'u')
                window->_EditUndo_Action();
            else
                window->_EditRedo_Action();
            settle();
        }
        ASSERT_EQ(editor().Text().toStdString(), (c.inText ? applied : original).toStdString());
        if (c.inText) {
            // The button put back is selected, as the Apply left it.
            EXPECT_EQ(editor().SelStart(), written.first);
            EXPECT_EQ(editor().SelStart() + editor().SelLength(), written.second);
        }
        EXPECT_EQ(value(action), QStringLiteral("play"));
        expectFreshRead(editor().SelStart(), editor().SelStart() + editor().SelLength(), "after the steps");

        typeIntoCell(action, QStringLiteral("stop"));
        apply();
        // One button written, where the first Apply wrote it, with the action typed last.
        const QString expected =
            replaced(applied, at, QStringLiteral("\"play\""), QStringLiteral("\"stop\""));
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        EXPECT_EQ(saved().toStdString(), expected.toStdString());
        EXPECT_EQ(value(action), QStringLiteral("stop"));
        expectFreshRead(editor().SelStart(), editor().SelStart() + editor().SelLength(), "after the Apply");
        window.reset();
    }
}

// An element's panel spelled "panel" (in any letter case) or "pannel" shows in the Panel row and
// in no other; a panel typed there is written over it in place, in its own spelling, and the row
// emptied takes it away; the grid then shows what a fresh read gives.
TEST_F(GridCells, APanelSpelledEitherWayIsThePanelRowsAndKeepsItsSpelling)
{
    const struct
    {
        const char* start;
        const char* spelled;
    } cases[] = {
        {"<button action=\"play\"", "panel"},  {"<slider action=\"pitch\"", "Panel"},
        {"<button action=\"stop\"", "pannel"}, {"<panel id=\"inner\"", "panel"},
        {"<deck deck=\"1\"", "panel"},
    };
    const QString original = openSweptSkin(QStringLiteral("main_window/panel_spellings.xml"));
    for (const auto& c : cases) {
        const std::string what = std::string(c.start) + " " + c.spelled;
        SCOPED_TRACE(what);
        const auto [from, to] = spanOf(original, QString::fromUtf8(c.start), false);
        selectRange(from, to);
        const QString row = rowName(QStringLiteral("pannel"));
        ASSERT_GE(rowOf(row), 0);
        EXPECT_EQ(value(row).toStdString(), "outer");
        const QStringList holding = SkinCorpus::ValuesShown(grid()).filter(QStringLiteral("=outer"));
        EXPECT_EQ(holding, QStringList{row + QStringLiteral("=outer")});

        const QString written = QString::fromUtf8(c.spelled) + QStringLiteral("=\"outer\"");
        const int at = int(original.indexOf(written, from));
        ASSERT_TRUE(at >= 0 && at < to);
        typeIntoCell(row, QStringLiteral("p2"));
        apply();
        QString wanted = original;
        wanted.replace(at, int(written.size()), QString::fromUtf8(c.spelled) + QStringLiteral("=\"p2\""));
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        EXPECT_EQ(value(row).toStdString(), "p2");
        expectFreshRead(from, to + int(editor().Text().size() - original.size()), what + " p2");

        emptyCell(row);
        apply();
        wanted = original;
        wanted.remove(at - 1, int(written.size()) + 1);
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        EXPECT_EQ(value(row).toStdString(), "");
        expectFreshRead(from, to + int(editor().Text().size() - original.size()), what + " emptied");
        ASSERT_TRUE(restore(original));
    }
}

// The Fixed row is the element's own place's, size's and states': it is offered where the
// element's own parts hold a fixed value (a block's, never the elements it holds), and a value
// typed into it goes onto those parts alone. A deck block has no place, size or state of its own:
// Fixed has nowhere to go there, so the grid offers no Fixed row for it (however many of the
// elements it holds are fixed), and a value the row is given all the same writes nothing, least
// of all a place or size the block never had.
TEST_F(GridCells, TheFixedRowGoesOntoTheElementsOwnPartsAndADeckBlockHasNone)
{
    const QString skin = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<skin name=\"fixed places\" version=\"700\" nbdecks=\"2\" width=\"1920\" height=\"1080\">\n"
        "    <copyright>Fixed places</copyright>\n"
        "    <button action=\"play\" deck=\"1\">\n"
        "        <pos x=\"10\" y=\"20\" fixed=\"yes\"/>\n"
        "        <size width=\"40\" height=\"20\" fixed=\"yes\"/>\n"
        "        <down x=\"0\" y=\"0\" fixed=\"yes\"/>\n"
        "    </button>\n"
        "    <panel id=\"outer\" visible=\"yes\">\n"
        "        <size width=\"400\" height=\"300\"/>\n"
        "        <pos x=\"0\" y=\"0\"/>\n"
        "        <button action=\"stop\" deck=\"1\">\n"
        "            <pos x=\"60\" y=\"20\" fixed=\"yes\"/>\n"
        "            <size width=\"40\" height=\"20\"/>\n"
        "        </button>\n"
        "    </panel>\n"
        "    <deck deck=\"1\">\n"
        "        <button action=\"sync\">\n"
        "            <pos x=\"200\" y=\"20\" fixed=\"yes\"/>\n"
        "            <size width=\"40\" height=\"20\" fixed=\"yes\"/>\n"
        "        </button>\n"
        "        <slider action=\"volume\">\n"
        "            <pos x=\"300\" y=\"20\"/>\n"
        "            <size width=\"20\" height=\"200\"/>\n"
        "        </slider>\n"
        "    </deck>\n"
        "    <deck deck=\"2\">\n"
        "        <button action=\"sync\">\n"
        "            <pos x=\"260\" y=\"20\"/>\n"
        "            <size width=\"40\" height=\"20\"/>\n"
        "        </button>\n"
        "    </deck>\n"
        "</skin>\n");
    const QString path = docs(QStringLiteral("Fixed.xml"));
    ASSERT_FALSE(TestFolders::writeFile(path, skin).isEmpty());
    writeSkinPicture(docs(QStringLiteral("Fixed.png")), 1920, 1080);
    open().OpenFile(path, true, false);
    const QString original = editor().Text();
    ASSERT_EQ(original, skin);

    // The element's own parts, which Fixed is written onto: its place, size and states.
    const auto ownParts = [](const ElementText::Node& node) {
        std::vector<ElementText::Node> parts;
        for (const ElementText::Node& child : node.children)
            if (ElementKinds::IsPlaceOrState(child.name) &&
                !ElementKinds::StandsAsElement({u"skin", node.name}, child.name))
                parts.push_back(child);
        return parts;
    };
    for (const char* start : {"<button action=\"play\"", "<panel id=\"outer\"", "<button action=\"stop\"",
                              "<deck deck=\"1\"", "<deck deck=\"2\"", "<slider action=\"volume\""}) {
        SCOPED_TRACE(start);
        const auto [from, to] = spanOf(original, QString::fromUtf8(start), false);
        const std::optional<ElementText::Node> node = ElementText::Read(original, from);
        ASSERT_TRUE(node.has_value());
        const std::vector<ElementText::Node> own = ownParts(*node);
        selectRange(from, to);
        // Offered where the element's own tag or parts hold a fixed value; never for the fixed
        // values of the elements a block holds (a deck block has no part of its own at all).
        const auto holdsFixed = [&original](int at, int end) {
            return original.mid(at, end - at).contains(QLatin1String(" fixed="));
        };
        bool ownFixed = holdsFixed(node->start, node->tagEnd);
        for (const ElementText::Node& part : own)
            ownFixed = ownFixed || holdsFixed(part.start, part.end);
        EXPECT_EQ(rowOf(QStringLiteral("Position.Fixed")) >= 0, ownFixed);

        // The row given a value, shown or not, and applied: each of the element's own parts
        // gets it (in place of its own, or added to its tag); nothing else changes, and no part
        // is added.
        set(QStringLiteral("Position.Fixed"), QStringLiteral("no"));
        apply();
        QString wanted = original;
        for (auto part = own.crbegin(); part != own.crend(); ++part) {
            if (const ElementText::Attribute* fixed = part->attribute(QStringLiteral("fixed")))
                wanted.replace(fixed->valueStart, fixed->valueEnd - fixed->valueStart, QStringLiteral("no"));
            else
                wanted.insert(part->closeAt, QStringLiteral(" fixed=\"no\""));
        }
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        ASSERT_TRUE(restore(original));
    }
}

} // namespace gridcells
} // namespace

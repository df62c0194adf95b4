// A walk of gestures that edit nothing, made with the X server's own pointer and keyboard on the
// published skin and its picture: lines selected in the text (whole elements, parts of them,
// their child lines, runs across elements), clicks on the canvas and on the rectangle it shows,
// clicks on grid rows and their choosers opened and closed, ribbon tabs, Ctrl+C and Ctrl+X with
// nothing selected, arrows and Escape on the canvas, Apply with nothing changed, Find Element on
// a drawn rectangle, the tool windows opened and closed. After every step the text holds the
// same bytes and its undo history is as it was; the gestures come from a seed, which a failure
// names with the step.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "WalkWatchdog.h"

#include "canvas/CanvasMath.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/UndoManager.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "skin/PictureSelection.h"
#include "support/ChangedSpan.h"
#include "support/TestFolders.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/RelativeSkin_Window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <iostream>
#include <random>

using namespace DesktopProgram;

namespace {

// The lines of one element of the text (both counted from 0, the last one holding its end).
struct ElementLines
{
    int first = 0;
    int last = 0;
    QString name;
};

// The elements of a skin text whose start tags begin their lines, outside comments: each with
// the line of its own end tag, or the line its start tag closes itself on.
QList<ElementLines> elementsOf(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Each line's text with its comments blanked, so a commented-out element is none.
    QStringList plain;
    bool inComment = false;
    for (const QString& line : lines) {
        QString kept;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (!inComment && line.mid(i, 4) == QLatin1String("<!--")) {
                inComment = true;
                i += 3;
            } else if (inComment && line.mid(i, 3) == QLatin1String("-->")) {
                inComment = false;
                i += 2;
            } else {
                kept += inComment ? QLatin1Char(' ') : line.at(i);
            }
        }
        plain << kept;
    }
    QList<ElementLines> elements;
    for (int i = 0; i < plain.size(); ++i) {
        const QString line = plain.at(i).trimmed();
        if (line.size() < 2 || line.at(0) != QLatin1Char('<') || !line.at(1).isLetter())
            continue;
        qsizetype end = 1;
        while (end < line.size() && (line.at(end).isLetterOrNumber() || line.at(end) == QLatin1Char('_')))
            ++end;
        const QString name = line.mid(1, end - 1);
        // Where the start tag ends: a ">" outside quotes, on this line or a later one.
        int tagLine = i;
        qsizetype at = plain.at(i).indexOf(QLatin1Char('<'));
        bool quoted = false;
        bool selfClosing = false;
        bool found = false;
        while (!found && tagLine < plain.size()) {
            const QString& l = plain.at(tagLine);
            for (; at < l.size(); ++at) {
                if (l.at(at) == QLatin1Char('"'))
                    quoted = !quoted;
                else if (!quoted && l.at(at) == QLatin1Char('>')) {
                    selfClosing = at > 0 && l.at(at - 1) == QLatin1Char('/');
                    found = true;
                    break;
                }
            }
            if (!found) {
                ++tagLine;
                at = 0;
            }
        }
        if (!found)
            continue;
        int last = tagLine;
        if (!selfClosing) {
            // Its own end tag, counting the elements of its name inside it.
            int depth = 0;
            last = -1;
            for (int j = i; j < plain.size() && last < 0; ++j) {
                const QString& l = plain.at(j);
                for (qsizetype k = l.indexOf(QLatin1Char('<')); k >= 0;
                     k = l.indexOf(QLatin1Char('<'), k + 1)) {
                    if (l.mid(k + 1, name.size() + 1) == QLatin1Char('/') + name)
                        --depth;
                    else if (l.mid(k + 1, name.size()) == name &&
                             (k + 1 + name.size() >= l.size() ||
                              !l.at(k + 1 + name.size()).isLetterOrNumber()))
                        ++depth;
                    if (depth == 0) {
                        last = j;
                        break;
                    }
                }
            }
            if (last < 0)
                continue;
        }
        elements.append({i, last, name});
    }
    return elements;
}

// The element finder's messages: its question whether to search again from the text's start
// answered "Yes", its note that nothing was found closed with Escape.
ModalAnswers::Answer answerTheFinder()
{
    return [](QWidget* dialog) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QLatin1String("Yes")) {
                RealInput::click(button, button->rect().center());
                return;
            }
        }
        RealInput::key(Qt::Key_Escape);
    };
}

// Escape pressed on the keyboard, wherever it holds the focus (a pop-up list, a chooser).
ModalAnswers::Answer escapeKey()
{
    return [](QWidget*) { RealInput::key(Qt::Key_Escape); };
}

// One seeded walk through the window.
class Walk
{
public:
    Walk(MainWindow& window, ModalAnswers& answers, quint32 seed)
        : w(window), answers(answers), seed(seed), random(seed), editor(*window.Skin_EditField()),
          canvas(*window.Skin_Canvas()), view(*window.AttrGrid()), grid(window.GetAttrGrid())
    {
        text = editor.Text();
        elements = elementsOf(text);
        undo = editor.UndoMgr()->undoCount();
        redo = editor.UndoMgr()->redoCount();
    }

    // The gestures, one after another, each checked; false after the first that changed
    // something (the test has then failed with what and where).
    bool run(int steps)
    {
        if (elements.size() < 10) {
            ADD_FAILURE() << "the skin's elements were not found: " << elements.size();
            return false;
        }
        using Gesture = std::pair<int, std::function<bool()>>;
        const QList<Gesture> gestures = {
            {6, [this] { return selectWholeElement(); }},
            {3, [this] { return selectPartOfElement(); }},
            {3, [this] { return selectChildLines(); }},
            {3, [this] { return selectAcrossElements(); }},
            {3, [this] { return clickCanvas(); }},
            {3, [this] { return clickCanvasSelection(); }},
            {3, [this] { return clickGridRow(); }},
            {3, [this] { return openAndCloseChooser(); }},
            {2, [this] { return switchRibbonTab(); }},
            {2, [this] { return copyOrCutWithNothingSelected(); }},
            {2, [this] { return arrowsAndEscapeOnCanvas(); }},
            {4, [this] { return applyWithNothingChanged(); }},
            {1, [this] { return findElementOnARectangle(); }},
            {1, [this] { return openAndCloseToolWindow(); }},
        };
        int total = 0;
        for (const Gesture& g : gestures)
            total += g.first;
        for (step = 1; step <= steps; ++step) {
            WalkWatchdog::stepTaken();
            int roll = pick(total);
            size_t chosen = 0;
            while (roll >= gestures.at(chosen).first)
                roll -= gestures.at(chosen++).first;
            gesture.clear();
            const int parts = failureCount();
            faultsThisStep = 0;
            // A gesture that does not fit the window as it stands (no rectangle to click,
            // nothing to apply) gives its turn to a selection of lines.
            if (!gestures.at(chosen).second() && gesture.isEmpty() && !selectWholeElement())
                return false;
            if (!gesture.isEmpty()) {
                history << QStringLiteral("%1: %2").arg(step).arg(gesture);
                ++kinds[gesture.startsWith(QLatin1String("select"))
                            ? QStringLiteral("select ") +
                                  gesture.section(QLatin1Char('('), 1).section(QLatin1Char('<'), 0, 0)
                            : gesture.section(QLatin1Char(' '), 0, 2)];
            }
            // A wait in vain or a step it could not make ends the walk; a fault of the program
            // is reported and the walk goes on.
            if (failureCount() > parts + faultsThisStep) {
                report(QStringLiteral("the walk could not make its gesture"));
                return false;
            }
            if (failures >= kMostFailures)
                return false;
            // A gesture that edited is reported and undone, and the walk goes on to find what
            // else edits, a few times at most.
            if (!nothingEdited() && (failures >= kMostFailures || !undoTheEdit()))
                return false;
        }
        return failures == 0;
    }

    int gestures() const { return step - 1; }

    // How often each kind of gesture was made, by its first words.
    QString kindsMade() const
    {
        QStringList made;
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            made << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
        return made.join(QStringLiteral(", "));
    }

private:
    static int failureCount()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test ? test->result()->total_part_count() : 0;
    }

    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }

    // ---- The text's lines ----------------------------------------------------------------------

    // The lines from first through last selected with the keyboard: a click into the text when it
    // has not the keys, Ctrl+Home, Down to the first line, Home, Shift+Down over the lines.
    bool selectLines(int first, int last, const QString& what)
    {
        gesture = QStringLiteral("select lines %1-%2 (%3)").arg(first + 1).arg(last + 1).arg(what);
        if (QApplication::focusWidget() != &editor) {
            RealInput::click(&editor, QPoint(editor.width() * 3 / 5, 8 + pick(editor.height() - 16)));
            if (!waitFor(QStringLiteral("the text to take the keys"),
                         [&] { return QApplication::focusWidget() == &editor; }))
                return false;
        }
        RealInput::key(Qt::Key_Home, Qt::ControlModifier);
        RealInput::key(Qt::Key_Down, Qt::NoModifier, first);
        RealInput::key(Qt::Key_Home);
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier, last - first + 1);
        const int breaks = int(text.left(editor.CharPosAtLineNum(last + 1)).count(QLatin1Char('\n')) -
                               text.left(editor.CharPosAtLineNum(first)).count(QLatin1Char('\n')));
        if (!waitFor(QStringLiteral("the lines selected"), [&] {
                return editor.SelLength() > 0 && editor.LineNumAtCharPos(editor.SelStart()) == first &&
                       int(editor.SelText().count(QLatin1Char('\n'))) == breaks;
            }))
            return false;
        applyIsNoEdit = true;
        return true;
    }

    const ElementLines& anyElement(const std::function<bool(const ElementLines&)>& fits)
    {
        QList<int> candidates;
        for (int i = 0; i < elements.size(); ++i)
            if (fits(elements.at(i)))
                candidates << i;
        return elements.at(candidates.isEmpty() ? 0 : candidates.at(pick(int(candidates.size()))));
    }

    bool selectWholeElement()
    {
        const ElementLines& e =
            anyElement([](const ElementLines& e) { return e.name != QLatin1String("skin"); });
        return selectLines(e.first, e.last, QStringLiteral("the whole <") + e.name + QLatin1Char('>'));
    }

    bool selectPartOfElement()
    {
        const ElementLines& e = anyElement([](const ElementLines& e) { return e.last > e.first; });
        // Its first lines without its end, or its last lines without its start.
        if (pick(2) == 0)
            return selectLines(e.first, e.first + pick(e.last - e.first),
                               QStringLiteral("the start of <") + e.name + QLatin1Char('>'));
        return selectLines(e.first + 1 + pick(e.last - e.first), e.last,
                           QStringLiteral("the end of <") + e.name + QLatin1Char('>'));
    }

    bool selectChildLines()
    {
        const ElementLines& e = anyElement(
            [](const ElementLines& e) { return e.last - e.first >= 2 && e.name != QLatin1String("skin"); });
        const int inner = e.last - e.first - 1;
        const int from = e.first + 1 + pick(inner);
        const int to = from + pick(e.last - from);
        return selectLines(from, to, QStringLiteral("child lines of <") + e.name + QLatin1Char('>'));
    }

    bool selectAcrossElements()
    {
        const ElementLines& a = anyElement([&](const ElementLines& e) {
            return e.name != QLatin1String("skin") && e.last + 2 < elements.last().last;
        });
        const ElementLines& b = anyElement(
            [&](const ElementLines& e) { return e.name != QLatin1String("skin") && e.first > a.last; });
        if (b.first <= a.last)
            return false;
        const int from = a.first + pick(a.last - a.first + 1);
        const int to = b.first + pick(b.last - b.first + 1);
        return selectLines(from, to, QStringLiteral("from <%1> into <%2>").arg(a.name, b.name));
    }

    // ---- The canvas ----------------------------------------------------------------------------

    // A point of the canvas far enough from the last release there that two clicks never make
    // a double click (which writes the element).
    QPoint canvasPoint()
    {
        for (;;) {
            const QPoint p(20 + pick(canvas.width() - 40), 20 + pick(canvas.height() - 40));
            if ((p - lastCanvasRelease).manhattanLength() > 16)
                return p;
        }
    }

    void canvasClick(const QPoint& p)
    {
        RealInput::click(&canvas, p);
        lastCanvasRelease = p;
    }

    // A canvas point well away from the rectangle the canvas shows (its edges and handles).
    QPoint pointBesideTheRectangle()
    {
        const auto near = [&](const QPoint& p) {
            for (int dy = -12; dy <= 12; dy += 6)
                for (int dx = -12; dx <= 12; dx += 6)
                    if (canvas.InSelection(
                            CanvasMath::toPicture(p.x() + dx + canvas.scrollDeltaX(), canvas.Zoom()),
                            CanvasMath::toPicture(p.y() + dy + canvas.scrollDeltaY(), canvas.Zoom())))
                        return true;
            return false;
        };
        QPoint p = canvasPoint();
        for (int tries = 0; tries < 50 && canvas.Selected && near(p); ++tries)
            p = canvasPoint();
        return p;
    }

    bool clickCanvas()
    {
        const QPoint p = canvasPoint();
        gesture = QStringLiteral("click the canvas at %1,%2").arg(p.x()).arg(p.y());
        canvasClick(p);
        // The click drops the rectangle: Apply would place a new element by it.
        applyIsNoEdit = false;
        return waitFor(QStringLiteral("the canvas to take the keys"),
                       [&] { return QApplication::focusWidget() == &canvas; });
    }

    // Where the canvas shows the middle of its rectangle, when it does.
    std::optional<QPoint> selectionPoint()
    {
        const std::shared_ptr<PictureSelection> s = canvas.Selection();
        if (!canvas.Selected || !s || canvas.Zoom() <= 0)
            return std::nullopt;
        const int px = (s->X1 + s->X2) / 2;
        const int py = (s->Y1 + s->Y2) / 2;
        const int x = int(qint64(px) * canvas.Zoom() / 100 - canvas.scrollDeltaX());
        const int y = int(qint64(py) * canvas.Zoom() / 100 - canvas.scrollDeltaY());
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (CanvasMath::toPicture(p.x() + canvas.scrollDeltaX(), canvas.Zoom()) == px &&
                    CanvasMath::toPicture(p.y() + canvas.scrollDeltaY(), canvas.Zoom()) == py &&
                    canvas.rect().adjusted(10, 10, -10, -10).contains(p))
                    return p;
            }
        }
        return std::nullopt;
    }

    // A click on the rectangle the canvas shows, moving nothing.
    bool clickCanvasSelection()
    {
        const std::optional<QPoint> p = selectionPoint();
        if (!p || (*p - lastCanvasRelease).manhattanLength() <= 16)
            return false;
        gesture = QStringLiteral("click the rectangle shown at %1,%2").arg(p->x()).arg(p->y());
        canvasClick(*p);
        return true;
    }

    bool arrowsAndEscapeOnCanvas()
    {
        if (QApplication::focusWidget() != &canvas && !clickCanvas())
            return false;
        static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::Key arrow = arrows[pick(4)];
        const Qt::KeyboardModifiers held =
            pick(3) == 0 ? Qt::ShiftModifier : (pick(4) == 0 ? Qt::ControlModifier : Qt::NoModifier);
        const int times = 1 + pick(4);
        gesture = QStringLiteral("arrows on the canvas: key %1 %2 times (modifiers %3), then Escape")
                      .arg(int(arrow) - int(Qt::Key_Left))
                      .arg(times)
                      .arg(int(held));
        // A rectangle moved by the keys is the user's: Apply would write it.
        if (canvas.Selected)
            applyIsNoEdit = false;
        RealInput::key(arrow, held, times);
        RealInput::key(Qt::Key_Escape);
        return true;
    }

    // With nothing selected in the text, the canvas clicked where it shows nothing, then Ctrl+C
    // or Ctrl+X: nothing is copied or cut, and the keys stay with the canvas.
    bool copyOrCutWithNothingSelected()
    {
        if (editor.SelLength() > 0) {
            RealInput::click(&editor, QPoint(editor.width() * 3 / 5, 8 + pick(editor.height() - 16)));
            if (!waitFor(QStringLiteral("the text's selection to go"),
                         [&] { return editor.SelLength() == 0; }))
                return false;
        }
        const QPoint p = pointBesideTheRectangle();
        canvasClick(p);
        applyIsNoEdit = false;
        if (!waitFor(QStringLiteral("the canvas to take the keys"),
                     [&] { return QApplication::focusWidget() == &canvas; }))
            return false;
        const bool cut = pick(2) == 1;
        gesture = QStringLiteral("%1 with nothing selected, after a click on the canvas at %2,%3")
                      .arg(cut ? QStringLiteral("Ctrl+X") : QStringLiteral("Ctrl+C"))
                      .arg(p.x())
                      .arg(p.y());
        RealInput::key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        settle(50);
        if (QWidget* focus = QApplication::focusWidget(); focus != &canvas)
            report(QStringLiteral("the keys went from the canvas to %1")
                       .arg(focus == &editor ? QStringLiteral("the code editor")
                            : focus          ? QString::fromLatin1(focus->metaObject()->className())
                                             : QStringLiteral("nothing")));
        return true;
    }

    // ---- The grid ------------------------------------------------------------------------------

    QList<int> visibleRows(const std::function<bool(int row)>& fits)
    {
        QList<int> rows;
        const QRect shown = view.viewport()->rect();
        for (int row = std::max(0, view.ScrollPosition()); row < grid.ListCount(); ++row) {
            const QRect cell = view.cellRect(row, 1);
            if (!shown.contains(cell.topLeft()) || !shown.contains(cell.bottomRight()))
                continue;
            if (fits(row))
                rows << row;
        }
        return rows;
    }

    bool clickGridRow()
    {
        const QList<int> rows = visibleRows([](int) { return true; });
        if (rows.isEmpty())
            return false;
        const int row = rows.at(pick(int(rows.size())));
        const QPoint at = view.cellRect(row, 0).center();
        if (!gridClickFits(at))
            return false;
        gesture = QStringLiteral("click the grid's row %1 (%2)").arg(row).arg(grid.CellText(row, 0));
        gridClick(at);
        return true;
    }

    // A value list, a list beside its text, or a colour: the chooser opened with a click and
    // closed with Escape.
    bool openAndCloseChooser()
    {
        const QList<int> rows = visibleRows([this](int row) {
            const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
            if (!line || line->isHeader)
                return false;
            const int type = grid.CellType(row, 1);
            const bool listed = !grid.ValueList(*line).isEmpty();
            return (type == 5 && (listed || line->Type == 5)) || (type == 6 && listed) || type == 7;
        });
        if (rows.isEmpty())
            return false;
        const int row = rows.at(pick(int(rows.size())));
        const QRect cell = view.cellRect(row, 1);
        const int type = grid.CellType(row, 1);
        const QPoint at = type == 5 ? cell.center() : QPoint(cell.right() - 4, cell.center().y());
        if (!gridClickFits(at))
            return false;
        gesture = QStringLiteral("open and close the chooser of the grid's row %1 (%2, kind %3)")
                      .arg(row)
                      .arg(grid.CellText(row, 0))
                      .arg(type);
        const QString before = grid.CellText(row, 1);
        answers.add(QStringLiteral("close the chooser with Escape"), escapeKey());
        gridClick(at);
        if (!waitFor(
                QStringLiteral("the chooser to open and close"),
                [&] {
                    return answers.pending() == 0 && !QApplication::activeModalWidget() &&
                           !QApplication::activePopupWidget();
                },
                15000)) {
            answers.clear();
            return true;
        }
        // A typing field a list beside its text may open is left as it is.
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Escape);
        if (grid.CellText(row, 1) != before)
            report(QStringLiteral("the chooser closed with Escape changed the row from \"%1\" to \"%2\"")
                       .arg(before, grid.CellText(row, 1)));
        return true;
    }

    bool gridClickFits(const QPoint& at) const
    {
        return lastGridClickStep < step - 1 || (at - lastGridClick).manhattanLength() > 12;
    }

    void gridClick(const QPoint& at)
    {
        RealInput::click(view.viewport(), at);
        lastGridClick = at;
        lastGridClickStep = step;
    }

    // ---- The ribbon ----------------------------------------------------------------------------

    bool showTab(int index)
    {
        if (w.Ribbon()->Value() == index)
            return true;
        const std::optional<QPoint> at = ribbonTabPoint(w, index);
        if (!at)
            return false;
        RealInput::click(w.Ribbon(), *at);
        return waitFor(QStringLiteral("the ribbon's tab %1").arg(index),
                       [&] { return w.Ribbon()->Value() == index; });
    }

    bool clickButton(int tab, const QString& section, const QString& button)
    {
        if (!showTab(tab))
            return false;
        // The band lays its buttons out when it paints the tab.
        if (!waitFor(QStringLiteral("the button ") + button + QStringLiteral(" to be laid out"), [&] {
                const std::optional<QPoint> at = ribbonButtonPoint(w, section, button);
                return at && at->x() > 4;
            }))
            return false;
        RealInput::click(w.Ribbon(), *ribbonButtonPoint(w, section, button));
        return true;
    }

    bool switchRibbonTab()
    {
        const int count = int(w.Ribbon()->TabWidths.size());
        int index = pick(count);
        if (index == w.Ribbon()->Value())
            index = (index + 1) % count;
        gesture = QStringLiteral("show the ribbon's tab %1").arg(index);
        return showTab(index);
    }

    bool applyWithNothingChanged()
    {
        if (!applyIsNoEdit)
            return false;
        gesture = QStringLiteral("Apply with nothing changed, the text's selection \"%1\"")
                      .arg(editor.SelText().left(60).simplified());
        return clickButton(1, QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    }

    // ---- Find Element and the tool windows ------------------------------------------------------

    // A small rectangle inside an element placed by plain numbers, where the canvas shows it.
    std::optional<std::pair<QPoint, QPoint>> insideAnElement()
    {
        static const QRegularExpression pos(QStringLiteral("<pos x=\"(\\d+)\" y=\"(\\d+)\"/>"));
        static const QRegularExpression size(QStringLiteral("<size width=\"(\\d+)\" height=\"(\\d+)\"/>"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        const ElementLines& e = anyElement([](const ElementLines& e) { return e.last > e.first; });
        const QString body = lines.mid(e.first, e.last - e.first + 1).join(QLatin1Char('\n'));
        const QRegularExpressionMatch p = pos.match(body);
        const QRegularExpressionMatch z = size.match(body);
        if (!p.hasMatch() || !z.hasMatch() || z.captured(1).toInt() < 8 || z.captured(2).toInt() < 8)
            return std::nullopt;
        const int zoom = canvas.Zoom();
        const auto shown = [&](int px, int py) {
            return QPoint(int(qint64(px) * zoom / 100 - canvas.scrollDeltaX()),
                          int(qint64(py) * zoom / 100 - canvas.scrollDeltaY()));
        };
        const QPoint from = shown(p.captured(1).toInt() + 2, p.captured(2).toInt() + 2);
        const QPoint to = shown(p.captured(1).toInt() + 6, p.captured(2).toInt() + 6);
        const QRect inside = canvas.rect().adjusted(10, 10, -10, -10);
        if (zoom <= 0 || !inside.contains(from) || !inside.contains(to) || to.x() - from.x() < 3 ||
            (from - lastCanvasRelease).manhattanLength() <= 16)
            return std::nullopt;
        return std::make_pair(from, to);
    }

    bool findElementOnARectangle()
    {
        QPoint from = canvasPoint();
        QPoint to = from + QPoint(8 + pick(150), 8 + pick(100));
        if (pick(2) == 0) {
            if (const auto inside = insideAnElement()) {
                from = inside->first;
                to = inside->second;
            }
        }
        gesture = QStringLiteral("Find Element on a rectangle drawn from %1,%2 to %3,%4, then Escape")
                      .arg(from.x())
                      .arg(from.y())
                      .arg(to.x())
                      .arg(to.y());
        // A press on the rectangle shown would move it: a click beside it drops it first.
        if (canvas.Selected)
            canvasClick(pointBesideTheRectangle());
        RealInput::drag(&canvas, from, to, 5);
        lastCanvasRelease = to;
        applyIsNoEdit = false;
        if (!clickButton(0, QStringLiteral("Selection"), QStringLiteral("FindElement")))
            return false;
        if (!waitFor(QStringLiteral("the element finder"), [] {
                return FindElement_Window::Existing() && FindElement_Window::Existing()->isVisible();
            }))
            return false;
        FindElement_Window& finder = *FindElement_Window::Existing();
        const int start = editor.SelStart();
        const int length = editor.SelLength();
        const int answered = int(answers.answered().size());
        // Found, the element is selected; else the finder asks to search from the start, and
        // may then say it found nothing.
        answers.add(QStringLiteral("the element finder's question"), answerTheFinder());
        answers.add(QStringLiteral("the element finder's note"), answerTheFinder());
        QPushButton* find = finder.PushButton1();
        RealInput::click(find, find->rect().center());
        const bool done = waitFor(QStringLiteral("the element finder's answer"), [&] {
            const bool selected =
                editor.SelLength() > 0 && (editor.SelStart() != start || editor.SelLength() != length);
            return (selected || int(answers.answered().size()) > answered) &&
                   !QApplication::activeModalWidget();
        });
        answers.clear();
        if (!done)
            return true;
        applyIsNoEdit = editor.SelLength() > 0;
        const std::shared_ptr<PictureSelection> drawn = canvas.Selection();
        gesture +=
            QStringLiteral(" (the picture's %1,%2 %3x%4: %5)")
                .arg(finder.Text_X()->text(), finder.Text_Y()->text(), finder.Text_W()->text(),
                     finder.Text_H()->text())
                .arg(editor.SelLength() > 0
                         ? QStringLiteral("found lines %1-%2")
                               .arg(editor.LineNumAtCharPos(editor.SelStart()) + 1)
                               .arg(editor.LineNumAtCharPos(editor.SelStart() + editor.SelLength() - 1) + 1)
                         : QStringLiteral("nothing found"));
        return closeByEscape(FindElement_Window::Existing());
    }

    // Escape pressed once the window has the keys; true when it closed.
    bool closeByEscape(QWidget* window)
    {
        if (!window)
            return true;
        const QPointer<QWidget> open(window);
        if (!waitFor(QStringLiteral("the tool window to take the keys"), [&] {
                if (open && !open->isActiveWindow())
                    open->activateWindow();
                return !open || open->isActiveWindow();
            }))
            return true;
        RealInput::key(Qt::Key_Escape);
        return waitFor(QStringLiteral("the tool window to close by Escape"),
                       [&] { return !open || !open->isVisible(); });
    }

    bool openAndCloseToolWindow()
    {
        switch (pick(4)) {
        case 0:
            gesture = QStringLiteral("open Find & Replace and close it by Escape");
            if (!clickButton(0, QStringLiteral("Modification"), QStringLiteral("Find")))
                return false;
            if (!waitFor(QStringLiteral("Find & Replace"),
                         [] { return Find_Window::Existing() && Find_Window::Existing()->isVisible(); }))
                return true;
            return closeByEscape(Find_Window::Existing());
        case 1:
            gesture = QStringLiteral("open Clone Elements and close it by Escape");
            if (!clickButton(2, QStringLiteral("XML Options"), QStringLiteral("Clone")))
                return false;
            if (!waitFor(QStringLiteral("Clone Elements"), [] {
                    return CloneElementsWindow::Existing() && CloneElementsWindow::Existing()->isVisible();
                }))
                return true;
            return closeByEscape(CloneElementsWindow::Existing());
        case 2: {
            gesture = QStringLiteral("open Relative Graphics and close it by its button");
            // A modal window shown without a run of its own: its button closes it.
            answers.add(QStringLiteral("close Relative Graphics"), [](QWidget* dialog) {
                auto* window = dynamic_cast<RelativeSkin_Window*>(dialog);
                if (!window) {
                    ADD_FAILURE() << "not Relative Graphics: "
                                  << ModalAnswers::describe(dialog).toStdString();
                    RealInput::key(Qt::Key_Escape);
                    return;
                }
                RealInput::click(window->PushButton1(), window->PushButton1()->rect().center());
            });
            if (!clickButton(2, QStringLiteral("XML Options"), QStringLiteral("Relative"))) {
                answers.clear();
                return false;
            }
            waitFor(QStringLiteral("Relative Graphics to open and close"), [&] {
                return answers.pending() == 0 &&
                       (!RelativeSkin_Window::Existing() || !RelativeSkin_Window::Existing()->isVisible());
            });
            answers.clear();
            return true;
        }
        default:
            gesture = QStringLiteral("open Find Element and close it by Escape");
            if (!clickButton(0, QStringLiteral("Selection"), QStringLiteral("FindElement")))
                return false;
            if (!waitFor(QStringLiteral("the element finder"), [] {
                    return FindElement_Window::Existing() && FindElement_Window::Existing()->isVisible();
                }))
                return true;
            return closeByEscape(FindElement_Window::Existing());
        }
    }

    // ---- The check after each step ------------------------------------------------------------

    // Once the window is idle (no dialog or menu, the grid's and the canvas's timers run): the
    // same bytes and the same undo history as at the start.
    bool nothingEdited()
    {
        const auto idle = [&] {
            return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
                   !w.PropertyTimer()->isActive() && !w.Skin_Redraw_Timer()->isActive();
        };
        waitFor(QStringLiteral("the window to be idle"), idle);
        settle(40);
        waitFor(QStringLiteral("the window to be idle"), idle);
        const QString now = editor.Text();
        const int undoNow = editor.UndoMgr()->undoCount();
        const int redoNow = editor.UndoMgr()->redoCount();
        if (now == text && undoNow == undo && redoNow == redo && !w.TextHasChanged())
            return true;
        QString what;
        if (now != text) {
            const QStringList a = text.split(QLatin1Char('\n'));
            const QStringList b = now.split(QLatin1Char('\n'));
            const qsizetype line = ChangedSpan::Between(a, b).head;
            what =
                QStringLiteral("the text changed from line %1 on: \"%2\" became \"%3\" (%4 lines, were %5)")
                    .arg(line + 1)
                    .arg(a.value(line).trimmed(), b.value(line).trimmed())
                    .arg(b.size())
                    .arg(a.size());
        } else if (undoNow != undo || redoNow != redo) {
            what = QStringLiteral("the undo history changed: %1 steps to undo and %2 to redo, were %3 and %4")
                       .arg(undoNow)
                       .arg(redoNow)
                       .arg(undo)
                       .arg(redo);
        } else {
            what = QStringLiteral("the text is marked as changed");
        }
        report(what);
        return false;
    }

    // The edit taken back as Undo takes it back; the walk then counts from the text restored.
    bool undoTheEdit()
    {
        for (int i = 0; i < 20 && editor.Text() != text && editor.CanUndo(); ++i)
            editor.Undo();
        settle(50);
        if (editor.Text() != text) {
            std::cout << "  Undo did not bring the text back: the walk stops\n";
            return false;
        }
        undo = editor.UndoMgr()->undoCount();
        redo = editor.UndoMgr()->redoCount();
        // The selection the undone edit leaves is not one a user made.
        applyIsNoEdit = false;
        return !w.TextHasChanged();
    }

    // A fault of the program, with the seed, the step and the steps before it.
    void report(const QString& what)
    {
        ++failures;
        ++faultsThisStep;
        screenshot(QStringLiteral("no-edit-failure-seed-%1-step-%2").arg(seed).arg(step));
        std::cout << "  the steps before it:\n";
        for (qsizetype i = std::max<qsizetype>(0, history.size() - 8); i < history.size(); ++i)
            std::cout << "    " << history.at(i).toStdString() << "\n";
        ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << gesture.toStdString()
                      << "): " << what.toStdString();
    }

    MainWindow& w;
    ModalAnswers& answers;
    const quint32 seed;
    std::mt19937 random;
    CodeEditField& editor;
    PanView& canvas;
    AttrGridView& view;
    AttrGridBox& grid;
    QString text;
    QList<ElementLines> elements;
    int undo = 0;
    int redo = 0;
    int step = 0;
    QString gesture;
    QStringList history;
    QMap<QString, int> kinds;
    // Apply now changes nothing: the text's selection was made and nothing moved since.
    bool applyIsNoEdit = false;
    QPoint lastCanvasRelease{-100, -100};
    int failures = 0;
    int faultsThisStep = 0;
    // Where and at which step the grid was last clicked: two clicks on one place in a row
    // would make a double click.
    QPoint lastGridClick{-100, -100};
    int lastGridClickStep = -1;
    static constexpr int kMostFailures = 12;
};

class NoEditWalks : public DesktopWalk, public ::testing::WithParamInterface<quint32>
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

constexpr int kGestures = 300;

} // namespace

TEST_P(NoEditWalks, GesturesThatEditNothingLeaveTheTextAndItsUndoAsTheyWere)
{
    const quint32 seed = GetParam();
    std::cout << "  seed " << seed << "\n";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    const QByteArray original = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));

    Walk walk(*w, answers, seed);
    const bool clean = walk.run(kGestures);
    EXPECT_TRUE(clean) << "seed " << seed << ": a gesture that edits nothing changed the text";
    if (clean)
        EXPECT_EQ(walk.gestures(), kGestures);
    std::cout << "  " << walk.gestures() << " gestures: " << walk.kindsMade().toStdString() << "\n";
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitForMainWindow(*w));
    // Nothing was saved either.
    EXPECT_EQ(TestFolders::readBytes(skin), original);
    screenshot(QStringLiteral("no-edit-walk-seed-%1").arg(seed));
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoEditWalks, ::testing::Values(1066u, 20261215u, 424242u),
                         [](const ::testing::TestParamInfo<quint32>& info) {
                             return "seed_" + std::to_string(info.param);
                         });

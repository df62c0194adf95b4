// The ribbon's element keys with the X server's own pointer and keyboard, on the published skin
// and its picture, walked as a table: {an element selected, the caret in an element, the caret
// elsewhere, nothing selected (child lines)} x {a click on an empty place of the picture, a
// rectangle drawn, no canvas gesture} x {the Apply button, a double click in the rectangle, the
// canvas menu's Insert or Replace}, each cell with an element key the seed picks (with an element
// selected, one of the key's own type when the skin has one). The rule:
// - a key pressed with no rectangle shown lays a new element: its grid and rectangle, and the
//   way of applying it then adds one element of that type, every other byte kept, as one undo
//   step; the canvas menu offers it as an insertion;
// - a key pressed while a rectangle is shown lays nothing and says why in the status strip; the
//   Apply after it edits the selected element the grid was read from, adds the rows left at the
//   caret, or changes nothing: it never takes a byte of any other element;
// - a well-formed text stays well formed, and the screen shows what the window holds.
// Besides the table, the skin grid's Type list closed without a choice changes nothing.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"
#include "WalkSteps.h"
#include "WalkWatchdog.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "editor/UndoManager.h"
#include "element/EditedElement.h"
#include "element/NewElementPlace.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "skin/PictureSelection.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>

using namespace DesktopProgram;

namespace {
namespace keywalk {

const char* const kElementKeys[] = {
    "Browser",    "Button",  "Dropzone",    "Grabzone", "Logo",    "Multibutton", "Pannel", "Rhythm",
    "RhythmZone", "Scratch", "Scratchwave", "Slider",   "Songpos", "Textzone",    "Video",  "Visual"};
constexpr int kKeyCount = int(sizeof(kElementKeys) / sizeof(kElementKeys[0]));

enum class Held { Element, CaretInElement, CaretElsewhere, Nothing };
enum class CanvasGesture { ClickEmpty, Drag, None };
enum class ApplyWay { Button, DoubleClick, CanvasMenu };

struct Cell
{
    Held held;
    CanvasGesture canvas;
    ApplyWay way;
    QString key;
};

QString heldName(Held held)
{
    switch (held) {
    case Held::Element:
        return QStringLiteral("an element selected");
    case Held::CaretInElement:
        return QStringLiteral("the caret in an element");
    case Held::CaretElsewhere:
        return QStringLiteral("the caret between elements");
    case Held::Nothing:
        return QStringLiteral("child lines selected");
    }
    return QString();
}

// The element a key lays: the key's type, a panel spelled either way.
bool isOfKey(const QString& name, const QString& key)
{
    if (name.compare(key, Qt::CaseInsensitive) == 0)
        return true;
    return key.compare(QLatin1String("Pannel"), Qt::CaseInsensitive) == 0 &&
           name.compare(QLatin1String("panel"), Qt::CaseInsensitive) == 0;
}

struct Element
{
    int first = 0;
    int last = 0;
    int start = 0;
    int end = 0;
    QString name;
};

class KeyWalk
{
public:
    KeyWalk(MainWindow& window, quint32 seed)
        : w(window), seed(seed), random(seed), editor(*window.Skin_EditField()),
          canvas(*window.Skin_Canvas()), view(*window.AttrGrid()), grid(window.GetAttrGrid())
    {
    }

    // Every cell of the table once, in an order the seed gives.
    bool run()
    {
        QList<Cell> cells;
        for (const Held held : {Held::Element, Held::CaretInElement, Held::CaretElsewhere, Held::Nothing})
            for (const CanvasGesture gesture :
                 {CanvasGesture::ClickEmpty, CanvasGesture::Drag, CanvasGesture::None})
                for (const ApplyWay way : {ApplyWay::Button, ApplyWay::DoubleClick, ApplyWay::CanvasMenu})
                    cells.append({held, gesture, way, QString()});
        std::shuffle(cells.begin(), cells.end(), random);
        const int offset = pick(kKeyCount);
        for (int i = 0; i < cells.size(); ++i)
            cells[i].key = QLatin1String(kElementKeys[(offset + i) % kKeyCount]);
        // With an element selected, the key is one of a type the skin holds, and the element
        // selected one of its type: the new element and the selected one are alike.
        QStringList held;
        for (const Element& e : elements())
            for (const char* key : kElementKeys)
                if (isOfKey(e.name, QLatin1String(key)) && !held.contains(QLatin1String(key)))
                    held << QLatin1String(key);
        for (Cell& c : cells)
            if (c.held == Held::Element && !held.isEmpty())
                c.key = held.at(pick(int(held.size())));
        for (step = 1; step <= cells.size(); ++step) {
            WalkWatchdog::stepTaken();
            cell = cells.at(step - 1);
            gesture.clear();
            if (!runCell())
                return false;
            history << QStringLiteral("%1: %2").arg(step).arg(gesture);
        }
        return true;
    }

    int cellsMade() const { return step - 1; }
    int laid = 0;
    int refused = 0;

private:
    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }

    // ---- The text --------------------------------------------------------------------------------

    int lineStart(int line) const { return editor.CharPosAtLineNum(line); }
    int lineCount() const { return int(editor.Text().count(QLatin1Char('\n'))) + 1; }

    // The whole elements whose start tags begin their lines (the root and leds aside), outside
    // comments, as the corpus' plain reading finds them.
    QList<Element> elements() const
    {
        const QString text = editor.Text();
        const QList<SkinCorpus::Node> nodes = SkinCorpus::Read(text);
        QList<Element> found;
        for (int i = 0; i < nodes.size(); ++i) {
            const SkinCorpus::Node& node = nodes.at(i);
            if (!SkinCorpus::IsElement(nodes, i) ||
                node.name.compare(QLatin1String("led"), Qt::CaseInsensitive) == 0)
                continue;
            const int first = editor.LineNumAtCharPos(node.start);
            if (!text.mid(lineStart(first), node.start - lineStart(first)).trimmed().isEmpty())
                continue;
            const int last = editor.LineNumAtCharPos(node.end - 1);
            const int to = last + 1 < lineCount() ? lineStart(last + 1) : int(text.size());
            if (!text.mid(node.end, to - node.end).trimmed().isEmpty() || last - first > 40)
                continue;
            // The program takes up the same lines as one whole element.
            if (!EditedElement::FromSelection(text.mid(lineStart(first), to - lineStart(first)),
                                              lineStart(first)))
                continue;
            found.append({first, last, node.start, node.end, node.name});
        }
        return found;
    }

    bool focusEditor()
    {
        if (QApplication::focusWidget() == &editor)
            return true;
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Escape);
        RealInput::click(&editor, QPoint(editor.width() * 3 / 5, 8 + pick(editor.height() - 16)));
        return waitFor(QStringLiteral("the text to take the keys"),
                       [&] { return QApplication::focusWidget() == &editor; });
    }

    bool selectLines(int first, int last)
    {
        return focusEditor() && WalkSteps::selectLinesWithKeys(editor, first, last);
    }

    bool caretAt(int position) { return focusEditor() && WalkSteps::caretWithKeys(editor, position); }

    // An element with its lines selected: one of the key's type when there is one.
    bool selectElement(const QList<Element>& all, Element* chosen)
    {
        QList<Element> ofKey;
        for (const Element& e : all)
            if (isOfKey(e.name, cell.key))
                ofKey << e;
        const QList<Element>& from = ofKey.isEmpty() || pick(4) == 0 ? all : ofKey;
        if (from.isEmpty())
            return false;
        *chosen = from.at(pick(int(from.size())));
        gesture += QStringLiteral(" lines %1-%2 (the whole <%3>) selected,")
                       .arg(chosen->first + 1)
                       .arg(chosen->last + 1)
                       .arg(chosen->name);
        if (!selectLines(chosen->first, chosen->last))
            return false;
        return idle();
    }

    // ---- The canvas ------------------------------------------------------------------------------

    QPoint shown(int px, int py) const { return WalkSteps::shownOnCanvas(canvas, px, py); }

    bool nearTheRectangle(const QPoint& p) const { return WalkSteps::nearTheRectangle(canvas, p); }

    QPoint canvasPoint()
    {
        for (;;) {
            const QPoint p(30 + pick(canvas.width() - 220), 30 + pick(canvas.height() - 160));
            if ((p - lastRelease).manhattanLength() > 24 && !nearTheRectangle(p))
                return p;
        }
    }

    // The middle of the rectangle as the canvas shows it, when it lies well inside the view and
    // away from the last place the pointer was let go (two clicks there would be one double).
    std::optional<QPoint> rectangleMiddle() const
    {
        const std::shared_ptr<PictureSelection> s = canvas.Selection();
        if (!canvas.Selected || !s || canvas.Zoom() <= 0)
            return std::nullopt;
        const QPoint p = shown((s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2);
        const QPoint corner = shown(std::min(s->X1, s->X2), std::min(s->Y1, s->Y2));
        if (!canvas.rect().adjusted(20, 20, -20, -20).contains(p) || (p - corner).x() < 4 ||
            (p - corner).y() < 4 || (p - lastRelease).manhattanLength() <= 24)
            return std::nullopt;
        return p;
    }

    bool canvasGesture()
    {
        switch (cell.canvas) {
        case CanvasGesture::ClickEmpty: {
            const QPoint at = canvasPoint();
            gesture += QStringLiteral(" a click on an empty place at %1,%2,").arg(at.x()).arg(at.y());
            RealInput::click(&canvas, at);
            lastRelease = at;
            return waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }) && idle();
        }
        case CanvasGesture::Drag: {
            const QPoint from = canvasPoint();
            const QPoint to = from + QPoint(60 + pick(100), 50 + pick(60));
            gesture += QStringLiteral(" a rectangle drawn from %1,%2 to %3,%4,")
                           .arg(from.x())
                           .arg(from.y())
                           .arg(to.x())
                           .arg(to.y());
            RealInput::drag(&canvas, from, to, 5);
            lastRelease = to;
            return waitFor(QStringLiteral("the rectangle drawn"), [&] { return canvas.Selected; }) && idle();
        }
        case CanvasGesture::None:
            return true;
        }
        return false;
    }

    bool clickRibbon(const QString& section, const QString& button)
    {
        return WalkSteps::clickOnRibbon(w, 1, section, button);
    }

    // ---- One cell --------------------------------------------------------------------------------

    bool runCell()
    {
        gesture = QStringLiteral("%1, %2:").arg(heldName(cell.held), cell.key);
        const QList<Element> all = elements();
        if (all.isEmpty())
            return report(QStringLiteral("the skin holds no element to walk on"));
        // What the selection holds before the key: the element selected (its span), or the
        // caret's place.
        Element selected;
        bool elementSelected = false;
        switch (cell.held) {
        case Held::Element:
            if (!selectElement(all, &selected))
                return report(QStringLiteral("no element could be selected"));
            elementSelected = true;
            break;
        case Held::CaretInElement:
        case Held::CaretElsewhere: {
            // An element is shown first (its rows and its rectangle), then the caret leaves it.
            Element shownFirst;
            if (!selectElement(all, &shownFirst))
                return report(QStringLiteral("no element could be selected"));
            int at = 0;
            if (cell.held == Held::CaretInElement) {
                // Inside its start tag, just after the name's first letter.
                at = shownFirst.start + 2;
                gesture += QStringLiteral(" the caret into its start tag,");
            } else {
                QList<Element> others;
                for (const Element& e : all)
                    if (e.first != shownFirst.first)
                        others << e;
                const Element& other = others.isEmpty() ? shownFirst : others.at(pick(int(others.size())));
                at = lineStart(other.first);
                gesture += QStringLiteral(" the caret to the start of line %1 (before <%2>),")
                               .arg(other.first + 1)
                               .arg(other.name);
            }
            if (!caretAt(at) || !idle())
                return report(QStringLiteral("the caret could not be put"));
            break;
        }
        case Held::Nothing: {
            // Lines inside an element that are no whole element of their own.
            const QString text = editor.Text();
            QList<Element> long3;
            for (const Element& e : all) {
                if (e.last - e.first < 3)
                    continue;
                const int from = lineStart(e.first + 1);
                if (!EditedElement::FromSelection(text.mid(from, lineStart(e.last) - from), from))
                    long3 << e;
            }
            if (long3.isEmpty())
                return report(QStringLiteral("no element of four lines"));
            const Element& e = long3.at(pick(int(long3.size())));
            gesture += QStringLiteral(" lines %1-%2 (child lines of <%3>) selected,")
                           .arg(e.first + 2)
                           .arg(e.last)
                           .arg(e.name);
            if (!selectLines(e.first + 1, e.last - 1) || !idle())
                return report(QStringLiteral("the child lines could not be selected"));
            break;
        }
        }
        const int selStart = editor.SelStart();
        const int selEnd = selStart + editor.SelLength();

        if (!canvasGesture())
            return report(QStringLiteral("the canvas gesture did not come through"));

        // The key.
        const bool shownBefore = canvas.Selected;
        const QString typeBefore = grid.CellValue(QStringLiteral("Type.Type"), false);
        const QString said = Language::Lng(QStringLiteral("ElementKeyNeedsAnEmptyPlace"));
        gesture += QStringLiteral(" %1 pressed%2,").arg(cell.key, shownBefore ? " (a rectangle shown)" : "");
        if (!clickRibbon(QStringLiteral("Skin Elements"), cell.key))
            return report(QStringLiteral("the element key could not be pressed"));
        const bool laysOne = !shownBefore;
        if (laysOne) {
            if (!waitFor(QStringLiteral("the new element's grid and rectangle"), [&] {
                    return canvas.Selected &&
                           isOfKey(grid.CellValue(QStringLiteral("Type.Type"), false), cell.key) &&
                           w.macBar()->PartText(1) != said;
                }))
                return report(QStringLiteral("the key laid no new element"));
            ++laid;
        } else {
            if (!waitFor(QStringLiteral("the reason in the status strip"),
                         [&] { return w.macBar()->PartText(1) == said; }))
                return report(QStringLiteral("the key was refused without a word"));
            if (!idle())
                return report(QStringLiteral("the window did not come to rest"));
            if (grid.CellValue(QStringLiteral("Type.Type"), false) != typeBefore)
                return report(QStringLiteral("a refused key changed the grid's type"));
            ++refused;
        }
        if (refused == 1 && !laysOne)
            screenshot(QStringLiteral("element-key-refused-seed-%1").arg(seed));
        if (!idle())
            return report(QStringLiteral("the window did not come to rest"));
        // What the status strip painted is what the window holds: the reason is on the screen.
        if (const QString screen = ScreenTruth::differences(w, QStringLiteral("step %1 key").arg(step));
            !screen.isEmpty())
            return report(QStringLiteral("the screen does not show what the window holds: ") + screen);

        // The way of applying.
        const QString before = editor.Text();
        const int undoBefore = editor.UndoMgr()->undoCount();
        QStringList offered;
        QString chosen;
        if (!applyGrid(offered, chosen))
            return report(QStringLiteral("the grid could not be applied"));
        if (!idle())
            return report(QStringLiteral("the window did not come to rest"));
        const QString now = editor.Text();
        const int undoNow = editor.UndoMgr()->undoCount();

        // Where the two texts part.
        const ChangedSpan span = ChangedSpan::Between(before, now);
        const bool insertion = now.size() > before.size() && span.head + span.tail == before.size();

        if (laysOne) {
            if (!chosen.isEmpty() && chosen != Language::Lng(QStringLiteral("InsertElement")))
                return report(QStringLiteral("the canvas menu offered the new element as \"%1\" (%2)")
                                  .arg(chosen, offered.join(QStringLiteral(" | "))));
            if (!insertion)
                return report(QStringLiteral("a new element did not go in as one insertion: ") +
                              difference(before, now));
            const std::optional<EditedElement> written =
                editor.SelLength() > 0 ? EditedElement::FromSelection(editor.SelText(), editor.SelStart())
                                       : std::nullopt;
            if (!written || !isOfKey(written->name(), cell.key))
                return report(QStringLiteral("what went in is no one <%1>: \"%2\"")
                                  .arg(cell.key, now.mid(span.head, now.size() - before.size()).left(200)));
            if (!NewElementPlace::StandsAsElement(now, written->start(), written->name()))
                return report(QStringLiteral("the new element went inside an element that holds no other: ") +
                              difference(before, now));
            if (undoNow != undoBefore + 1)
                return report(QStringLiteral("the new element made %1 undo steps").arg(undoNow - undoBefore));
        } else if (now != before) {
            // A refused key laid nothing: the grid applied is the selected element's own, or rows
            // left at the caret. Its edit stays inside the selected element, or is an insertion.
            const bool inSelected = elementSelected && span.head >= selStart && span.end(before) <= selEnd;
            if (!inSelected && !(cell.held != Held::Element && insertion))
                return report(
                    QStringLiteral("the Apply after a refused key changed what the user did not choose: ") +
                    difference(before, now));
            if (undoNow != undoBefore + 1)
                return report(QStringLiteral("the edit made %1 undo steps").arg(undoNow - undoBefore));
        }
        if (WalkSteps::wellFormedSkin(before) && !WalkSteps::wellFormedSkin(now))
            return report(QStringLiteral("a well-formed text became ill-formed: ") + difference(before, now));
        if (const QString screen = ScreenTruth::differences(w, QStringLiteral("step %1").arg(step));
            !screen.isEmpty())
            return report(QStringLiteral("the screen does not show what the window holds: ") + screen);
        return true;
    }

    // Applies the grid the cell's way; a way the rectangle does not allow (out of view, or on the
    // place the pointer was last let go) falls back to the Apply button.
    bool applyGrid(QStringList& offered, QString& chosen)
    {
        const std::optional<QPoint> middle = rectangleMiddle();
        if (cell.way == ApplyWay::DoubleClick && middle) {
            gesture += QStringLiteral(" a double click at %1,%2").arg(middle->x()).arg(middle->y());
            RealInput::clicks(&canvas, *middle, 2);
            lastRelease = *middle;
            return true;
        }
        if (cell.way == ApplyWay::CanvasMenu && middle) {
            const QString insert = Language::Lng(QStringLiteral("InsertElement"));
            const QString replace = Language::Lng(QStringLiteral("ReplaceElement"));
            gesture += QStringLiteral(" the canvas menu at %1,%2").arg(middle->x()).arg(middle->y());
            chooseInNextPopup(QStringList{insert, replace}, &offered);
            RealInput::clicks(&canvas, *middle, 1, Qt::RightButton);
            const bool closed = waitFor(QStringLiteral("the canvas menu answered"), [&] {
                return !offered.isEmpty() && !QApplication::activePopupWidget();
            });
            for (const QString& entry : std::as_const(offered))
                if (chosen.isEmpty() && (entry.startsWith(insert) || entry.startsWith(replace)))
                    chosen = entry.section(QLatin1Char('\t'), 0, 0);
            gesture += QStringLiteral(" \"%1\"").arg(chosen);
            return closed && !chosen.isEmpty();
        }
        gesture += cell.way == ApplyWay::Button ? QStringLiteral(" Apply")
                                                : QStringLiteral(" Apply (no rectangle to click)");
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Return);
        return clickRibbon(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    }

    bool idle() { return WalkSteps::windowAtRest(w); }

    static QString difference(const QString& a, const QString& now)
    {
        return WalkSteps::whereTheyPart(a, now);
    }

    bool report(const QString& what)
    {
        screenshot(QStringLiteral("element-key-walk-failure-seed-%1-step-%2").arg(seed).arg(step));
        std::cout << "  the cells before it:\n";
        for (qsizetype i = std::max<qsizetype>(0, history.size() - 6); i < history.size(); ++i)
            std::cout << "    " << history.at(i).toStdString() << "\n";
        ADD_FAILURE() << "seed " << seed << ", cell " << step << " (" << gesture.toStdString()
                      << "): " << what.toStdString() << " [status strip: \""
                      << w.macBar()->PartText(0).toStdString() << "\", \""
                      << w.macBar()->PartText(1).toStdString() << "\"]";
        return false;
    }

    MainWindow& w;
    const quint32 seed;
    std::mt19937 random;
    CodeEditField& editor;
    PanView& canvas;
    AttrGridView& view;
    AttrGridBox& grid;
    int step = 0;
    Cell cell{};
    QString gesture;
    QStringList history;
    QPoint lastRelease{-100, -100};
};

class ElementKeyWalks : public DesktopWalk, public ::testing::WithParamInterface<quint32>
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

class ElementKeyTypeList : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

} // namespace keywalk
} // namespace

using keywalk::ElementKeyTypeList;
using keywalk::ElementKeyWalks;

TEST_P(ElementKeyWalks, EveryKeyAddsOneElementOrSaysWhyNot)
{
    const quint32 seed = GetParam();
    std::cout << "  seed " << seed << "\n";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    // The screen is compared after each key and each Apply, the caret's blink stopped.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    keywalk::KeyWalk walk(*w, seed);
    const bool clean = walk.run();
    QApplication::setCursorFlashTime(flashTime);
    std::cout << "  " << walk.cellsMade() << " cells: " << walk.laid << " keys laid an element, "
              << walk.refused << " were refused\n";
    EXPECT_TRUE(clean) << "seed " << seed;
    // Both halves of the rule were walked.
    if (clean) {
        EXPECT_GT(walk.laid, 0);
        EXPECT_GT(walk.refused, 0);
    }
    ASSERT_TRUE(waitForMainWindow(*w));
    screenshot(QStringLiteral("element-key-walk-seed-%1").arg(seed));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ElementKeyWalks, ::testing::Values(86u, 20261216u),
                         [](const ::testing::TestParamInfo<quint32>& info) {
                             return "seed_" + std::to_string(info.param);
                         });

// New, a 600 x 400 picture, the skin's name and width typed: the Type list opened and closed
// with Escape, without a choice, leaves the header and the grid as they were.
TEST_F(ElementKeyTypeList, ClosedWithoutAChoiceChangesNothing)
{
    const QString folder = documents(QStringLiteral("typelist"));
    QDir().mkpath(folder);
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(QColor(50, 60, 70));
    const QString picture = folder + QStringLiteral("/second.png");
    ASSERT_TRUE(image.save(picture));
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    const ScreenTruth::Watch screenTruth;

    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitFor(QStringLiteral("a new document"),
                        [&] { return editor.Text().isEmpty() && w->Document.isEmpty(); }));
    answers.add(QStringLiteral("the picture"), ModalAnswers::typeFileName(picture));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenPic")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the picture on the canvas"),
                        [&] { return w->Skin_Canvas()->BackGround().width() == 600; }));
    ASSERT_TRUE(waitForMainWindow(*w));
    ASSERT_TRUE(waitFor(QStringLiteral("the skin grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false) == QLatin1String("Skin");
    }));
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Skin.name"), QStringLiteral("Second")));
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Skin.width"), QStringLiteral("400")));
    ASSERT_TRUE(waitFor(QStringLiteral("the width in the header"), [&] {
        return editor.Text().contains(QLatin1String("<skin name=\"Second\"")) &&
               editor.Text().contains(QLatin1String("width=\"400\" height=\"400\""));
    })) << editor.Text().toStdString();
    const QString header = editor.Text();
    const int undo = editor.UndoMgr()->undoCount();

    // Closed with Escape: no choice, no change. (Closed by a click elsewhere, the list gives the
    // same empty answer.)
    QStringList seen;
    answers.add(QStringLiteral("the Type list closed by Escape"), [&](QWidget* popup) {
        for (const QAction* action : popup->actions())
            seen << action->text();
        RealInput::key(Qt::Key_Escape);
    });
    ASSERT_TRUE(clickGridCell(*w, QStringLiteral("Type.Type")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(
        waitFor(QStringLiteral("the Type list closed"), [&] { return !QApplication::activePopupWidget(); }));
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_TRUE(seen.size() > 1) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor.Text().toStdString(), header.toStdString());
    EXPECT_EQ(editor.UndoMgr()->undoCount(), undo);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.width"), false).toStdString(), "400");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.name"), false).toStdString(), "Second");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Type.Type"), false).toStdString(), "Skin");
    EXPECT_GT(screenTruth.checks(), 0);
    expectAnswering(*w);
}

// A button's lines selected (the grid shows it), a click on an empty place of the picture, the
// Button key, Apply: a new button goes in before the selected one, whose bytes all stay.
TEST_F(ElementKeyTypeList, ANewButtonBesideASelectedButtonLeavesItWhole)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("main_window/new_element_places.xml"),
                                             QStringLiteral("places"), QSize(1600, 1000));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    const ScreenTruth::Watch screenTruth;
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();

    selectLinesByKeys(editor, QStringLiteral("<button action=\"standalone_mode\""), 4);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid and on the canvas"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("standalone_mode") &&
               canvas.Selected;
    }));
    const QString before = editor.Text();
    const int at = editor.SelStart();
    const QString selected = editor.SelText();

    // An empty place: the canvas's lower right, far from the button at 60,20.
    RealInput::click(&canvas, QPoint(canvas.width() - 60, canvas.height() - 60));
    ASSERT_TRUE(waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Button")));
    ASSERT_TRUE(waitFor(QStringLiteral("a blank new button"), [&] {
        return canvas.Selected && grid.CellValue(QStringLiteral("Action"), false).isEmpty();
    }));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the text changed"), [&] { return editor.Text() != before; }));
    ASSERT_TRUE(waitForMainWindow(*w));
    const QString now = editor.Text();
    EXPECT_EQ(now.count(QLatin1String("<button")), before.count(QLatin1String("<button")) + 1)
        << now.toStdString();
    // One insertion at the selection's start: everything before it and the selected button after
    // it keep their bytes.
    EXPECT_TRUE(now.startsWith(before.left(at))) << now.toStdString();
    EXPECT_TRUE(now.endsWith(before.mid(at))) << now.toStdString();
    EXPECT_TRUE(now.contains(selected)) << now.toStdString();
    EXPECT_EQ(editor.UndoMgr()->undoCount(), 1);
    EXPECT_GT(screenTruth.checks(), 0);
}

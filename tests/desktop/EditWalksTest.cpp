// A seeded walk of gestures that edit, made with the X server's own pointer and keyboard on the
// published skin and its picture: new elements of the ribbon's types with the caret at places a
// click puts it (between elements, inside start tags and values, on blank lines, before and after
// the root), rectangles drawn and moved, states placed from the canvas menu, types chosen from
// the Type list, values typed into cells and committed, Apply, Undo and Redo, blocks pasted.
// After every step:
// - a text that was well formed stays well formed (bare "&" read as the skin format allows);
// - with one whole element selected, the grid shows exactly what a fresh read of its text gives
//   (every row), and the canvas rectangle is the element's own place; with a selection that is
//   no one whole element, the grid shows nothing;
// - the bytes outside the span the gesture meant to change keep their values;
// - Undo gives back the bytes of the step before (Redo those after it), and the grid and the
//   canvas follow;
// - what the window last painted is what it holds (ScreenTruth).
// A failure names the seed, the step and the steps before it, and ends the walk.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "ScreenTruth.h"
#include "WalkSteps.h"
#include "WalkWatchdog.h"

#include "canvas/CanvasMath.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "editor/UndoManager.h"
#include "element/EditedElement.h"
#include "element/ElementKinds.h"
#include "element/ElementReader.h"
#include "element/ElementText.h"
#include "element/NewElementPlace.h"
#include "element/SkinMarkup.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/GridElementValues.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "skin/PictureSelection.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <tuple>

using namespace DesktopProgram;

namespace {
namespace editwalk {

// The lines of one whole element (counted from 0), as the program's reader takes it up.
struct WholeElement
{
    int first = 0;
    int last = 0;
    QString name;
};

bool wellFormed(const QString& text)
{
    return WalkSteps::wellFormedSkin(text);
}

// True when at lies inside a comment: after a "<!--" that no "-->" has closed yet.
bool insideAComment(const QString& text, int at)
{
    if (at <= 0)
        return false;
    const qsizetype open = text.lastIndexOf(QLatin1String("<!--"), at - 1);
    if (open < 0)
        return false;
    const qsizetype close = text.indexOf(QLatin1String("-->"), open + 4);
    return close < 0 || close + 3 > at;
}

// A number written plainly ("120"), which places an element on the picture by itself.
std::optional<int> plainNumber(const std::optional<QString>& value)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    if (!value || !digits.match(value->trimmed()).hasMatch())
        return std::nullopt;
    return value->trimmed().toInt();
}

// An element of its own as the walk judges it: the corpus' plain reading decides for the element
// types wherever they stand (in a template, a deck block, a vumeter visual; a rhythm zone's rhythm
// row is its part), the program's rule for other names and for commented-out text.
// nodes is the corpus' reading of text.
bool standsAsElement(const QString& text, const QList<SkinCorpus::Node>& nodes, int start,
                     const QString& name)
{
    if (SkinCorpus::IsElementName(name))
        for (int i = 0; i < nodes.size(); ++i)
            if (nodes.at(i).start == start)
                return SkinCorpus::IsElement(nodes, i);
    return NewElementPlace::StandsAsElement(text, start, name);
}

bool standsAsElement(const QString& text, int start, const QString& name)
{
    return standsAsElement(
        text, SkinCorpus::IsElementName(name) ? SkinCorpus::Read(text) : QList<SkinCorpus::Node>(), start,
        name);
}

// Whether an element of the text stands as one of its own, asked for places in the order they
// come: the same walk over the markup as NewElementPlace::StandsAsElement makes from the text's
// start for each place, made once for all of them. A place inside a comment (whose elements that
// call counts apart) is left to the call itself.
class ElementsAround
{
public:
    explicit ElementsAround(const QString& text) : text(text), markup(text, SkinMarkup::Attributes::Skipped)
    {
    }

    bool standsAsElement(qsizetype start, QStringView name)
    {
        for (;;) {
            const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
            if (lt < 0 || lt >= start)
                break;
            const SkinMarkup::Markup m = markup.at(lt);
            if (m.kind == SkinMarkup::Kind::Comment && m.end > start)
                return NewElementPlace::StandsAsElement(text, start, name);
            if (m.opens())
                open.append(markup.name(m));
            else if (m.ends() && !open.isEmpty())
                open.removeLast();
            pos = m.end;
        }
        return ElementKinds::StandsAsElement(open, name);
    }

private:
    const QString& text;
    const SkinMarkup markup;
    qsizetype pos = 0;
    QList<QStringView> open;
};

// The whole elements whose start tags begin their lines (the root aside), each with the fewest
// lines (up to 30) that hold it whole with nothing after it but blanks, as a selection of them
// takes it up (EditedElement::FromSelection). The element is read once from its first line
// through the 30th: the reading ends at its end tag, where a selection of fewer lines that holds
// it ends it too, and a selection that cuts it holds no whole element.
QList<WholeElement> readWholeElements(const QString& text)
{
    const QList<SkinCorpus::Node> nodes = SkinCorpus::Read(text);
    QHash<int, int> nodeAt;
    for (int k = int(nodes.size()) - 1; k >= 0; --k)
        nodeAt.insert(nodes.at(k).start, k);
    ElementsAround around(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Where each line starts, and past the last one where a line after it would.
    QList<int> starts;
    int start = 0;
    for (const QString& line : lines) {
        starts << start;
        start += int(line.size()) + 1;
    }
    starts << start;
    QList<WholeElement> found;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.size() < 2 || trimmed.at(0) != QLatin1Char('<') || !trimmed.at(1).isLetter() ||
            trimmed.startsWith(QLatin1String("<skin"), Qt::CaseInsensitive))
            continue;
        const int from = starts.at(i);
        const QString lines30 = text.mid(from, starts.at(std::min(i + 30, int(lines.size()))) - from);
        const std::optional<ElementText::Node> read = ElementText::Read(lines30);
        if (!read || !QStringView(lines30).left(read->start).trimmed().isEmpty())
            continue;
        const int last =
            int(std::upper_bound(starts.begin(), starts.end(), from + read->end - 1) - starts.begin()) - 1;
        if (!QStringView(text)
                 .mid(from + read->end, starts.at(last + 1) - from - read->end)
                 .trimmed()
                 .isEmpty())
            continue;
        // A part of an element (a button's pos, a panel's state) is none of its own: the corpus'
        // reading decides for the element types, the program's rule for the rest.
        const int at = from + read->start;
        const auto node = SkinCorpus::IsElementName(read->name) ? nodeAt.constFind(at) : nodeAt.constEnd();
        if (node != nodeAt.constEnd() ? SkinCorpus::IsElement(nodes, *node)
                                      : around.standsAsElement(at, read->name))
            found.append({i, last, read->name});
    }
    return found;
}

class EditWalk
{
public:
    EditWalk(MainWindow& window, ModalAnswers& answers, quint32 seed)
        : w(window), answers(answers), seed(seed), random(seed), editor(*window.Skin_EditField()),
          canvas(*window.Skin_Canvas()), view(*window.AttrGrid()), grid(window.GetAttrGrid())
    {
    }

    bool run(int steps)
    {
        using Gesture = std::tuple<int, QString, std::function<bool()>>;
        const QList<Gesture> all = {
            {5, QStringLiteral("select a whole element"), [this] { return selectWholeElement(); }},
            {1, QStringLiteral("select child lines"), [this] { return selectChildLines(); }},
            {3, QStringLiteral("new element between elements"),
             [this] { return newElement(Caret::Between); }},
            {1, QStringLiteral("new element inside a start tag"),
             [this] { return newElement(Caret::InTag); }},
            {1, QStringLiteral("new element inside a value"), [this] { return newElement(Caret::InValue); }},
            {1, QStringLiteral("new element on a blank line"),
             [this] { return newElement(Caret::BlankLine); }},
            {1, QStringLiteral("new element before the root"),
             [this] { return newElement(Caret::BeforeRoot); }},
            {1, QStringLiteral("new element after the root"),
             [this] { return newElement(Caret::AfterRoot); }},
            {3, QStringLiteral("draw a rectangle and apply"), [this] { return drawAndApply(false); }},
            {1, QStringLiteral("draw a rectangle for a generic element and apply"),
             [this] { return drawAndApply(true); }},
            {3, QStringLiteral("move the rectangle and apply"), [this] { return moveAndApply(false); }},
            {1, QStringLiteral("move a generic element's rectangle and apply"),
             [this] { return moveAndApply(true); }},
            {2, QStringLiteral("place a state from the canvas menu"), [this] { return placeState(); }},
            {2, QStringLiteral("choose another type and apply"), [this] { return chooseType(false); }},
            {1, QStringLiteral("choose the element's own type"), [this] { return chooseType(true); }},
            {3, QStringLiteral("type a place and apply"), [this] { return typeValue(Typed::Plain); }},
            {1, QStringLiteral("type a logo's value and apply"), [this] { return typeValue(Typed::Logo); }},
            {2, QStringLiteral("type a value into another row and apply"),
             [this] { return typeValue(Typed::OtherRow); }},
            {1, QStringLiteral("type a generic element's value and apply"),
             [this] { return typeValue(Typed::Generic); }},
            {3, QStringLiteral("undo"), [this] { return undoOrRedo(true); }},
            {1, QStringLiteral("redo"), [this] { return undoOrRedo(false); }},
            {2, QStringLiteral("paste a block"), [this] { return pasteBlock(); }},
        };
        const QList<Gesture>& gestures = all;
        int total = 0;
        for (const Gesture& g : gestures)
            total += std::get<0>(g);
        if (!wellFormed(editor.Text())) {
            ADD_FAILURE() << "the fixture is not well formed: the walk's first rule would check nothing";
            return false;
        }
        for (step = 1; step <= steps; ++step) {
            WalkWatchdog::stepTaken();
            int roll = pick(total);
            qsizetype chosen = 0;
            while (roll >= std::get<0>(gestures.at(chosen)))
                roll -= std::get<0>(gestures.at(chosen++));
            before = editor.Text();
            undoBefore = editor.UndoMgr()->undoCount();
            expectation = Expect::Unchanged;
            span = {0, 0};
            checkGrid = true;
            gesture.clear();
            kind = std::get<1>(gestures.at(chosen));
            const int parts = failureCount();
            // A gesture that does not fit the window as it stands gives its turn to a selection.
            if (!std::get<2>(gestures.at(chosen))()) {
                if (failureCount() > parts)
                    return report(QStringLiteral("the walk could not make its gesture"));
                kind = QStringLiteral("select a whole element");
                gesture.clear();
                expectation = Expect::Unchanged;
                checkGrid = true;
                if (!selectWholeElement())
                    return report(QStringLiteral("the walk could not select an element"));
            }
            history << QStringLiteral("%1: %2").arg(step).arg(gesture);
            ++kinds[kind];
            if (failureCount() > parts)
                return report(QStringLiteral("the walk could not make its gesture"));
            if (!checkStep())
                return false;
        }
        return true;
    }

    int gestures() const { return step - 1; }

    QString kindsMade() const
    {
        QStringList made;
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            made << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
        return made.join(QStringLiteral(", "));
    }

private:
    enum class Expect {
        Unchanged, // no byte changes
        InSpan,    // only bytes inside span change (an edited element)
        Insertion, // text inserted at a point inside span (a new element, a paste)
        Undone,    // the text of the step before the last edit
        Redone,    // the text after the last edit undone
    };
    enum class Caret { Between, InTag, InValue, BlankLine, BeforeRoot, AfterRoot };

    static int failureCount()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test ? test->result()->total_part_count() : 0;
    }

    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }

    // ---- The text ------------------------------------------------------------------------------

    int lineStart(int line) const { return editor.CharPosAtLineNum(line); }
    int lineCount() const { return int(editor.Text().count(QLatin1Char('\n'))) + 1; }

    // The whole elements whose start tags begin their lines (the root aside). The text is read
    // once for all of them, and read again only when it has changed.
    QList<WholeElement> wholeElements() const
    {
        const QString text = editor.Text();
        if (elementsRead && text == elementsReadFrom)
            return elementsFound;
        elementsRead = true;
        elementsReadFrom = text;
        elementsFound = readWholeElements(text);
        return elementsFound;
    }

    // The lines from first through last selected with the keyboard.
    bool selectLines(int first, int last)
    {
        return focusEditor() && WalkSteps::selectLinesWithKeys(editor, first, last);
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

    // The caret put at a place with the keys: the line's start, then Right along it.
    bool caretAt(int position) { return focusEditor() && WalkSteps::caretWithKeys(editor, position); }

    // An element the grid shows by the generic template: no template of its own.
    bool isGeneric(const QString& name) const
    {
        return w.PropertyByName(name) == w.PropertyByName(QStringLiteral("Generic"));
    }

    // Any whole element, or one of a generic grid or of a grid of its own.
    bool selectWholeElement(std::optional<bool> generic = std::nullopt)
    {
        QList<WholeElement> elements;
        for (const WholeElement& e : wholeElements())
            if (!generic || isGeneric(e.name) == *generic)
                elements << e;
        if (elements.isEmpty())
            return false;
        const WholeElement& e = elements.at(pick(int(elements.size())));
        gesture = QStringLiteral("select lines %1-%2 (the whole <%3>)")
                      .arg(e.first + 1)
                      .arg(e.last + 1)
                      .arg(e.name);
        return selectLines(e.first, e.last);
    }

    bool selectChildLines()
    {
        QList<WholeElement> elements;
        for (const WholeElement& e : wholeElements())
            if (e.last - e.first >= 3)
                elements << e;
        if (elements.isEmpty())
            return false;
        const WholeElement& e = elements.at(pick(int(elements.size())));
        const int from = e.first + 1 + pick(e.last - e.first - 2);
        const int to = from + 1 + pick(e.last - from - 1);
        gesture =
            QStringLiteral("select lines %1-%2 (child lines of <%3>)").arg(from + 1).arg(to + 1).arg(e.name);
        return selectLines(from, to);
    }

    // ---- The ribbon and the canvas ---------------------------------------------------------------

    bool clickButton(int tab, const QString& section, const QString& button)
    {
        return WalkSteps::clickOnRibbon(w, tab, section, button);
    }

    bool apply()
    {
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Return);
        // The selection as the program reads it, whether or not it stands as an element.
        const std::optional<EditedElement> element =
            editor.SelLength() > 0 ? EditedElement::FromSelection(editor.SelText(), editor.SelStart())
                                   : std::nullopt;
        const bool text =
            element && holdsText(editor.Text().mid(element->start(), element->end() - element->start()));
        if (!clickButton(1, QStringLiteral("Skin Elements"), QStringLiteral("Apply")))
            return false;
        // An element that holds a text of its own takes no place, size or state: Apply writes
        // nothing, says so, and the grid keeps what the user gave it. Only such an element.
        if (!element)
            return true;
        const QString refusal = Language::Lng(QStringLiteral("ApplyKeepsElementText"))
                                    .replace(QLatin1String("%element"), element->name());
        if (text)
            DesktopProgram::waitFor([&] { return w.macBar()->PartText(1) == refusal; }, 2000);
        if (w.macBar()->PartText(1) == refusal) {
            if (!text)
                return report(QStringLiteral("Apply refused an element that holds no text"));
            expectation = Expect::Unchanged;
            checkGrid = false;
        }
        return true;
    }

    // Whether an element's text holds characters of its own besides its tags, comments and
    // blanks (a CDATA section counts), read plainly.
    static bool holdsText(const QString& element)
    {
        const int open = int(element.indexOf(QLatin1Char('>')));
        const int close = int(element.lastIndexOf(QLatin1String("</")));
        if (open < 0 || close <= open)
            return false;
        QString inside = element.mid(open + 1, close - open - 1);
        if (inside.contains(QLatin1String("<![CDATA[")))
            return true;
        static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        return !inside.remove(comment).remove(tag).trimmed().isEmpty();
    }

    QPoint shown(int px, int py) const { return WalkSteps::shownOnCanvas(canvas, px, py); }

    QPoint canvasPoint()
    {
        for (;;) {
            const QPoint p(30 + pick(canvas.width() - 220), 30 + pick(canvas.height() - 160));
            if ((p - lastCanvasRelease).manhattanLength() > 16 && !nearTheRectangle(p))
                return p;
        }
    }

    bool nearTheRectangle(const QPoint& p) const { return WalkSteps::nearTheRectangle(canvas, p); }

    // Where the canvas shows the middle of its rectangle, when it shows one well inside.
    std::optional<QPoint> rectangleMiddle() const
    {
        const std::shared_ptr<PictureSelection> s = canvas.Selection();
        if (!canvas.Selected || !s || canvas.Zoom() <= 0 || std::abs(s->Width()) < 6 ||
            std::abs(s->Height()) < 6)
            return std::nullopt;
        const QPoint p = shown((s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2);
        if (!canvas.rect().adjusted(20, 20, -20, -20).contains(p))
            return std::nullopt;
        return p;
    }

    bool drawRectangle(QPoint* middle = nullptr)
    {
        const QPoint from = canvasPoint();
        const QPoint to = from + QPoint(12 + pick(120), 12 + pick(80));
        RealInput::drag(&canvas, from, to, 5);
        lastCanvasRelease = to;
        gesture += QStringLiteral(" a rectangle drawn from %1,%2 to %3,%4")
                       .arg(from.x())
                       .arg(from.y())
                       .arg(to.x())
                       .arg(to.y());
        if (middle)
            *middle = (from + to) / 2;
        return waitFor(QStringLiteral("the rectangle drawn"), [&] { return canvas.Selected; });
    }

    // ---- Gestures --------------------------------------------------------------------------------

    // The place a caret of that kind goes; none when the text has no such place.
    std::optional<int> caretPlace(Caret kind)
    {
        const QString text = editor.Text();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QList<int> places;
        switch (kind) {
        case Caret::Between:
            // A commented-out element's line is no place between elements: the comment is text,
            // and a new element goes past it.
            // Nor is a led's: it stands in a vumeter visual, which holds leds alone, and a new
            // element of the ribbon's types goes after the visual.
            for (const WholeElement& e : wholeElements())
                if (!insideAComment(text, lineStart(e.first)) &&
                    e.name.compare(QLatin1String("led"), Qt::CaseInsensitive) != 0)
                    places << lineStart(e.first);
            break;
        case Caret::InTag:
        case Caret::InValue: {
            static const QRegularExpression attribute(QStringLiteral("\\s([a-z]+)=\"([^\"]{2,})\""));
            for (int i = 0; i < lines.size(); ++i) {
                const QString trimmed = lines.at(i).trimmed();
                if (!trimmed.startsWith(QLatin1Char('<')) || trimmed.startsWith(QLatin1String("<!")) ||
                    trimmed.startsWith(QLatin1String("<?")) || trimmed.startsWith(QLatin1String("</")))
                    continue;
                for (QRegularExpressionMatchIterator it = attribute.globalMatch(lines.at(i)); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.capturedStart(2) > 60)
                        continue;
                    places << lineStart(i) +
                                  int(kind == Caret::InTag ? m.capturedStart(1) : m.capturedStart(2) + 1);
                }
            }
            // A click past the end of a line of a start tag that spans lines: inside the tag, or
            // just past it, inside the element it opens.
            if (kind == Caret::InTag)
                for (const int end : tagLineEnds(text))
                    places << end;
            break;
        }
        case Caret::BlankLine:
            for (int i = 0; i < lines.size() - 1; ++i)
                if (lines.at(i).trimmed().isEmpty() && i > 0)
                    places << lineStart(i) + int(lines.at(i).size());
            break;
        case Caret::BeforeRoot: {
            const qsizetype root = text.indexOf(QLatin1String("<skin"));
            if (root >= 0)
                places << editor.CharPosAtLineNum(editor.LineNumAtCharPos(int(root)));
            break;
        }
        case Caret::AfterRoot:
            places << editor.TextLength();
            break;
        }
        if (places.isEmpty())
            return std::nullopt;
        return places.at(pick(int(places.size())));
    }

    // The ends of the lines of every start tag that spans lines, its last line's too.
    static QList<int> tagLineEnds(const QString& text)
    {
        QList<int> ends;
        static const QRegularExpression startTag(QStringLiteral("<[A-Za-z][^<>]*\n[^<>]*>"));
        for (QRegularExpressionMatchIterator it = startTag.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (insideAComment(text, int(m.capturedStart())))
                continue;
            for (qsizetype at = text.indexOf(QLatin1Char('\n'), m.capturedStart());
                 at >= 0 && at <= m.capturedEnd(); at = text.indexOf(QLatin1Char('\n'), at + 1))
                ends << int(at > 0 && text.at(at - 1) == QLatin1Char('\r') ? at - 1 : at);
        }
        return ends;
    }

    static QString caretName(Caret kind)
    {
        switch (kind) {
        case Caret::Between:
            return QStringLiteral("between elements");
        case Caret::InTag:
            return QStringLiteral("inside a start tag");
        case Caret::InValue:
            return QStringLiteral("inside a value");
        case Caret::BlankLine:
            return QStringLiteral("on a blank line");
        case Caret::BeforeRoot:
            return QStringLiteral("before the root");
        case Caret::AfterRoot:
            return QStringLiteral("after the root");
        }
        return QString();
    }

    bool newElement(Caret kind)
    {
        static const char* const types[] = {"Button", "Logo", "Visual", "Textzone", "Slider", "Pannel"};
        const QString type = QLatin1String(types[pick(6)]);
        const std::optional<int> at = caretPlace(kind);
        if (!at)
            return false;
        const int line = editor.LineNumAtCharPos(*at);
        gesture = QStringLiteral("a new %1 with the caret at line %2 column %3 (%4):")
                      .arg(type)
                      .arg(line + 1)
                      .arg(*at - lineStart(line) + 1)
                      .arg(caretName(kind));
        if (!caretAt(*at))
            return false;
        // An element button lays its rectangle only where none is shown: a click on the canvas
        // without dragging, beside the rectangle, drops the one shown first.
        if (canvas.Selected) {
            const QPoint beside = canvasPoint();
            RealInput::click(&canvas, beside);
            lastCanvasRelease = beside;
            gesture += QStringLiteral(" a click on the canvas at %1,%2,").arg(beside.x()).arg(beside.y());
            if (!waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }))
                return false;
        }
        if (!clickButton(1, QStringLiteral("Skin Elements"), type))
            return false;
        if (!waitFor(QStringLiteral("the new element's grid"), [&] {
                return grid.CellValue(QStringLiteral("Type.Type"), false)
                           .compare(type, Qt::CaseInsensitive) == 0;
            }))
            return false;
        // The rectangle the button laid, or one the user draws for the element.
        if (pick(2) == 0 && !drawRectangle())
            return false;
        gesture += QStringLiteral(" Apply");
        if (!apply())
            return false;
        // A new element goes in whole, nothing of the text taken away: between elements at the
        // caret's line; from inside a tag, a blank line or outside the root wherever the text
        // stays whole (the check of well-formedness says whether it does).
        expectation = Expect::Insertion;
        const int lineEnd = line + 1 < lineCount() ? lineStart(line + 1) - 1 : editor.TextLength();
        span = kind == Caret::Between ? std::make_pair(lineStart(line), lineEnd)
                                      : std::make_pair(0, int(before.size()));
        // The author's empty line separates elements: it stays. A line of blanks the caret ends
        // is a line made for the element, which may take it.
        keepBlankLines = kind == Caret::BlankLine && editor.CharPosAtLineNum(line) == *at;
        newElementPlaced = true;
        checkGrid = false;
        return true;
    }

    // The selection is one whole element now: its span.
    std::optional<EditedElement> selectedElement() const
    {
        if (editor.SelLength() == 0)
            return std::nullopt;
        std::optional<EditedElement> element =
            EditedElement::FromSelection(editor.SelText(), editor.SelStart());
        if (element && !standsAsElement(editor.Text(), element->start(), element->name()))
            return std::nullopt;
        return element;
    }

    bool selectAnElement(std::optional<bool> generic = std::nullopt)
    {
        const std::optional<EditedElement> selected = selectedElement();
        if (!selected || (generic && isGeneric(selected->name()) != *generic) || pick(3) == 0) {
            if (!selectWholeElement(generic))
                return false;
            gesture += QStringLiteral(",");
        }
        return true;
    }

    void expectInElement()
    {
        const std::optional<EditedElement> element = selectedElement();
        expectation = Expect::InSpan;
        span = element ? std::make_pair(element->start(), element->end()) : std::make_pair(0, 0);
    }

    bool drawAndApply(std::optional<bool> generic)
    {
        const bool onElement = generic || pick(3) != 0;
        if (onElement) {
            if (!selectAnElement(generic))
                return false;
        } else {
            // A caret only: the rectangle places a new element of the grid's type there.
            const std::optional<int> at = caretPlace(Caret::Between);
            if (!at || !caretAt(*at))
                return false;
            gesture = QStringLiteral("the caret at line %1,").arg(editor.LineNumAtCharPos(*at) + 1);
        }
        const bool element = selectedElement().has_value();
        if (!drawRectangle())
            return false;
        if (!waitFor(QStringLiteral("the rows to take the rectangle"),
                     [&] { return !w.PropertyTimer()->isActive(); }))
            return false;
        gesture += QStringLiteral(", Apply");
        if (element) {
            expectInElement();
        } else {
            const int line = editor.LineNumAtCharPos(editor.SelStart());
            expectation = Expect::Insertion;
            span = {lineStart(line), line + 1 < lineCount() ? lineStart(line + 1) - 1 : editor.TextLength()};
            checkGrid = false;
            newElementPlaced = true;
        }
        return apply();
    }

    bool moveAndApply(bool generic)
    {
        if (!selectAnElement(generic))
            return false;
        std::optional<QPoint> middle = rectangleMiddle();
        if (!middle)
            return false;
        expectInElement();
        if (pick(2) == 0) {
            const QPoint to = *middle + QPoint(pick(41) - 20, pick(41) - 20);
            gesture += QStringLiteral(" the rectangle dragged from %1,%2 to %3,%4")
                           .arg(middle->x())
                           .arg(middle->y())
                           .arg(to.x())
                           .arg(to.y());
            RealInput::drag(&canvas, *middle, to, 5);
            lastCanvasRelease = to;
        } else {
            // A click on it gives the canvas the keys without moving it; the arrows move it.
            if ((*middle - lastCanvasRelease).manhattanLength() <= 16)
                return false;
            RealInput::click(&canvas, *middle);
            lastCanvasRelease = *middle;
            static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            const Qt::Key arrow = arrows[pick(4)];
            const int times = 1 + pick(4);
            gesture += QStringLiteral(" the rectangle moved by arrow %1 %2 times")
                           .arg(int(arrow) - int(Qt::Key_Left))
                           .arg(times);
            if (!waitFor(QStringLiteral("the canvas to take the keys"),
                         [&] { return QApplication::focusWidget() == &canvas; }))
                return false;
            RealInput::key(arrow, Qt::NoModifier, times);
        }
        if (!waitFor(QStringLiteral("the rows to take the rectangle"),
                     [&] { return !w.PropertyTimer()->isActive(); }))
            return false;
        gesture += QStringLiteral(", Apply");
        return apply();
    }

    bool placeState()
    {
        // An element with a state picture of its own: a child of its own (as the corpus' reading
        // tells it), never a state of an element nested in it.
        static const QRegularExpression state(QStringLiteral("^(off|on|over|down|selected)$"));
        const QString text = editor.Text();
        const QList<SkinCorpus::Node> nodes = SkinCorpus::Read(text);
        const auto firstOwnState = [&](const WholeElement& e) {
            const int from = lineStart(e.first);
            const int to = e.last + 1 < lineCount() ? lineStart(e.last + 1) : int(text.size());
            for (int k = 0; k < nodes.size(); ++k) {
                if (nodes.at(k).start < from || nodes.at(k).start >= to ||
                    !text.mid(from, nodes.at(k).start - from).trimmed().isEmpty())
                    continue;
                for (int c = k + 1; c < nodes.size() && nodes.at(c).start < nodes.at(k).end; ++c)
                    if (nodes.at(c).parent == k && state.match(nodes.at(c).name).hasMatch())
                        return nodes.at(c).name;
                break;
            }
            return QString();
        };
        QList<std::pair<WholeElement, QString>> withStates;
        for (const WholeElement& e : wholeElements())
            if (const QString own = firstOwnState(e); !own.isEmpty())
                withStates << std::make_pair(e, own);
        if (withStates.isEmpty())
            return false;
        const auto& [e, name] = withStates.at(pick(int(withStates.size())));
        gesture = QStringLiteral("select lines %1-%2 (the whole <%3>),")
                      .arg(e.first + 1)
                      .arg(e.last + 1)
                      .arg(e.name);
        if (!selectLines(e.first, e.last))
            return false;
        expectInElement();
        QPoint middle;
        if (!drawRectangle(&middle))
            return false;
        gesture += QStringLiteral(", Replace \"%1\" from the canvas menu").arg(name);
        answers.add(QStringLiteral("the canvas menu"),
                    ModalAnswers::chooseMenuEntry(QStringLiteral("Replace \"") + name + QLatin1Char('"')));
        RealInput::clicks(&canvas, middle, 1, Qt::RightButton);
        const bool answered = waitFor(QStringLiteral("the canvas menu answered"), [&] {
            return answers.pending() == 0 && !QApplication::activePopupWidget();
        });
        answers.clear();
        return answered;
    }

    // A cell's row shown whole in the grid's viewport; -1 when it is not.
    int shownRow(const QString& fullName) const
    {
        const int row = rowOf(grid, fullName);
        if (row < 0)
            return -1;
        const QRect cell = view.cellRect(row, 1);
        const QRect inside = view.viewport()->rect();
        return inside.contains(cell.topLeft()) && inside.contains(cell.bottomRight()) ? row : -1;
    }

    bool clickCell(int row)
    {
        const QPoint at = view.cellRect(row, 1).center();
        if (lastGridClickStep == step - 1 && (at - lastGridClick).manhattanLength() <= 12)
            return false;
        RealInput::click(view.viewport(), at);
        lastGridClick = at;
        lastGridClickStep = step;
        return true;
    }

    bool chooseType(bool own)
    {
        if (!selectAnElement(false))
            return false;
        const std::optional<EditedElement> element = selectedElement();
        static const char* const types[] = {"Button", "Visual", "Logo", "Textzone", "Slider"};
        const QString shownType = grid.CellValue(QStringLiteral("Type.Type"), false);
        const QString type = own ? shownType : QLatin1String(types[pick(5)]);
        if (!element || type.isEmpty() || (!own && type.compare(shownType, Qt::CaseInsensitive) == 0))
            return false;
        // Only a type of the list has the list: an element of a generic grid has none.
        if (w.PropertyByName(element->name()) == w.PropertyByName(QStringLiteral("Generic")))
            return false;
        const int row = shownRow(QStringLiteral("Type.Type"));
        if (row < 0)
            return false;
        gesture += QStringLiteral(" %1 chosen from the Type list").arg(type);
        answers.add(QStringLiteral("the list of types"), ModalAnswers::chooseMenuEntry(type));
        if (!clickCell(row)) {
            answers.clear();
            return false;
        }
        const bool answered = waitFor(QStringLiteral("the Type list answered"), [&] {
            return answers.pending() == 0 && !QApplication::activePopupWidget();
        });
        answers.clear();
        if (!answered)
            return false;
        if (own)
            return true;
        // The element of another type takes the old one's place: its span is all that changes.
        expectInElement();
        span = {element->start(), element->end()};
        gesture += QStringLiteral(", Apply");
        return apply();
    }

    // The kinds of element a value is typed into: each meets the program its own way.
    enum class Typed { Plain, Generic, Logo, OtherRow };

    // A value typed into a row of an element of that kind.
    bool typeValue(Typed typed)
    {
        if (!selectAnElement(typed == Typed::Generic))
            return false;
        const std::optional<EditedElement> chosen = selectedElement();
        if (!chosen)
            return false;
        const bool logo = chosen->name().compare(QLatin1String("logo"), Qt::CaseInsensitive) == 0;
        const Typed is = isGeneric(chosen->name()) ? Typed::Generic : logo ? Typed::Logo : Typed::Plain;
        if (is != (typed == Typed::OtherRow ? Typed::Plain : typed)) {
            gesture.clear();
            return false;
        }
        // A text row of the element's that the grid shows.
        QList<int> rows;
        QStringList names;
        for (int i = 0; i < grid.LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid.GetLine(i);
            if (!line || line->isHeader || !line->Visible ||
                (line->Type != 1 && line->Type != 3 && line->Type != 12) ||
                line->FullName().startsWith(QLatin1String("Type.")))
                continue;
            // A plain element's place rows, or (OtherRow) any of its other rows.
            const bool placeRow =
                line->FullName().startsWith(QLatin1String("Position."), Qt::CaseInsensitive) &&
                QStringLiteral("x,y,width,height")
                    .split(QLatin1Char(','))
                    .contains(line->Name, Qt::CaseInsensitive);
            if ((typed == Typed::Plain && !placeRow) || (typed == Typed::OtherRow && placeRow))
                continue;
            const int row = shownRow(line->FullName());
            if (row >= 0) {
                rows << row;
                names << line->FullName();
            }
        }
        if (rows.isEmpty())
            return false;
        const int which = pick(int(rows.size()));
        const AttrGridBox::LinePtr line = grid.GetLine(names.at(which));
        const bool numeric = line && (line->Numeric || QStringLiteral("x,y,width,height")
                                                           .split(QLatin1Char(','))
                                                           .contains(line->Name, Qt::CaseInsensitive));
        const QString value = numeric ? QString::number(5 + pick(400)) : QStringLiteral("walk%1").arg(step);
        gesture += QStringLiteral(" \"%1\" typed into %2 and Return, Apply").arg(value, names.at(which));
        expectInElement();
        if (!clickCell(rows.at(which)))
            return false;
        if (!waitFor(QStringLiteral("the cell's editor"), [&] { return view.ActiveCell() != nullptr; }))
            return false;
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(value);
        RealInput::key(Qt::Key_Return);
        if (!waitFor(QStringLiteral("the value in the grid"),
                     [&] { return !view.ActiveCell() && grid.CellValue(names.at(which), false) == value; }))
            return false;
        return apply();
    }

    bool undoOrRedo(bool undo)
    {
        if (undo ? undoTexts.isEmpty() : redoTexts.isEmpty())
            return false;
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Escape);
        gesture = undo ? QStringLiteral("Ctrl+Z") : QStringLiteral("Ctrl+Y");
        if (QApplication::focusWidget() != &editor && QApplication::focusWidget() != &canvas &&
            !focusEditor())
            return false;
        RealInput::key(undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        expectation = undo ? Expect::Undone : Expect::Redone;
        return true;
    }

    bool pasteBlock()
    {
        const QList<WholeElement> elements = wholeElements();
        if (elements.isEmpty())
            return false;
        const WholeElement& e = elements.at(pick(int(elements.size())));
        const QString text = editor.Text();
        const int to = e.last + 1 < lineCount() ? lineStart(e.last + 1) : editor.TextLength();
        QString block = text.mid(lineStart(e.first), to - lineStart(e.first));
        if (!block.endsWith(QLatin1Char('\n')))
            block += QLatin1Char('\n');
        // Now and then with a blank line after it, as authors separate their elements.
        if (pick(2) == 0)
            block += QLatin1Char('\n');
        const std::optional<int> at = caretPlace(Caret::Between);
        if (!at)
            return false;
        gesture = QStringLiteral("the <%1> of lines %2-%3 pasted at line %4")
                      .arg(e.name)
                      .arg(e.first + 1)
                      .arg(e.last + 1)
                      .arg(editor.LineNumAtCharPos(*at) + 1);
        Host::instance().setClipboardText(block);
        if (!caretAt(*at))
            return false;
        RealInput::key(Qt::Key_V, Qt::ControlModifier);
        expectation = Expect::Insertion;
        span = {*at, *at};
        pasted = block;
        checkGrid = false;
        return true;
    }

    // ---- The checks ------------------------------------------------------------------------------

    bool idle() { return WalkSteps::windowAtRest(w); }

    bool checkStep()
    {
        if (!idle())
            return report(QStringLiteral("the window did not come to rest"));
        // Every step Undo and Redo replay changed the text; on a loaded machine the key can reach
        // the text after the window came to rest.
        if (expectation == Expect::Undone || expectation == Expect::Redone)
            DesktopProgram::waitFor([&] { return editor.Text() != before; }, 10000);
        const QString now = editor.Text();
        const int undoNow = editor.UndoMgr()->undoCount();
        switch (expectation) {
        case Expect::Unchanged:
            if (now != before)
                return report(QStringLiteral("a gesture that edits nothing changed the text: ") +
                              difference(now));
            break;
        case Expect::InSpan: {
            const auto [from, to] = span;
            if (from >= to && now != before)
                return report(QStringLiteral("no element was selected, yet the text changed: ") +
                              difference(now));
            if (now.left(from) != before.left(from) || now.right(before.size() - to) != before.mid(to))
                return report(
                    QStringLiteral("bytes outside the element (%1-%2) changed: ").arg(from).arg(to) +
                    difference(now));
            break;
        }
        case Expect::Insertion: {
            if (now == before)
                break;
            const qsizetype head = ChangedSpan::CommonStart(now, before);
            const qsizetype tail = ChangedSpan::CommonEnd(now, before);
            // A pure insertion keeps every byte: the text went in at a point p with the old text
            // before p as the new text's head and the rest as its tail. Such points run from
            // the earliest the tail allows to the last the head allows.
            const qsizetype earliest = before.size() - tail;
            if (earliest > head)
                return report(QStringLiteral("bytes were taken away where text should only be inserted: ") +
                              difference(now));
            if (head < span.first || earliest > span.second + 1)
                return report(QStringLiteral("the text went in at %1-%2, not at the caret's place %3-%4: ")
                                  .arg(earliest)
                                  .arg(head)
                                  .arg(span.first)
                                  .arg(span.second) +
                              difference(now));
            if (!pasted.isEmpty() && now != before.left(span.first) + pasted + before.mid(span.first))
                return report(QStringLiteral("the block pasted is not what the clipboard held: ") +
                              difference(now));
            break;
        }
        case Expect::Undone:
            if (now != undoTexts.last())
                return report(QStringLiteral("Undo did not give back the text of the step before: ") +
                              difference(now, undoTexts.last()) + replayState(now, undoNow));
            redoTexts << before;
            undoTexts.removeLast();
            break;
        case Expect::Redone:
            if (now != redoTexts.last())
                return report(QStringLiteral("Redo did not give back the text after the step: ") +
                              difference(now, redoTexts.last()) + replayState(now, undoNow));
            undoTexts << before;
            redoTexts.removeLast();
            break;
        }
        if (keepBlankLines && blankLines(now) < blankLines(before))
            return report(QStringLiteral("a blank line was taken by the new element: ") + difference(now));
        keepBlankLines = false;
        // A new element stands among elements, never inside one that holds no other.
        if (newElementPlaced && now != before && editor.SelLength() > 0) {
            const std::optional<EditedElement> written =
                EditedElement::FromSelection(editor.SelText(), editor.SelStart());
            if (written && !NewElementPlace::StandsAsElement(now, written->start(), written->name()))
                return report(QStringLiteral("the new element went inside an element that holds no other: ") +
                              difference(now));
        }
        newElementPlaced = false;
        pasted.clear();
        if (expectation != Expect::Undone && expectation != Expect::Redone && now != before) {
            // One edit is one undo step.
            if (undoNow != undoBefore + 1)
                return report(QStringLiteral("the edit made %1 undo steps").arg(undoNow - undoBefore));
            undoTexts << before;
            redoTexts.clear();
        }
        if (wellFormed(before) && !wellFormed(now))
            return report(QStringLiteral("a well-formed text became ill-formed: ") + difference(now));
        if (checkGrid && !gridIsTheText())
            return false;
        const QString screen = ScreenTruth::differences(w, QStringLiteral("step %1").arg(step));
        if (!screen.isEmpty())
            return report(QStringLiteral("the screen does not show what the window holds: ") + screen);
        return true;
    }

    // The grid shows a fresh read of the selected element (nothing when no one whole element is
    // selected), and the canvas its own place.
    bool gridIsTheText()
    {
        if (editor.SelLength() == 0)
            return true;
        const std::optional<EditedElement> element = selectedElement();
        if (!element) {
            for (int i = 0; i < grid.LineCount(); ++i) {
                const AttrGridBox::LinePtr line = grid.GetLine(i);
                if (line && !line->isHeader && line->Visible &&
                    !line->FullName().startsWith(QLatin1String("Type.")) && !line->Value.isEmpty() &&
                    line->Value != QLatin1String("False"))
                    return report(
                        QStringLiteral(
                            "no one whole element is selected (\"%1\"), yet the grid shows %2 = \"%3\"")
                            .arg(editor.SelText().left(60).simplified(), line->FullName(), line->Value));
            }
            return true;
        }
        // The same rows read afresh from the selected text: the grid's own rows, or for an
        // element without a template of its own the generic template, whose parameter rows the
        // reading names after the element's attributes.
        const QString generic = w.PropertyByName(QStringLiteral("Generic"));
        const bool ofItsOwn = w.PropertyByName(element->name()) != generic;
        AttrGridBox fresh;
        fresh.LoadFromXML(ofItsOwn ? grid.toXML(true, true, false) : generic, false, false);
        QString xml = element->text();
        xml.replace(QLatin1String("& "), QLatin1String("&amp; "));
        GridElementValues rows(fresh);
        ElementReader::Read(xml, rows);
        if (fresh.LineCount() != grid.LineCount())
            return report(QStringLiteral("the grid has %1 rows, a fresh read %2")
                              .arg(grid.LineCount())
                              .arg(fresh.LineCount()));
        for (int i = 0; i < grid.LineCount(); ++i) {
            const AttrGridBox::LinePtr shownLine = grid.GetLine(i);
            const AttrGridBox::LinePtr freshLine = fresh.GetLine(i);
            if (!shownLine || !freshLine || shownLine->isHeader)
                continue;
            if (shownLine->Value != freshLine->Value)
                return report(
                    QStringLiteral("the grid's %1 shows \"%2\", a fresh read of <%3> gives \"%4\"")
                        .arg(shownLine->FullName(), shownLine->Value, element->name(), freshLine->Value));
        }
        // The canvas shows the element's own place when it is written in plain numbers.
        const EditedElement::Place place = element->ownPlace();
        const std::optional<int> x = plainNumber(place.x);
        const std::optional<int> y = plainNumber(place.y);
        const std::optional<int> width = plainNumber(place.width);
        const std::optional<int> height = plainNumber(place.height);
        if (x && y && width && height && *width > 0 && *height > 0 && !insideAGroup(*element)) {
            const std::shared_ptr<PictureSelection> s = canvas.Selection();
            if (!canvas.Selected || !s || s->RealX() != *x || s->RealY() != *y ||
                std::abs(s->Width()) != *width || std::abs(s->Height()) != *height)
                return report(QStringLiteral("the canvas shows %1, the element's own place is %2,%3 %4x%5")
                                  .arg(canvas.Selected && s ? s->SelectionText() : QStringLiteral("nothing"))
                                  .arg(*x)
                                  .arg(*y)
                                  .arg(*width)
                                  .arg(*height));
        }
        return true;
    }

    // An element inside a group placed by its own numbers is shown relative to it.
    bool insideAGroup(const EditedElement& element) const
    {
        static const QRegularExpression group(QStringLiteral("<group\\b[^>]*\\sx=\""));
        return editor.Text().left(element.start()).contains(group);
    }

    static int blankLines(const QString& text)
    {
        int count = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.trimmed().isEmpty())
                ++count;
        return count;
    }

    // Where two texts part, as a reader sees it.
    QString difference(const QString& now, const QString& wanted = QString()) const
    {
        return WalkSteps::whereTheyPart(wanted.isNull() ? before : wanted, now);
    }

    // What an Undo or a Redo that went wrong did: whether the text changed at all, the undo
    // steps before and after, and which widget had the keyboard.
    QString replayState(const QString& now, int undoNow) const
    {
        const QWidget* focus = QApplication::focusWidget();
        return QStringLiteral(" (%1; undo steps %2 -> %3; the keyboard in %4)")
            .arg(now == before ? QStringLiteral("the text did not change")
                               : QStringLiteral("the text changed"))
            .arg(undoBefore)
            .arg(undoNow)
            .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("no widget"));
    }

    bool report(const QString& what)
    {
        screenshot(QStringLiteral("edit-walk-failure-seed-%1-step-%2").arg(seed).arg(step));
        std::cout << "  the steps before it:\n";
        for (qsizetype i = std::max<qsizetype>(0, history.size() - 10); i < history.size(); ++i)
            std::cout << "    " << history.at(i).toStdString() << "\n";
        if (editor.SelLength() > 0)
            std::cout << "  the selected text:\n" << editor.SelText().left(2000).toStdString() << "\n";
        ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << kind.toStdString() << ": "
                      << gesture.toStdString() << "): " << what.toStdString() << " [status strip: \""
                      << w.macBar()->PartText(0).toStdString() << "\", \""
                      << w.macBar()->PartText(1).toStdString() << "\"]";
        return false;
    }

    MainWindow& w;
    ModalAnswers& answers;
    const quint32 seed;
    std::mt19937 random;
    CodeEditField& editor;
    PanView& canvas;
    AttrGridView& view;
    AttrGridBox& grid;
    int step = 0;
    QString kind;
    QString gesture;
    QStringList history;
    QMap<QString, int> kinds;
    QString before;
    int undoBefore = 0;
    Expect expectation = Expect::Unchanged;
    std::pair<int, int> span{0, 0};
    bool checkGrid = true;
    QString pasted;
    bool keepBlankLines = false;
    bool newElementPlaced = false;
    QStringList undoTexts;
    QStringList redoTexts;
    QPoint lastCanvasRelease{-100, -100};
    mutable bool elementsRead = false;
    mutable QString elementsReadFrom;
    mutable QList<WholeElement> elementsFound;
    QPoint lastGridClick{-100, -100};
    int lastGridClickStep = -1;
};

// A seed, and the skin it walks: the published skin, or the corpus skin the seed picks.
struct WalkSeed
{
    quint32 seed = 0;
    bool corpus = false;

    QString skin() const
    {
        const QStringList skins = SkinCorpus::Skins();
        return corpus && !skins.isEmpty() ? skins.at(int(seed % quint32(skins.size()))) : QString();
    }
};

class EditWalks : public DesktopWalk, public ::testing::WithParamInterface<WalkSeed>
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

constexpr int kEditGestures = 200;

} // namespace editwalk
} // namespace

using editwalk::EditWalks;

TEST_P(EditWalks, EditsKeepTheTextWholeAndTheGridAndCanvasTrueToIt)
{
    const quint32 seed = GetParam().seed;
    const QString corpusSkin = GetParam().skin();
    std::cout << "  seed " << seed
              << (corpusSkin.isEmpty() ? QString() : QStringLiteral(", ") + corpusSkin).toStdString() << "\n";
    const QString folder = Folders::documents() + QStringLiteral("/skins");
    const QString skin =
        corpusSkin.isEmpty()
            ? copyPublishedSkin(folder)
            : copySkinWithPicture(folder, corpusSkin, QStringLiteral("corpus"), QSize(1920, 1080));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));

    // The screen is compared once after every gesture (not after every key of it, as a
    // ScreenTruth::Watch would), with the caret's blink stopped as the watch stops it.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    editwalk::EditWalk walk(*w, answers, seed);
    const bool clean = walk.run(editwalk::kEditGestures);
    QApplication::setCursorFlashTime(flashTime);
    std::cout << "  " << walk.gestures() << " gestures: " << walk.kindsMade().toStdString() << "\n";
    EXPECT_TRUE(clean) << "seed " << seed;
    if (clean)
        EXPECT_EQ(walk.gestures(), editwalk::kEditGestures);
    answers.clear();
    ASSERT_TRUE(waitForMainWindow(*w));
    screenshot(QStringLiteral("edit-walk-seed-%1").arg(seed));
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditWalks,
                         ::testing::Values(editwalk::WalkSeed{1066u}, editwalk::WalkSeed{20261215u},
                                           editwalk::WalkSeed{424242u}),
                         [](const ::testing::TestParamInfo<editwalk::WalkSeed>& info) {
                             return "seed_" + std::to_string(info.param.seed);
                         });

// The corpus skins, each picked by a seed.
INSTANTIATE_TEST_SUITE_P(CorpusSeeds, EditWalks,
                         ::testing::Values(editwalk::WalkSeed{2028u, true}, editwalk::WalkSeed{7u, true},
                                           editwalk::WalkSeed{31337u, true}),
                         [](const ::testing::TestParamInfo<editwalk::WalkSeed>& info) {
                             return "seed_" + std::to_string(info.param.seed);
                         });

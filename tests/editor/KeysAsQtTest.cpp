// The code editor's caret keys against Qt's own text field: every key, with and without Shift,
// from the same caret and selection in the editor and in a QPlainTextEdit holding the same
// text, must leave the same caret and selection. Where the two differ by design the table
// names the difference and checks what must still hold. The word deletions, the keys after a
// selection dragged with the mouse and this platform's clipboard keys are held to the same
// reference.

#include "HighlightCheck.h"
#include "NestedGroups.h"
#include "QtFieldBeside.h"
#include "ShownEditorTest.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Graphics.h"
#include "support/ElementLines.h"
#include "support/SelectionPicks.h"
#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// A place in the text as both widgets can name it: Qt's field holds a CR LF as one paragraph
// break, the editor as two characters, so offsets are compared as lines and columns.
struct KeyPlace
{
    int line = 0;
    int column = 0;
    bool operator==(const KeyPlace& other) const = default;
};

// Where the keys leave the fixed end (anchor) and the moving end (position) of a selection.
struct KeyEnds
{
    KeyPlace anchor;
    KeyPlace position;
    bool operator==(const KeyEnds& other) const = default;
};

std::string describeKeys(const KeyPlace& p)
{
    return std::to_string(p.line) + ":" + std::to_string(p.column);
}

std::string describeKeys(const KeyEnds& e)
{
    return describeKeys(e.anchor) + "->" + describeKeys(e.position);
}

// The first few failures of each key, so that one key's many cases hide no other's; `keyOf`
// names a failure's key.
std::string firstFewOfEachKey(const std::vector<std::string>& failures,
                              const std::function<std::string(const std::string&)>& keyOf)
{
    std::string shown;
    std::map<std::string, int> perKey;
    for (const std::string& f : failures)
        if (++perKey[keyOf(f)] <= 4)
            shown += f + "\n";
    return shown;
}

// The key of a failure written as "<text>: <key> from ...".
std::string keyBeforeFrom(const std::string& f)
{
    return f.substr(f.find(": ") + 2, f.find(" from ") - f.find(": ") - 2);
}

enum class KeyRule {
    // The same caret and selection.
    Same,
    // The moving end on the line Qt's field reaches, on a place Qt's field allows a caret; the
    // same fixed end. Where Qt's field stays (Up on the first line, Down on the last), the
    // editor goes to the text's start or end.
    SameLineWholeCharacter,

    // The moving end on a place Qt's field allows, moved the way Qt's field moves it (or not
    // at all where it stays); the same fixed end.
    WordStop,
};

struct CaretKeyRow
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    KeyRule rule;
    // Why the editor may differ from Qt's field: what the README's "Keys" list says.
    const char* difference;
};

const CaretKeyRow kCaretKeyRows[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, KeyRule::Same, ""},
    {"Right", Qt::Key_Right, Qt::NoModifier, KeyRule::Same, ""},
    {"Home", Qt::Key_Home, Qt::NoModifier, KeyRule::Same, ""},
    {"End", Qt::Key_End, Qt::NoModifier, KeyRule::Same, ""},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, KeyRule::Same, ""},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, KeyRule::Same, ""},
    {"Up", Qt::Key_Up, Qt::NoModifier, KeyRule::SameLineWholeCharacter,
     "the column reached depends on the font's widths; on the first line the text's start"},
    {"Down", Qt::Key_Down, Qt::NoModifier, KeyRule::SameLineWholeCharacter,
     "the column reached depends on the font's widths; on the last line the text's end"},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, KeyRule::SameLineWholeCharacter,
     "the column depends on the font's widths; a page before the first line, the text's start"},
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier, KeyRule::SameLineWholeCharacter,
     "the column depends on the font's widths; a page past the last line, the text's end"},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, KeyRule::WordStop,
     "a run of blanks is one stop, a single punctuation mark goes with the word beside it"},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, KeyRule::WordStop,
     "the stop is a word's end, not the next word's start, blanks between words passed with the "
     "word after them; punctuation as Ctrl+Left"},
};

struct KeyTextRow
{
    const char* name;
    QString text;
};

std::vector<KeyTextRow> keyTextRows()
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    return {
        {"blank and tab indentation",
         QStringLiteral("    <panel x=\"1\">\n\t\t<button name=\"a b\"/>\n    </panel>")},
        {"e with a combining accent",
         QStringLiteral("e\u0301te\u0301\ncafe\u0301 au lait e\u0301\nabc e\u0301te\u0301 xyz")},
        {"flags", QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA flags\n\U0001F1EF\U0001F1F5x")},
        {"joined emoji", QStringLiteral("  <textzone text=\"aQ") + family +
                             QStringLiteral("Rb\"/>\n  <panel name=\"a plain line below it, longer\"/>")},
        {"CR LF", QStringLiteral("one\r\ntwo words\r\n\r\nthree")},
        {"words after an indentation", QStringLiteral("\tab cd\n\t\tef\n  gh ij\nkl")},
        {"empty lines", QStringLiteral("\n\nabc\n\n")},
        {"long line",
         QStringLiteral("<a text=\"") + QStringLiteral("word ").repeated(24) + QStringLiteral("\"/>\nshort")},
        // Letters of other scripts are letters as much as a to z: no word is split at a
        // precomposed letter, a Greek or Cyrillic one, an ideograph or a digit.
        {"accented Latin", QStringLiteral("na\u00EFve caf\u00E9 \u00FCn\u00EFcode stra\u00DFe end\n"
                                          "  <text value=\"\u00C9t\u00E9 \u00E0 l'h\u00F4tel\"/>")},
        {"Greek and Cyrillic",
         QStringLiteral("\u03BA\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 "
                        "\u03BA\u03CC\u03C3\u03BC\u03B5, \u0391\u03B8\u03AE\u03BD\u03B1\n"
                        "\u043F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440: "
                        "\u0451\u043B\u043A\u0430-\u043F\u0430\u043B\u043A\u0430")},
        {"CJK", QStringLiteral("<t text=\"\u6F22\u5B57\u30C6\u30B9\u30C8 \u65E5\u672C\u8A9E\"/>\n"
                               "\uD55C\uAD6D\uC5B4 \u4E2D\u6587\u3002\U00020000\U00020001 end")},
        {"digits", QStringLiteral("<pos x=\"120\" y=\"3.14\"/> deck2 v_2\n\uFF11\uFF12\uFF13 x\u00B2 42end")},
    };
}

// The gestures that select with the mouse.
enum class MouseGesture {
    DoubleClick,
    TripleClick,
    Drag,
    ShiftClick,
    DoubleClickDrag,
    TripleClickDrag,
};

// The lines typed on: the closing lines, or all others.
enum class TypedLines { Closing, Others };

// The counts of keys checked by kind of line, and the failures.
struct TypingSweep
{
    std::map<std::string, int> checkedPerKind;
    int skippedInComments = 0;
    std::vector<std::string> failures;
};

class KeysAsQt : public ShownEditorTest
{
protected:
    void SetUp() override
    {
        ShownEditorTest::SetUp();
        field = qtFieldBeside(*editor);
    }
    void TearDown() override
    {
        field.reset();
        ShownEditorTest::TearDown();
    }

    void load(const QString& text)
    {
        setText(text);
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        field->setPlainText(plain);
    }

    // Every place Qt's field allows a caret, in the text's order.
    std::vector<KeyPlace> caretPlaces() const
    {
        std::vector<KeyPlace> places;
        for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
            for (int c = 0; c <= b.length() - 1; ++c)
                if (allowed({b.blockNumber(), c}))
                    places.push_back({b.blockNumber(), c});
        return places;
    }
    bool allowed(const KeyPlace& p) const
    {
        const QTextBlock b = field->document()->findBlockByNumber(p.line);
        if (!b.isValid() || p.column < 0 || p.column >= b.length())
            return false;
        // A line's ends always take a caret (an empty line's layout allows no place at all).
        return p.column == 0 || p.column == b.length() - 1 || b.layout()->isValidCursorPosition(p.column);
    }

    // A place between two characters of one word, as Qt's field sees words: a combining mark
    // belongs to the letter before it.
    bool insideWord(const KeyPlace& p) const
    {
        const QString line = field->document()->findBlockByNumber(p.line).text();
        if (p.column <= 0 || p.column >= line.size())
            return false;
        const auto wordy = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
        int before = p.column - 1;
        while (before > 0 && line.at(before).isMark())
            --before;
        return wordy(line.at(before)) && (wordy(line.at(p.column)) || line.at(p.column).isMark());
    }

    // The columns where the word around a place inside it starts and ends, as Qt's field sees
    // words (a combining mark goes with the letter before it).
    std::pair<int, int> wordAround(const KeyPlace& p) const
    {
        const QString line = field->document()->findBlockByNumber(p.line).text();
        const auto wordy = [](QChar c) {
            return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
        };
        int start = std::min(p.column, int(line.size()));
        while (start > 0 && wordy(line.at(start - 1)))
            --start;
        int end = start;
        while (end < line.size() && wordy(line.at(end)))
            ++end;
        return {start, end};
    }

    // A place before a blank (a space or a tab).
    bool onBlank(const KeyPlace& p) const
    {
        const QString line = field->document()->findBlockByNumber(p.line).text();
        return p.column < line.size() &&
               (line.at(p.column) == QLatin1Char(' ') || line.at(p.column) == QLatin1Char('\t'));
    }

    // A word move from a line's start back, or from its end on, that crosses its line end.
    bool crossesLineEdge(Qt::Key key, const KeyPlace& p) const
    {
        const QTextBlock b = field->document()->findBlockByNumber(p.line);
        if (key == Qt::Key_Left)
            return p.column == 0 && b.previous().isValid();
        return p.column == b.length() - 1 && b.next().isValid();
    }
    // A place before a blank of the line's leading blanks.
    bool inIndentation(const KeyPlace& p) const
    {
        const QString line = field->document()->findBlockByNumber(p.line).text();
        const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        if (p.column >= line.size() || !blank(line.at(p.column)))
            return false;
        for (int i = 0; i < p.column; ++i)
            if (!blank(line.at(i)))
                return false;
        return true;
    }

    int fieldOffset(const KeyPlace& p) const
    {
        return field->document()->findBlockByNumber(p.line).position() + p.column;
    }
    KeyPlace fieldPlace(int offset) const
    {
        const QTextBlock b = field->document()->findBlock(offset);
        return {b.blockNumber(), offset - b.position()};
    }
    int editorOffset(const KeyPlace& p) const
    {
        return editor->lines()->getLine(p.line)->Offset() + p.column;
    }
    KeyPlace editorPlace(int offset) const
    {
        const int line = editor->lines()->getLineNumberForOffset(offset, 0);
        return {line, offset - editor->lines()->getLine(line)->Offset()};
    }

    void start(const KeyEnds& e)
    {
        QTextCursor c = field->textCursor();
        c.setPosition(fieldOffset(e.anchor));
        c.setPosition(fieldOffset(e.position), QTextCursor::KeepAnchor);
        field->setTextCursor(c);

        // The editor's caret is a selection's fixed end: placed first, it stays at its end.
        const int anchor = editorOffset(e.anchor);
        const int position = editorOffset(e.position);
        editor->changeSelection(anchor, 0, false);
        if (position != anchor)
            editor->changeSelection(std::min(anchor, position), std::abs(position - anchor), false);
        editor->updateDesiredColumn(position);
    }
    KeyEnds fieldEnds() const
    {
        const QTextCursor c = field->textCursor();
        return {fieldPlace(c.anchor()), fieldPlace(c.position())};
    }
    KeyEnds editorEnds() const
    {
        const int anchor = editor->CaretPos();
        const int start = editor->SelStart();
        const int end = start + editor->SelLength();
        return {editorPlace(anchor), editorPlace(anchor == start ? end : start)};
    }

    // What the row's rule says of the editor's ends against the field's; empty when it holds.
    KeyPlace textEnd() const
    {
        const QTextBlock last = field->document()->lastBlock();
        return {last.blockNumber(), last.length() - 1};
    }

    std::string broken(const CaretKeyRow& row, bool shift, const KeyEnds& from, const KeyEnds& qt,
                       const KeyEnds& ours) const
    {
        // Without Shift nothing stays selected; with it the fixed end stays where it was.
        if (row.rule != KeyRule::Same) {
            if (!shift && ours.anchor != ours.position)
                return "a selection left";
            if (shift && ours.anchor != from.anchor)
                return "another fixed end";
        }
        const bool up = row.key == Qt::Key_Up || row.key == Qt::Key_PageUp;
        switch (row.rule) {
        case KeyRule::Same:
            return ours == qt ? std::string() : "not as Qt's field";
        case KeyRule::SameLineWholeCharacter:
            if (qt.position.line == from.position.line) {
                // Qt's field stays on the first or the last line.
                if (ours.position != (up ? KeyPlace{} : textEnd()))
                    return up ? "not the text's start" : "not the text's end";
                return {};
            }
            if (ours.position.line != qt.position.line)
                return "another line";
            if (!allowed(ours.position))
                return "inside a character";
            return {};
        case KeyRule::WordStop: {
            if (!allowed(ours.position))
                return "inside a character";
            const auto order = [](const KeyPlace& a, const KeyPlace& b) {
                return a.line != b.line ? (a.line < b.line ? -1 : 1)
                                        : (a.column == b.column ? 0 : (a.column < b.column ? -1 : 1));
            };
            if (order(ours.position, from.position) != order(qt.position, from.position))
                return "moved another way";
            // Across a line's edge and out of a line's indentation the editor's stop is Qt's
            // field's: a line end is a stop, and an indentation is one.
            if ((crossesLineEdge(row.key, from.position) ||
                 (row.key == Qt::Key_Right && inIndentation(from.position))) &&
                ours.position != qt.position)
                return "not the stop at a line's edge or an indentation's end";
            // Whatever the editor's own stops, a word (a letter with its combining marks
            // included) is never split.
            if (insideWord(ours.position))
                return "inside a word";
            return {};
        }
        }
        return {};
    }

    // Where the pointer names a place in each widget: between two characters (a caret's place),
    // or on the character after the place, a third of the way in, so that both widgets take the
    // place as the nearer edge and the character as the one clicked.
    QPoint fieldPoint(const KeyPlace& p, bool onCharacter) const
    {
        QTextCursor c = field->textCursor();
        c.setPosition(fieldOffset(p));
        const QRect at = field->cursorRect(c);
        if (!onCharacter)
            return at.center();
        c.setPosition(fieldOffset(p) + 1);
        return {at.left() + (field->cursorRect(c).left() - at.left()) / 3, at.center().y()};
    }
    QPoint editorPoint(const KeyPlace& p, bool onCharacter) const
    {
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(editorOffset(p), x, y);
        if (onCharacter) {
            int next = 0;
            int ignored = 0;
            editor->XYAtCharPos(editor->characterAfter(editorOffset(p)), next, ignored);
            x += (next - x) / 3;
        }
        return {x, y - editor->TextHeight() / 2};
    }
    static void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at,
                          Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(target, &event);
    }

    // The same gesture of the mouse in Qt's field and in the editor, each at its own pixels for
    // the places, the clicks of a double or triple click as this platform delivers them (press,
    // release, double click, release, press, release).
    void gestureBoth(MouseGesture kind, const KeyPlace& a, const KeyPlace& b)
    {
        // Nothing selected where the gesture starts, so that no press starts a drag of text.
        // Qt's field counts a press near its last double click as a third click for a while:
        // a double click far below the text moves that point where no gesture presses.
        const QPoint away(field->viewport()->width() - 2, field->viewport()->height() - 2);
        sendMouse(field->viewport(), QEvent::MouseButtonPress, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        sendMouse(field->viewport(), QEvent::MouseButtonDblClick, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        QTextCursor reset = field->textCursor();
        reset.setPosition(fieldOffset(a));
        field->setTextCursor(reset);
        editor->changeSelection(editorOffset(a), 0, false);
        // Far apart in time from the last press, so that no press makes a double click.
        wait(600);

        const bool onCharacter = kind == MouseGesture::DoubleClick || kind == MouseGesture::TripleClick ||
                                 kind == MouseGesture::DoubleClickDrag ||
                                 kind == MouseGesture::TripleClickDrag;
        for (QWidget* target :
             {static_cast<QWidget*>(field->viewport()), static_cast<QWidget*>(editor.get())}) {
            const bool ours = target == editor.get();
            const QPoint pa = ours ? editorPoint(a, onCharacter) : fieldPoint(a, onCharacter);
            const QPoint pb = ours ? editorPoint(b, false) : fieldPoint(b, false);
            if (kind == MouseGesture::ShiftClick) {
                sendMouse(target, QEvent::MouseButtonPress, pa);
                sendMouse(target, QEvent::MouseButtonRelease, pa);
                wait(60);
                sendMouse(target, QEvent::MouseButtonPress, pb, Qt::ShiftModifier);
                sendMouse(target, QEvent::MouseButtonRelease, pb, Qt::ShiftModifier);
                continue;
            }
            // One, two or three clicks, the last one released where it was pressed or held and
            // dragged on.
            const int presses = kind == MouseGesture::DoubleClick || kind == MouseGesture::DoubleClickDrag ? 2
                                : kind == MouseGesture::TripleClick || kind == MouseGesture::TripleClickDrag
                                    ? 3
                                    : 1;
            const bool held = kind == MouseGesture::Drag || kind == MouseGesture::DoubleClickDrag ||
                              kind == MouseGesture::TripleClickDrag;
            for (int press = 1; press <= presses; ++press) {
                if (press > 1)
                    wait(5);
                sendMouse(target, press == 2 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, pa);
                if (press < presses || !held)
                    sendMouse(target, QEvent::MouseButtonRelease, pa);
            }
            if (held) {
                for (int step = 1; step <= 4; ++step)
                    sendMouse(target, QEvent::MouseMove, pa + (pb - pa) * step / 4);
                sendMouse(target, QEvent::MouseButtonRelease, pb);
            }
        }
    }

    // A triple click in the editor alone, its third press released or held.
    void tripleClickInEditor(const QPoint& at, bool release)
    {
        sendMouse(editor.get(), QEvent::MouseButtonPress, at);
        sendMouse(editor.get(), QEvent::MouseButtonRelease, at);
        wait(5);
        sendMouse(editor.get(), QEvent::MouseButtonDblClick, at);
        sendMouse(editor.get(), QEvent::MouseButtonRelease, at);
        wait(5);
        sendMouse(editor.get(), QEvent::MouseButtonPress, at);
        if (release)
            sendMouse(editor.get(), QEvent::MouseButtonRelease, at);
    }

    // A run of clicks, the same in Qt's field and in the editor, each at its own pixels for the
    // places, far apart in time from one another but for the clicks of a double or triple click.
    enum class Click { Double, Triple, Plain, Shift, ShiftDrag };
    struct ClickStep
    {
        Click kind;
        KeyPlace at;
        // Where a Shift-drag is released.
        KeyPlace to = {};
    };
    void clicksBoth(const std::vector<ClickStep>& steps)
    {
        const QPoint away(field->viewport()->width() - 2, field->viewport()->height() - 2);
        sendMouse(field->viewport(), QEvent::MouseButtonPress, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        sendMouse(field->viewport(), QEvent::MouseButtonDblClick, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        QTextCursor reset = field->textCursor();
        reset.setPosition(0);
        field->setTextCursor(reset);
        editor->changeSelection(0, 0, false);
        for (QWidget* target :
             {static_cast<QWidget*>(field->viewport()), static_cast<QWidget*>(editor.get())}) {
            const bool ours = target == editor.get();
            for (const ClickStep& step : steps) {
                wait(60);
                // A double or triple click, and a click on a blank, is on the character after
                // the place; any other click between two characters.
                const bool on = step.kind == Click::Double || step.kind == Click::Triple || onBlank(step.at);
                const QPoint p = ours ? editorPoint(step.at, on) : fieldPoint(step.at, on);
                const QPoint to =
                    ours ? editorPoint(step.to, onBlank(step.to)) : fieldPoint(step.to, onBlank(step.to));
                switch (step.kind) {
                case Click::Double:
                case Click::Triple:
                    sendMouse(target, QEvent::MouseButtonPress, p);
                    sendMouse(target, QEvent::MouseButtonRelease, p);
                    wait(5);
                    sendMouse(target, QEvent::MouseButtonDblClick, p);
                    sendMouse(target, QEvent::MouseButtonRelease, p);
                    if (step.kind == Click::Triple) {
                        wait(5);
                        sendMouse(target, QEvent::MouseButtonPress, p);
                        sendMouse(target, QEvent::MouseButtonRelease, p);
                    }
                    break;
                case Click::Plain:
                    sendMouse(target, QEvent::MouseButtonPress, p);
                    sendMouse(target, QEvent::MouseButtonRelease, p);
                    break;
                case Click::Shift:
                    sendMouse(target, QEvent::MouseButtonPress, p, Qt::ShiftModifier);
                    sendMouse(target, QEvent::MouseButtonRelease, p, Qt::ShiftModifier);
                    break;
                case Click::ShiftDrag:
                    sendMouse(target, QEvent::MouseButtonPress, p, Qt::ShiftModifier);
                    for (int i = 1; i <= 4; ++i)
                        sendMouse(target, QEvent::MouseMove, p + (to - p) * i / 4, Qt::ShiftModifier);
                    sendMouse(target, QEvent::MouseButtonRelease, to, Qt::ShiftModifier);
                    break;
                }
            }
        }
    }

    // ---- Folded blocks and the line numbers.

    // The editor folding with the skin's syntax, its line numbers shown, the text loaded and the
    // blocks that open on the lines given folded, inner blocks first.
    void loadFolded(const QString& text, const std::vector<int>& folded)
    {
        editor->setDisplayLineNumbers(true);
        editor->setEnableLineFoldings(true);
        editor->setSyntaxDefinition(shippedDefinition());
        load(text);
        editor->finishHighlighting();
        for (const int line : folded) {
            editor->ToggleLineFold(line);
            ASSERT_TRUE(editor->lines()->getLine(line)->folded) << "line " << line;
        }
        editor->Redraw();
    }
    bool shown(int line) const { return editor->lines()->getLine(line)->visible; }
    // Where a place of Qt's field stands in the editor with blocks folded: a place on a line
    // that a fold hides is the end of the block, the next shown line's start (or the text's end).
    KeyPlace shownPlace(const KeyPlace& p) const
    {
        if (shown(p.line))
            return p;
        for (int line = p.line + 1; line < editor->lines()->Count(); ++line)
            if (shown(line))
                return {line, 0};
        return textEnd();
    }
    KeyEnds shownEnds(const KeyEnds& e) const { return {shownPlace(e.anchor), shownPlace(e.position)}; }
    // A point on a line's number, halfway along the numbers' strip.
    QPoint numberPoint(int line) const
    {
        return {(editor->LineNumOffset() - editor->FoldingOffset()) / 2, editorPoint({line, 0}, false).y()};
    }

    // Gestures on the line numbers, and the same lines taken in Qt's field by a triple click on
    // the line whose third press is dragged, or followed by a Shift-click, into the other line: a
    // line number stands for its whole line, as in Kate and Qt Creator, so the press lands at
    // the line's end below the clicked line (at its start Qt's field would leave the line out)
    // and at its start above it.
    enum class Numbers { Click, ShiftClick, Drag };
    void numbersBoth(Numbers kind, int a, int b)
    {
        const QPoint away(field->viewport()->width() - 2, field->viewport()->height() - 2);
        sendMouse(field->viewport(), QEvent::MouseButtonPress, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        sendMouse(field->viewport(), QEvent::MouseButtonDblClick, away);
        sendMouse(field->viewport(), QEvent::MouseButtonRelease, away);
        wait(600);
        const QPoint qa = fieldPoint({a, 0}, true);
        const QPoint qb =
            fieldPoint({b, b > a ? field->document()->findBlockByNumber(b).length() - 1 : 0}, false);
        QWidget* viewport = field->viewport();
        sendMouse(viewport, QEvent::MouseButtonPress, qa);
        sendMouse(viewport, QEvent::MouseButtonRelease, qa);
        sendMouse(viewport, QEvent::MouseButtonDblClick, qa);
        sendMouse(viewport, QEvent::MouseButtonRelease, qa);
        sendMouse(viewport, QEvent::MouseButtonPress, qa);
        const QPoint na = numberPoint(a);
        const QPoint nb = numberPoint(b);
        sendMouse(editor.get(), QEvent::MouseButtonPress, na);
        switch (kind) {
        case Numbers::Click:
            sendMouse(viewport, QEvent::MouseButtonRelease, qa);
            sendMouse(editor.get(), QEvent::MouseButtonRelease, na);
            break;
        case Numbers::ShiftClick:
            sendMouse(viewport, QEvent::MouseButtonRelease, qa);
            sendMouse(editor.get(), QEvent::MouseButtonRelease, na);
            wait(60);
            sendMouse(viewport, QEvent::MouseButtonPress, qb, Qt::ShiftModifier);
            sendMouse(viewport, QEvent::MouseButtonRelease, qb, Qt::ShiftModifier);
            sendMouse(editor.get(), QEvent::MouseButtonPress, nb, Qt::ShiftModifier);
            sendMouse(editor.get(), QEvent::MouseButtonRelease, nb, Qt::ShiftModifier);
            break;
        case Numbers::Drag:
            for (int step = 1; step <= 4; ++step) {
                sendMouse(viewport, QEvent::MouseMove, qa + (qb - qa) * step / 4);
                sendMouse(editor.get(), QEvent::MouseMove, na + (nb - na) * step / 4);
            }
            sendMouse(viewport, QEvent::MouseButtonRelease, qb);
            sendMouse(editor.get(), QEvent::MouseButtonRelease, nb);
            break;
        }
    }

    // Keys typed on the lines of the real-shaped skins (below).
    TypingSweep typingSweep(TypedLines which);

    std::unique_ptr<QPlainTextEdit> field;
};

TEST_F(KeysAsQt, EveryCaretKeyFromEveryPlaceAndSelection)
{
    std::vector<std::string> failures;
    int checked = 0;
    for (const KeyTextRow& text : keyTextRows()) {
        load(text.text);
        const std::vector<KeyPlace> places = caretPlaces();
        ASSERT_EQ(editor->lines()->Count(), field->document()->blockCount()) << text.name;
        // A caret at every place, and selections of three characters made either way.
        std::vector<KeyEnds> starts;
        for (size_t i = 0; i < places.size(); ++i) {
            starts.push_back({places[i], places[i]});
            if (i % 2 == 0 && i + 3 < places.size()) {
                starts.push_back({places[i], places[i + 3]});
                starts.push_back({places[i + 3], places[i]});
            }
        }
        for (const CaretKeyRow& row : kCaretKeyRows) {
            for (const Qt::KeyboardModifiers shift :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                for (const KeyEnds& from : starts) {
                    start(from);
                    QTest::keyClick(field.get(), row.key, row.mods | shift);
                    key(row.key, row.mods | shift);
                    const KeyEnds qt = fieldEnds();
                    const KeyEnds ours = editorEnds();
                    ++checked;
                    const std::string why = broken(row, shift != Qt::NoModifier, from, qt, ours);
                    if (!why.empty())
                        failures.push_back(std::string(text.name) + ": " + (shift ? "Shift+" : "") +
                                           row.name + " from " + describeKeys(from) + ": " + why + ", Qt " +
                                           describeKeys(qt) + ", editor " + describeKeys(ours) +
                                           (row.difference[0]
                                                ? std::string(" (differs by design: ") + row.difference + ")"
                                                : std::string()));
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " key presses differ:\n"
                                  << firstFewOfEachKey(failures, keyBeforeFrom);
}

// The word stops at a line's edges and in its indentation, swept over the real-shaped skins:
// Ctrl+Left from every line's start, Ctrl+Right from every line's end and from every place of
// its indentation stop where Qt's field stops.
TEST_F(KeysAsQt, WordStopsAtTheLineEdgesOfRealSkinsAreQtsFields)
{
    std::vector<std::string> failures;
    int checked = 0;
    for (const QString& skin : SkinCorpus::Skins()) {
        QString text = TestFolders::readFile(TestFolders::dataFile(skin));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        load(text);
        for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next()) {
            std::vector<std::pair<Qt::Key, KeyPlace>> moves;
            const int line = b.blockNumber();
            if (crossesLineEdge(Qt::Key_Left, {line, 0}))
                moves.push_back({Qt::Key_Left, {line, 0}});
            if (crossesLineEdge(Qt::Key_Right, {line, b.length() - 1}))
                moves.push_back({Qt::Key_Right, {line, b.length() - 1}});
            for (int column = 0; inIndentation({line, column}); ++column)
                moves.push_back({Qt::Key_Right, {line, column}});
            for (const auto& [k, from] : moves) {
                start({from, from});
                QTest::keyClick(field.get(), k, Qt::ControlModifier);
                key(k, Qt::ControlModifier);
                ++checked;
                if (editorEnds() != fieldEnds())
                    failures.push_back(skin.toStdString() + ": " +
                                       (k == Qt::Key_Left ? "Ctrl+Left" : "Ctrl+Right") + " from " +
                                       describeKeys(from) + ": Qt " + describeKeys(fieldEnds()) +
                                       ", editor " + describeKeys(editorEnds()));
            }
        }
    }
    EXPECT_GT(checked, 3000);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " word moves differ:\n"
                                  << firstFewOfEachKey(failures, [](const std::string& f) {
                                         return f.substr(f.find(": ") + 2,
                                                         f.find(" from ") - f.find(": ") - 2);
                                     });
}

// Ctrl+Backspace and Ctrl+Delete against Qt's field: from a caret they take away the text to a
// word stop of the row's rule (the stops of Ctrl+Left and Ctrl+Right), and nothing else; from a
// selection they take the selection away, as Qt's field does.
TEST_F(KeysAsQt, WordDeletionFromEveryPlaceAndSelection)
{
    const struct
    {
        const char* name;
        Qt::Key key;
        CaretKeyRow stops;
    } rows[] = {
        {"Ctrl+Backspace",
         Qt::Key_Backspace,
         {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, KeyRule::WordStop, kCaretKeyRows[10].difference}},
        {"Ctrl+Delete",
         Qt::Key_Delete,
         {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, KeyRule::WordStop, kCaretKeyRows[11].difference}},
    };
    // A place of a text by its offset, as the widgets name it (a CR LF ends a line before its CR).
    const auto placeIn = [](const QString& text, int offset) {
        const QString before = text.left(offset);
        const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n')) + 1;
        return KeyPlace{int(before.count(QLatin1Char('\n'))), int(offset - lineStart)};
    };
    std::vector<std::string> failures;
    int checked = 0;
    for (const KeyTextRow& text : keyTextRows()) {
        load(text.text);
        QString plain = text.text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const std::vector<KeyPlace> places = caretPlaces();
        std::vector<KeyEnds> starts;
        for (size_t i = 0; i < places.size(); ++i) {
            starts.push_back({places[i], places[i]});
            if (i % 3 == 0 && i + 3 < places.size())
                starts.push_back({places[i + 3], places[i]});
        }
        for (const auto& row : rows) {
            const bool back = row.key == Qt::Key_Backspace;
            for (const KeyEnds& from : starts) {
                load(text.text);
                start(from);
                const int caret = editorOffset(from.position);
                const int fieldCaret = fieldOffset(from.position);
                QTest::keyClick(field.get(), row.key, Qt::ControlModifier);
                key(row.key, Qt::ControlModifier);
                ++checked;
                const QString qtText = field->toPlainText();
                const QString ourText = editor->Text();
                const int qtCaret = field->textCursor().position();
                const int ourCaret = editor->CaretPos();
                std::string why;
                if (editor->SelLength() != 0)
                    why = "a selection left";
                QString ourPlain = ourText;
                ourPlain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                if (from.anchor != from.position) {
                    // A selection goes as a whole, in both.
                    if (why.empty() &&
                        (ourPlain != qtText || placeIn(ourText, ourCaret) != fieldPlace(qtCaret)))
                        why = "not as Qt's field";
                } else if (why.empty()) {
                    // The other end of what went, in the text as it was.
                    const int qtStop = back ? qtCaret : fieldCaret + int(plain.size() - qtText.size());
                    const int ourStop = back ? ourCaret : caret + int(text.text.size() - ourText.size());
                    QString expected = text.text;
                    expected.remove(std::min(caret, ourStop), std::abs(caret - ourStop));
                    if (ourText != expected)
                        why = "more than the word taken";
                    else if (ourCaret != std::min(caret, ourStop))
                        why = "the caret elsewhere";
                    else {
                        load(text.text);
                        const KeyPlace ours = placeIn(text.text, ourStop);
                        why = broken(row.stops, false, from, {from.anchor, placeIn(plain, qtStop)},
                                     {ours, ours});
                    }
                }
                if (!why.empty())
                    failures.push_back(std::string(text.name) + ": " + row.name + " from " +
                                       describeKeys(from) + ": " + why + ", Qt leaves \"" +
                                       qtText.toStdString() + "\", the editor \"" + ourText.toStdString() +
                                       "\"");
            }
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " deletions differ:\n"
                                  << firstFewOfEachKey(failures, keyBeforeFrom);
}

// A selection the mouse made is a selection like any other. A double click selects a word
// with its start as the fixed end and the caret at its end, a triple click the line with its
// line end from its start; a drag, over one line or several, either way, and a Shift-click keep
// the press point (or the caret before the Shift-click) as the fixed end and move the end where
// the mouse was released. Each gesture must select what Qt's field selects after the same
// clicks, and each caret key after it, with and without Shift, must move as Qt's field does
// then and as the editor does after the same selection made with the keys. Where the editor's
// double click selects another unit than Qt's (a run of blanks or of punctuation, the inside of
// brackets), the keys after it are held to Qt's field given the editor's selection.
TEST_F(KeysAsQt, AfterAMouseSelectionTheKeysGoOnAsInQtsField)
{
    std::vector<std::string> failures;
    std::map<std::string, int> checkedPerGesture;
    const std::vector<KeyTextRow> texts = keyTextRows();
    for (const KeyTextRow& text : texts) {
        // Plain texts where pixels name places alike in both widgets; the widths the font
        // gives other characters are another test's.
        if (std::string(text.name) != "blank and tab indentation" && std::string(text.name) != "CR LF" &&
            std::string(text.name) != "accented Latin")
            continue;
        load(text.text);
        const std::vector<KeyPlace> places = caretPlaces();
        struct Row
        {
            MouseGesture kind;
            const char* name;
            KeyEnds at;
        };
        std::vector<Row> gestures;
        // A click on every character but a line's end, in an order that never clicks twice
        // close by in a row.
        for (size_t first = 0; first < 5; ++first)
            for (size_t i = first; i < places.size(); i += 5) {
                const QString line = field->document()->findBlockByNumber(places[i].line).text();
                if (places[i].column < line.size()) {
                    gestures.push_back({MouseGesture::DoubleClick, "double click", {places[i], places[i]}});
                    if (i % 3 == 0)
                        gestures.push_back(
                            {MouseGesture::TripleClick, "triple click", {places[i], places[i]}});
                }
            }
        for (size_t i = 0; i < places.size(); i += 4)
            for (size_t j = i % 3; j < places.size(); j += 9)
                if (places[i].line != places[j].line || std::abs(places[i].column - places[j].column) > 2) {
                    gestures.push_back({MouseGesture::Drag, "drag", {places[i], places[j]}});
                    if (i % 8 == 0)
                        gestures.push_back({MouseGesture::ShiftClick, "Shift-click", {places[i], places[j]}});
                }
        for (const Row& g : gestures) {
            for (const CaretKeyRow& row : kCaretKeyRows) {
                for (const Qt::KeyboardModifiers shift :
                     {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                    gestureBoth(g.kind, g.at.anchor, g.at.position);
                    const KeyEnds qtSelected = fieldEnds();
                    const KeyEnds ourSelected = editorEnds();
                    ++checkedPerGesture[g.name];
                    const std::string what =
                        std::string(text.name) + ": " + g.name + " " +
                        (g.kind == MouseGesture::Drag || g.kind == MouseGesture::ShiftClick
                             ? describeKeys(g.at)
                             : describeKeys(g.at.anchor)) +
                        " then " + (shift ? "Shift+" : "") + row.name;
                    // A double click on a word character selects the word in both; elsewhere
                    // the editor's unit may differ, and its start is still the fixed end.
                    const bool ownUnit = g.kind == MouseGesture::DoubleClick && !insideWord(g.at.anchor) &&
                                         !insideWord({g.at.anchor.line, g.at.anchor.column + 1});
                    if (ownUnit) {
                        if (ourSelected.anchor.line > ourSelected.position.line ||
                            (ourSelected.anchor.line == ourSelected.position.line &&
                             ourSelected.anchor.column > ourSelected.position.column)) {
                            failures.push_back(what + ": the double click's fixed end is its end, " +
                                               describeKeys(ourSelected));
                            continue;
                        }
                        QTextCursor c = field->textCursor();
                        c.setPosition(fieldOffset(ourSelected.anchor));
                        c.setPosition(fieldOffset(ourSelected.position), QTextCursor::KeepAnchor);
                        field->setTextCursor(c);
                    } else if (qtSelected != ourSelected) {
                        failures.push_back(what + ": the gesture selected " + describeKeys(ourSelected) +
                                           ", Qt " + describeKeys(qtSelected));
                        continue;
                    }
                    QTest::keyClick(field.get(), row.key, row.mods | shift);
                    key(row.key, row.mods | shift);
                    const KeyEnds qt = fieldEnds();
                    const KeyEnds ours = editorEnds();
                    // The same selection made by the keys, and the same key.
                    start(ourSelected);
                    key(row.key, row.mods | shift);
                    const KeyEnds byKeys = editorEnds();
                    std::string why = broken(row, shift != Qt::NoModifier, ourSelected, qt, ours);
                    if (why.empty() && ours != byKeys)
                        why = "not as after the same selection made with the keys, " + describeKeys(byKeys);
                    if (!why.empty())
                        failures.push_back(what + ": " + why + ", Qt " + describeKeys(qt) + ", editor " +
                                           describeKeys(ours));
                }
            }
        }
    }
    EXPECT_GT(checkedPerGesture["double click"], 1000);
    EXPECT_GT(checkedPerGesture["triple click"], 300);
    EXPECT_GT(checkedPerGesture["drag"], 500);
    EXPECT_GT(checkedPerGesture["Shift-click"], 100);
    const auto gestureAndKey = [](const std::string& f) {
        const size_t gesture = f.find(": ") + 2;
        const size_t then = f.find(" then ") + 6;
        return f.substr(gesture, f.find(' ', gesture) - gesture) + " " +
               f.substr(then, f.find(": ", then) - then);
    };
    EXPECT_TRUE(failures.empty()) << failures.size() << " keys after a mouse selection differ:\n"
                                  << firstFewOfEachKey(failures, gestureAndKey);
}

// The third press of a triple click, held and dragged, selects from the clicked line on: it never
// drags the word the double click selected into another line.
TEST_F(KeysAsQt, TheThirdPressOfATripleClickDragsNoText)
{
    const QString text =
        QStringLiteral("<skin>\n  <pos x=\"10\"/>\n  <size width=\"8\"/>\n  <text font=\"a\"/>\n</skin>\n");
    load(text);
    const QPoint at = editorPoint({1, 4}, true);
    const QPoint below = editorPoint({3, 6}, true);
    tripleClickInEditor(at, false);
    EXPECT_EQ(editor->SelText(), QStringLiteral("  <pos x=\"10\"/>\n"));
    for (int step = 1; step <= 4; ++step)
        sendMouse(editor.get(), QEvent::MouseMove, at + (below - at) * step / 4);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, below);
    EXPECT_EQ(editor->Text(), text);
    EXPECT_TRUE(editor->SelText().startsWith(QStringLiteral("  <pos"))) << editor->SelText().toStdString();
}

// A double click held and dragged on selects whole words, from the word clicked to the word the
// pointer is released on, either way, as Qt's field does.
TEST_F(KeysAsQt, ADoubleClickDraggedOnSelectsWholeWordsAsQtsField)
{
    std::vector<std::string> failures;
    int checked = 0;
    for (const KeyTextRow& text : keyTextRows()) {
        if (std::string(text.name) != "blank and tab indentation" &&
            std::string(text.name) != "accented Latin")
            continue;
        load(text.text);
        const std::vector<KeyPlace> places = caretPlaces();
        for (size_t i = 0; i < places.size(); i += 5)
            for (size_t j = i % 4; j < places.size(); j += 7) {
                const KeyPlace& a = places[i];
                const KeyPlace& b = places[j];
                const KeyPlace afterA{a.line, a.column + 1};
                const KeyPlace afterB{b.line, b.column + 1};
                // On word characters at both ends, in words of their own.
                if (!insideWord(afterA) || !insideWord(afterB) || !insideWord(a) || !insideWord(b) ||
                    (a.line == b.line && std::abs(a.column - b.column) < 6))
                    continue;
                gestureBoth(MouseGesture::DoubleClickDrag, a, b);
                ++checked;
                if (fieldEnds() != editorEnds())
                    failures.push_back(std::string(text.name) + ": " + describeKeys({a, b}) + " selected " +
                                       describeKeys(editorEnds()) + ", Qt " + describeKeys(fieldEnds()));
            }
    }
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(failures.empty()) << failures.size() << " differ, the first: " << failures.front();
}

// After a double click a Shift-click extends the selection by whole words, after a triple click
// by whole lines, from the word or line clicked to the one clicked with Shift, either way, as
// Qt's field does: inside the word or line clicked that word or line alone stays selected, more
// Shift-clicks and a Shift-drag go on by words or lines, and a plain click in between ends that.
TEST_F(KeysAsQt, AShiftClickAfterADoubleOrTripleClickExtendsByWordsOrLinesAsQtsField)
{
    std::vector<std::string> failures;
    std::map<std::string, int> checkedPerRow;
    for (const KeyTextRow& text : keyTextRows()) {
        if (std::string(text.name) != "blank and tab indentation" && std::string(text.name) != "CR LF" &&
            std::string(text.name) != "accented Latin" &&
            std::string(text.name) != "words after an indentation")
            continue;
        load(text.text);
        const std::vector<KeyPlace> places = caretPlaces();
        // Qt's field takes a press near a double click's as a third click for a while: every
        // place clicked after the first is far from it on the screen, in both widgets.
        const auto far = [&](const KeyPlace& a, const KeyPlace& b) {
            return (fieldPoint(a, true) - fieldPoint(b, false)).manhattanLength() > 14 &&
                   (editorPoint(a, true) - editorPoint(b, false)).manhattanLength() > 14;
        };
        for (size_t i = 0; i < places.size(); i += 2) {
            const KeyPlace& a = places[i];
            const KeyPlace afterA{a.line, a.column + 1};
            const QString line = field->document()->findBlockByNumber(a.line).text();
            if (a.column >= line.size())
                continue;
            // Double clicks on letters of a word (the editor's own unit elsewhere is another
            // test's); triple clicks anywhere on a line.
            const bool onWord = insideWord(afterA) || (insideWord(a) && a.column + 1 < line.size());
            // Qt's field measures a word's edges without its margin, a few pixels off the
            // pointer's: Shift-clicks are between two letters of a word, nearer one of its edges
            // by two characters at least, or on a blank, where Qt's field keeps the selection.
            const auto inWord = [&](const KeyPlace& p) {
                if (!insideWord(p) || !insideWord({p.line, p.column + 1}))
                    return false;
                const auto [start, end] = wordAround(p);
                return std::abs((p.column - start) - (end - p.column)) >= 2;
            };
            const auto [clickedStart, clickedEnd] = wordAround(afterA);
            for (size_t j = i % 2; j < places.size(); j += 2) {
                const KeyPlace& b = places[j];
                const KeyPlace& c = places[(j * 5 + 7) % places.size()];
                if (!far(a, b) || !far(a, c) || !(inWord(b) || onBlank(b)) || !(inWord(c) || onBlank(c)))
                    continue;
                // A plain click on the selected word is the start of a drag of it, not a click
                // that ends the words (in Qt's field it does not end them).
                const bool clickOffTheWord =
                    c.line != a.line || c.column < clickedStart || c.column > clickedEnd;
                struct Row
                {
                    const char* name;
                    std::vector<ClickStep> steps;
                };
                std::vector<Row> rows = {
                    {"triple click, Shift-click", {{Click::Triple, a}, {Click::Shift, b}}},
                    {"triple click, Shift-click, Shift-click",
                     {{Click::Triple, a}, {Click::Shift, b}, {Click::Shift, c}}},
                };
                // A drag's moves pass over other words on their way: it ends on a word, where
                // the last move decides.
                if (inWord(c))
                    rows.push_back(
                        {"triple click, Shift-drag", {{Click::Triple, a}, {Click::ShiftDrag, b, c}}});
                if (onWord) {
                    rows.push_back({"double click, Shift-click", {{Click::Double, a}, {Click::Shift, b}}});
                    rows.push_back({"double click, Shift-click, Shift-click",
                                    {{Click::Double, a}, {Click::Shift, b}, {Click::Shift, c}}});
                    if (inWord(c))
                        rows.push_back(
                            {"double click, Shift-drag", {{Click::Double, a}, {Click::ShiftDrag, b, c}}});
                    if (clickOffTheWord)
                        rows.push_back({"double click, click, Shift-click",
                                        {{Click::Double, a}, {Click::Plain, c}, {Click::Shift, b}}});
                }
                for (const Row& row : rows) {
                    clicksBoth(row.steps);
                    ++checkedPerRow[row.name];
                    if (fieldEnds() != editorEnds())
                        failures.push_back(std::string(text.name) + ": " + row.name + " at " +
                                           describeKeys(a) + ", " + describeKeys(b) + ", " + describeKeys(c) +
                                           ": selected " + describeKeys(editorEnds()) + ", Qt " +
                                           describeKeys(fieldEnds()));
                }
            }
        }
    }
    for (const auto& [row, checked] : checkedPerRow)
        EXPECT_GT(checked, 50) << row;
    EXPECT_TRUE(failures.empty()) << failures.size() << " differ:\n"
                                  << firstFewOfEachKey(failures, [](const std::string& f) {
                                         const size_t row = f.find(": ") + 2;
                                         return f.substr(row, f.find(" at ") - row);
                                     });
}

// A key that moves the selection after a double click ends its words: a Shift-click then
// stretches the selection from the fixed end by characters, as after any selection made with the
// keys. (Qt's field goes on by words from the word double-clicked.)
TEST_F(KeysAsQt, AKeyAfterADoubleClickEndsTheWordsOfAShiftClick)
{
    load(QStringLiteral("alpha beta gamma delta epsilon"));
    const QPoint word = editorPoint({0, 7}, true);
    sendMouse(editor.get(), QEvent::MouseButtonPress, word);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, word);
    wait(5);
    sendMouse(editor.get(), QEvent::MouseButtonDblClick, word);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, word);
    ASSERT_EQ(describeKeys(editorEnds()), describeKeys(KeyEnds{{0, 6}, {0, 10}}));
    key(Qt::Key_Right, Qt::ShiftModifier);
    wait(60);
    const QPoint later = editorPoint({0, 25}, false);
    sendMouse(editor.get(), QEvent::MouseButtonPress, later, Qt::ShiftModifier);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, later, Qt::ShiftModifier);
    EXPECT_EQ(describeKeys(editorEnds()), describeKeys(KeyEnds{{0, 6}, {0, 25}}));
}

// A selection the program sets (a find, an undo, a tool window's choice) is where the keys go on
// from, as in Qt's field after setTextCursor: Up and Down aim at its moving end's column, not at
// the column of an earlier click or key.
TEST_F(KeysAsQt, AfterTheProgramSelectsTheKeysGoOnFromItsSelection)
{
    std::vector<std::string> failures;
    int checked = 0;
    for (const KeyTextRow& text : keyTextRows()) {
        load(text.text);
        const std::vector<KeyPlace> places = caretPlaces();
        for (size_t i = 0; i < places.size(); i += 3) {
            const KeyPlace earlier = places[(i * 7 + 5) % places.size()];
            for (const int length : {0, 3}) {
                for (const CaretKeyRow& row : kCaretKeyRows) {
                    if (row.key != Qt::Key_Up && row.key != Qt::Key_Down)
                        continue;
                    for (const Qt::KeyboardModifiers shift :
                         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                        // The column of an earlier caret, then the program's selection.
                        start({earlier, earlier});
                        editor->setSelStart(editorOffset(places[i]));
                        editor->setSelLength(std::min(length, editor->TextLength() - editor->SelStart()));
                        const KeyEnds selected = editorEnds();
                        key(row.key, row.mods | shift);
                        const KeyEnds ours = editorEnds();
                        start(selected);
                        key(row.key, row.mods | shift);
                        const KeyEnds byKeys = editorEnds();
                        ++checked;
                        if (ours != byKeys)
                            failures.push_back(
                                std::string(text.name) + ": caret at " + describeKeys(earlier) +
                                ", the program selects " + describeKeys(selected) + " then " +
                                (shift ? "Shift+" : "") + row.name + ": " + describeKeys(ours) +
                                ", after the same selection made with the keys " + describeKeys(byKeys));
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " keys differ:\n"
                                  << firstFewOfEachKey(failures, [](const std::string& f) {
                                         const size_t then = f.find(" then ") + 6;
                                         return f.substr(then, f.find(": ", then) - then);
                                     });
}

// ---- The mouse over folded blocks and on the line numbers, against Qt's field showing the
// text unfolded.

const QString kFoldingText = nestedGroupsText();

// The blocks folded in the rows below, by the lines that open them (inner blocks first).
const std::vector<std::vector<int>> kFoldings = {{}, {1}, {2}, {2, 1}, {7}, {2, 7}, {0}};

std::string describeFolds(const std::vector<int>& folded)
{
    std::string s = "folded";
    for (const int line : folded)
        s += " " + std::to_string(line);
    return folded.empty() ? "nothing folded" : s;
}

// How many gestures over folded blocks differ, and the first few of each: a failure reads
// "<folds>: <gesture><until> ...".
std::string firstFewOfEachGesture(const std::vector<std::string>& failures, const char* until)
{
    return std::to_string(failures.size()) + " differ:\n" +
           firstFewOfEachKey(failures, [until](const std::string& f) {
               const size_t gesture = f.find(": ") + 2;
               return f.substr(gesture, f.find(until, gesture) - gesture);
           });
}

// A triple click on a folded line selects the line with its block, the lines the fold hides
// included, up to the next shown line's start: a copy holds the block and nothing of the line
// after it, and a cut leaves that line whole.
TEST_F(KeysAsQt, ATripleClickOnAFoldedLineTakesItsBlockAndNothingOfTheNextLine)
{
    const QString block =
        QStringLiteral("  <group name=\"gamma\">\n    <button action=\"stop\"/>\n  </group>\n");
    for (const int column : {3, 12, 20}) {
        SCOPED_TRACE(column);
        loadFolded(kFoldingText, {7});
        ASSERT_FALSE(shown(8));
        tripleClickInEditor(editorPoint({7, column}, true), true);
        host.clipboard.clear();
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(host.clipboard.toStdString(), block.toStdString());
        key(Qt::Key_X, Qt::ControlModifier);
        QString cut = kFoldingText;
        cut.remove(block);
        EXPECT_EQ(editor->Text().toStdString(), cut.toStdString());
        EXPECT_EQ(editor->GetLine(7).toStdString(), "</skin>\n");
    }
}

// Every kind of click on the shown lines of a text with blocks folded, on a folded line and
// across one, selects what Qt's field selects after the same clicks on the unfolded text, an
// end that Qt's field puts on a line the fold hides standing at the block's end.
TEST_F(KeysAsQt, ClicksOnAndAcrossFoldedLinesAreQtsFieldsOnTheUnfoldedText)
{
    std::vector<std::string> failures;
    std::map<std::string, int> checkedPerGesture;
    for (const std::vector<int>& folded : kFoldings) {
        loadFolded(kFoldingText, folded);
        std::vector<KeyPlace> places;
        for (const KeyPlace& p : caretPlaces())
            if (shown(p.line))
                places.push_back(p);
        const auto nonEmpty = [&](const KeyPlace& p) {
            return p.column < field->document()->findBlockByNumber(p.line).length() - 1;
        };
        const auto check = [&](const char* gesture, const std::string& at) {
            ++checkedPerGesture[gesture];
            const KeyEnds expected = shownEnds(fieldEnds());
            if (editorEnds() != expected)
                failures.push_back(describeFolds(folded) + ": " + gesture + " " + at + ": selected " +
                                   describeKeys(editorEnds()) + ", Qt " + describeKeys(fieldEnds()) +
                                   (expected != fieldEnds() ? ", shown " + describeKeys(expected) : ""));
        };
        for (size_t i = 0; i < places.size(); ++i) {
            const KeyPlace& a = places[i];
            const KeyPlace& b = places[(i * 7 + 3) % places.size()];
            clicksBoth({{Click::Plain, a}});
            check("click", describeKeys(a));
            if (nonEmpty(a) && insideWord({a.line, a.column + 1}) && i % 2 == 0) {
                gestureBoth(MouseGesture::DoubleClick, a, a);
                check("double click", describeKeys(a));
            }
            if (nonEmpty(a) && i % 3 == 0) {
                gestureBoth(MouseGesture::TripleClick, a, a);
                check("triple click", describeKeys(a));
            }
            if (a.line != b.line && i % 2 == 1) {
                gestureBoth(MouseGesture::Drag, a, b);
                check("drag", describeKeys(KeyEnds{a, b}));
                gestureBoth(MouseGesture::ShiftClick, a, b);
                check("Shift-click", describeKeys(KeyEnds{a, b}));
            }
            // Held and dragged on to another line: a double click (on a word, to a word) and
            // the third press of a triple click.
            if (a.line != b.line && nonEmpty(a) && i % 3 == 2) {
                // Released in a word, nearer one of its edges (Qt's field measures them a few
                // pixels off the pointer's).
                const auto [start, end] = wordAround(b);
                if (insideWord({a.line, a.column + 1}) && insideWord(b) &&
                    insideWord({b.line, b.column + 1}) &&
                    std::abs((b.column - start) - (end - b.column)) >= 2) {
                    gestureBoth(MouseGesture::DoubleClickDrag, a, b);
                    check("double click dragged", describeKeys(KeyEnds{a, b}));
                }
                gestureBoth(MouseGesture::TripleClickDrag, a, b);
                check("triple click dragged", describeKeys(KeyEnds{a, b}));
            }
            // Shift-clicks by lines after a triple click, from a line to another far from it.
            if (nonEmpty(a) && a.line != b.line && i % 3 == 1) {
                clicksBoth({{Click::Triple, a}, {Click::Shift, b}});
                check("triple click, Shift-click", describeKeys(KeyEnds{a, b}));
            }
        }
    }
    EXPECT_GT(checkedPerGesture["click"], 200);
    EXPECT_GT(checkedPerGesture["double click"], 50);
    EXPECT_GT(checkedPerGesture["triple click"], 50);
    EXPECT_GT(checkedPerGesture["drag"], 50);
    EXPECT_GT(checkedPerGesture["Shift-click"], 50);
    EXPECT_GT(checkedPerGesture["triple click, Shift-click"], 20);
    EXPECT_GT(checkedPerGesture["double click dragged"], 5);
    EXPECT_GT(checkedPerGesture["triple click dragged"], 30);
    EXPECT_TRUE(failures.empty()) << firstFewOfEachGesture(failures, " ");
}

// The keys after a selection on the shown lines of a text with blocks folded go on as in Qt's
// field with the same blocks hidden (as Qt Creator folds them in it): Up, Down and the page keys
// land on the folded line, or over its block on the next shown line, Home and End on the line's
// ends, and with Shift the end the selection began at stays put, whichever way the selection was
// made (a double click, Shift+Right, a drag either way) and whichever way the key turns it.
TEST_F(KeysAsQt, KeysAfterASelectionOverFoldedBlocksAreQtsFieldsWithTheBlocksHidden)
{
    // Tall enough that every line clicked is on screen in both widgets.
    editor->resize(1000, 600);
    field->resize(editor->size());
    QString skin = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    if (skin.startsWith(QChar(0xFEFF)))
        skin.remove(0, 1);
    struct FoldedText
    {
        const char* name;
        QString text;
        std::vector<std::vector<int>> foldings;
        // The lines selections are made on, and whether the page keys are checked: in Qt's field
        // a page is the screen's height, in the editor as many lines of the text.
        int firstLine;
        int lastLine;
        bool pages;
    };
    const FoldedText texts[] = {
        {"nested groups", kFoldingText, kFoldings, 0, 100, true},
        // The first button of the published skin folded, the second one below it.
        {"published skin", skin, {{17}}, 13, 27, false},
    };
    struct KeyStep
    {
        const CaretKeyRow* row;
        Qt::KeyboardModifiers shift;
    };
    const auto rowOf = [](const char* name) {
        for (const CaretKeyRow& row : kCaretKeyRows)
            if (std::string(row.name) == name)
                return &row;
        return static_cast<const CaretKeyRow*>(nullptr);
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Left and Right are not among them: Qt's field steps into a hidden block by characters.
    std::vector<std::vector<KeyStep>> sequences;
    for (const char* name : {"Up", "Down", "Page Up", "Page Down", "Home", "End", "Ctrl+Home", "Ctrl+End"})
        for (const Qt::KeyboardModifiers mods : {none, shift})
            sequences.push_back({{rowOf(name), mods}});
    sequences.push_back({{rowOf("Up"), shift}, {rowOf("Down"), shift}});
    sequences.push_back({{rowOf("Down"), shift}, {rowOf("Up"), shift}});
    sequences.push_back({{rowOf("Up"), shift}, {rowOf("Up"), shift}});
    sequences.push_back({{rowOf("Down"), shift}, {rowOf("Down"), shift}});

    std::vector<std::string> failures;
    std::map<std::string, int> checkedPerGesture;
    for (const FoldedText& text : texts) {
        for (const std::vector<int>& folded : text.foldings) {
            loadFolded(text.text, folded);
            // The gestures are made on Qt's field showing the text unfolded, as the clicks above
            // (its pointer misplaces a drag onto a line above hidden blocks); the keys on it with
            // the blocks hidden.
            // Only the blocks shown or hidden anew are laid out again.
            const auto hideInField = [&](bool hide) {
                for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next()) {
                    const bool visible = !hide || shown(b.blockNumber());
                    if (b.isVisible() == visible)
                        continue;
                    b.setVisible(visible);
                    field->document()->markContentsDirty(b.position(), b.length());
                }
            };
            std::vector<KeyPlace> places;
            for (const KeyPlace& p : caretPlaces())
                if (shown(p.line) && p.line >= text.firstLine && p.line <= text.lastLine)
                    places.push_back(p);
            const auto lineLength = [&](int line) {
                return int(field->document()->findBlockByNumber(line).length()) - 1;
            };
            struct Gesture
            {
                const char* name;
                KeyPlace a;
                KeyPlace b;
            };
            std::vector<Gesture> gestures;
            for (size_t i = 0; i < places.size(); ++i) {
                const KeyPlace& a = places[i];
                if (i % 2 == 0 && a.column < lineLength(a.line))
                    gestures.push_back({"double click", a, a});
                if (i % 2 == 1 && a.column + 3 <= lineLength(a.line))
                    gestures.push_back({"Shift+Right x3", a, a});
                if (i % 3 == 0) {
                    const KeyPlace& b = places[(i * 7 + 3) % places.size()];
                    if (b != a)
                        gestures.push_back({"drag", a, b});
                    // Over ten columns of the line, either way.
                    const KeyPlace along{a.line, a.column + 10 <= lineLength(a.line)
                                                     ? a.column + 10
                                                     : std::max(a.column - 10, 0)};
                    if (std::abs(along.column - a.column) >= 5)
                        gestures.push_back({"drag", a, along});
                }
            }
            for (const Gesture& g : gestures) {
                for (const std::vector<KeyStep>& sequence : sequences) {
                    if (!text.pages && (sequence.front().row->key == Qt::Key_PageUp ||
                                        sequence.front().row->key == Qt::Key_PageDown))
                        continue;
                    std::string what = std::string(text.name) + ", " + describeFolds(folded) + ": " + g.name +
                                       " " +
                                       (std::string(g.name) == "drag" ? describeKeys(KeyEnds{g.a, g.b})
                                                                      : describeKeys(g.a)) +
                                       " then";
                    for (const KeyStep& step : sequence)
                        what += std::string(step.shift ? " Shift+" : " ") + step.row->name;
                    hideInField(false);
                    editor->changeScrollValues(0, 0);
                    field->horizontalScrollBar()->setValue(0);
                    field->verticalScrollBar()->setValue(0);
                    if (std::string(g.name) == "Shift+Right x3") {
                        clicksBoth({{Click::Plain, g.a}});
                        for (int k = 0; k < 3; ++k) {
                            QTest::keyClick(field.get(), Qt::Key_Right, Qt::ShiftModifier);
                            key(Qt::Key_Right, Qt::ShiftModifier);
                        }
                    } else {
                        gestureBoth(std::string(g.name) == "drag" ? MouseGesture::Drag
                                                                  : MouseGesture::DoubleClick,
                                    g.a, g.b);
                    }
                    ++checkedPerGesture[g.name];
                    const KeyEnds selected = editorEnds();
                    // A double click off a word selects the editor's own unit (README "Keys"), from
                    // its start: Qt's field goes on from the same selection.
                    if (std::string(g.name) == "double click" && !insideWord(g.a) &&
                        !insideWord({g.a.line, g.a.column + 1})) {
                        QTextCursor c = field->textCursor();
                        c.setPosition(fieldOffset(selected.anchor));
                        c.setPosition(fieldOffset(selected.position), QTextCursor::KeepAnchor);
                        field->setTextCursor(c);
                    } else if (selected != shownEnds(fieldEnds())) {
                        failures.push_back(what + ": the gesture selected " + describeKeys(selected) +
                                           ", Qt " + describeKeys(fieldEnds()));
                        continue;
                    }
                    hideInField(true);
                    for (const KeyStep& step : sequence) {
                        const KeyEnds from = editorEnds();
                        QTest::keyClick(field.get(), step.row->key, step.row->mods | step.shift);
                        key(step.row->key, step.row->mods | step.shift);
                        const KeyEnds qt = fieldEnds();
                        const KeyEnds ours = editorEnds();
                        std::string why = broken(*step.row, step.shift != Qt::NoModifier, from, qt, ours);
                        // What a copy takes runs between the two ends, not past the fixed one.
                        const KeyPlace first = editorPlace(editor->SelStart());
                        const KeyPlace last = editorPlace(editor->SelStart() + editor->SelLength());
                        if (why.empty() && KeyEnds{first, last} != KeyEnds{ours.anchor, ours.position} &&
                            KeyEnds{last, first} != KeyEnds{ours.anchor, ours.position})
                            why = "selected " + describeKeys(KeyEnds{first, last});
                        if (why.empty() && !shown(ours.position.line))
                            why = "on a hidden line";
                        if (!why.empty()) {
                            failures.push_back(what + ": " + why + " from " + describeKeys(from) + ", Qt " +
                                               describeKeys(qt) + ", editor " + describeKeys(ours));
                            break;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checkedPerGesture["double click"], 1000);
    EXPECT_GT(checkedPerGesture["Shift+Right x3"], 1000);
    EXPECT_GT(checkedPerGesture["drag"], 1000);
    EXPECT_TRUE(failures.empty()) << failures.size() << " differ:\n"
                                  << firstFewOfEachKey(failures, [](const std::string& f) {
                                         const size_t gesture = f.find(": ") + 2;
                                         const size_t then = f.find(" then ") + 6;
                                         return f.substr(gesture, f.find(' ', gesture) - gesture) + " " +
                                                f.substr(then, f.find(": ", then) - then);
                                     });
}

// Left and Right, with Ctrl and with Shift, step over a folded block as over one line break, as
// in Kate and Qt Creator: Right at a folded line's end goes to the next shown line's start,
// Left at the start of the line below a fold to the folded line's end; everywhere else they
// are Qt's field's keys on the unfolded text. (Qt's field itself steps into a hidden block by
// characters, so it is the reference only where its step stays on a shown line.)
TEST_F(KeysAsQt, LeftAndRightStepOverAFoldedBlockAsOverOneLineBreak)
{
    const auto rowOf = [](const char* name) {
        for (const CaretKeyRow& row : kCaretKeyRows)
            if (std::string(row.name) == name)
                return &row;
        return static_cast<const CaretKeyRow*>(nullptr);
    };
    struct KeyStep
    {
        const CaretKeyRow* row;
        Qt::KeyboardModifiers shift;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    std::vector<std::vector<KeyStep>> sequences;
    for (const char* name : {"Left", "Right", "Ctrl+Left", "Ctrl+Right"})
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), shift})
            sequences.push_back({{rowOf(name), mods}});
    sequences.push_back({{rowOf("Right"), shift}, {rowOf("Right"), shift}});
    sequences.push_back({{rowOf("Left"), shift}, {rowOf("Left"), shift}});
    sequences.push_back({{rowOf("Right"), shift}, {rowOf("Left"), shift}});
    sequences.push_back({{rowOf("Left"), shift}, {rowOf("Right"), shift}});
    sequences.push_back({{rowOf("Right"), shift}, {rowOf("Right"), Qt::KeyboardModifiers()}});
    sequences.push_back({{rowOf("Left"), shift}, {rowOf("Left"), Qt::KeyboardModifiers()}});

    std::vector<std::string> failures;
    int overAFold = 0;
    int checked = 0;
    for (const std::vector<int>& folded : kFoldings) {
        loadFolded(kFoldingText, folded);
        const auto lineLength = [&](int line) {
            return int(field->document()->findBlockByNumber(line).length()) - 1;
        };
        // Where a step of Qt's field onto a line a fold hides stands in the editor: going on,
        // the next shown line's start; going back, the end of the shown line above.
        const auto shownGoing = [&](const KeyPlace& p, bool forward) -> KeyPlace {
            if (shown(p.line))
                return p;
            if (forward)
                for (int line = p.line + 1; line < editor->lines()->Count(); ++line)
                    if (shown(line))
                        return {line, 0};
            for (int line = p.line - 1; line >= 0; --line)
                if (shown(line))
                    return {line, lineLength(line)};
            return p;
        };
        // The places at and beside the shown lines' ends, where a step may cross a line break.
        std::vector<KeyPlace> places;
        for (int line = 0; line < editor->lines()->Count(); ++line) {
            if (!shown(line))
                continue;
            for (const int column : {0, 1, lineLength(line) - 1, lineLength(line)})
                if (column >= 0 && column <= lineLength(line) &&
                    std::find(places.begin(), places.end(), KeyPlace{line, column}) == places.end())
                    places.push_back({line, column});
        }
        for (const KeyPlace& p : places) {
            for (const std::vector<KeyStep>& sequence : sequences) {
                std::string keys;
                for (const KeyStep& step : sequence)
                    keys += std::string(step.shift ? " Shift+" : " ") + step.row->name;
                const std::string what = describeFolds(folded) + ":" + keys + " from " + describeKeys(p);
                start({p, p});
                for (const KeyStep& step : sequence) {
                    const KeyEnds from = editorEnds();
                    QTest::keyClick(field.get(), step.row->key, step.row->mods | step.shift);
                    key(step.row->key, step.row->mods | step.shift);
                    const bool forward = step.row->key == Qt::Key_Right;
                    const KeyEnds qt = fieldEnds();
                    const KeyEnds expected{shownGoing(qt.anchor, forward), shownGoing(qt.position, forward)};
                    overAFold += expected != qt;
                    ++checked;
                    const KeyEnds ours = editorEnds();
                    std::string why = broken(*step.row, step.shift != Qt::NoModifier, from, expected, ours);
                    if (why.empty() && !shown(ours.position.line))
                        why = "on a hidden line";
                    if (!why.empty()) {
                        failures.push_back(what + ": " + why + ", expected " + describeKeys(expected) +
                                           " (Qt " + describeKeys(qt) + "), editor " + describeKeys(ours));
                        break;
                    }
                    // Both go on from where the editor stands.
                    start(expected);
                }
            }
        }
    }
    EXPECT_GT(checked, 2000);
    EXPECT_GT(overAFold, 100);
    EXPECT_TRUE(failures.empty()) << firstFewOfEachGesture(failures, " from ");
}

// A click on a line number selects the line as a triple click does in Qt's field (with its line
// end, and on a folded line with its block), a drag and a Shift-click on the numbers from it
// select whole lines, the clicked ones included, as the third press of a triple click dragged,
// or followed by a Shift-click, does in Qt's field.
TEST_F(KeysAsQt, LineNumbersSelectWholeLinesAsATripleClickInQtsField)
{
    std::vector<std::string> failures;
    std::map<std::string, int> checkedPerGesture;
    for (const std::vector<int>& folded : kFoldings) {
        loadFolded(kFoldingText, folded);
        std::vector<int> lines;
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (shown(line) && !field->document()->findBlockByNumber(line).text().isEmpty())
                lines.push_back(line);
        for (const int a : lines) {
            for (const int b : lines) {
                const std::pair<Numbers, const char*> gestures[] = {
                    {Numbers::Click, "click"},
                    {Numbers::ShiftClick, "click, Shift-click"},
                    {Numbers::Drag, "drag"}};
                for (const auto& [kind, name] : gestures) {
                    if (kind == Numbers::Click && b != a)
                        continue;
                    if (kind != Numbers::Click && a == b)
                        continue;
                    numbersBoth(kind, a, b);
                    ++checkedPerGesture[name];
                    const KeyEnds expected = shownEnds(fieldEnds());
                    if (editorEnds() != expected)
                        failures.push_back(describeFolds(folded) + ": " + name + " on number " +
                                           std::to_string(a + 1) +
                                           (kind == Numbers::Click ? "" : " to " + std::to_string(b + 1)) +
                                           ": selected " + describeKeys(editorEnds()) + ", Qt " +
                                           describeKeys(fieldEnds()) + ", shown " + describeKeys(expected));
                }
            }
        }
    }
    EXPECT_GT(checkedPerGesture["click"], 30);
    EXPECT_GT(checkedPerGesture["click, Shift-click"], 100);
    EXPECT_GT(checkedPerGesture["drag"], 100);
    EXPECT_TRUE(failures.empty()) << firstFewOfEachGesture(failures, " on ");
}

// Click line number 2, Shift+click a closing line's number further down: the selection holds
// both lines whole and every line between, whether the caret stood there after a click on the
// number or after a click in the text.
TEST_F(KeysAsQt, AShiftClickOnALineNumberTakesTheClickedLineWhole)
{
    loadFolded(kFoldingText, {});
    const QString lines2To7 = kFoldingText.section(u'\n', 1, 6) + u'\n';
    sendMouse(editor.get(), QEvent::MouseButtonPress, numberPoint(1));
    sendMouse(editor.get(), QEvent::MouseButtonRelease, numberPoint(1));
    wait(60);
    sendMouse(editor.get(), QEvent::MouseButtonPress, numberPoint(6), Qt::ShiftModifier);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, numberPoint(6), Qt::ShiftModifier);
    EXPECT_EQ(editor->SelText().toStdString(), lines2To7.toStdString());

    wait(60);
    const QPoint lineStart = editorPoint({1, 0}, false);
    sendMouse(editor.get(), QEvent::MouseButtonPress, lineStart);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, lineStart);
    wait(60);
    sendMouse(editor.get(), QEvent::MouseButtonPress, numberPoint(6), Qt::ShiftModifier);
    sendMouse(editor.get(), QEvent::MouseButtonRelease, numberPoint(6), Qt::ShiftModifier);
    EXPECT_EQ(editor->SelText().toStdString(), lines2To7.toStdString());

    // The number just below the clicked one, and just above it.
    for (const int other : {2, 0}) {
        wait(600);
        sendMouse(editor.get(), QEvent::MouseButtonPress, numberPoint(1));
        sendMouse(editor.get(), QEvent::MouseButtonRelease, numberPoint(1));
        wait(60);
        sendMouse(editor.get(), QEvent::MouseButtonPress, numberPoint(other), Qt::ShiftModifier);
        sendMouse(editor.get(), QEvent::MouseButtonRelease, numberPoint(other), Qt::ShiftModifier);
        const int first = std::min(1, other);
        EXPECT_EQ(editor->SelText().toStdString(),
                  (kFoldingText.section(u'\n', first, first + 1) + u'\n').toStdString())
            << "number 2, then Shift+click on number " << other + 1;
    }
}

// A click in the gutter folds or unfolds only on the fold mark the gutter shows (the columns of
// its row where the painted gutter shows the mark); anywhere else on the numbers' strip it
// selects the line, beside the mark too, and on a line without a mark.
TEST_F(KeysAsQt, OnlyTheFoldMarkFolds)
{
    int marks = 0;
    for (const int line : {1, 3, 4, 6}) {
        loadFolded(kFoldingText, {});
        const QImage painted = editor->grab().toImage();
        const int edge = editor->LineNumOffset();
        const int strip = edge - editor->FoldingOffset();
        const int centre = editorPoint({line, 0}, false).y();
        const int top = centre - editor->TextHeight() / 2;
        const QColor background = painted.pixelColor(strip, top);
        int markLeft = edge;
        int markRight = -1;
        for (int x = strip; x < edge - 1; ++x)
            for (int y = top; y < top + editor->TextHeight(); ++y)
                if (painted.pixelColor(x, y) != background) {
                    markLeft = std::min(markLeft, x);
                    markRight = std::max(markRight, x);
                }
        marks += markRight >= 0;
        for (int x = 0; x < edge; ++x) {
            SCOPED_TRACE("line " + std::to_string(line) + " x " + std::to_string(x));
            loadFolded(kFoldingText, {});
            const bool onMark = x >= markLeft && x <= markRight;
            wait(60);
            sendMouse(editor.get(), QEvent::MouseButtonPress, {x, centre});
            sendMouse(editor.get(), QEvent::MouseButtonRelease, {x, centre});
            int hidden = 0;
            for (int l = 0; l < editor->lines()->Count(); ++l)
                hidden += !shown(l);
            if (onMark) {
                EXPECT_GT(hidden, 0) << "the mark folds";
            } else {
                EXPECT_EQ(hidden, 0) << "folded off the mark";
                EXPECT_EQ(editor->SelText().toStdString(),
                          (kFoldingText.section(u'\n', line, line) + u'\n').toStdString());
            }
        }
    }
    EXPECT_EQ(marks, 3) << "the lines that open or close a block show a mark";
}

// ---- Typing on the lines of a skin.

// The re-indentation the editor does where Qt's field types the key alone (README "Keys"): a
// key typed after a line's leading blanks that leaves the line beginning with an end tag gives
// the line the leading blanks of the line where the start tag of the element it closes begins,
// in place of its own. A key typed before the tag, or one that leaves the line not beginning
// with an end tag, changes only what was typed, as in Qt's field.
bool beginsWithAnEndTag(const QString& line)
{
    static const QRegularExpression endTag(QStringLiteral("^[ \\t]*</[A-Za-z_:][-\\w.:]*\\s*>"));
    return endTag.match(line).hasMatch();
}

QString closingLineRule(const QString& qtLine, int column, const QString& lineBefore,
                        const QString& openerBlanks)
{
    const int blanksBefore = int(ElementLines::LeadingWhitespace(lineBefore).size());
    if (column <= blanksBefore || !beginsWithAnEndTag(qtLine))
        return qtLine;
    return openerBlanks + qtLine.mid(ElementLines::LeadingWhitespace(qtLine).size());
}

// The line Return makes, from Qt's (which indents nothing): a line that begins with an end tag
// takes the leading blanks of the line where the start tag of the element it closes begins, in
// place of its own (an end tag of nothing open keeps its own); any other line keeps its own
// behind those of the line above.
QString newLineRule(const QString& qtLine, const QString& lineAbove,
                    const std::optional<QString>& openerBlanks)
{
    if (beginsWithAnEndTag(qtLine))
        return openerBlanks ? *openerBlanks + qtLine.mid(ElementLines::LeadingWhitespace(qtLine).size())
                            : qtLine;
    return ElementLines::LeadingWhitespace(lineAbove) + qtLine;
}

// Typing on a closing line, as a user did it in a skin: the line after the key is Qt's field's
// (the keys went before the end tag, or left no end tag at the line's start), or Qt's with the
// start tag's blanks in place of its own.
TEST_F(KeysAsQt, TypingOnAClosingLineAddsNoBlanksBeforeIt)
{
    editor->setSyntaxDefinition(shippedDefinition());
    const QString text = QStringLiteral("<skin>\n  <group>\n    <panel name=\"a\">\n    </panel>\n"
                                        "  </group>\n  <group>\n    <panel name=\"b\"/>\n"
                                        "      </group>\n</skin>\n");
    enum class Way { HomeThenKey, TripleClickCutUndoThenKey, KeyAt };
    const struct
    {
        const char* name;
        Way way;
        KeyPlace at;
        char typed;
        // The line after the key, on the line the key was typed on.
        const char* expected;
    } rows[] = {
        {"Home on a closing line, a letter", Way::HomeThenKey, {3, 8}, 'W', "W    </panel>"},
        {"Home on a closing line, a blank", Way::HomeThenKey, {3, 8}, ' ', "     </panel>"},
        {"a triple click, Ctrl+X, Ctrl+Z, a letter",
         Way::TripleClickCutUndoThenKey,
         {3, 6},
         'W',
         "W  </group>"},
        {"a mark after \"</\"", Way::KeyAt, {4, 4}, '|', "  </|group>"},
        {"a letter before the tag", Way::KeyAt, {4, 2}, 'W', "  W</group>"},
        {"a letter in the indentation", Way::KeyAt, {4, 1}, 'W', " W </group>"},
        // Typed inside the end tag of a line that stands apart from its start tag: the line
        // lines up with it.
        {"a letter in a misplaced end tag", Way::KeyAt, {7, 10}, 'W', "  </grWoup>"},
        {"a blank after a misplaced end tag", Way::KeyAt, {7, 14}, ' ', "  </group> "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        load(text);
        editor->finishHighlighting();
        wait(200);
        switch (row.way) {
        case Way::HomeThenKey:
            start({row.at, row.at});
            QTest::keyClick(field.get(), Qt::Key_Home);
            key(Qt::Key_Home);
            break;
        case Way::TripleClickCutUndoThenKey:
            clicksBoth({{Click::Triple, row.at}});
            ASSERT_EQ(editor->SelText(), QStringLiteral("    </panel>\n"));
            QTest::keyClick(field.get(), Qt::Key_X, Qt::ControlModifier);
            key(Qt::Key_X, Qt::ControlModifier);
            field->undo();
            editor->Undo();
            editor->finishHighlighting();
            break;
        case Way::KeyAt:
            start({row.at, row.at});
            break;
        }
        const int line = fieldEnds().position.line;
        ASSERT_EQ(editorEnds(), fieldEnds());
        wait(200);
        QTest::keyClick(field.get(), row.typed);
        QTest::keyClick(editor.get(), row.typed);
        const QString qtLine = field->document()->findBlockByNumber(line).text();
        const QString ourLine = editor->GetLine(line).chopped(1);
        const bool misplaced = std::string(row.name).find("misplaced") != std::string::npos;
        if (!misplaced) {
            EXPECT_EQ(qtLine.toStdString(), row.expected) << "Qt's field";
        }
        EXPECT_EQ(ourLine.toStdString(), row.expected);
        EXPECT_EQ(editor->CaretColumn(), misplaced ? field->textCursor().positionInBlock() - 4
                                                   : field->textCursor().positionInBlock());
        // One Undo takes the key back (with the lining up, where the line was lined up); Redo
        // gives the text back as typing left it, the caret after the key.
        const QString typed = editor->Text();
        const int caret = editor->CaretPos();
        editor->Undo();
        EXPECT_EQ(editor->Text(), text);
        editor->Redo();
        EXPECT_EQ(editor->Text(), typed);
        EXPECT_EQ(editor->CaretPos(), caret);
        EXPECT_EQ(editor->SelLength(), 0);
    }
}

// Return on a closing line as a user presses it, against Qt's field: the line left above the
// break is Qt's, the new line Qt's but for its indentation (the rule above), the caret before
// the text the break carried down, and one Undo takes the break and the indentation back.
TEST_F(KeysAsQt, ReturnOnAClosingLineRemovesNoBlanksTheUserDidNotTouch)
{
    editor->setSyntaxDefinition(shippedDefinition());
    const QString text = QStringLiteral("<skin>\n  <group name=\"alpha\">\n    <panel name=\"a\">\n"
                                        "      <button action=\"x\"/>\n    </panel>\n  </group>\n"
                                        "  <group name=\"gamma\">\n    <panel name=\"c\"></panel>\n"
                                        "  </group>\n</skin>\n    </stray>\n");
    const struct
    {
        const char* name;
        KeyPlace at;
        bool home;
        const char* above;
        const char* below;
        // The caret's column on the new line.
        int caret;
    } rows[] = {
        {"Home, then Return", {4, 7}, true, "", "    </panel>", 0},
        {"in the indentation", {4, 2}, false, "  ", "    </panel>", 0},
        {"after the indentation", {4, 4}, false, "    ", "    </panel>", 4},
        {"inside the end tag", {4, 8}, false, "    </pa", "    nel>", 4},
        {"at the line's end", {4, 12}, false, "    </panel>", "    ", 4},
        {"between a start tag and its end tag", {7, 20}, false, "    <panel name=\"c\">", "    </panel>", 4},
        {"before an end tag of nothing open", {10, 0}, false, "", "    </stray>", 0},
        {"in the indentation of an end tag of nothing open", {10, 2}, false, "  ", "  </stray>", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        load(text);
        editor->finishHighlighting();
        wait(200);
        start({row.at, row.at});
        if (row.home) {
            QTest::keyClick(field.get(), Qt::Key_Home);
            key(Qt::Key_Home);
        }
        const int line = row.at.line;
        QTest::keyClick(field.get(), Qt::Key_Return);
        QTest::keyClick(editor.get(), Qt::Key_Return);
        const QString qtAbove = field->document()->findBlockByNumber(line).text();
        const QString qtBelow = field->document()->findBlockByNumber(line + 1).text();
        EXPECT_EQ(qtAbove.toStdString(), row.above) << "Qt's field";
        EXPECT_EQ(editor->GetLine(line).chopped(1).toStdString(), row.above);
        EXPECT_EQ(editor->GetLine(line + 1).chopped(1).toStdString(), row.below);
        // The caret stands before what the break carried down, as in Qt's field, behind the
        // indentation put in front of it.
        EXPECT_EQ(fieldEnds().position, (KeyPlace{line + 1, 0}));
        EXPECT_EQ(editor->CaretLine(), line + 1);
        EXPECT_EQ(editor->CaretColumn(), row.caret);
        EXPECT_EQ(qtBelow.trimmed(), QString::fromUtf8(row.below).trimmed()) << "Qt's field";
        editor->Undo();
        EXPECT_EQ(editor->Text().toStdString(), text.toStdString()) << "after one Undo";
    }
}

// The shape of a line: its text with every quoted value and every run of name characters
// made one letter. Lines of one shape, in blocks whose start tags stand alike, answer a key at a
// column alike.
QString lineShape(const QString& line)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression name(QStringLiteral("[^\\s<>/=\"'!?-]+"));
    QString shape = line;
    shape.replace(quoted, QStringLiteral("\"v\""));
    shape.replace(name, QStringLiteral("a"));
    return shape;
}

// The keys typed at every column of every line of the real-shaped skins, each taken back again:
// the line after the key is Qt's field's, but for the closing line rule above, and Undo gives
// the text back. Every closing line is typed on that differs from the others or from its
// block's start; of the other lines one of each shape (the shortest), so that the walk stays
// short.
TypingSweep KeysAsQt::typingSweep(TypedLines which)
{
    TypingSweep sweep;
    auto& [checkedPerKind, skippedInComments, failures] = sweep;
    editor->setSyntaxDefinition(shippedDefinition());
    // A letter; a blank; what makes a start tag an end tag; what ends an end tag.
    const char typedKeys[] = {'W', ' ', '/', '>'};
    struct Skin
    {
        QString name;
        QString text;
        QStringList lines;
        ElementLines::Reading reading;
    };
    std::vector<Skin> skins;
    for (const QString& name : SkinCorpus::Skins()) {
        QString text = TestFolders::readFile(TestFolders::dataFile(name));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        EXPECT_FALSE(text.contains(u'\r')) << name.toStdString();
        skins.push_back({name, text, text.split(u'\n'), ElementLines::Read(text)});
        EXPECT_EQ(skins.back().reading.openAtLineStart.size(), size_t(skins.back().lines.size()));
    }
    const auto kindOf = [](const QString& line) {
        const QString trimmed = line.trimmed();
        return trimmed.isEmpty()           ? "blank line"
               : trimmed.startsWith(u"</") ? "closing line"
               : trimmed.startsWith(u'<')  ? "tag line"
                                           : "other line";
    };
    const auto openerBlanks = [](const Skin& skin, int line) {
        const int opener = skin.reading.openAtLineStart.at(line);
        return opener >= 0 ? ElementLines::LeadingWhitespace(skin.lines.at(opener)) : QString();
    };
    // The shortest line of each shape: its skin and its number.
    std::map<QString, std::pair<size_t, int>> typedOn;
    for (size_t s = 0; s < skins.size(); ++s)
        for (int l = 0; l < skins[s].lines.size(); ++l) {
            if ((which == TypedLines::Closing) != skins[s].lines.at(l).trimmed().startsWith(u"</"))
                continue;
            // Every closing line of its own, with the blanks of its block's start.
            const QString& line = skins[s].lines.at(l);
            const QString key = (line.trimmed().startsWith(u"</") ? line : lineShape(line)) + u'|' +
                                openerBlanks(skins[s], l);
            const auto found = typedOn.find(key);
            if (found == typedOn.end() || skins[found->second.first].lines.at(found->second.second).size() >
                                              skins[s].lines.at(l).size())
                typedOn[key] = {s, l};
        }

    for (size_t s = 0; s < skins.size(); ++s) {
        const Skin& skin = skins[s];
        load(skin.text);
        editor->finishHighlighting();
        for (const auto& [shape, at] : typedOn) {
            if (at.first != s)
                continue;
            const int l = at.second;
            const QString& line = skin.lines.at(l);
            const char* kind = kindOf(line);
            const QString blanks = openerBlanks(skin, l);
            for (int column = 0; column <= line.size(); ++column) {
                for (const char typed : typedKeys) {
                    start({{l, column}, {l, column}});
                    wait(200);
                    QTest::keyClick(field.get(), typed);
                    QTest::keyClick(editor.get(), typed);
                    const QString qtLine = field->document()->findBlockByNumber(l).text();
                    QString ourLine = editor->GetLine(l);
                    if (ourLine.endsWith(u'\n'))
                        ourLine.chop(1);
                    field->undo();
                    editor->Undo();
                    // In an element holding a tag in a comment the reading knows no start
                    // line: the editor's markers read lines and count that tag.
                    if (skin.reading.openAtLineStart.at(l) == -2) {
                        skippedInComments += qtLine != ourLine;
                        continue;
                    }
                    ++checkedPerKind[kind];
                    const QString expected = closingLineRule(qtLine, column, line, blanks);
                    if (ourLine != expected)
                        failures.push_back(skin.name.toStdString() + ": '" + typed + "' at " +
                                           describeKeys(KeyPlace{l, column}) + " of \"" + line.toStdString() +
                                           "\" (" + kind + "): \"" + ourLine.toStdString() +
                                           "\", expected \"" + expected.toStdString() + "\"");
                }
            }
            // Return at every column of a closing line: the line above the break is Qt's, the
            // new line Qt's but for its indentation, and Undo takes both back at once.
            for (int column = 0; which == TypedLines::Closing && column <= line.size(); ++column) {
                start({{l, column}, {l, column}});
                wait(200);
                QTest::keyClick(field.get(), Qt::Key_Return);
                QTest::keyClick(editor.get(), Qt::Key_Return);
                const QString qtAbove = field->document()->findBlockByNumber(l).text();
                const QString qtLine = field->document()->findBlockByNumber(l + 1).text();
                const QString ourAbove = editor->GetLine(l).chopped(1);
                QString ourLine = editor->GetLine(l + 1);
                if (ourLine.endsWith(u'\n'))
                    ourLine.chop(1);
                field->undo();
                editor->Undo();
                if (skin.reading.openAtLineStart.at(l) == -2) {
                    skippedInComments += qtLine != ourLine;
                    continue;
                }
                ++checkedPerKind[std::string(kind) + ", Return"];
                const QString expected = newLineRule(
                    qtLine, qtAbove,
                    skin.reading.openAtLineStart.at(l) >= 0 ? std::optional(blanks) : std::nullopt);
                if (ourAbove != qtAbove || ourLine != expected)
                    failures.push_back(skin.name.toStdString() + ": 'Return' at " +
                                       describeKeys(KeyPlace{l, column}) + " of \"" + line.toStdString() +
                                       "\" (" + kind + "): \"" + ourAbove.toStdString() + "\" and \"" +
                                       ourLine.toStdString() + "\", expected \"" + qtAbove.toStdString() +
                                       "\" and \"" + expected.toStdString() + "\"");
            }
            // As the highlighter would between the user's keys: the lines below read this
            // line's colouring as the text has it again.
            editor->finishHighlighting();
        }
        EXPECT_EQ(editor->Text().toStdString(), skin.text.toStdString()) << "after Undo";
    }
    return sweep;
}

std::string describeTypingFailures(const std::vector<std::string>& failures)
{
    return std::to_string(failures.size()) + " keys typed differ:\n" +
           firstFewOfEachKey(failures, [](const std::string& f) {
               const size_t kind = f.rfind(" (");
               return f.substr(kind, f.find(')', kind) - kind) + f.substr(f.find(": '"), 5);
           });
}

// The keys typed at every column of every closing line.
TEST_F(KeysAsQt, TypingOnEveryClosingLineOfRealSkinsIsQtsFieldButForTheClosingLineRule)
{
    const TypingSweep sweep = typingSweep(TypedLines::Closing);
    EXPECT_GT(sweep.checkedPerKind.at("closing line"), 5000);
    EXPECT_GT(sweep.checkedPerKind.at("closing line, Return"), 1000);
    EXPECT_LT(sweep.skippedInComments, 50);
    EXPECT_TRUE(sweep.failures.empty()) << describeTypingFailures(sweep.failures);
}

// The keys typed at every column of a tag line, a blank line and any other line of each shape.
TEST_F(KeysAsQt, TypingOnTagAndBlankLinesOfRealSkinsIsQtsFieldButForTheClosingLineRule)
{
    const TypingSweep sweep = typingSweep(TypedLines::Others);
    EXPECT_GT(sweep.checkedPerKind.at("tag line"), 10000);
    EXPECT_GT(sweep.checkedPerKind.at("blank line"), 0);
    EXPECT_GT(sweep.checkedPerKind.at("other line"), 1000);
    EXPECT_LT(sweep.skippedInComments, 50);
    EXPECT_TRUE(sweep.failures.empty()) << describeTypingFailures(sweep.failures);
}

// What a hand does before Ctrl+Z: text typed, a key pressed, or the whole text selected.
struct UndoStep
{
    QString typed;
    Qt::Key key = Qt::Key_unknown;
    bool selectAll = false;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// Ctrl+Z after typing and deleting, against Qt's field: the same text comes back, with the
// same caret and selection. An arrow key in the editor ends a burst of typing (each burst is an
// undo step of its own), where Qt's field goes on with the same step when the caret comes
// back to where the typing stopped: the rows that show it name it and check the editor's own
// steps.
TEST_F(KeysAsQt, UndoGivesBackTheTextAndTheCaretAsQtsField)
{
    const struct
    {
        const char* name;
        QString text;
        KeyEnds from;
        std::vector<UndoStep> steps;
        // The editor's text after one Ctrl+Z where it differs by design; empty: as Qt's.
        QString ownStep;
    } rows[] = {
        {"typing", QStringLiteral("one\ntwo"), {{0, 3}, {0, 3}}, {{QStringLiteral("ab")}}, {}},
        {"typing round a caret move",
         QStringLiteral("one\ntwo"),
         {{0, 3}, {0, 3}},
         {{QStringLiteral("ab")}, {{}, Qt::Key_Left}, {{}, Qt::Key_Right}, {QStringLiteral("cd")}},
         QStringLiteral("oneab\ntwo")},
        {"Select All, a letter",
         QStringLiteral("one two\nthree"),
         {{0, 0}, {0, 0}},
         {{{}, Qt::Key_unknown, true}, {QStringLiteral("x")}},
         {}},
        {"Select All from the end, a letter",
         QStringLiteral("one two\nthree"),
         {{1, 5}, {1, 5}},
         {{{}, Qt::Key_unknown, true}, {QStringLiteral("x")}},
         {}},
        {"a selection made forward, typed over",
         QStringLiteral("one two three"),
         {{0, 4}, {0, 7}},
         {{QStringLiteral("xy")}},
         {}},
        {"a selection made backward, typed over",
         QStringLiteral("one two three"),
         {{0, 7}, {0, 4}},
         {{QStringLiteral("x")}},
         {}},
        {"a selection over two lines, Backspace",
         QStringLiteral("one two\nthree four"),
         {{0, 4}, {1, 5}},
         {{{}, Qt::Key_Backspace}},
         {}},
        {"a selection made backward, Delete",
         QStringLiteral("one two\nthree four"),
         {{1, 5}, {0, 4}},
         {{{}, Qt::Key_Delete}},
         {}},
        {"a selection cut",
         QStringLiteral("one two\nthree four"),
         {{0, 4}, {1, 5}},
         {{{}, Qt::Key_X, false, Qt::ControlModifier}},
         {}},
        {"a selection pasted over",
         QStringLiteral("one two\nthree four"),
         {{0, 4}, {1, 5}},
         {{{}, Qt::Key_V, false, Qt::ControlModifier}},
         {}},
        {"Select All, pasted over",
         QStringLiteral("one two\nthree four"),
         {{0, 0}, {0, 0}},
         {{{}, Qt::Key_unknown, true}, {{}, Qt::Key_V, false, Qt::ControlModifier}},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc\n"));
        host.clipboard = QStringLiteral("abc\n");
        load(row.text);
        start(row.from);
        for (const UndoStep& step : row.steps) {
            if (step.selectAll) {
                field->selectAll();
                editor->SelectAll();
            }
            for (const QChar c : step.typed) {
                QTest::keyClick(field.get(), c.toLatin1());
                wait(1);
                QTest::keyClick(editor.get(), c.toLatin1());
            }
            if (step.key != Qt::Key_unknown) {
                QTest::keyClick(field.get(), step.key, step.mods);
                key(step.key, step.mods);
            }
        }
        ASSERT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString());
        field->undo();
        editor->Undo();
        if (!row.ownStep.isEmpty()) {
            // The arrow ended the editor's step: the typing before it is a step of its own.
            EXPECT_EQ(editor->Text().toStdString(), row.ownStep.toStdString());
            EXPECT_EQ(field->toPlainText().toStdString(), row.text.toStdString());
            editor->Undo();
        }
        EXPECT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString());
        EXPECT_EQ(describeKeys(editorEnds()), describeKeys(fieldEnds()));
    }

    // Every way of taking a selection away, from a selection made each way: Ctrl+Z gives the
    // text back with the caret after it and nothing selected, and a letter typed then goes in
    // there, in the editor as in Qt's field. The contextual menu's entries are those its menu
    // holds, chosen as the user chooses them; Qt's field runs its own menu's entries.
    using SelectionPicks::Pick;
    const auto& picks = SelectionPicks::kAll;
    enum class Command { Key, Menu };
    const struct
    {
        const char* name;
        Command command;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // The entry of the editor's contextual menu, and the object name Qt gives its own.
        const char* entry;
        const char* qtEntry;
    } commands[] = {
        {"Ctrl+X", Command::Key, Qt::Key_X, Qt::ControlModifier, "", ""},
        {"Shift+Delete", Command::Key, Qt::Key_Delete, Qt::ShiftModifier, "", ""},
        {"Delete", Command::Key, Qt::Key_Delete, Qt::NoModifier, "", ""},
        {"Backspace", Command::Key, Qt::Key_Backspace, Qt::NoModifier, "", ""},
        {"the menu's Cut", Command::Menu, Qt::Key_unknown, Qt::NoModifier, "Cut", "edit-cut"},
        {"the menu's Clear", Command::Menu, Qt::Key_unknown, Qt::NoModifier, "Clear", "edit-delete"},
    };
    // The middle of "Tahoma" and the place after "#C0C0C0".
    const QString text = QStringLiteral("<text font=\"Tahoma\" color=\"#C0C0C0\"/>\n<pos x=\"1\"/>");
    const KeyPlace inWord{0, 14};
    const KeyPlace afterColour{0, 34};
    for (const auto& pick : picks) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(pick.name) + ", " + command.name);
            load(text);
            switch (pick.pick) {
            case Pick::KeysForward:
            case Pick::KeysBackward: {
                const bool forward = pick.pick == Pick::KeysForward;
                start(forward ? KeyEnds{inWord, inWord} : KeyEnds{afterColour, afterColour});
                for (int i = inWord.column; i < afterColour.column; ++i) {
                    const Qt::Key k = forward ? Qt::Key_Right : Qt::Key_Left;
                    QTest::keyClick(field.get(), k, Qt::ShiftModifier);
                    key(k, Qt::ShiftModifier);
                }
                break;
            }
            case Pick::DragForward:
                gestureBoth(MouseGesture::Drag, inWord, afterColour);
                break;
            case Pick::DragBackward:
                gestureBoth(MouseGesture::Drag, afterColour, inWord);
                break;
            case Pick::DoubleClick:
                gestureBoth(MouseGesture::DoubleClick, inWord, inWord);
                break;
            case Pick::TripleClick:
                gestureBoth(MouseGesture::TripleClick, inWord, inWord);
                break;
            }
            ASSERT_EQ(describeKeys(editorEnds()), describeKeys(fieldEnds())) << "the selection made";
            ASSERT_GT(editor->SelLength(), 0);
            if (command.command == Command::Key) {
                QTest::keyClick(field.get(), command.key, command.mods);
                key(command.key, command.mods);
            } else {
                const std::unique_ptr<QMenu> qtMenu(field->createStandardContextMenu());
                QAction* qtEntry = qtMenu->findChild<QAction*>(QLatin1String(command.qtEntry));
                ASSERT_TRUE(qtEntry && qtEntry->isEnabled());
                qtEntry->trigger();
                host.queueMenu(QString());
                editor->showContextualMenu(10, 10);
                ASSERT_FALSE(host.menus.isEmpty());
                QString tag;
                for (const MenuEntry& e : host.menus.last())
                    if (!e.separator && e.enabled && e.text == QLatin1String(command.entry))
                        tag = e.tag;
                ASSERT_FALSE(tag.isEmpty()) << command.entry << " in the editor's menu";
                host.queueMenu(tag);
                editor->showContextualMenu(10, 10);
            }
            ASSERT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString());
            field->undo();
            editor->Undo();
            EXPECT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString());
            EXPECT_EQ(describeKeys(editorEnds()), describeKeys(fieldEnds())) << "after Ctrl+Z";
            QTest::keyClick(field.get(), 'Q');
            wait(1);
            QTest::keyClick(editor.get(), 'Q');
            EXPECT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString()) << "a letter typed";
            EXPECT_EQ(describeKeys(editorEnds()), describeKeys(fieldEnds())) << "after the letter";
        }
    }
}

// Whole lines pasted into a line's indentation go in before that line (the editor's own rule);
// Undo gives the text back with the caret where it stood and selects nothing, as after any
// paste that replaced no selection.
TEST_F(KeysAsQt, UndoOfABlockPastedIntoAnIndentationSelectsNothing)
{
    for (const QString& indentation : {QStringLiteral("\t\t"), QStringLiteral("    ")}) {
        SCOPED_TRACE(indentation.toStdString());
        const QString text = QStringLiteral("one\n") + indentation + QStringLiteral("<pos x=\"1\"/>\n");
        host.clipboard = indentation + QStringLiteral("<k/>\n");
        load(text);
        const int caret = 4 + int(indentation.size());
        editor->changeSelection(caret, 0, false);
        key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(editor->Text(), QStringLiteral("one\n") + host.clipboard + indentation +
                                      QStringLiteral("<pos x=\"1\"/>\n"));
        editor->Undo();
        EXPECT_EQ(editor->Text(), text);
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(editor->SelStart(), caret);
    }
}

// Undo and Redo of typing at the end of a line wider than the view, from its start: the view goes
// sideways to the caret, as Qt's field and a key do, and the caret is drawn where it stands.
TEST_F(KeysAsQt, UndoAndRedoScrollSidewaysToTheCaret)
{
    const QString wide =
        QStringLiteral("<button action=\"") + QString(400, QLatin1Char('x')) + QStringLiteral("\"/>");
    load(QStringLiteral("one\n") + wide + QStringLiteral("\nthree\n"));
    editor->changeSelection(4, 0, false);
    key(Qt::Key_End);
    QTest::keyClick(editor.get(), 'Q');
    key(Qt::Key_Home);
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "Undo" : "Redo");
        if (back)
            editor->Undo();
        else
            editor->Redo();
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(editor->CaretPos(), x, y);
        EXPECT_GE(x, editor->LineNumOffset());
        EXPECT_LT(x, editor->width());
        key(Qt::Key_Home);
    }
}

struct ClipboardKeyRow
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

const ClipboardKeyRow kClipboardKeyRows[] = {
    {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}, {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},  {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},           {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
};

// A caret or a selection made either way: its fixed end and its moving end.
struct ClipboardStart
{
    int anchor;
    int position;
};

TEST_F(KeysAsQt, CopyCutAndPasteKeysDoAsQtsField)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard);
    const QString text = QStringLiteral("<button name=\"one two\" x=\"3\"/>");
    const QString kept = QStringLiteral("kept");
    const ClipboardStart starts[] = {{0, 0}, {9, 9}, {14, 17}, {17, 14}, {0, int(text.size())}, {8, 22}};
    int checked = 0;
    for (const ClipboardKeyRow& row : kClipboardKeyRows) {
        for (const ClipboardStart& from : starts) {
            SCOPED_TRACE(std::string(row.name) + " from " + std::to_string(from.anchor) + "->" +
                         std::to_string(from.position));
            field->setPlainText(text);
            QTextCursor c = field->textCursor();
            c.setPosition(from.anchor);
            c.setPosition(from.position, QTextCursor::KeepAnchor);
            field->setTextCursor(c);
            setText(text);
            editor->changeSelection(from.anchor, 0, false);
            if (from.position != from.anchor)
                editor->changeSelection(std::min(from.anchor, from.position),
                                        std::abs(from.position - from.anchor), false);

            clipboard->setText(kept);
            QTest::keyClick(field.get(), row.key, row.mods);
            const QString fieldClipboard = clipboard->text();
            host.clipboard = kept;
            key(row.key, row.mods);
            ++checked;

            EXPECT_EQ(editor->Text().toStdString(), field->toPlainText().toStdString());
            EXPECT_EQ(host.clipboard.toStdString(), fieldClipboard.toStdString());
            const QTextCursor after = field->textCursor();
            EXPECT_EQ(editor->SelStart(), after.selectionStart());
            EXPECT_EQ(editor->SelLength(), after.selectionEnd() - after.selectionStart());
        }
    }
    EXPECT_EQ(checked, 36);
}

// Every edit (Cut, Delete, Backspace, Ctrl+Backspace, Paste, a letter, Undo, Redo) and every placing of the
// caret but by Up and Down sets the column Up and Down go back to at the caret's place after it,
// as in Qt's field: after whole lines are cut the next Up or Down goes on at column 0, never at
// the column of an earlier click. The selection is made each way the user makes one, after a
// click and a Down left a column of their own; both widgets write in one fixed-width font, so
// that a column is the same pixels in each. With blocks folded Qt's field hides the same lines
// for the keys, and the caret never stands on a hidden line.
TEST_F(KeysAsQt, UpAndDownAfterAnEditGoOnFromTheCaretsColumnAsQtsField)
{
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    editor->setTextFont(mono);
    field->setFont(Graphics::font(mono, 12));
    editor->resize(700, 400);
    field->resize(editor->size());
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard);
    const QString pasted = QStringLiteral("xyz");

    enum class Pick { Numbers, TripleClick, DoubleClick, Drag, ShiftClick, Keys };
    const std::pair<Pick, const char*> picks[] = {
        {Pick::Numbers, "line number click"}, {Pick::TripleClick, "triple click"},
        {Pick::DoubleClick, "double click"},  {Pick::Drag, "drag"},
        {Pick::ShiftClick, "Shift+click"},    {Pick::Keys, "click, Shift+Down, Shift+Right"},
    };
    enum class Edit { Cut, Delete, Backspace, WordBackspace, Paste, Letter, Undo, Redo };
    const std::pair<Edit, const char*> edits[] = {
        {Edit::Cut, "Ctrl+X"},          {Edit::Delete, "Delete"},
        {Edit::Backspace, "Backspace"}, {Edit::WordBackspace, "Ctrl+Backspace"},
        {Edit::Paste, "Ctrl+V"},        {Edit::Letter, "q"},
        {Edit::Undo, "Ctrl+X, Undo"},   {Edit::Redo, "Ctrl+X, Undo, Redo"},
    };
    const std::vector<std::vector<Qt::Key>> sequences = {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Down},
                                                         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}};
    const auto hideInField = [&](bool hide) {
        for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next()) {
            const bool visible = !hide || shown(b.blockNumber());
            if (b.isVisible() == visible)
                continue;
            b.setVisible(visible);
            field->document()->markContentsDirty(b.position(), b.length());
        }
    };
    const auto lineLength = [&](int line) {
        return int(field->document()->findBlockByNumber(line).length()) - 1;
    };

    // Each failure with its gesture and edit.
    std::vector<std::pair<std::string, std::string>> failures;
    std::map<std::string, int> checkedPerEdit;
    int keysChecked = 0;
    for (const std::vector<int>& folded : kFoldings) {
        loadFolded(kFoldingText, folded);
        std::vector<int> lines;
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (shown(line) && lineLength(line) > 0)
                lines.push_back(line);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int a = lines[i];
            const int b = lines[(i + 2) % lines.size()];
            // Inside the line's first word after its blanks, and a place well along the other line.
            const KeyPlace inA{
                a, std::min(lineLength(a) - 1,
                            int(field->document()->findBlockByNumber(a).text().indexOf(u'<')) + 2)};
            const KeyPlace alongB{b, std::min(lineLength(b), 9)};
            // Where the earlier click and Down leave a column of their own: the far end of a long line.
            const int longLine = lines[(i + 1) % lines.size()];
            const KeyPlace far{longLine, lineLength(longLine)};
            for (const auto& [pick, pickName] : picks) {
                for (const auto& [edit, editName] : edits) {
                    for (const std::vector<Qt::Key>& sequence : sequences) {
                        std::string what = describeFolds(folded) + ": " + pickName + " on line " +
                                           std::to_string(a) + ", " + editName + " then";
                        for (const Qt::Key k : sequence)
                            what += k == Qt::Key_Up ? " Up" : " Down";
                        const std::string which = std::string(pickName) + ", " + editName;
                        loadFolded(kFoldingText, folded);
                        editor->changeScrollValues(0, 0);
                        field->verticalScrollBar()->setValue(0);
                        field->horizontalScrollBar()->setValue(0);
                        clicksBoth({{Click::Plain, far}});
                        QTest::keyClick(field.get(), Qt::Key_Down);
                        key(Qt::Key_Down);
                        switch (pick) {
                        case Pick::Numbers:
                            numbersBoth(Numbers::Click, a, a);
                            break;
                        case Pick::TripleClick:
                            gestureBoth(MouseGesture::TripleClick, inA, inA);
                            break;
                        case Pick::DoubleClick:
                            gestureBoth(MouseGesture::DoubleClick, inA, inA);
                            break;
                        case Pick::Drag:
                            gestureBoth(MouseGesture::Drag, inA, alongB);
                            break;
                        case Pick::ShiftClick:
                            gestureBoth(MouseGesture::ShiftClick, alongB, inA);
                            break;
                        case Pick::Keys:
                            clicksBoth({{Click::Plain, inA}});
                            for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right}) {
                                QTest::keyClick(field.get(), k, Qt::ShiftModifier);
                                key(k, Qt::ShiftModifier);
                            }
                            break;
                        }
                        // Where the gesture selects by the editor's own rule (a fold taken whole,
                        // a run of blanks) Qt's field is given the same selection.
                        if (editorEnds() != fieldEnds()) {
                            const KeyEnds ours = editorEnds();
                            QTextCursor c = field->textCursor();
                            c.setPosition(fieldOffset(ours.anchor));
                            c.setPosition(fieldOffset(ours.position), QTextCursor::KeepAnchor);
                            field->setTextCursor(c);
                        }
                        const auto both = [&](Qt::Key k, Qt::KeyboardModifiers mods) {
                            QTest::keyClick(field.get(), k, mods);
                            key(k, mods);
                        };
                        switch (edit) {
                        case Edit::Cut:
                        case Edit::Undo:
                        case Edit::Redo:
                            both(Qt::Key_X, Qt::ControlModifier);
                            if (edit != Edit::Cut) {
                                field->undo();
                                editor->Undo();
                            }
                            if (edit == Edit::Redo) {
                                field->redo();
                                editor->Redo();
                            }
                            break;
                        case Edit::Delete:
                            both(Qt::Key_Delete, Qt::NoModifier);
                            break;
                        case Edit::Backspace:
                            both(Qt::Key_Backspace, Qt::NoModifier);
                            break;
                        case Edit::WordBackspace:
                            both(Qt::Key_Backspace, Qt::ControlModifier);
                            break;
                        case Edit::Paste:
                            clipboard->setText(pasted);
                            host.clipboard = pasted;
                            both(Qt::Key_V, Qt::ControlModifier);
                            break;
                        case Edit::Letter:
                            QTest::keyClick(field.get(), 'q');
                            wait(1);
                            QTest::keyClick(editor.get(), 'q');
                            break;
                        }
                        ++checkedPerEdit[editName];
                        if (editor->Text() != field->toPlainText()) {
                            failures.push_back({which, what + ": another text after the edit"});
                            continue;
                        }
                        if (editorEnds() != fieldEnds()) {
                            failures.push_back({which, what + ": the edit left " +
                                                           describeKeys(editorEnds()) + ", Qt " +
                                                           describeKeys(fieldEnds())});
                            continue;
                        }
                        hideInField(true);
                        for (const Qt::Key k : sequence) {
                            const KeyEnds from = editorEnds();
                            both(k, Qt::NoModifier);
                            const KeyEnds qt = fieldEnds();
                            const KeyEnds ours = editorEnds();
                            std::string why;
                            ++keysChecked;
                            if (!shown(ours.position.line))
                                why = "on a hidden line";
                            else if (qt.position.line == from.position.line) {
                                // Qt's field stays on the first or the last line; the editor goes
                                // to the text's start or end, and the columns part there.
                                const KeyPlace end = k == Qt::Key_Up ? KeyPlace{} : textEnd();
                                if (ours != KeyEnds{end, end})
                                    why = k == Qt::Key_Up ? "not the text's start" : "not the text's end";
                            } else if (ours != qt) {
                                why = "not as Qt's field";
                            }
                            if (!why.empty()) {
                                failures.push_back({which, what + ": " + why + " from " + describeKeys(from) +
                                                               ", Qt " + describeKeys(qt) + ", editor " +
                                                               describeKeys(ours)});
                                break;
                            }
                            if (qt.position.line == from.position.line)
                                break;
                        }
                    }
                }
            }
        }
    }
    for (const auto& [edit, name] : edits)
        EXPECT_GT(checkedPerEdit[name], 300) << name;
    EXPECT_GT(keysChecked, 5000);
    // The first few failures of each gesture with each edit.
    std::string firstFew;
    std::map<std::string, int> perCase;
    for (const auto& [which, f] : failures)
        if (++perCase[which] <= 2)
            firstFew += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " differ:\n" << firstFew;
}

} // namespace

// The code editor's caret keys against Qt's own text field: every key, with and without Shift,
// from the same caret and selection in the editor and in a QPlainTextEdit holding the same
// text, must leave the same caret and selection. Where the two differ by design the table
// names the difference and checks what must still hold.

#include "ShownEditorTest.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <map>
#include <memory>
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
     "the stop is a word's end, not the next word's start; blanks and punctuation as Ctrl+Left"},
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
        {"empty lines", QStringLiteral("\n\nabc\n\n")},
        {"long line",
         QStringLiteral("<a text=\"") + QStringLiteral("word ").repeated(24) + QStringLiteral("\"/>\nshort")},
    };
}

class KeysAsQt : public ShownEditorTest
{
protected:
    void SetUp() override
    {
        ShownEditorTest::SetUp();
        field = std::make_unique<QPlainTextEdit>();
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        field->resize(editor->size());
        field->show();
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
            // Whatever the editor's own stops, a word (a letter with its combining marks
            // included) is never split.
            if (insideWord(ours.position))
                return "inside a word";
            return {};
        }
        }
        return {};
    }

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
    // The first few of each key, so that one key's many cases hide no other's.
    std::string shown;
    std::map<std::string, int> perKey;
    for (const std::string& f : failures) {
        const std::string keyName = f.substr(f.find(": ") + 2, f.find(" from ") - f.find(": ") - 2);
        if (++perKey[keyName] <= 4)
            shown += f + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " key presses differ:\n"
                                  << shown;
}

} // namespace

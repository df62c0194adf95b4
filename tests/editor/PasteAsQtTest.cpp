// Every paste against Qt's own text field: clipboard texts of every shape (a word, a word with its
// line end, whole lines with and without a final line end, indented lines, an empty line, CR LF
// text) pasted at every caret place of texts with indentations, empty lines and a last line with
// and without its line end, over a caret and over selections made either way, by every paste key
// and command. The text after the paste must be what a QPlainTextEdit holding the same text gives
// for the same paste, which inserts the clipboard's text. One rule of the editor's own differs
// and is checked on its own: a block of whole lines pasted into a line's indentation goes in
// before that line.

#include "QtFieldBeside.h"
#include "ShownEditorTest.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "platform/Graphics.h"
#include "platform/TextFile.h"
#include "support/PasteRule.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

// A place as both widgets name it: Qt's field holds a CR LF as one paragraph break, the editor
// as two characters, so places are lines and columns.
struct PastePlace
{
    int line = 0;
    int column = 0;
    bool operator==(const PastePlace& other) const = default;
};

std::string describePlace(const PastePlace& p)
{
    return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// A text shown with its line ends, so that a line end too many or too few can be seen.
std::string shown(QString text)
{
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return "\"" + text.toStdString() + "\"";
}

// Every line end as Qt's field gives it back.
QString withLineFeeds(const QString& text)
{
    return LineManager::NormalizeLineEndings(text, QStringLiteral("\n"));
}

struct PasteTextRow
{
    const char* name;
    QString text;
};

// The texts pasted into.
std::vector<PasteTextRow> textsPastedInto()
{
    return {
        {"indented lines, empty lines, a final line end",
         QStringLiteral(
             "<skin>\n    <panel x=\"1\">\n\t\t<button/>\n\n  \t<text/>\n    \n    </panel>\n</skin>\n")},
        {"two lines", QStringLiteral("one\ntwo")},
        {"CR LF without a final line end", QStringLiteral("<a>\r\n\t<b/>\r\n\r\n  <c/>\r\n</a>")},
        {"CR LF with a final line end and an empty last line",
         QStringLiteral("<a>\r\n    <b/>\r\n\r\n</a>\r\n\r\n")},
    };
}

// What the clipboard holds.
std::vector<PasteTextRow> clipboardTexts()
{
    return {
        {"a word", QStringLiteral("word")},
        {"a word with its line end", QStringLiteral("abc\n")},
        {"whole lines", QStringLiteral("abc\ndef\n")},
        {"lines without a final line end", QStringLiteral("abc\ndef")},
        {"tab-indented lines", QStringLiteral("\t<on/>\n\t\t<off/>\n")},
        {"blank-indented lines", QStringLiteral("    <on/>\n    <off/>\n")},
        {"an empty line", QStringLiteral("\n")},
        {"CR LF lines", QStringLiteral("  <x/>\r\n  <y/>\r\n")},
    };
}

struct PasteWay
{
    const char* name;
    // Pastes what the clipboard holds at the caret, over the selection.
    std::function<void(QPlainTextEdit&)> inField;
    std::function<void(CodeEditField&)> inEditor;
};

class PasteAsQt : public ShownEditorTest
{
protected:
    void SetUp() override
    {
        ShownEditorTest::SetUp();
        field = qtFieldBeside(*editor);
        clipboard = QGuiApplication::clipboard();
    }
    void TearDown() override
    {
        field.reset();
        ShownEditorTest::TearDown();
    }

    void load(const QString& text)
    {
        setText(text);
        field->setPlainText(withLineFeeds(text));
    }

    // Every caret place of the text, in its order.
    std::vector<PastePlace> places() const
    {
        std::vector<PastePlace> all;
        for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
            for (int c = 0; c < b.length(); ++c)
                all.push_back({b.blockNumber(), c});
        return all;
    }
    int fieldOffset(const PastePlace& p) const
    {
        return field->document()->findBlockByNumber(p.line).position() + p.column;
    }
    PastePlace fieldPlace(int offset) const
    {
        const QTextBlock b = field->document()->findBlock(offset);
        return {b.blockNumber(), offset - b.position()};
    }
    int editorOffset(const PastePlace& p) const { return editor->CharPosAtLineNum(p.line) + p.column; }
    PastePlace editorPlace(int offset) const
    {
        const int line = editor->LineNumAtCharPos(offset);
        return {line, offset - editor->CharPosAtLineNum(line)};
    }

    // The same caret, or the same selection with the same fixed end, in both.
    void select(const PastePlace& anchor, const PastePlace& position)
    {
        QTextCursor c = field->textCursor();
        c.setPosition(fieldOffset(anchor));
        c.setPosition(fieldOffset(position), QTextCursor::KeepAnchor);
        field->setTextCursor(c);
        const int a = editorOffset(anchor);
        const int p = editorOffset(position);
        editor->changeSelection(a, 0, false);
        if (p != a)
            editor->changeSelection(std::min(a, p), std::abs(p - a), false);
    }

    void putOnClipboards(const QString& text)
    {
        clipboard->setText(text);
        host.clipboard = text;
    }

    std::vector<PasteWay> ways()
    {
        const auto keyWay = [this](const char* name, Qt::Key k, Qt::KeyboardModifiers mods) {
            return PasteWay{name, [k, mods](QPlainTextEdit& f) { QTest::keyClick(&f, k, mods); },
                            [this, k, mods](CodeEditField&) { key(k, mods); }};
        };
        return {
            keyWay("Ctrl+V", Qt::Key_V, Qt::ControlModifier),
            keyWay("Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier),
            {"Edit > Paste", [](QPlainTextEdit& f) { f.paste(); }, [](CodeEditField& e) { e.EditPaste(); }},
        };
    }

    std::unique_ptr<QPlainTextEdit> field;
    QClipboard* clipboard = nullptr;
};

// The editor's own rule where it differs from Qt's field (support/PasteRule.h): a block of whole
// lines pasted where only blanks, at least one, stand before the caret (or the selection's start)
// on its line goes in at that line's start; the line keeps its bytes after the block (the
// selection aside), and the caret stays where it was on that line. Its text and caret, or nothing
// where the rule does not apply.
struct IndentationPaste
{
    QString text;
    int caret = 0;
};

std::optional<IndentationPaste> indentationRule(const QString& text, int start, int end, const QString& block)
{
    const QString ending =
        text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString pasted = LineManager::NormalizeLineEndings(block, ending);
    if (PasteRule::indentationLineStart(text, start, pasted, ending) < 0)
        return std::nullopt;
    return IndentationPaste{PasteRule::expected(text, start, end, block, ending), start + int(pasted.size())};
}

// The first few failures of each kind, so that one kind's many cases hide no other's.
std::string firstFewOfEachKind(const std::vector<std::pair<std::string, std::string>>& failures)
{
    std::string all;
    std::map<std::string, int> perKind;
    for (const auto& [kind, failure] : failures)
        if (++perKind[kind] <= 3)
            all += failure + "\n";
    return all;
}

TEST_F(PasteAsQt, EveryClipboardTextAtEveryPlaceAndOverEverySelection)
{
    std::vector<std::pair<std::string, std::string>> failures;
    int asQt = 0;
    int byTheRule = 0;
    for (const PasteTextRow& into : textsPastedInto()) {
        load(into.text);
        ASSERT_EQ(editor->LineCount(), field->document()->blockCount()) << into.name;
        const QString ending =
            into.text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        const std::vector<PastePlace> all = places();
        // A caret at every place, selections of three characters made either way, the whole text.
        std::vector<std::pair<PastePlace, PastePlace>> starts;
        for (size_t i = 0; i < all.size(); ++i) {
            starts.push_back({all[i], all[i]});
            if (i % 2 == 0 && i + 3 < all.size()) {
                starts.push_back({all[i], all[i + 3]});
                starts.push_back({all[i + 3], all[i]});
            }
        }
        starts.push_back({all.front(), all.back()});
        for (const PasteTextRow& clip : clipboardTexts()) {
            putOnClipboards(clip.text);
            for (const PasteWay& way : ways()) {
                for (const auto& [anchor, position] : starts) {
                    load(into.text);
                    select(anchor, position);
                    const int start = editor->SelStart();
                    const int end = start + editor->SelLength();
                    way.inField(*field);
                    way.inEditor(*editor);
                    const QString ours = editor->Text();
                    const PastePlace ourCaret = editorPlace(editor->CaretPos());
                    const std::string what = std::string(way.name) + " of " + clip.name + " " +
                                             shown(clip.text) + " into " + into.name + " at " +
                                             describePlace(anchor) +
                                             (anchor == position ? "" : "->" + describePlace(position));
                    const auto fail = [&](const std::string& kind, const std::string& why) {
                        failures.push_back({kind, what + ": " + why});
                    };
                    if (const auto rule = indentationRule(into.text, start, end, clip.text)) {
                        ++byTheRule;
                        if (ours != rule->text)
                            fail("rule", "the block not before the line, " + shown(ours) + " instead of " +
                                             shown(rule->text));
                        else if (editor->CaretPos() != rule->caret || editor->SelLength() != 0)
                            fail("rule caret", "the caret at " + std::to_string(editor->CaretPos()) +
                                                   " instead of " + std::to_string(rule->caret));
                    } else {
                        ++asQt;
                        const QString qt = field->toPlainText();
                        const PastePlace qtCaret = fieldPlace(field->textCursor().position());
                        if (withLineFeeds(ours) != qt)
                            fail("text", "the editor gives " + shown(ours) + ", Qt's field " + shown(qt));
                        else if (ourCaret != qtCaret || editor->SelLength() != 0)
                            fail("caret", "the caret at " + describePlace(ourCaret) + ", Qt's field's at " +
                                              describePlace(qtCaret));
                    }
                    // The pasted line ends are the text's own, whatever the clipboard's were.
                    if (LineManager::NormalizeLineEndings(ours, ending) != ours)
                        fail("line ends", "line ends other than the text's own: " + shown(ours));
                    // One undo gives the text back.
                    editor->Undo();
                    if (editor->Text() != into.text)
                        fail("undo", "one undo leaves " + shown(editor->Text()));
                }
            }
        }
    }
    EXPECT_GT(asQt, 5000);
    EXPECT_GT(byTheRule, 100);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << asQt + byTheRule << " pastes differ:\n"
                                  << firstFewOfEachKind(failures);
}

// The middle click pastes the primary selection at the pointer, whatever was selected before: as
// Qt's field, which puts its caret there and pastes.
TEST_F(PasteAsQt, TheMiddleClickPastesAtThePointerAsQtsFieldDoes)
{
    host.selectionClipboardSupported = true;
    std::vector<std::pair<std::string, std::string>> failures;
    int checked = 0;
    for (const PasteTextRow& into : textsPastedInto()) {
        load(into.text);
        const std::vector<PastePlace> all = places();
        for (const PasteTextRow& clip : clipboardTexts()) {
            clipboard->setText(clip.text);
            host.selectionClipboard = clip.text;
            for (size_t i = 0; i < all.size(); ++i) {
                const PastePlace at = all[i];
                load(into.text);
                // A selection elsewhere, which the click leaves alone.
                const PastePlace other = all[(i * 7 + 3) % all.size()];
                select(other, all[std::min(all.size() - 1, (i * 7 + 3) % all.size() + 2)]);
                int x = 0;
                int y = 0;
                editor->XYAtCharPos(editorOffset(at), x, y);
                // Far apart in time from the last press, so that no press makes a double click.
                wait(60);
                QTest::mouseClick(editor.get(), Qt::MiddleButton, Qt::NoModifier,
                                  QPoint(x + 1, y - editor->TextHeight() / 2));
                QTextCursor c = field->textCursor();
                c.setPosition(fieldOffset(at));
                field->setTextCursor(c);
                field->paste();
                ++checked;
                const QString ours = editor->Text();
                const std::string what = std::string(clip.name) + " " + shown(clip.text) + " into " +
                                         into.name + " at " + describePlace(at);
                const int caret = editorOffset(at);
                if (const auto rule = indentationRule(into.text, caret, caret, clip.text)) {
                    if (ours != rule->text)
                        failures.push_back(
                            {"rule", what + ": the block not before the line, " + shown(ours)});
                } else if (withLineFeeds(ours) != field->toPlainText()) {
                    failures.push_back({"text", what + ": the editor gives " + shown(ours) + ", Qt's field " +
                                                    shown(field->toPlainText())});
                }
            }
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " middle clicks differ:\n"
                                  << firstFewOfEachKind(failures);
}

// The rule over every real-shaped skin of the tests' data, as the program reads it: whole lines
// and a word with its line end pasted at the end of every line's indentation, in its text and at
// its end (an empty line's only place) give what Qt's field gives, or what the indentation rule
// says; one undo gives the skin back.
TEST_F(PasteAsQt, EveryLineOfEveryRealSkin)
{
    QStringList skins;
    for (const char* folder : {"skin", "corpus"}) {
        const QDir dir(TestFolders::dataFile(QString::fromLatin1(folder)));
        for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            skins << dir.filePath(name);
    }
    ASSERT_GE(skins.size(), 10);
    const QString blocks[] = {QStringLiteral("    <on x=\"1\"/>\n    <off x=\"2\"/>\n"),
                              QStringLiteral("x\n")};
    const QRegularExpression blanksAtStart(QStringLiteral("^[ \\t]+"));
    std::vector<std::pair<std::string, std::string>> failures;
    int checked = 0;
    for (const QString& path : skins) {
        QString decoded = TextFile::DecodeDocument(TestFolders::readBytes(path)).text;
        if (decoded.startsWith(QChar(0xFEFF)))
            decoded.remove(0, 1);
        const QString text = SkinTextFile::Read(decoded).text;
        ASSERT_FALSE(text.isEmpty()) << path.toStdString();
        load(text);
        const QString ending = editor->LineDelimiter();
        for (int line = 0; line < editor->LineCount(); ++line) {
            const QTextBlock b = field->document()->findBlockByNumber(line);
            const QString shownLine = b.text();
            const int indentation = int(shownLine.size() - QString(shownLine).remove(blanksAtStart).size());
            const std::set<int> columns = {indentation, (indentation + int(shownLine.size())) / 2,
                                           int(shownLine.size())};
            for (const int column : columns) {
                for (const QString& block : blocks) {
                    putOnClipboards(block);
                    const PastePlace at{line, column};
                    select(at, at);
                    const int caret = editor->CaretPos();
                    QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
                    key(Qt::Key_V, Qt::ControlModifier);
                    ++checked;
                    const QString ours = editor->Text();
                    const std::string what = QFileInfo(path).fileName().toStdString() + " at " +
                                             describePlace(at) + ", " + shown(block);
                    if (PasteRule::indentationLineStart(
                            text, caret, LineManager::NormalizeLineEndings(block, ending), ending) >= 0) {
                        if (ours != PasteRule::expected(text, caret, block, ending))
                            failures.push_back({"rule", what + ": the block not before the line"});
                    } else if (withLineFeeds(ours) != field->toPlainText()) {
                        failures.push_back({"text", what + ": not as Qt's field"});
                    }
                    editor->Undo();
                    field->undo();
                    if (editor->Text() != text)
                        failures.push_back({"undo", what + ": one undo does not give the skin back"});
                    if (editor->Text() != text || field->toPlainText() != withLineFeeds(text))
                        load(text);
                }
            }
        }
    }
    EXPECT_GT(checked, 3000);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " pastes differ:\n"
                                  << firstFewOfEachKind(failures);
}

} // namespace

namespace {

// What the editor shows of its first line once it has painted it: the box of what the screen
// shows in the text area that differs from each row's own background.
class PastedBreaksShown : public ShownEditorTest
{
protected:
    void SetUp() override
    {
        ShownEditorTest::SetUp();
        editor->setBackColor(Qt::white);
        editor->setTextColor(Qt::black);
        QTest::qWaitForWindowExposed(editor.get());
    }

    // The clipboard's text pasted into an empty comment: the box painted.
    QRect pastedInked(const QString& clipboard)
    {
        const QString comment = QStringLiteral("<!-- a -->");
        setText(comment, 6);
        QCoreApplication::processEvents();
        host.clipboard = clipboard;
        std::vector<Graphics::DrawnText> log;
        Graphics::setTextLog(&log);
        key(Qt::Key_V, Qt::ControlModifier);
        const bool painted = QTest::qWaitFor([&] { return !log.empty(); }, 60000);
        Graphics::setTextLog(nullptr);
        EXPECT_TRUE(painted);
        EXPECT_EQ(editor->Text(), QString(comment).insert(6, clipboard));
        const QImage shot = editor->grab().toImage();
        const int left = editor->LineNumOffset() + 2;
        const int reference = shot.width() * 4 / 5;
        QRect box;
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb background = shot.pixel(reference, y);
            for (int x = left; x < reference; ++x)
                if (shot.pixel(x, y) != background)
                    box |= QRect(x, y, 1, 1);
        }
        return box;
    }
};

} // namespace

// Characters other programs take for a line or page break, and the zero-width mark, are kept in
// the text as pasted and drawn in their line as marks of their own: what follows them shows on
// the same row, after a mark that takes room.
TEST_F(PastedBreaksShown, EachIsAMarkInItsLine)
{
    const QRect plain = pastedInked(QStringLiteral("bbbb"));
    ASSERT_FALSE(plain.isEmpty());
    for (const char16_t c : {u'\u2028', u'\u2029', u'\u0085', u'\u000C', u'\uFEFF'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const QRect shown = pastedInked(QString(QChar(c)) + QStringLiteral("bbbb"));
        EXPECT_GT(shown.right(), plain.right() + 2) << shown.right() << " " << plain.right();
        // On the line's own row.
        EXPECT_LT(shown.bottom(), editor->TextHeight());
    }
}

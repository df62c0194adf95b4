// Each line keeps its own end through every edit, identical lines included: a seeded walk of
// edits (Delete and Backspace with and without a selection, Return, pastes of lines and of parts
// of lines, copies of lines pasted above themselves, Undo and Redo) over texts that mix CR LF and
// LF among many identical lines, saved after every step. A reference model of the lines, each
// holding its own end, says what the saved bytes must be: a line break removed takes its end
// with it, one put in over removed ones takes theirs in order, else the file's usual end; Undo
// and Redo give the lines back as they were.

#include "SkinWindowFixture.h"

#include "document/SkinDocument.h"
#include "platform/TextFile.h"
#include "support/ChangedSpan.h"
#include "support/QtPrinters.h"
#include "support/SavedSkinFile.h"

#include <QTest>

#include <array>
#include <random>

namespace {

struct Line
{
    QString text;
    QString end; // empty only for the last line
};
using Model = QList<Line>;

const QString kLf = QStringLiteral("\n");
const QString kCrLf = QStringLiteral("\r\n");

QString editorText(const Model& model)
{
    QStringList texts;
    for (const Line& line : model)
        texts << line.text;
    return texts.join(u'\n');
}

// The end most lines have (LF before CR LF when as many have each), as a save takes it for a
// line it adds.
QString usualEnd(const Model& model)
{
    qsizetype lf = 0;
    qsizetype crlf = 0;
    for (const Line& line : model) {
        lf += line.end == kLf ? 1 : 0;
        crlf += line.end == kCrLf ? 1 : 0;
    }
    return crlf > lf ? kCrLf : kLf;
}

// The file as saved: every line with its own end; the file ended with a line end, so it keeps
// one after its last line unless that is the empty line after the final end (the last line's
// end is the one it was last saved with, the usual one when it had none).
QString savedFile(const Model& model, const QString& usual)
{
    QString file;
    for (qsizetype i = 0; i + 1 < model.size(); ++i)
        file += model.at(i).text + model.at(i).end;
    const Line& last = model.last();
    if (last.text.isEmpty() && model.size() > 1)
        return file + last.text;
    return file + last.text + (last.end.isEmpty() ? usual : last.end);
}

// A file's text with its line ends shown, one line to a row.
std::string withEnds(QString text)
{
    return text.replace(QStringLiteral("\r"), QStringLiteral("<CR>"))
        .replace(QStringLiteral("\n"), QStringLiteral("<LF>\n"))
        .toStdString();
}

// The line and column of an offset of the editor's text.
std::pair<qsizetype, qsizetype> place(const Model& model, qsizetype offset)
{
    qsizetype line = 0;
    while (line + 1 < model.size() && offset > model.at(line).text.size()) {
        offset -= model.at(line).text.size() + 1;
        ++line;
    }
    return {line, offset};
}

// The text from offset to offset + length replaced by inserted (its breaks LF).
void replace(Model& model, qsizetype offset, qsizetype length, const QString& inserted, const QString& usual)
{
    const auto [first, column] = place(model, offset);
    const auto [last, endColumn] = place(model, offset + length);
    QStringList removedEnds;
    for (qsizetype i = first; i < last; ++i)
        removedEnds << model.at(i).end;
    const QString kept = model.at(last).end;
    const QStringList pieces =
        (model.at(first).text.left(column) + inserted + model.at(last).text.mid(endColumn)).split(u'\n');
    Model made;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool lastPiece = i + 1 == pieces.size();
        made.append({pieces.at(i), lastPiece ? kept : i < removedEnds.size() ? removedEnds.at(i) : usual});
    }
    model.remove(first, last - first + 1);
    for (qsizetype i = 0; i < made.size(); ++i)
        model.insert(first + i, made.at(i));
}

class LineEndsWalk : public SkinWindowFixture
{
protected:
    // Writes a file of these bytes and opens it.
    void openFile(const QString& path, const QByteArray& bytes)
    {
        TestFolders::writeBytes(path, bytes);
        window->OpenFile(path, false, false);
    }
    // Saves the text and reads the file back, its line ends shown, the signature lines aside.
    std::string saved(const QString& path)
    {
        EXPECT_TRUE(window->_FileSave_Action());
        return withEnds(SavedSkinFile::WithoutSignatureLines(
            TextFile::DecodeDocument(TestFolders::readBytes(path)).text));
    }
    // The caret to the second line, and Delete: that line's end goes.
    void deleteTheSecondLinesEnd()
    {
        editor().setSelStart(0);
        QTest::keyClick(&editor(), Qt::Key_Down);
        QTest::keyClick(&editor(), Qt::Key_Delete);
    }

    // The edit the editor made, found from the text before and after it and the place where it
    // began (a line break is told from an identical one by where the edit was made).
    struct Edit
    {
        qsizetype offset;
        qsizetype length;
        QString inserted;
    };
    static Edit editBetween(const QString& before, const QString& after, qsizetype at)
    {
        const ChangedSpan span = ChangedSpan::Between(before, after, at);
        return {span.head, span.end(before) - span.head, span.middle(after)};
    }
};

} // namespace

// The two cases users met: a Delete that takes the only LF between identical empty lines, and a
// copy of an element pasted above itself.
TEST_F(LineEndsWalk, IdenticalLinesKeepTheirOwnEnds)
{
    open();
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    CodeEditField& field = editor();
    const QString deleted = docs(QStringLiteral("deleted.xml"));
    openFile(deleted, QByteArray(">\r\n\n\r\n  <a/>\r\n"));
    deleteTheSecondLinesEnd();
    ASSERT_EQ(field.Text(), QStringLiteral(">\n\n  <a/>\n"));
    EXPECT_EQ(saved(deleted), withEnds(QStringLiteral(">\r\n\r\n  <a/>\r\n")));

    const QString pasted = docs(QStringLiteral("pasted.xml"));
    openFile(pasted, QByteArray("<skin>\r\n  <button>\r\n    <off/>\r\n  </button>\n</skin>\r\n"));
    const QString element = QStringLiteral("  <button>\n    <off/>\n  </button>\n");
    const int at = static_cast<int>(field.Text().indexOf(element));
    field.setSelStart(at);
    field.setSelLength(static_cast<int>(element.size()));
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    field.setSelStart(at);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(field.Text(), QStringLiteral("<skin>\n") + element + element + QStringLiteral("</skin>\n"));
    EXPECT_EQ(saved(pasted),
              withEnds(QStringLiteral("<skin>\r\n  <button>\r\n    <off/>\r\n  </button>\r\n"
                                      "  <button>\r\n    <off/>\r\n  </button>\n</skin>\r\n")));
}

// A command that rewrites the whole text (Convert to v6, Replace All) carries each line's end
// over to the line it keeps or changes, from the text as it stands: an edit made before it
// stays as it was made, and Undo gives both back.
TEST_F(LineEndsWalk, ACommandThatRewritesTheTextKeepsTheEndsOfTheLinesAsTheyStand)
{
    open();
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    CodeEditField& field = editor();
    const QString path = docs(QStringLiteral("converted.xml"));
    openFile(path, QByteArray("<skin version=\"500\">\r\n\n\r\n</skin>\r\n"));
    deleteTheSecondLinesEnd();
    window->ConvertXMLv6();
    ASSERT_EQ(field.Text(), QStringLiteral("<skin version=\"600\">\n\n</skin>\n"));
    EXPECT_EQ(saved(path), withEnds(QStringLiteral("<skin version=\"600\">\r\n\r\n</skin>\r\n")));
    field.Undo();
    field.Undo();
    ASSERT_EQ(field.Text(), QStringLiteral("<skin version=\"500\">\n\n\n</skin>\n"));
    EXPECT_EQ(saved(path), withEnds(QStringLiteral("<skin version=\"500\">\r\n\n\r\n</skin>\r\n")));
}

TEST_F(LineEndsWalk, EveryLineKeepsItsOwnEndThroughEditsUndoAndRedo)
{
    open();
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    CodeEditField& field = editor();
    // Many lines alike: empty ones above all, whose ends only their place tells apart.
    const QStringList pool = {QString(),
                              QString(),
                              QString(),
                              QString(),
                              QString(),
                              QStringLiteral("  <a/>"),
                              QStringLiteral("  <a/>"),
                              QStringLiteral(">"),
                              QStringLiteral("  </button>"),
                              QStringLiteral("    <off/>")};
    int steps = 0;
    int undone = 0;
    int redone = 0;
    int lookalikes = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](qsizetype n) {
            return static_cast<qsizetype>(random() % std::max<qsizetype>(n, 1));
        };
        Model model = {{QStringLiteral("<skin>"), kCrLf}};
        for (int i = 0; i < 30; ++i)
            model.append({pool.at(pick(pool.size())), random() % 2 ? kCrLf : kLf});
        // No closing root line: a save drops the blank lines after it, as the format wants.
        model.append({QStringLiteral("</group>"), kCrLf});
        model.append({QString(), QString()});
        const QString path = docs(QStringLiteral("walk%1.xml").arg(seed));
        TestFolders::writeBytes(path, savedFile(model, kLf).toUtf8());
        window->OpenFile(path, false, false);
        ASSERT_EQ(field.Text(), editorText(model));
        QString usual = usualEnd(model);
        QList<Model> undo;
        QList<Model> redo;

        for (int step = 0; step < 80; ++step) {
            const QString before = field.Text();
            const qsizetype size = before.size();
            // A caret key first: every gesture is an undo step of its own.
            QTest::keyClick(&field, Qt::Key_Left);
            // After steps back, half the time a step forward.
            // Delete and Backspace come most often: they join lines.
            const int drawn = static_cast<int>(random() % 14);
            const int what = !redo.isEmpty() && random() % 2 == 0 ? 9 : drawn < 10 ? drawn : drawn % 2;
            qsizetype at = pick(size + 1);
            // Half the edits start at a line's start or end, where line ends go and come.
            if (random() % 2 == 0) {
                const qsizetype chosen = pick(model.size());
                at = 0;
                for (qsizetype i = 0; i < chosen; ++i)
                    at += model.at(i).text.size() + 1;
                if (random() % 2 == 0)
                    at += model.at(chosen).text.size();
            }
            qsizetype length = what == 2 || what == 6 ? std::min<qsizetype>(pick(40), size - at) : 0;
            // A block of lines pasted into a line's indentation goes in before that line (its
            // own rule): the walk pastes at the line's start or after its blanks instead.
            const auto [line, column] = place(model, at);
            const QString lead = model.at(line).text.left(column);
            if (what >= 5 && what <= 7 && !lead.isEmpty() && lead.trimmed().isEmpty()) {
                length += column;
                at -= column;
            }
            SCOPED_TRACE(QStringLiteral("seed %1 step %2 gesture %3 at %4 length %5")
                             .arg(seed)
                             .arg(step)
                             .arg(what)
                             .arg(at)
                             .arg(length)
                             .toStdString());
            field.setSelStart(static_cast<int>(at));
            field.setSelLength(static_cast<int>(length));
            qsizetype editAt = at;
            if (what == 0 || what == 2) {
                QTest::keyClick(&field, Qt::Key_Delete);
            } else if (what == 1) {
                QTest::keyClick(&field, Qt::Key_Backspace);
                editAt = std::max<qsizetype>(at - 1, 0);
            } else if (what == 3) {
                QTest::keyClick(&field, Qt::Key_Return);
            } else if (what == 4) { // lines copied and pasted above themselves
                const qsizetype count = 1 + pick(4);
                const qsizetype from = std::min(line, model.size() - 1);
                QString copied;
                qsizetype start = 0;
                for (qsizetype i = 0; i < from; ++i)
                    start += model.at(i).text.size() + 1;
                for (qsizetype i = from; i < std::min(from + count, model.size() - 1); ++i)
                    copied += model.at(i).text + u'\n';
                if (copied.isEmpty())
                    continue;
                host.clipboard = copied;
                field.setSelStart(static_cast<int>(start));
                editAt = start;
                QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            } else if (what <= 7) { // a paste of lines, of part of a line, with any line break
                const std::array<QString, 3> breaks = {kLf, kCrLf, QStringLiteral("\r")};
                QString clip;
                const qsizetype pieces = 1 + pick(3);
                for (qsizetype i = 0; i < pieces; ++i)
                    clip += pool.at(pick(pool.size())) +
                            (i + 1 < pieces || random() % 2 ? breaks.at(pick(3)) : QString());
                if (clip.isEmpty())
                    clip = QStringLiteral("x");
                host.clipboard = clip;
                QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            } else { // one to three steps back, or one forward
                const bool back = what == 8;
                for (qsizetype n = back ? 1 + pick(3) : 1; n > 0; --n) {
                    if (back)
                        field.Undo();
                    else
                        field.Redo();
                    QList<Model>& from = back ? undo : redo;
                    QList<Model>& to = back ? redo : undo;
                    if (!from.isEmpty()) {
                        to.append(model);
                        model = from.takeLast();
                        // The last line keeps the end it was saved with: no step records it.
                        model.last().end = to.last().last().end;
                        ++(back ? undone : redone);
                    }
                }
            }
            const QString after = field.Text();
            if (what <= 7 && after != before) {
                // A paste or a Delete of a selection replaces just that selection: the edit is
                // known, not guessed (the pasted lines' breaks pair with the selected ones).
                const bool known = (what >= 4 && what <= 7) || (what == 2 && length > 0);
                const qsizetype removed = what == 4 ? 0 : length;
                const Edit edit =
                    known ? Edit{editAt, removed, after.mid(editAt, after.size() - before.size() + removed)}
                          : editBetween(before, after, editAt);
                undo.append(model);
                redo.clear();
                // The break between two empty lines that end apart goes: which end stays, only
                // the place of the edit tells.
                const auto [first, column] = place(model, edit.offset);
                if (edit.length == 1 && edit.inserted.isEmpty() && first + 1 < model.size() &&
                    model.at(first).text.isEmpty() && model.at(first + 1).text.isEmpty() &&
                    model.at(first).end != model.at(first + 1).end)
                    ++lookalikes;
                replace(model, edit.offset, edit.length, edit.inserted, usual);
            }
            ASSERT_EQ(after, editorText(model));
            ASSERT_TRUE(window->_FileSave_Action());
            const QString file = TextFile::DecodeDocument(TestFolders::readBytes(path)).text;
            ASSERT_EQ(withEnds(SavedSkinFile::WithoutSignatureLines(file)),
                      withEnds(savedFile(model, usual)));
            // The last line's end is the one just written; none after the empty line.
            Line& last = model.last();
            last.end = last.text.isEmpty() && model.size() > 1 ? QString()
                       : last.end.isEmpty()                    ? usual
                                                               : last.end;
            usual = usualEnd(model);
            ++steps;
        }
    }
    EXPECT_GE(steps, 500);
    EXPECT_GE(undone, 50);
    EXPECT_GE(redone, 20);
    EXPECT_GE(lookalikes, 8);
}

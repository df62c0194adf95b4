// The text an element holds (a copyright line's, a CDATA section) is the author's: Apply never
// moves or changes it. A place, a size or a state would stand in that text, so Apply writes
// nothing then and the status strip says why; a value of the start tag is written as ever. Swept
// over every child of the root that is no element type and every element holding a text, in
// every skin of tests/data, for each row the grid offers: each Apply writes nothing (and says
// why) or changes only that value's bytes, never a text, and the grid then shows the value in
// that row as a fresh read does. The nodes and their texts are told by the corpus' own plain
// reading (support/SkinCorpus.h), not by the program's.
#include "SkinWindowFixture.h"

#include "controls/InfoStrip.h"
#include "document/SkinTextFile.h"
#include "editor/UndoManager.h"
#include "grid/AttrGridLine.h"
#include "support/ChangedSpan.h"
#include "support/SavedSkinFile.h"
#include "support/SkinCorpus.h"

#include <QRegularExpression>

#include <algorithm>
#include <iostream>

namespace {
namespace textcontentapply {

using SkinCorpus::Node;

// The node's own content, between its tags, less its children and comments; a CDATA section
// counts whole.
QString ownContent(const QString& text, const QList<Node>& nodes, int index)
{
    const Node& node = nodes.at(index);
    if (node.end == node.tagEnd)
        return QString();
    const int endTag = int(text.lastIndexOf(QStringLiteral("</"), node.end - 1));
    QString content = text.mid(node.tagEnd, endTag - node.tagEnd);
    // Children cut out from the last, so the offsets before them hold.
    for (int i = int(nodes.size()) - 1; i > index; --i)
        if (nodes.at(i).parent == index)
            content.remove(nodes.at(i).start - node.tagEnd, nodes.at(i).end - nodes.at(i).start);
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    content.remove(comment);
    return content;
}

bool holdsText(const QString& text, const QList<Node>& nodes, int index)
{
    return !ownContent(text, nodes, index).trimmed().isEmpty();
}

// The text without blanks and without every value of the attribute, in any letter case: an
// emptied place or size child goes too, and an element left without children closes itself.
QString withoutValue(QString text, const QString& attribute)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove(QRegularExpression(QStringLiteral("(?<=[\\s\"'<a-z0-9_])") +
                                       QRegularExpression::escape(attribute) + QStringLiteral("=\"[^\"]*\""),
                                   QRegularExpression::CaseInsensitiveOption));
    text.remove(
        QRegularExpression(QStringLiteral("<(pos|size)/>"), QRegularExpression::CaseInsensitiveOption));
    static const QRegularExpression opened(QStringLiteral("<([A-Za-z][\\w:-]*)([^<>]*[^/<>])?></\\1>"));
    text.replace(opened, QStringLiteral("<\\1\\2/>"));
    return text;
}

class TextContentApply : public SkinWindowFixture
{
protected:
    int undoSteps() { return editor().UndoMgr()->undoCount(); }
    QString status(int part) { return window->macBar()->PartText(part); }

    bool restore(const QString& original)
    {
        for (int i = 0; i < 4 && editor().Text() != original && editor().CanUndo(); ++i) {
            editor().Undo();
            settle();
        }
        return editor().Text() == original;
    }

    // The rows a user types a value into: the place rows, the panel and system, and every row of
    // the element's own values.
    QStringList offeredRows()
    {
        QStringList rows;
        for (int i = 0; i < grid().LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid().GetLine(i);
            if (!line || line->isHeader || !line->Visible)
                continue;
            const QString name = line->FullName();
            if (name.startsWith(QLatin1String("Position."), Qt::CaseInsensitive) ||
                name.startsWith(QLatin1String("Parameters."), Qt::CaseInsensitive))
                rows << name;
        }
        return rows;
    }
};

// The tester's gesture: line 8 of a published skin selected whole, as a click on its number
// selects it, X typed as 5 with the keys and the ribbon's Apply. The grid shows the copyright's
// form, the text and the saved bytes keep its text, and the status strip says why nothing was
// written; a panel typed next is written onto its start tag alone.
TEST_F(TextContentApply, ACopyrightLineKeepsItsTextAndSaysWhyNothingWasWritten)
{
    const struct
    {
        const char* skin;
        const char* line;
        const char* saved;
    } cases[] = {
        {"skin/published_skin.xml", "    <copyright>R&B Studio & friends</copyright>",
         "    <copyright pannel=\"p1\">R&amp;B Studio &amp; friends</copyright>"},
        {"corpus/club_four_decks.xml", "    <copyright>Ana & Bo</copyright>",
         "    <copyright pannel=\"p1\">Ana &amp; Bo</copyright>"},
    };
    Language::ReadLanguage(); // the English texts
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const QString original = openSweptSkin(QString::fromUtf8(c.skin));
        ASSERT_EQ(original.split(QLatin1Char('\n')).value(7), QString::fromUtf8(c.line));
        const int from = int(original.indexOf(QString::fromUtf8(c.line)));
        const int to = int(original.indexOf(QLatin1Char('\n'), from)) + 1;
        selectRange(from, to);
        EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Copyright"));
        EXPECT_EQ(SkinCorpus::ValuesShown(grid()), QStringList());

        const int steps = undoSteps();
        typeIntoCell(QStringLiteral("Position.X"), QStringLiteral("5"));
        apply();
        EXPECT_EQ(editor().Text(), original);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(status(1), Language::Lng(QStringLiteral("ApplyKeepsElementText"))
                                 .replace(QLatin1String("%element"), QStringLiteral("copyright")));
        EXPECT_TRUE(status(1).contains(QStringLiteral("<copyright>"))) << status(1).toStdString();
        // The grid keeps what the user typed.
        EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("5"));

        // The place taken back and a panel given: that value alone is written.
        type(QStringLiteral("Position.X"), QString());
        typeIntoCell(QStringLiteral("Position.Pannel"), QStringLiteral("p1"));
        apply();
        QString wanted = original;
        wanted.insert(from + int(QStringLiteral("    <copyright").size()), QStringLiteral(" pannel=\"p1\""));
        EXPECT_EQ(editor().Text(), wanted);
        ASSERT_TRUE(window->_FileSave_Action());
        const QList<SavedSkinFile::Line> saved = SavedSkinFile::LinesWithEnds(
            SavedSkinFile::WithoutSignatureLines(TestFolders::readFile(docs(QStringLiteral("Skin.xml")))));
        ASSERT_GT(saved.size(), 8);
        EXPECT_EQ(saved.at(7).text, QString::fromUtf8(c.saved));
        EXPECT_TRUE(saved.at(8).text.trimmed().startsWith(QLatin1String("<!--")))
            << saved.at(8).text.toStdString();
        window.reset();
    }
}

TEST_F(TextContentApply, EveryRowAppliedOnARootPartOrATextWritesNothingOrOnlyItsValue)
{
    int swept = 0;
    int applied = 0;
    int refused = 0;
    QStringList faults;
    for (const QString& skin : SkinCorpus::EverySkin()) {
        const QString original = openSweptSkin(skin);
        const QList<Node> nodes = SkinCorpus::Read(original);
        const int rootIndex =
            int(std::find_if(nodes.begin(), nodes.end(),
                             [](const Node& n) {
                                 return n.name.compare(QLatin1String("skin"), Qt::CaseInsensitive) == 0;
                             }) -
                nodes.begin());
        if (rootIndex >= nodes.size())
            continue;
        // The texts that must stay: every node's own content that is more than blanks.
        QList<int> texts;
        for (int i = 0; i < nodes.size(); ++i)
            if (i != rootIndex && holdsText(original, nodes, i))
                texts << i;
        for (int i = 0; i < nodes.size(); ++i) {
            const Node& node = nodes.at(i);
            const bool rootPart = node.parent == rootIndex && !SkinCorpus::IsElementName(node.name);
            if (!rootPart && !texts.contains(i))
                continue;
            const QString about = QStringLiteral("%1 line %2 <%3>")
                                      .arg(skin)
                                      .arg(original.left(node.start).count(QLatin1Char('\n')) + 1)
                                      .arg(node.name);
            const auto [from, to] = SkinCorpus::Selection(original, node);
            selectRange(from, to);
            ++swept;
            const QStringList rows = offeredRows();
            for (const QString& row : rows) {
                selectRange(from, to);
                const bool number = !row.endsWith(QLatin1String(".Pannel"), Qt::CaseInsensitive) &&
                                    !row.endsWith(QLatin1String(".os"), Qt::CaseInsensitive) &&
                                    row.startsWith(QLatin1String("Position."));
                const QString typed = number ? QStringLiteral("7391") : QStringLiteral("zq_typed");
                const int steps = undoSteps();
                type(row, typed);
                apply();
                const QString now = editor().Text();
                const QString what = about + QStringLiteral(", ") + row + QStringLiteral(": ");
                if (now == original) {
                    ++refused;
                    if (undoSteps() != steps)
                        faults << what + QStringLiteral("an undo step without a change");
                    if (status(1).isEmpty())
                        faults << what + QStringLiteral("nothing written and the status strip says nothing");
                    continue;
                }
                ++applied;
                // The one span that changed.
                const ChangedSpan span = ChangedSpan::Between(original, now);
                const QString was = span.middle(original);
                const QString is = span.middle(now);
                if (span.head < node.start || span.end(original) > node.end)
                    faults << what + QStringLiteral("changed text outside the element: \"%1\" became \"%2\"")
                                         .arg(was.left(60), is.left(60));
                // Every text the skin held is still there, as it was.
                const QList<Node> read = SkinCorpus::Read(now);
                QStringList textsNow;
                for (int k = 0; k < read.size(); ++k)
                    textsNow << read.at(k).name + QLatin1Char(':') + ownContent(now, read, k);
                for (int t : texts) {
                    const QString held = nodes.at(t).name + QLatin1Char(':') + ownContent(original, nodes, t);
                    if (!textsNow.removeOne(held))
                        faults << what + QStringLiteral("the text of <%1> changed: \"%2\" became \"%3\"")
                                             .arg(nodes.at(t).name, was.left(60).simplified(),
                                                  is.left(60).simplified());
                }
                // Only the row's value: with that attribute taken away everywhere (and the place
                // or size child it came in, and the end tag a self-closing tag took for it), and the
                // blanks, the two texts are one.
                // The Panel row writes the panel in the spelling the element's tag has.
                QString attribute = row.section(QLatin1Char('.'), -1);
                static const QRegularExpression panelSpelled(QStringLiteral("\\spanel\\s*="),
                                                             QRegularExpression::CaseInsensitiveOption);
                const QString tag = original.mid(node.start, node.tagEnd - node.start);
                if (attribute.compare(QLatin1String("Pannel"), Qt::CaseInsensitive) == 0 &&
                    tag.contains(panelSpelled) && !tag.contains(QLatin1String("pannel"), Qt::CaseInsensitive))
                    attribute = QStringLiteral("panel");
                if (!now.contains(attribute + QStringLiteral("=\"") + typed + QLatin1Char('"'),
                                  Qt::CaseInsensitive) ||
                    withoutValue(now, attribute) != withoutValue(original, attribute))
                    faults << what + QStringLiteral("more than the value: \"%1\" became \"%2\"")
                                         .arg(was.left(60).simplified(), is.left(60).simplified());
                // The grid shows what a fresh read of the element gives: the value in the row it
                // was typed into, and no row the element did not show before (a second row of the
                // attribute). That row edited again changes the value where it stands (Fixed
                // wherever it was written: on each of the element's own place and state children).
                const QStringList shown = SkinCorpus::ValuesShown(grid());
                selectRange(from, from);
                selectRange(from, to + int(now.size() - original.size()));
                const QStringList fresh = SkinCorpus::ValuesShown(grid());
                if (shown != fresh)
                    faults << what + QStringLiteral("the grid shows %1 where a fresh read shows %2")
                                         .arg(shown.join(QLatin1Char(' ')), fresh.join(QLatin1Char(' ')));
                if (!fresh.contains(row + QLatin1Char('=') + typed) || offeredRows() != rows)
                    faults << what + QStringLiteral("read back as %1").arg(fresh.join(QLatin1Char(' ')));
                const QString again = number ? QStringLiteral("7392") : QStringLiteral("zq_again");
                const QString written = attribute + QStringLiteral("=\"") + typed + QLatin1Char('"');
                const bool everyPart = row.endsWith(QLatin1String(".Fixed"), Qt::CaseInsensitive);
                QString wanted = now;
                const int at = int(now.indexOf(written, 0, Qt::CaseInsensitive));
                if (at >= 0 && (everyPart || now.indexOf(written, at + 1, Qt::CaseInsensitive) < 0)) {
                    // From the last, so that the places before it hold.
                    for (int from = int(now.lastIndexOf(written, -1, Qt::CaseInsensitive)); from >= 0;
                         from = from == 0 ? -1 : int(now.lastIndexOf(written, from - 1, Qt::CaseInsensitive)))
                        wanted.replace(from + int(written.size()) - int(typed.size()) - 1, int(typed.size()),
                                       again);
                    type(row, again);
                    apply();
                    if (editor().Text() != wanted) {
                        const QString then = editor().Text();
                        int same = 0;
                        while (same < then.size() && same < wanted.size() && then.at(same) == wanted.at(same))
                            ++same;
                        faults << what + QStringLiteral("edited again: \"%1\" where \"%2\" was due")
                                             .arg(then.mid(std::max(0, same - 30), 80).simplified(),
                                                  wanted.mid(std::max(0, same - 30), 80).simplified());
                    }
                } else {
                    faults << what + QStringLiteral("%1 written other than once").arg(written);
                }
                if (!restore(original)) {
                    ADD_FAILURE() << "the text could not be given back after " << what.toStdString();
                    return;
                }
            }
        }
        window.reset();
    }
    std::cout << "  " << swept << " root parts and texts, " << applied << " applies written, " << refused
              << " refused\n";
    EXPECT_GT(swept, 20);
    EXPECT_GT(refused, 0);
    EXPECT_GT(applied, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace textcontentapply
} // namespace

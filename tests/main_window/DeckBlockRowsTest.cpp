// The grid of a block of elements: a deck block (<deck deck="N">) or a template definition
// (<define class=".." placeholders="..">) selected whole. Over every such block of the skins in
// tests/data, its Definitions rows are its own state pictures, one box a state, never the elements
// it holds; each box unticked and applied takes that state's lines away and nothing else, in the
// text and in the saved file; a place given to the block goes in front of the elements it holds.
// After each Apply the grid is what a fresh read of the block shows, and one Undo gives the text
// back byte for byte with the block selected again. What a block holds is told by the test's own
// plain reading of the text (support/SkinCorpus.h), not by the program's.
#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "platform/TextFile.h"
#include "support/LineDiff.h"
#include "support/SavedSkinFile.h"
#include "support/SkinCorpus.h"

#include <iostream>

namespace {
namespace deckblocks {

using SkinCorpus::Node;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The state pictures an element can have of its own.
bool isStateName(const QString& name)
{
    static const QStringList states = {
        QStringLiteral("off"),          QStringLiteral("on"),           QStringLiteral("over"),
        QStringLiteral("down"),         QStringLiteral("up"),           QStringLiteral("selected"),
        QStringLiteral("overselected"), QStringLiteral("downselected"), QStringLiteral("clipmask"),
        QStringLiteral("mousemask"),    QStringLiteral("mouserect"),    QStringLiteral("mousecircle"),
        QStringLiteral("standby")};
    return states.contains(name, Qt::CaseInsensitive);
}

bool isBlock(const QString& name)
{
    return sameName(name, QStringLiteral("deck")) || sameName(name, QStringLiteral("define"));
}

class DeckBlockRows : public SkinWindowFixture
{
protected:
    QString original;
    QList<Node> nodes;
    QString path;
    QStringList faults;

    void openSkin(const QString& skin)
    {
        original = openSweptSkin(skin);
        path = docs(QStringLiteral("Skin.xml"));
        nodes = SkinCorpus::Read(original);
    }

    QList<int> childrenOf(int index) const
    {
        QList<int> found;
        for (int i = index + 1; i < nodes.size() && nodes.at(i).start < nodes.at(index).end; ++i)
            if (nodes.at(i).parent == index)
                found << i;
        return found;
    }

    // The block's own states, one name each, in the order they first come.
    QStringList ownStates(int index) const
    {
        QStringList names;
        for (int child : childrenOf(index))
            if (isStateName(nodes.at(child).name) &&
                !names.contains(nodes.at(child).name, Qt::CaseInsensitive))
                names << nodes.at(child).name.toLower();
        return names;
    }

    // Its whole lines, as a drag over the line numbers selects them, or the block alone, from its
    // start tag's "<" to its end tag's ">".
    bool wholeLines = true;

    std::pair<int, int> spanOf(const QString& text, const Node& node) const
    {
        return wholeLines ? SkinCorpus::Selection(text, node) : std::pair{node.start, node.end};
    }

    void selectBlock(int index)
    {
        const auto [from, to] = spanOf(original, nodes.at(index));
        editor().selectRange(from, to - from);
        settle();
    }

    // The Definitions rows shown: each row's name and caption.
    QList<std::pair<QString, QString>> definitionRows()
    {
        QList<std::pair<QString, QString>> rows;
        for (int i = 0; i < grid().ListCount(); ++i) {
            const AttrGridBox::LinePtr line = grid().GetLine(grid().TrueRow(i, true));
            if (line && !line->isHeader &&
                line->FullName().startsWith(QLatin1String("Definitions."), Qt::CaseInsensitive))
                rows.append({line->Name, line->Caption});
        }
        return rows;
    }

    // What the grid shows: every value, and the Definitions rows with their captions.
    QString shown()
    {
        QStringList all = SkinCorpus::ValuesShown(grid());
        for (const auto& [name, caption] : definitionRows())
            all << name + QLatin1Char('/') + caption;
        return all.join(QLatin1Char(' '));
    }

    // The text without the node: its whole line when nothing else stands on it.
    static QString without(const QString& text, const Node& node)
    {
        int from = node.start;
        int to = node.end;
        int lineStart = from;
        while (lineStart > 0 &&
               (text.at(lineStart - 1) == QLatin1Char(' ') || text.at(lineStart - 1) == QLatin1Char('\t')))
            --lineStart;
        int lineEnd = to;
        while (lineEnd < text.size() &&
               (text.at(lineEnd) == QLatin1Char(' ') || text.at(lineEnd) == QLatin1Char('\t')))
            ++lineEnd;
        if (lineStart > 0 && text.at(lineStart - 1) == QLatin1Char('\n') &&
            (lineEnd == text.size() || text.at(lineEnd) == QLatin1Char('\n') ||
             text.at(lineEnd) == QLatin1Char('\r'))) {
            from = lineStart - 1;
            if (from > 0 && text.at(from - 1) == QLatin1Char('\r'))
                --from;
            to = lineEnd;
        }
        return text.left(from) + text.mid(to);
    }

    QString lineEndAfter(int offset) const
    {
        const qsizetype at = original.indexOf(QLatin1Char('\n'), offset);
        return at > 0 && original.at(at - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n")
                                                                  : QStringLiteral("\n");
    }

    void fault(int index, const QString& what, const QString& now = QString())
    {
        const Node& node = nodes.at(index);
        QString line = QStringLiteral("line %1 <%2>: %3")
                           .arg(original.left(node.start).count(QLatin1Char('\n')) + 1)
                           .arg(node.name, what);
        if (!now.isNull() && now != original)
            line += QLatin1Char('\n') + LineDiff::Describe(original, now);
        faults << line;
    }

    // The Apply's text is the wanted one, so are the saved file's bytes, the grid is a fresh read
    // of the block; one Undo gives the text back with the block selected and shown as before.
    void judge(int index, const QString& what, const QString& wanted, const QString& before)
    {
        const QString now = editor().Text();
        if (now != wanted) {
            fault(index, what + QStringLiteral(": not the text wanted"), now);
        } else {
            const QString applied = shown();
            const auto [from, to] = spanOf(now, SkinCorpus::Read(now).at(index));
            editor().selectRange(from, 0);
            settle();
            editor().selectRange(from, to - from);
            settle();
            if (shown() != applied)
                fault(index, what + QStringLiteral(": the grid after Apply is not a fresh read: ") + applied +
                                 QStringLiteral(" | ") + shown());
            if (!window->_FileSave_Action()) {
                fault(index, what + QStringLiteral(": not saved"));
            } else {
                const QString saved = SavedSkinFile::WithoutSignatureLines(
                    TextFile::DecodeDocument(TestFolders::readBytes(path)).text);
                if (saved != SavedSkinFile::AsWritten(wanted))
                    fault(index, what + QStringLiteral(": the saved bytes differ by more than that"), saved);
            }
        }
        editor().Undo();
        settle();
        const Node& node = nodes.at(index);
        if (editor().Text() != original) {
            fault(index, what + QStringLiteral(": one Undo did not give the text back"), editor().Text());
            editor().setText(original);
            settle();
            return;
        }
        // The block whole, and nothing but blanks beside it.
        if (editor().SelText().trimmed() != original.mid(node.start, node.end - node.start))
            fault(index, what + QStringLiteral(": Undo selected \"") + editor().SelText().left(80) +
                             QStringLiteral("\", not the block"));
        else if (shown() != before)
            fault(index, what + QStringLiteral(": the grid after Undo: ") + shown() + QStringLiteral(" | ") +
                             before);
    }
};

// Every deck block and template definition of the skins in tests/data: its Definitions rows are
// its own states (a box each, captioned apart), each unticked takes that state's lines alone; X
// given to the block writes its place first, at the children's indentation.
TEST_F(DeckBlockRows, ABlocksBoxesAreItsOwnStatesAndItsPlaceGoesFirst)
{
    int blocks = 0;
    int unticked = 0;
    for (const QString& skin : SkinCorpus::EverySkin()) {
        for (const bool lines : {true, false}) {
            SCOPED_TRACE(skin.toStdString());
            wholeLines = lines;
            openSkin(skin);
            bool any = false;
            for (int index = 0; index < nodes.size(); ++index) {
                if (!isBlock(nodes.at(index).name))
                    continue;
                any = true;
                ++blocks;
                const QString skinAt =
                    skin + (lines ? QStringLiteral(", its lines, ") : QStringLiteral(", itself, "));
                const int faultsBefore = int(faults.size());
                selectBlock(index);
                const QString before = shown();

                // A box for each state of the block's own, captioned apart; none for what it holds.
                const QList<std::pair<QString, QString>> rows = definitionRows();
                QStringList names;
                QStringList captions;
                for (const auto& [name, caption] : rows) {
                    names << name.toLower();
                    if (captions.contains(caption, Qt::CaseInsensitive))
                        fault(index, QStringLiteral("two boxes captioned ") + caption);
                    captions << caption;
                }
                if (names != ownStates(index))
                    fault(index, QStringLiteral("boxes ") + names.join(QLatin1Char(',')) +
                                     QStringLiteral(", its own states ") +
                                     ownStates(index).join(QLatin1Char(',')));

                // Each box unticked takes every picture of that state away, nothing else.
                for (const auto& [name, caption] : rows) {
                    QString wanted = original;
                    const QList<int> children = childrenOf(index);
                    for (auto child = children.crbegin(); child != children.crend(); ++child)
                        if (sameName(nodes.at(*child).name, name))
                            wanted = without(wanted, nodes.at(*child));
                    selectBlock(index);
                    type(QStringLiteral("Definitions.") + name, QStringLiteral("False"));
                    apply();
                    ++unticked;
                    judge(index, QStringLiteral("unticked ") + caption, wanted, before);
                }

                // X given: a pos first among the block's children, at their indentation.
                const QList<int> children = childrenOf(index);
                if (!children.isEmpty() && rowOf(QStringLiteral("Position.X")) >= 0) {
                    const Node& node = nodes.at(index);
                    const Node& first = nodes.at(children.first());
                    const int firstLine = int(original.lastIndexOf(QLatin1Char('\n'), first.start)) + 1;
                    const QString indent = original.mid(firstLine, first.start - firstLine);
                    int at = node.tagEnd;
                    const qsizetype lineEnd = original.indexOf(QLatin1Char('\n'), at);
                    const QString rest = original.mid(at, lineEnd - at).trimmed();
                    if (rest.isEmpty() ||
                        (rest.startsWith(QLatin1String("<!--")) && rest.endsWith(QLatin1String("-->")) &&
                         rest.count(QLatin1String("-->")) == 1))
                        at = int(lineEnd) - (original.at(lineEnd - 1) == QLatin1Char('\r') ? 1 : 0);
                    QString wanted = original;
                    wanted.insert(at, lineEndAfter(node.start) + indent + QStringLiteral("<pos x=\"5\"/>"));
                    selectBlock(index);
                    type(QStringLiteral("Position.X"), QStringLiteral("5"));
                    apply();
                    judge(index, QStringLiteral("X"), wanted, before);
                }
                for (int i = faultsBefore; i < faults.size(); ++i)
                    faults[i].prepend(skinAt);
            }
            if (any && lines)
                std::cout << "  " << skin.toStdString() << " swept\n";
            window.reset();
        }
    }
    std::cout << "  " << blocks << " blocks, " << unticked << " boxes unticked\n";
    EXPECT_GE(blocks, 2 * 12);
    EXPECT_GE(unticked, 2 * 3);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace deckblocks
} // namespace

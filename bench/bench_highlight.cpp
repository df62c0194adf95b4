// The syntax highlighter against a QSyntaxHighlighter on a QTextDocument with equivalent XML
// rules, side by side in one run: colouring a whole 5,000- and 50,000-line skin, and colouring
// again after a one-line edit in the middle (the edit is typed and taken back, so the text
// stays the same from one iteration to the next).
//
// Both sides do the same work per line: tags, attribute names and values, entities, comments
// over several lines, processing instructions and CDATA sections. This highlighter also finds
// the block markers of every line, which the Qt baseline does not.

#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/HighlighterOwner.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/ModifiedLineRange.h"
#include "editor/ModifiedLineRangeManager.h"
#include "editor/TextLine.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

QString skinText(int lineCount)
{
    static const QStringList pattern = {
        QStringLiteral(
            "  <button action=\"deck 1 play_pause & cue\" x=\"%1\" y=\"20\" tooltip='Play &amp; pause'>"),
        QStringLiteral("    <off x=\"10\" y=\"20\"/><over x=\"60\" y=\"20\"/><down x=\"110\" y=\"20\"/>"),
        QStringLiteral("    <!-- the pressed state"),
        QStringLiteral("         comes from the second row -->"),
        QStringLiteral("  </button>"),
        QStringLiteral("  <textzone action=\"get_title && get_artist\" format=\"&lt;%s&gt;\" x=\"%1\"/>"),
        QStringLiteral("  Rock & Roll &amp; more <![CDATA[ <raw> ]]>"),
    };
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<skin name=\"Bench\" version=\"700\" width=\"1280\" height=\"800\">");
    for (int i = 0; lines.size() < lineCount - 1; ++i) {
        const QString& line = pattern.at(i % pattern.size());
        lines << (line.contains(QLatin1String("%1")) ? line.arg(i % 1280) : line);
    }
    lines << QStringLiteral("</skin>");
    return lines.join(QLatin1Char('\n'));
}

std::shared_ptr<HighlightDefinition> shippedDefinition()
{
    static const QString text = [] {
        QString t;
        TextFile::ReadText(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"), t);
        return t;
    }();
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->LoadFromXml(text))
        return nullptr;
    return definition;
}

// The editor as the highlighter sees it, with nothing on screen.
class BenchEditor : public QObject, public HighlighterOwner
{
public:
    explicit BenchEditor(const QString& text)
        : lines(&storage, 4), changed(std::make_shared<ModifiedLineRangeManager>())
    {
        storage.setText(text);
        lines.setText(storage.Length());
        visible.CurrentIndex();
        highlighter = std::make_unique<LineHighlighter>(this, shippedDefinition(), changed, &storage, &lines);
        highlighter->Kill(); // driven directly below, not through the event loop
    }
    // One whole run of the highlighter over every line, its steps called one after the other
    // instead of one per pass of the event loop.
    void highlightAll()
    {
        changed->AddRange(std::make_shared<ModifiedLineRange>(0, lines.Count()));
        while (highlighter->Step())
            ;
        highlighter->Finished();
    }

    int LineCount() const override { return lines.Count(); }
    bool IsUndoing() const override { return false; }
    ModifiedLineRange& VisibleLineRange() override { return visible; }
    bool KeepEntireTextIndented() const override { return false; }
    bool IndentVisually() const override { return false; }
    int CaretLine() const override { return 0; }
    bool EnableLineFoldings() const override { return true; }
    void InvalidateLine(int) override {}

    GapBuffer storage;
    LineManager lines;
    std::shared_ptr<ModifiedLineRangeManager> changed;
    ModifiedLineRange visible;
    std::unique_ptr<LineHighlighter> highlighter;
};

// The usual QSyntaxHighlighter for XML: one expression per token kind, a block state for
// comments left open.
class QtXmlHighlighter : public QSyntaxHighlighter
{
public:
    explicit QtXmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        const auto rule = [this](const char* pattern, const QColor& color, bool bold = false) {
            QTextCharFormat format;
            format.setForeground(color);
            if (bold)
                format.setFontWeight(QFont::Bold);
            rules.push_back({QRegularExpression(QString::fromLatin1(pattern)), format});
        };
        rule("</?[A-Za-z_:][-\\w.:]*|/?>", QColor(0x00, 0x00, 0xC0));
        rule("[A-Za-z_:][-\\w.:]*(?=\\s*=)", QColor(0xA5, 0x2A, 0x2A));
        rule("\"[^\"]*\"|'[^']*'", QColor(0x00, 0x80, 0x00));
        rule("&(?:[A-Za-z_][-\\w.]*|#[0-9]+|#x[0-9A-Fa-f]+);", QColor(0xFF, 0x66, 0x00), true);
        rule("<\\?.*?\\?>", QColor(0x8B, 0x00, 0x8B));
        rule("<!\\[CDATA\\[.*?\\]\\]>", QColor(0x6A, 0x5A, 0xCD));
        comment.setForeground(QColor(0x80, 0x80, 0x80));
        comment.setFontItalic(true);
    }

protected:
    void highlightBlock(const QString& text) override
    {
        for (const Rule& r : rules) {
            auto it = r.expression.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()),
                          r.format);
            }
        }
        setCurrentBlockState(0);
        qsizetype start = previousBlockState() == 1 ? 0 : text.indexOf(commentStart);
        while (start >= 0) {
            const auto end = commentEnd.match(text, start);
            qsizetype length;
            if (end.hasMatch()) {
                length = end.capturedEnd() - start;
            } else {
                setCurrentBlockState(1);
                length = text.size() - start;
            }
            setFormat(static_cast<int>(start), static_cast<int>(length), comment);
            start = text.indexOf(commentStart, start + length);
        }
    }

private:
    struct Rule
    {
        QRegularExpression expression;
        QTextCharFormat format;
    };
    std::vector<Rule> rules;
    QRegularExpression commentStart{QStringLiteral("<!--")};
    QRegularExpression commentEnd{QStringLiteral("-->")};
    QTextCharFormat comment;
};

// Without the shipped definition the highlighter only splits lines at blanks: that is no
// measure of colouring.
bool hasDefinition(benchmark::State& state, const BenchEditor& editor)
{
    if (editor.highlighter->definition)
        return true;
    state.SkipWithError("the shipped XML syntax definition was not found (Resources/Text/XmlHighlight.xml)");
    return false;
}

void BM_Highlight_Vexlor_Whole(benchmark::State& state)
{
    BenchEditor editor(skinText(static_cast<int>(state.range(0))));
    if (!hasDefinition(state, editor))
        return;
    for (auto _ : state)
        editor.highlightAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Highlight_Qt_Whole(benchmark::State& state)
{
    QTextDocument document;
    document.setPlainText(skinText(static_cast<int>(state.range(0))));
    QtXmlHighlighter highlighter(&document);
    for (auto _ : state)
        highlighter.rehighlight();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Highlight_Vexlor_EditOneLine(benchmark::State& state)
{
    BenchEditor editor(skinText(static_cast<int>(state.range(0))));
    if (!hasDefinition(state, editor))
        return;
    editor.highlightAll();
    const int line = editor.lines.Count() / 2;
    for (auto _ : state) {
        // Typing a letter into an attribute value and taking it back, each coloured at once.
        const int at = editor.lines.getLine(line)->Offset() + 20;
        editor.storage.insert(at, QStringLiteral("x"));
        editor.lines.insert(at, QStringLiteral("x"));
        editor.highlighter->HighlightLine(line, nullptr);
        editor.storage.remove(at, 1);
        editor.lines.remove(at, 1);
        editor.highlighter->HighlightLine(line, nullptr);
        editor.changed->Clear();
    }
}

void BM_Highlight_Qt_EditOneLine(benchmark::State& state)
{
    QTextDocument document;
    document.setPlainText(skinText(static_cast<int>(state.range(0))));
    QtXmlHighlighter highlighter(&document);
    highlighter.rehighlight();
    const QTextBlock block = document.findBlockByNumber(document.blockCount() / 2);
    for (auto _ : state) {
        // The highlighter colours the changed block inside the edit.
        QTextCursor cursor(&document);
        cursor.setPosition(block.position() + 20);
        cursor.insertText(QStringLiteral("x"));
        cursor.setPosition(block.position() + 20);
        cursor.setPosition(block.position() + 21, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

// Colouring the edited line alone, without the edit: this highlighter's line step against
// QSyntaxHighlighter::rehighlightBlock.
void BM_Highlight_Vexlor_RecolourLine(benchmark::State& state)
{
    BenchEditor editor(skinText(static_cast<int>(state.range(0))));
    if (!hasDefinition(state, editor))
        return;
    editor.highlightAll();
    const int line = editor.lines.Count() / 2;
    for (auto _ : state)
        editor.highlighter->HighlightLine(line, nullptr);
}

void BM_Highlight_Qt_RecolourLine(benchmark::State& state)
{
    QTextDocument document;
    document.setPlainText(skinText(static_cast<int>(state.range(0))));
    QtXmlHighlighter highlighter(&document);
    highlighter.rehighlight();
    const QTextBlock block = document.findBlockByNumber(document.blockCount() / 2);
    for (auto _ : state)
        highlighter.rehighlightBlock(block);
}

} // namespace

BENCHMARK(BM_Highlight_Vexlor_Whole)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Highlight_Qt_Whole)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Highlight_Vexlor_EditOneLine)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Highlight_Qt_EditOneLine)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Highlight_Vexlor_RecolourLine)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Highlight_Qt_RecolourLine)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

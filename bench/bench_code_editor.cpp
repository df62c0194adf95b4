// The code editor control against QPlainTextEdit with an XML QSyntaxHighlighter, side by
// side in one run on the same skin of 50,000 lines, both 700 x 900 pixels and painted into a
// picture: opening (the text set and the first paint), one keystroke in the middle with the
// repaint that follows, and a page down with its repaint.

#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "platform/Folders.h"
#include "skin/InitModule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <memory>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 900;

// A published-looking skin: panels of buttons, sliders and text zones with comments,
// state pictures and colours, repeated to 50,000 lines.
const QString& skinText()
{
    static const QString text = [] {
        QStringList lines;
        lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
              << QStringLiteral(
                     "<skin name=\"Club Night\" version=\"8\" nbdecks=\"2\" width=\"1280\" height=\"800\">")
              << QStringLiteral("  <copyright>Club Night skin & friends</copyright>");
        int n = 0;
        while (lines.size() < 49'998) {
            lines
                << QStringLiteral("  <!-- deck %1, section %2 -->").arg(n % 2 + 1).arg(n)
                << QStringLiteral("  <pannel id=\"deck%1_%2\" visible=\"yes\">").arg(n % 2 + 1).arg(n)
                << QStringLiteral(
                       "    <button action=\"deck %1 play_pause\" deck=\"%1\" rightclick=\"cue_stop\">")
                       .arg(n % 2 + 1)
                << QStringLiteral("      <size width=\"40\" height=\"20\" />")
                << QStringLiteral("      <pos x=\"%1\" y=\"%2+20\" />").arg(n % 1200).arg(n % 700)
                << QStringLiteral(
                       "      <up x=\"10\" y=\"20\" /><over x=\"60\" y=\"20\" /><down x=\"110\" y=\"20\" />")
                << QStringLiteral("      <tooltip>Play &amp; pause</tooltip>")
                << QStringLiteral("    </button>")
                << QStringLiteral("    <slider action=\"pitch\" orientation=\"vertical\" deck=\"%1\">")
                       .arg(n % 2 + 1)
                << QStringLiteral("      <size width=\"20\" height=\"100\" />")
                << QStringLiteral("      <pos x=\"%1\" y=\"300\" />").arg(n % 1000)
                << QStringLiteral("    </slider>") << QStringLiteral("    <textzone action=\"get_title\">")
                << QStringLiteral(
                       "      <text font=\"Arial Black\" size=\"12\" color=\"#FF8000\" format=\"%title\" />")
                << QStringLiteral("    </textzone>") << QStringLiteral("  </pannel>");
            ++n;
        }
        lines << QStringLiteral("</skin>");
        return lines.join(QLatin1Char('\n'));
    }();
    return text;
}

// XML colouring for the reference: tags, attribute names, values and comments.
class XmlHighlighter : public QSyntaxHighlighter
{
public:
    explicit XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        tag.setForeground(QColor(0x00, 0x00, 0xCC));
        attribute.setForeground(QColor(0x99, 0x00, 0x99));
        value.setForeground(QColor(0x00, 0x80, 0x00));
        comment.setForeground(QColor(0x80, 0x80, 0x80));
    }

protected:
    void highlightBlock(const QString& text) override
    {
        static const QRegularExpression tags(QStringLiteral("</?[A-Za-z_][\\w.-]*|/?>"));
        static const QRegularExpression attributes(QStringLiteral("[A-Za-z_][\\w.-]*(?==)"));
        static const QRegularExpression values(QStringLiteral("\"[^\"]*\""));
        for (auto it = tags.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), tag);
        }
        for (auto it = attributes.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), attribute);
        }
        for (auto it = values.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), value);
        }
        // Comments may span lines: state 1 means the block ends inside one.
        int start = previousBlockState() == 1 ? 0 : static_cast<int>(text.indexOf(QLatin1String("<!--")));
        setCurrentBlockState(0);
        while (start >= 0) {
            const int end = static_cast<int>(text.indexOf(QLatin1String("-->"), start));
            const int length = end < 0 ? static_cast<int>(text.size()) - start : end - start + 3;
            setFormat(start, length, comment);
            if (end < 0) {
                setCurrentBlockState(1);
                break;
            }
            start = static_cast<int>(text.indexOf(QLatin1String("<!--"), start + length));
        }
    }

private:
    QTextCharFormat tag, attribute, value, comment;
};

// The shipped skin definition, read once.
std::shared_ptr<HighlightDefinition> definition()
{
    static const std::shared_ptr<HighlightDefinition> d = [] {
        auto loaded = std::make_shared<HighlightDefinition>();
        loaded->LoadFromXmlFile(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
        return loaded;
    }();
    return d;
}

std::unique_ptr<CodeEditField> newEditor()
{
    auto editor = std::make_unique<CodeEditField>();
    editor->resize(kWidth, kHeight);
    editor->ApplyDefaults(InitModule::CodeEditFieldDefaults());
    editor->setSyntaxDefinition(definition());
    editor->show();
    editor->finishHighlighting();
    return editor;
}

// Runs the background highlighter until the lines on screen are coloured.
void colourScreen(CodeEditField& editor)
{
    const int last = editor.ScrollPosition() + editor.MaxVisibleLines();
    auto done = [&] {
        for (int i = editor.ScrollPosition(); i < last; ++i)
            if (TextLine* line = editor.lines()->getLine(i); line && !line->isHighlighted())
                return false;
        return true;
    };
    while (!done() && editor.highLighter()->IsRunning())
        QCoreApplication::processEvents();
}

void paint(QWidget& widget, QImage& image)
{
    widget.render(&image);
}

std::unique_ptr<QPlainTextEdit> newPlainEdit()
{
    auto edit = std::make_unique<QPlainTextEdit>();
    edit->resize(kWidth, kHeight);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    new XmlHighlighter(edit->document());
    edit->show();
    return edit;
}

void pressKey(QWidget& widget, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

void BM_Open_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText();
    auto editor = newEditor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        editor->setText(text);
        paint(*editor, image);
        colourScreen(*editor);
        paint(*editor, image);
    }
}
BENCHMARK(BM_Open_CodeEditField)->Unit(benchmark::kMillisecond);

// Opening and the whole background pass over the text, which QPlainTextEdit's highlighter
// does before its first paint.
void BM_OpenAndColourAll_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText();
    auto editor = newEditor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        editor->setText(text);
        paint(*editor, image);
        editor->finishHighlighting();
        paint(*editor, image);
    }
}
BENCHMARK(BM_OpenAndColourAll_CodeEditField)->Unit(benchmark::kMillisecond);

void BM_Open_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText();
    auto edit = newPlainEdit();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        edit->setPlainText(text);
        paint(*edit, image);
    }
}
BENCHMARK(BM_Open_QPlainTextEdit)->Unit(benchmark::kMillisecond);

void BM_Keystroke_CodeEditField(benchmark::State& state)
{
    auto editor = newEditor();
    editor->setText(skinText());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    editor->setCaretPos(editor->lines()->getLine(25'000)->Offset() + 10);
    editor->finishHighlighting();
    paint(*editor, image);
    for (auto _ : state) {
        pressKey(*editor, Qt::Key_A, QStringLiteral("a"));
        editor->finishHighlighting();
        paint(*editor, image);
    }
}
BENCHMARK(BM_Keystroke_CodeEditField)->Unit(benchmark::kMicrosecond);

void BM_Keystroke_QPlainTextEdit(benchmark::State& state)
{
    auto edit = newPlainEdit();
    edit->setPlainText(skinText());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QTextCursor cursor(edit->document()->findBlockByNumber(25'000));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    edit->setTextCursor(cursor);
    paint(*edit, image);
    for (auto _ : state) {
        pressKey(*edit, Qt::Key_A, QStringLiteral("a"));
        paint(*edit, image);
    }
}
BENCHMARK(BM_Keystroke_QPlainTextEdit)->Unit(benchmark::kMicrosecond);

void BM_PageDown_CodeEditField(benchmark::State& state)
{
    auto editor = newEditor();
    editor->setText(skinText());
    editor->finishHighlighting();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paint(*editor, image);
    for (auto _ : state) {
        int next = editor->ScrollPosition() + editor->MaxVisibleLines() - 1;
        if (next > editor->LineCount() - 2 * editor->MaxVisibleLines())
            next = 0;
        editor->setScrollPosition(next);
        paint(*editor, image);
    }
}
BENCHMARK(BM_PageDown_CodeEditField)->Unit(benchmark::kMicrosecond);

void BM_PageDown_QPlainTextEdit(benchmark::State& state)
{
    auto edit = newPlainEdit();
    edit->setPlainText(skinText());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paint(*edit, image);
    QScrollBar* bar = edit->verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() > bar->maximum() - 2 * bar->pageStep())
            bar->setValue(0);
        else
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        paint(*edit, image);
    }
}
BENCHMARK(BM_PageDown_QPlainTextEdit)->Unit(benchmark::kMicrosecond);

} // namespace

// A skin saved as one line of megabytes, scrolled to its end: what the editor last painted
// there is what it paints for the same end on a short line (the text left of the caret to the
// view's edge, in the same places) and the caret stands after it.

#include "ShownEditorTest.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <vector>

namespace {

// Elements each different from the next, so that a place taken for another shows.
QString elements(int first, int count)
{
    QString text;
    for (int n = first; n < first + count; ++n)
        text += QStringLiteral("<button action=\"deck %1 play\" x=\"%2\" y=\"%3\"/> ")
                    .arg(n)
                    .arg(n % 997)
                    .arg(n % 13);
    return text;
}

struct Word
{
    QString text;
    double fromCaret = 0; // its left edge's distance from the caret
};

class LongLineShownTest : public ShownEditorTest
{
protected:
    void SetUp() override
    {
        ShownEditorTest::SetUp();
        editor->setCaretColor(QColor(255, 0, 0));
        QTest::qWaitForWindowExposed(editor.get());
    }

    // Puts the text in, presses End and returns the words painted on the caret's row and the
    // caret's left edge in what the screen shows (-1 when no caret is shown).
    std::vector<Word> endOf(const QString& text, int& caretX)
    {
        std::vector<Graphics::DrawnText> log;
        setText(text, 0);
        QCoreApplication::processEvents();
        Graphics::setTextLog(&log);
        key(Qt::Key_End);
        const int row = editor->TextHeight();
        // The caret blinks with every paint; the picture wanted is the last paint's, with it.
        const bool painted = QTest::qWaitFor(
            [&] {
                if (log.empty())
                    return false;
                if (editor->caretShownNext())
                    editor->RedrawCaret();
                return !editor->caretShownNext();
            },
            60000);
        Graphics::setTextLog(nullptr);
        EXPECT_TRUE(painted);
        EXPECT_EQ(editor->SelStart(), int(text.size()));

        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(editor->winId()).toImage();
        caretX = -1;
        for (int x = 0; x < shot.width() && caretX < 0; ++x) {
            int red = 0;
            for (int y = 0; y < row; ++y)
                red += shot.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
            if (red >= row / 2)
                caretX = x;
        }
        std::vector<Word> words;
        for (const Graphics::DrawnText& d : log) {
            if (d.surface != editor->size() || d.box.top() > row || d.box.right() < 0 ||
                d.box.left() >= editor->width())
                continue;
            words.push_back({d.text, d.box.left() - caretX});
        }
        return words;
    }

    void expectSameEnd(int megabytesTimesTen)
    {
        SCOPED_TRACE(megabytesTimesTen);
        const int tail = 40;
        QString text;
        const qsizetype size = qsizetype(megabytesTimesTen) * 1024 * 1024 / 10;
        text.reserve(size + 4096);
        int n = 0;
        while (text.size() < size) {
            text += elements(n, 1000);
            n += 1000;
        }
        text += elements(n, tail);
        const QString shortLine = elements(n, tail);

        int shortCaret = -1;
        const std::vector<Word> expected = endOf(shortLine, shortCaret);
        ASSERT_GT(shortCaret, editor->width() / 2);
        ASSERT_GE(expected.size(), 4u);
        int longCaret = -1;
        const std::vector<Word> shown = endOf(text, longCaret);
        EXPECT_NEAR(longCaret, shortCaret, 1);
        // The words from a little right of the view's left edge to the caret, in their places.
        std::vector<Word> a;
        std::vector<Word> b;
        for (const Word& w : expected)
            if (w.fromCaret > 40 - shortCaret)
                a.push_back(w);
        for (const Word& w : shown)
            if (w.fromCaret > 40 - shortCaret)
                b.push_back(w);
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].text, a[i].text) << "word " << i;
            EXPECT_NEAR(b[i].fromCaret, a[i].fromCaret, 1.5)
                << "word " << i << " " << a[i].text.toStdString();
        }
    }
};

} // namespace

TEST_F(LongLineShownTest, EndOfA200KilobyteLineShowsItsTextAndTheCaret)
{
    expectSameEnd(2);
}

TEST_F(LongLineShownTest, EndOfA2MegabyteLineShowsItsTextAndTheCaret)
{
    expectSameEnd(20);
}

TEST_F(LongLineShownTest, EndOfA20MegabyteLineShowsItsTextAndTheCaret)
{
    expectSameEnd(200);
}

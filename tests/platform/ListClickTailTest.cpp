#include "platform/ListClickTail.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <memory>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace {

// A press or a release given to a window as the window system gives it, at a time of its own:
// Qt counts double clicks from these times, whichever window the presses land on.
void windowButton(QWindow* window, const QPoint& global, QEvent::Type type, Qt::MouseButton button, int time)
{
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global,
                        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, button,
                        type, Qt::NoModifier, time);
    QApplication::processEvents();
}

struct TailCase
{
    const char* name;
    bool watched;      // the list holds a ListClickTail
    int secondAfter;   // milliseconds from the first press to the second
    QPoint secondMove; // from the first press's place
    bool swallowed;    // nothing of the second click reaches the text
};

} // namespace

// A pop-up list over a text field, accepting an entry with a click and hiding at once, the second
// click of a double click given as the window system gives it after the list has gone: to the
// text's window. With the watch, the text gets nothing of a second click that Qt counts as a
// double click (the caret stays, nothing is selected); a later or farther click reaches it as a
// click (the caret goes where Qt's field puts it). Without the watch Qt's field selects the word:
// the fault the watch mends.
TEST(ListClickTailTest, SwallowsOnlyTheDoubleClickThatAcceptedAnEntry)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const TailCase cases[] = {
        {"double click, watched", true, 40, QPoint(0, 0), true},
        {"double click a little off, watched", true, 40, QPoint(distance, -distance), true},
        {"double click, not watched: the fault", false, 40, QPoint(0, 0), false},
        {"second click after the interval", true, interval + 40, QPoint(0, 0), false},
        {"second click beyond the distance", true, 40, QPoint(distance + 3, 0), false},
    };
    static int time = 100000;
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit text;
        text.setPlainText(QStringLiteral("alpha beta gamma delta"));
        text.setGeometry(50, 50, 400, 200);
        text.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&text));
        QTextCursor end = text.textCursor();
        end.movePosition(QTextCursor::End);
        text.setTextCursor(end);
        const int endPosition = end.position();

        auto list = std::make_unique<QListWidget>(nullptr);
        list->setWindowFlags(Qt::Popup);
        list->addItems({QStringLiteral("beta"), QStringLiteral("gamma")});
        ListClickTail* tail = c.watched ? new ListClickTail(list.get()) : nullptr;
        int accepted = 0;
        QObject::connect(list.get(), &QListWidget::itemClicked, list.get(), [&] {
            ++accepted;
            list->hide();
            if (tail)
                tail->accepted();
        });
        // Over the word "beta" of the text.
        const QRect word = text.cursorRect(text.document()->find(QStringLiteral("beta")));
        const QPoint onWord = text.viewport()->mapToGlobal(word.center() - QPoint(2, 0));
        list->setGeometry(onWord.x() - 20, onWord.y() - 8, 120, 60);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        const QPoint first = onWord;
        ASSERT_EQ(list->itemAt(list->viewport()->mapFromGlobal(first)), list->item(0));

        time += 10 * interval;
        windowButton(list->windowHandle(), first, QEvent::MouseButtonPress, Qt::LeftButton, time);
        windowButton(list->windowHandle(), first, QEvent::MouseButtonRelease, Qt::LeftButton, time + 20);
        ASSERT_EQ(accepted, 1);
        ASSERT_FALSE(list->isVisible());
        const QPoint second = first + c.secondMove;
        windowButton(text.windowHandle(), second, QEvent::MouseButtonPress, Qt::LeftButton,
                     time + c.secondAfter);
        windowButton(text.windowHandle(), second, QEvent::MouseButtonRelease, Qt::LeftButton,
                     time + c.secondAfter + 20);

        EXPECT_EQ(text.toPlainText(), QStringLiteral("alpha beta gamma delta"));
        if (c.swallowed) {
            EXPECT_FALSE(text.textCursor().hasSelection()) << text.textCursor().selectedText().toStdString();
            EXPECT_EQ(text.textCursor().position(), endPosition);
        } else if (!c.watched) {
            EXPECT_EQ(text.textCursor().selectedText(), QStringLiteral("beta"));
        } else {
            // A click of its own: the caret where Qt's field puts it for that place.
            EXPECT_FALSE(text.textCursor().hasSelection()) << text.textCursor().selectedText().toStdString();
            EXPECT_EQ(text.textCursor().position(),
                      text.cursorForPosition(text.viewport()->mapFromGlobal(second)).position());
        }
        // The watch is over: a click after it places the caret. (Qt's field takes a press soon
        // after its own double click as a triple click, by its own clock.)
        if (!c.watched)
            continue;
        time += 10 * interval;
        windowButton(text.windowHandle(), first, QEvent::MouseButtonPress, Qt::LeftButton, time);
        windowButton(text.windowHandle(), first, QEvent::MouseButtonRelease, Qt::LeftButton, time + 20);
        EXPECT_EQ(text.textCursor().position(),
                  text.cursorForPosition(text.viewport()->mapFromGlobal(first)).position());
    }
}

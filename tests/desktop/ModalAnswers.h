#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// Answers the program's modal dialogs (and its pop-up menus) as a user does: it waits until a
// modal window is the active one on the screen (or a menu is shown), then acts on it through its
// own buttons and fields. The answers are given in order, one per dialog. An answer is delivered
// as an event of its own, never from inside the search for the next dialog: an answer that opens
// a question (Qt's own "replace it?" after a file name) is blocked in that question's event loop
// while the search goes on and hands the question the next answer. A modal dialog that comes when
// no answer is left and holds the walk in its event loop fails the walk, described, and is closed.
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalAnswers();
    ~ModalAnswers() override;

    // The next dialog gets this answer; `what` names it in the record of answered dialogs.
    void add(const QString& what, Answer answer);
    int pending() const { return int(mQueue.size()); }
    // Drops the answers still queued (for a dialog that may or may not come).
    void clear()
    {
        mQueue.clear();
        note();
    }
    // One line per dialog answered: what the test expected, then the dialog's title and text.
    const QStringList& answered() const { return mAnswered; }
    // The names of the answers still queued.
    QStringList queued() const;
    // The open modal dialog nobody answered, described; empty when none.
    static QString describe(QWidget* dialog);
    // The answers given and queued by every ModalAnswers alive, for a report on a stuck walk.
    static QString state();
    // The same, as last noted on the walk's thread, for a report written from another thread.
    static std::string lastNotedState();

    // How long a modal dialog nobody expects may hold the walk before it fails the walk (the
    // walk's own timers may be answering it meanwhile).
    void setUnexpectedLimit(int milliseconds) { mUnexpectedLimit = milliseconds; }

    // Answers for the dialogs of this program.
    // Clicks the button whose caption (without its "&") is the text.
    static Answer click(const QString& caption);
    static Answer escape();
    // Clicks the entry of a pop-up menu whose caption (without its "&" and shortcut) starts
    // with the text.
    static Answer chooseMenuEntry(const QString& caption);
    // Types the path into the file dialog's name field and presses Return; `before` runs with
    // the dialog once the name is typed (to read its folder or take a picture of it).
    static Answer typeFileName(const QString& path, const std::function<void(QWidget*)>& before = {});

private:
    void poll();
    void deliver(const QPointer<QWidget>& dialog, const QString& what, const Answer& answer);
    void notice(QWidget* dialog);
    void note() const;

    QTimer mTimer;
    QList<QPair<QString, Answer>> mQueue;
    QStringList mAnswered;
    // The dialog answered last, which may still be closing.
    QPointer<QWidget> mLast;
    // The dialogs whose answer is still running (blocked in a question of their own).
    QList<QPointer<QWidget>> mAnswering;
    // An answer is on its way to its dialog.
    bool mPosted = false;
    QPointer<QWidget> mUnexpected;
    QDeadlineTimer mUnexpectedUntil;
    int mUnexpectedLimit = 30000;
};

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the program's modal dialogs as a user does: it waits until a modal window is the
// active one and shown on the screen, then acts on it through its own buttons and fields. The
// answers are given in order, one per dialog; a dialog that comes when none is left stays open
// (the test then fails on its wait, and the dialog's text says what came).
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalAnswers();

    // The next dialog gets this answer; `what` names it in the record of answered dialogs.
    void add(const QString& what, Answer answer);
    int pending() const { return int(mQueue.size()); }
    // One line per dialog answered: what the test expected, then the dialog's title and text.
    const QStringList& answered() const { return mAnswered; }
    // The open modal dialog nobody answered, described; empty when none.
    static QString describe(QWidget* dialog);

    // Answers for the dialogs of this program.
    // Clicks the button whose caption (without its "&") is the text.
    static Answer click(const QString& caption);
    static Answer escape();
    // Types the path into the file dialog's name field and presses Return; `before` runs with
    // the dialog once the name is typed (to read its folder or take a picture of it).
    static Answer typeFileName(const QString& path, const std::function<void(QWidget*)>& before = {});

private:
    void poll();

    QTimer mTimer;
    QList<QPair<QString, Answer>> mQueue;
    QStringList mAnswered;
    QPointer<QWidget> mLast;
    bool mBusy = false;
};

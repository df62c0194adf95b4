#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// A limit on a test that runs real modal dialogs or pop-up menus (their own event loops, which
// only an answer ends). When the test is still running after the limit, the guard fails it with
// what is on the screen and closes every modal window and menu, again and again while the test
// unwinds, so a dialog nobody answers cannot keep the test program waiting for ever. The guard
// runs from a timer: it acts inside whatever event loop is running, nested ones included.
class ModalGuard : public QObject
{
public:
    static constexpr int kDefaultMilliseconds = 120000;

    // `report` adds to the failure what only the test knows (the answers it gave, a picture).
    explicit ModalGuard(int milliseconds = kDefaultMilliseconds, std::function<QString()> report = {});
    ~ModalGuard() override;
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

    // Counts again from now.
    void restart(int milliseconds);
    // Whether this guard's limit has passed.
    bool hasExpired() const { return mExpired; }
    // Whether any guard alive has expired: a test that is being stopped waits for nothing more.
    static bool expired();
    // The report written when the limit passed; empty before.
    const QString& report() const { return mReport; }

    // A window, as the test output names it: its class and title, a message's text, a menu's
    // entries, a file dialog's folder and typed name.
    static QString describe(QWidget* window);
    // The active modal window, the active pop-up, the active window and the other windows shown.
    static QString describeScreen();
    // Closes every modal window and pop-up menu, the innermost first; what was closed, described.
    static QStringList closeAll();

private:
    void expire();

    QTimer mLimit;
    QTimer mCloser;
    std::function<QString()> mExtra;
    QString mReport;
    bool mExpired = false;
};

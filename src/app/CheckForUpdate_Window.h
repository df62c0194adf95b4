#pragma once

#include "platform/BuildVersion.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class CooperativeThread;
class QPushButton;

namespace Http {
struct Reply;
}

// The check for a newer version on request: a "Check" button and a progress wheel. The check
// runs as a cooperative task that fetches the release version file and either offers the
// newer version or says that this one is up to date, then closes the window. A failed or
// unreadable reply is said as such, and the user may check again.
class CheckForUpdate_Window : public QDialog
{
public:
    explicit CheckForUpdate_Window(QWidget* parent = nullptr);
    ~CheckForUpdate_Window() override;

    // The shared window, created on first use; closing it discards it.
    static CheckForUpdate_Window* Instance();
    // What the ribbon's "Update" command does: shows the shared window, standing above the
    // window that opens it (the main window) when one is given.
    static void ShowWindow(QWidget* over = nullptr);

    // The version compared with the server's; the build's own unless a test sets another.
    BuildVersion Version = BuildVersion::Current();

    QPushButton* PushButton1() const { return mButton; }
    QWidget* ProgressWheel1() const { return mWheel; }
    CooperativeThread* Check() const { return mCheck; }

    void PushButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Pending;

    void Layout();
    void CreateControls();
    // A larger system font gives the button and the window the room its caption needs.
    void fitToFont();
    void Event_Open();
    void PushButton1_Open();
    bool Check_Run();
    void Answer(const Http::Reply& reply);
    // Ends a check that leaves the window open, ready for another one.
    void EndCheck();
    void Say(const QString& text);
    // The update server's address is no https address: it was not asked.
    void SayNotHttps();
    void CancelFetch();

    QPushButton* mButton = nullptr;
    QWidget* mWheel = nullptr;
    CooperativeThread* mCheck = nullptr;
    int mStep = 0;
    std::shared_ptr<Pending> mPending;
    std::function<void()> mCancel;

    static QPointer<CheckForUpdate_Window> sInstance;
};

#pragma once

#include "app/StartupSteps.h"

#include <QList>
#include <QWidget>
#include <functional>

class CheckForUpdate;
class CooperativeThread;
class QPainter;
class QTimer;

// The first window: the splash picture with the version and the current start-up step. Its
// start-up task runs the steps in order; once they are done and the splash has been up for
// at least 82 ticks of its timer, it hands over to the main window and closes.
class SplashScreen : public QWidget
{
public:
    SplashScreen();
    ~SplashScreen() override;

    // The shared instance; the first call creates it and runs its opening.
    static SplashScreen& instance();
    // The shared instance, or nullptr before the first call of instance().
    static SplashScreen* existing();

    // The work of the start-up steps; tests replace it before the opening.
    static StartupSteps Steps;
    // Creates, shows and activates the main window; tests replace it.
    static std::function<void(SplashScreen&)> HandOver;

    bool Finished = false;
    int Iteration = 0;

    QString CurrentAction() const { return mCurrentaction; }
    // Stores the caption and draws it at once.
    void setCurrentAction(const QString& caption);

    QTimer* Timer1() const { return mTimer1; }
    CheckForUpdate* UpdateThread() const { return mUpdateThread; }
    CooperativeThread* InitThread() const { return mInitThread; }

    // True once the main window has been handed over.
    bool HandedOver() const { return mHandedOver; }
    // The scale the picture, its version and the step's caption are drawn at: below 1 on a
    // screen smaller than the picture.
    qreal PictureScale() const { return mScale; }

    void Event_Open();
    void Redraw(QPainter& painter);
    void Timer1_Action();

    static constexpr int Width = 598;
    static constexpr int Height = 458;
    // Iteration must pass this before the hand-over; it grows by 3 a tick.
    static constexpr int MinimumIteration = 245;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row
    {
        QString LogLine;
        QString Caption;
        std::function<bool()> Action;
    };

    void Layout();
    void CreateControls();
    QList<Row> StartupRows();
    bool InitThread_Run();
    void Event_Close();

    QString mCurrentaction;
    // The picture's scale on the screen: below 1 on a screen smaller than the picture, which
    // then shows whole, smaller, rather than cut.
    qreal mScale = 1;
    QTimer* mTimer1 = nullptr;
    CheckForUpdate* mUpdateThread = nullptr;
    CooperativeThread* mInitThread = nullptr;
    QList<Row> mRows;
    int mRow = 0;
    bool mRowAnnounced = false;
    bool mHandedOver = false;
};

#include "app/SplashScreen.h"

#include "app/App.h"
#include "main_window/MainWindow.h"
#include "platform/AppResources.h"
#include "platform/CooperativeThread.h"
#include "platform/Graphics.h"
#include "settings/CheckForUpdate.h"
#include "settings/INI_Read_Write.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

SplashScreen* sShared = nullptr;

constexpr int kTickMs = 10;
constexpr int kPriority = 5;

void drawVersionLabel(Graphics& g)
{
    g.ForeColor = QColor(0xAA, 0xAA, 0xAA);
    g.TextSize = 14;
    g.Bold = false;
    g.DrawString(QStringLiteral("Version ") + App::VersionNumber, 13, 447);
}

bool anyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible())
            return true;
    }
    return false;
}

void defaultHandOver(SplashScreen& splash)
{
    MainWindow& window = MainWindow::instance();
    splash.close();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

StartupSteps SplashScreen::Steps = StartupSteps::Standard();
std::function<void(SplashScreen&)> SplashScreen::HandOver = defaultHandOver;

SplashScreen::SplashScreen() : QWidget(nullptr)
{
    Layout();
    CreateControls();
}

SplashScreen::~SplashScreen()
{
    if (sShared == this)
        sShared = nullptr;
}

SplashScreen& SplashScreen::instance()
{
    if (!sShared) {
        sShared = new SplashScreen;
        sShared->Event_Open();
    }
    return *sShared;
}

SplashScreen* SplashScreen::existing()
{
    return sShared;
}

void SplashScreen::Layout()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size();
        mScale = std::min({1.0, qreal(room.width()) / Width, qreal(room.height()) / Height});
    }
    setFixedSize(int(Width * mScale), int(Height * mScale));
    // Painting covers every pixel; the background would only flicker through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Closing the splash at the hand-over must not count as closing the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void SplashScreen::CreateControls()
{
    mTimer1 = new QTimer(this);
    mTimer1->setInterval(kTickMs);
    connect(mTimer1, &QTimer::timeout, this, [this] { App::Guard([this] { Timer1_Action(); }); });

    mUpdateThread = new CheckForUpdate(this);
    mUpdateThread->SetPriority(kPriority);

    mInitThread = new CooperativeThread(this);
    mInitThread->SetPriority(kPriority);
    mInitThread->Step = [this] { return InitThread_Run(); };
}

void SplashScreen::Event_Open()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(area.center());
        // 50 below the centre, as far as the screen's free area allows.
        frame.moveTop(std::max(area.top(), std::min(frame.top() + 50, area.bottom() + 1 - frame.height())));
        move(frame.topLeft());
    } else {
        move(x(), y() + 50);
    }
    // The label goes into the cached picture itself, so every later drawing of it shows it.
    if (Picture* picture = x_Splashscreen2::Splashscreen2()) {
        Graphics g(&picture->image());
        drawVersionLabel(g);
    }
    show();
    mTimer1->start();
    mRows = StartupRows();
    mRow = 0;
    mInitThread->Run();
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Redraw(painter);
}

void SplashScreen::Redraw(QPainter& painter)
{
    // Drawn off-screen first and then copied in one go, so the window never flickers.
    QImage buffer(Width, Height, QImage::Format_ARGB32_Premultiplied);
    {
        Graphics g(&buffer);
        if (Picture* picture = x_Splashscreen2::Splashscreen2()) {
            g.DrawPicture(picture->image(), 0, 0);
        } else {
            // Without its picture the splash still shows where the start-up stands.
            g.ForeColor = QColor(0x20, 0x20, 0x20);
            g.FillRect(0, 0, Width, Height);
            drawVersionLabel(g);
        }
    }
    if (!mCurrentaction.isEmpty()) {
        Graphics g(&buffer);
        g.ForeColor = QColor(0xFF, 0xFF, 0xFF);
        g.Bold = true;
        g.DrawString(mCurrentaction, 18, 50);
    }
    painter.scale(mScale, mScale);
    painter.drawImage(0, 0, buffer);
}

void SplashScreen::setCurrentAction(const QString& caption)
{
    mCurrentaction = caption;
    if (isVisible())
        repaint();
}

void SplashScreen::Timer1_Action()
{
    if (isVisible())
        repaint();
    Iteration += 3;
    if (Finished && Iteration > MinimumIteration && !mHandedOver) {
        mHandedOver = true;
        // The main window's opening can show modal dialogs, inside which this timer would
        // keep ticking and hand over a second time.
        mTimer1->stop();
        const bool handedOver = App::Guard([this] {
            if (HandOver)
                HandOver(*this);
        });
        if (isVisible())
            close();
        // Without a window to continue in, "Continue" would leave a program nobody can reach.
        if (!handedOver && !App::QuitRequested() && !anyWindowVisible())
            App::Quit();
    }
}

void SplashScreen::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void SplashScreen::Event_Close()
{
    mTimer1->stop();
}

QList<SplashScreen::Row> SplashScreen::StartupRows()
{
    const StartupSteps& s = Steps;
    auto plain = [](const std::function<void()>& work) {
        return [work] {
            if (work)
                work();
            return true;
        };
    };
    auto startUpdateCheck = [this, work = s.StartUpdateCheck] {
        // "Disable Auto-Update": no automatic check; the Update command still asks.
        if (!INI_Read_Write::AutoUpdate)
            return true;
        if (work)
            work();
        else
            mUpdateThread->Run();
        return true;
    };
    auto templates = [work = s.OpenTemplates] { return work ? work() : true; };
    const QString reading = QStringLiteral("Reading Language");
    return {
        {QString(), QString(), plain(s.ReadLanguageName)},
        {reading, reading, plain(s.ReadLanguage)},
        {QString(), QString(), plain(s.ResetSkinSize)},
        {QString(), QString(), plain(s.NewManualSelection)},
        {QString(), QString(), plain(s.SetStandardCursor)},
        {QString(), QString(), plain(s.Read_Actions)},
        {QString(), QString(), plain(s.Read_Textzone)},
        {QString(), QString(), plain(s.SetIndentation)},
        {QString(), QString(), plain(s.SetLogoRatio)},
        {QString(), QString(), templates},
        {QString(), QString(), plain(s.OpenIcons)},
        {QString(), QString(), plain(s.MenuItems)},
        {QStringLiteral("Verify updates"), QStringLiteral("Verifying updates"), startUpdateCheck},
        {QString(), QStringLiteral("Initializing Skin actions"), plain(s.InitSkin)},
        {QStringLiteral("Init Finished"), QString(),
         [this] {
             Finished = true;
             return true;
         }},
    };
}

bool SplashScreen::InitThread_Run()
{
    if (mRow >= mRows.size())
        return false;
    const Row& row = mRows.at(mRow);
    if (!mRowAnnounced && (!row.LogLine.isEmpty() || !row.Caption.isEmpty())) {
        mRowAnnounced = true;
        if (!row.LogLine.isEmpty())
            App::DebugLog(row.LogLine);
        if (!row.Caption.isEmpty())
            setCurrentAction(row.Caption);
        return true;
    }
    mRowAnnounced = false;
    const std::function<bool()> action = row.Action;
    ++mRow;
    bool goOn = true;
    // A failing step is reported; unless the user quits there, the start-up goes on with the
    // next step instead of leaving the splash on screen for ever.
    App::Guard([&] { goOn = action(); });
    if (App::QuitRequested())
        return false;
    if (!goOn) {
        // A missing resource was reported by the step itself; the program cannot run.
        App::Quit();
        return false;
    }
    return mRow < mRows.size();
}

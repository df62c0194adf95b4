#include "app/CheckForUpdate_Window.h"

#include "language/Language.h"
#include "platform/CooperativeThread.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "platform/WindowFrame.h"
#include "settings/INI_Read_Write.h"
#include "settings/UpdateCheck.h"
#include "skin/Module1.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// A small spinning wheel of twelve spokes, turning while it is shown.
class ProgressWheel : public QWidget
{
public:
    explicit ProgressWheel(QWidget* parent) : QWidget(parent), mTimer(new QTimer(this))
    {
        mTimer->setInterval(80);
        QObject::connect(mTimer, &QTimer::timeout, this, [this] {
            mPhase = (mPhase + 1) % kSpokes;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { mTimer->start(); }
    void hideEvent(QHideEvent*) override { mTimer->stop(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = std::min(width(), height()) / 2.0;
        painter.translate(width() / 2.0, height() / 2.0);
        QPen pen;
        pen.setWidthF(std::max(1.5, radius / 4));
        pen.setCapStyle(Qt::RoundCap);
        for (int i = 0; i < kSpokes; ++i) {
            // The spoke at the current phase is darkest; the ones behind it fade out.
            const int age = (mPhase - i + kSpokes) % kSpokes;
            pen.setColor(QColor(60, 60, 60, 255 - age * 200 / kSpokes));
            painter.setPen(pen);
            painter.save();
            painter.rotate(i * 360.0 / kSpokes);
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
            painter.restore();
        }
    }

private:
    static constexpr int kSpokes = 12;
    QTimer* mTimer;
    int mPhase = 0;
};

} // namespace

struct CheckForUpdate_Window::Pending
{
    bool arrived = false;
    Http::Reply reply;
};

QPointer<CheckForUpdate_Window> CheckForUpdate_Window::sInstance;

CheckForUpdate_Window::CheckForUpdate_Window(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

CheckForUpdate_Window::~CheckForUpdate_Window()
{
    CancelFetch();
}

CheckForUpdate_Window* CheckForUpdate_Window::Instance()
{
    if (!sInstance) {
        sInstance = new CheckForUpdate_Window();
        sInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return sInstance;
}

void CheckForUpdate_Window::ShowWindow(QWidget* over)
{
    CheckForUpdate_Window* window = Instance();
    // Tied to the main window, it stays in front of it.
    if (over && !window->parentWidget())
        window->setParent(over->window(), window->windowFlags());
    WindowFrame::bringBack(*window);
}

void CheckForUpdate_Window::Layout()
{
    setObjectName(QStringLiteral("CheckForUpdate_Window"));
    setWindowTitle(QStringLiteral("Check for Update"));
    // Close and minimise boxes, no zoom box; the size is fixed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(260, 54);
}

void CheckForUpdate_Window::CreateControls()
{
    mButton = new QPushButton(QStringLiteral("Check"), this);
    mButton->setObjectName(QStringLiteral("PushButton1"));
    mButton->setGeometry(75, 17, 110, 20);
    mButton->setDefault(true);
    mButton->setAutoDefault(true);
    connect(mButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    PushButton1_Open();

    mWheel = new ProgressWheel(this);
    mWheel->setObjectName(QStringLiteral("ProgressWheel1"));
    mWheel->setGeometry(224, 17, 16, 16);
    mWheel->hide();

    fitToFont();

    mCheck = new CooperativeThread(this);
    mCheck->setObjectName(QStringLiteral("Check"));
    mCheck->SetPriority(5);
    mCheck->Step = [this] { return Check_Run(); };
}

void CheckForUpdate_Window::fitToFont()
{
    // At the usual font the window keeps its drawn 260 x 54; a larger one gives the button the
    // size its caption needs, the window around it, the wheel at its right.
    if (Graphics::systemFontScale() <= 1.0)
        return;
    const QSize hint = mButton->sizeHint();
    const int width = std::max(110, hint.width());
    const int height = std::max(20, hint.height());
    const int window = std::max(260, width + 150);
    mButton->setGeometry((window - width) / 2, 17, width, height);
    mWheel->move(window - 36, 17 + (height - mWheel->height()) / 2);
    setFixedSize(window, height + 34);
}

void CheckForUpdate_Window::Event_Open()
{
    setWindowTitle(Language::Lng(QStringLiteral("CheckForUpdate")));
}

void CheckForUpdate_Window::PushButton1_Open()
{
    mButton->setText(Language::Lng(QStringLiteral("Check")));
}

void CheckForUpdate_Window::PushButton1_Action()
{
    // A second check while one runs would ask twice and answer twice.
    if (mCheck->IsRunning())
        return;
    // A server given without https is never asked: the user hears what is wrong with the
    // address, not with the connection.
    if (!UpdateCheck::VersionFileUrl(Version).isValid()) {
        EndCheck();
        SayNotHttps();
        return;
    }
    mWheel->setVisible(true);
    mWheel->repaint();
    if (!UpdateCheck::NetworkAvailable || !UpdateCheck::NetworkAvailable()) {
        Say(Language::Message(18));
        return;
    }
    mButton->setEnabled(false);
    mStep = 0;
    mCheck->Run();
}

bool CheckForUpdate_Window::Check_Run()
{
    if (mStep == 0) {
        if (!UpdateCheck::NetworkAvailable || !UpdateCheck::NetworkAvailable()) {
            mButton->setEnabled(true);
            return false;
        }
        // The window always asks for the release file, whatever this build's stage.
        QUrl url = UpdateCheck::VersionFileUrl(Version);
        if (!url.isValid()) {
            EndCheck();
            SayNotHttps();
            return false;
        }
        url.setPath(UpdateCheck::VersionFilePath(0));
        mStep = 1;
        auto pending = std::make_shared<Pending>();
        mPending = pending;
        // The task sleeps until the reply comes instead of spinning through the wait.
        mCheck->Suspend();
        const QPointer<CooperativeThread> check(mCheck);
        mCancel =
            Http::getCancellable(url, UpdateCheck::TimeoutMs, [pending, check](const Http::Reply& reply) {
                pending->arrived = true;
                pending->reply = reply;
                if (check)
                    check->Resume();
            });
        return true;
    }
    if (!mPending || !mPending->arrived)
        return true;
    const Http::Reply reply = mPending->reply;
    mPending.reset();
    mCancel = nullptr;
    mStep = 0;
    Answer(reply);
    return false;
}

void CheckForUpdate_Window::Answer(const Http::Reply& reply)
{
    // A failed or timed-out request gives no text; read as a version it would be 0 and look
    // up to date, so it is said for what it is.
    if (!reply.ok || reply.text.trimmed().isEmpty()) {
        EndCheck();
        Say(Language::Lng(QStringLiteral("UpdateServerUnreachable")));
        return;
    }
    const UpdateCheck::VersionFile file = UpdateCheck::VersionFile::Parse(reply.text);
    QString notes = Module1::RC + file.Notes;
    if (INI_Read_Write::Lang.compare(QLatin1String("FR"), Qt::CaseInsensitive) == 0 &&
        file.Languages.contains(QLatin1String("FR"), Qt::CaseInsensitive))
        notes = Module1::RC + file.FrenchNotes;
    bool offer = notes.contains(QLatin1String("Downgrade"), Qt::CaseInsensitive);
    if (!offer) {
        const UpdateCheck::Comparison comparison = UpdateCheck::Compare(file.Version, Version);
        if (comparison == UpdateCheck::Comparison::Incomplete) {
            EndCheck();
            Say(Language::Lng(QStringLiteral("UpdateReplyUnreadable")));
            return;
        }
        offer = comparison == UpdateCheck::Comparison::Newer;
    }
    if (!offer) {
        INI_Read_Write::UpdateLater = false;
        Say(Language::Message(11));
        INI_Read_Write::Latest_Version = true;
        close();
        return;
    }
    UpdateCheck::Offer(file, notes, this);
    close();
}

void CheckForUpdate_Window::SayNotHttps()
{
    Say(Language::Lng(QStringLiteral("UpdateServerNotHttps"),
                      QStringLiteral("The update server \"%1\" was not asked: its address must be an https "
                                     "address."),
                      UpdateCheck::Server));
}

void CheckForUpdate_Window::EndCheck()
{
    mWheel->hide();
    mButton->setEnabled(true);
}

void CheckForUpdate_Window::Say(const QString& text)
{
    MessageRequest request;
    request.message = text;
    request.parent = this;
    Host::instance().message(request);
}

void CheckForUpdate_Window::CancelFetch()
{
    if (mCancel) {
        const std::function<void()> cancel = std::move(mCancel);
        mCancel = nullptr;
        cancel();
    }
    mPending.reset();
}

void CheckForUpdate_Window::closeEvent(QCloseEvent* event)
{
    // A check still waiting for its reply is called off: nothing may answer into a closed
    // window.
    CancelFetch();
    mCheck->Kill();
    mStep = 0;
    EndCheck();
    QDialog::closeEvent(event);
}

#include "app/App.h"

#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "app/Message_Window.h"
#include "app/SplashScreen.h"
#include "language/Language.h"
#include "platform/BuildVersion.h"
#include "platform/CooperativeThread.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/ModalInSight.h"
#include "platform/ToolWindowInSight.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QTimer>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace {

// The program's line end, handed to the shared one at the opening.

bool sQuitRequested = false;
// A report is on screen: further exceptions (a timer that throws at every tick) are logged
// instead of piling up reports.
bool sReporting = false;

QString demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> result(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
    return status == 0 && result ? QString::fromLatin1(result.get()) : QString::fromLatin1(name);
}

// One frame of backtrace_symbols: "binary(mangled+0x12) [0x...]".
QString readableFrame(const char* frame)
{
    const QString text = QString::fromLocal8Bit(frame);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype plus = text.indexOf(QLatin1Char('+'), open);
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLatin1();
    return demangled(mangled.constData());
}

QStringList currentStack()
{
    void* frames[48];
    const int count = backtrace(frames, 48);
    QStringList stack;
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    if (!symbols)
        return stack;
    // The first frames are this function and the report machinery.
    for (int i = 2; i < count; ++i)
        stack << readableFrame(symbols.get()[i]);
    return stack;
}

} // namespace

QString App::VersionNumber;
QString App::OpenFile;
QStringList App::NotFiles;
bool App::Debug = false;

std::function<QDateTime()> App::Now = [] { return QDateTime::currentDateTime(); };

std::function<void()> App::QuitProgram = [] {
    // Leaves every running event loop, modal ones included; before the loop has started,
    // App::main sees the request.
    QCoreApplication::exit(0);
};

UnhandledError UnhandledError::From(const std::exception_ptr& exception)
{
    UnhandledError error;
    try {
        if (exception)
            std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        error.Message = QString::fromUtf8(e.what());
        if (error.Message.isEmpty())
            error.Message = demangled(typeid(e).name());
    } catch (...) {
        error.Message = QStringLiteral("Unknown exception");
    }
    error.Stack = currentStack();
    return error;
}

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vexlor Tool"));
    setOrganizationName(QStringLiteral("Quorim"));
    setApplicationVersion(BuildVersion::Current().Display());
    CooperativeThread::UnhandledException = [](const std::exception_ptr& e) { ReportException(e); };
}

App::~App()
{
    CooperativeThread::UnhandledException = nullptr;
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
    }
    return false;
}

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

void App::PrepareOpening()
{
    Module1::RC = QStringLiteral("\n");
    Message_Window::Install();
    // A question or dialog minimised by the window manager comes back at once.
    ModalInSight::install();
    // A tool window minimised by the window manager comes back at once with the main window.
    ToolWindowInSight::install();
    VersionNumber = BuildVersion::Current().Display();
    Debug = DebugSwitchIn(Folders::application());
    if (Debug) {
        DebugLog(QStringLiteral("------------------------------"));
        DebugLog(QStringLiteral("Open Vexlor"));
    }
}

void App::Event_Open()
{
    PrepareOpening();
    SplashScreen::instance();
}

void App::Event_OpenDocument(const QString& file)
{
    OpenFile = file;
}

void App::Event_Close() {}

bool App::DebugSwitchIn(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return false;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.contains(QLatin1String("debug.txt"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString App::LogFileName(const QDate& date)
{
    return QStringLiteral("Log_%1-%2.txt").arg(date.year()).arg(date.month());
}

QString App::LogLine(const QDateTime& when, const QString& message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" # ") + message +
           Module1::RC;
}

bool App::DebugLog(const QString& message)
{
    if (!Debug)
        return true;
    // One reading of the clock for the file name and the line, so a line written at the turn
    // of a month lands in the file of its own date.
    const QDateTime now = Now();
    const QString path = Folders::applicationFile(LogFileName(now.date()));
    // A log only ever grows: appending one line cannot lose what is already there, and
    // rewriting the whole month's file for every line would make logging ever slower.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = LogLine(now, message).toUtf8();
    return file.write(line) == line.size();
}

QString App::ExceptionExplanation(const UnhandledError& error)
{
    return error.Message + Module1::RC + Module1::RC +
           QStringLiteral("Please send this information to the developer. (Text is in ClipBoard)") +
           Module1::RC + QStringLiteral("Version ") + VersionNumber + QLatin1Char('.') +
           QString::number(BuildVersion::Current().NonRelease) + Module1::RC + error.Stack.join(Module1::RC);
}

bool App::Event_UnhandledException(const UnhandledError& error)
{
    const QString explanation = ExceptionExplanation(error);
    if (sReporting) {
        qWarning("Unhandled exception while a report is open: %s", qPrintable(error.Message));
        return true;
    }
    sReporting = true;
    MessageRequest request;
    request.title = QStringLiteral("Vexlor Tool");
    // Before the language is read the report still shows its English lines.
    request.message = Language::Message(31);
    request.explanation = explanation;
    request.actionButton = QStringLiteral("Quit");
    request.cancelButton = QStringLiteral("Continue");
    request.icon = MessageRequest::Icon::Stop;
    Host& host = Host::instance();
    host.setClipboardText(explanation);
    const MessageAnswer answer = host.message(request);
    sReporting = false;
    if (answer == MessageAnswer::Action)
        Quit();
    return true;
}

void App::ReportException(const std::exception_ptr& exception)
{
    Event_UnhandledException(UnhandledError::From(exception));
}

bool App::Guard(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportException(std::current_exception());
    }
    return false;
}

void App::Quit()
{
    sQuitRequested = true;
    if (QuitProgram)
        QuitProgram();
}

bool App::QuitRequested()
{
    return sQuitRequested;
}

void App::ClearQuitRequest()
{
    sQuitRequested = false;
}

void App::TakeLaunchArguments(const QStringList& arguments)
{
    NotFiles.clear();
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.isEmpty())
            continue;
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A file may well be called "-live.xml".
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && !QFileInfo::exists(argument)) {
            NotFiles.append(argument);
            continue;
        }
        Event_OpenDocument(QFileInfo(argument).absoluteFilePath());
    }
}

int App::main(int argc, char** argv)
{
    FileTypes1::_Initialize();
    App app(argc, argv);
    MenuBar1::SetApplicationMenuBar(new MenuBar1);
    TakeLaunchArguments(app.arguments());
    Guard([] { Event_Open(); });
    if (!QuitRequested())
        app.exec();
    Event_Close();
    return 0;
}

// The whole program's open path against a pure-Qt editor program, side by side in one run:
// - launch to a titled window that shows the text and answers keys, for the published-style
//   skin once (x1) and for a 31.7 MB skin of its body repeated under one root (argument 0);
// - the whole program's peak memory at x1 and x10;
// - the 31.7 MB skin's peak memory above the empty window after the open, 100 keys and the
//   parse after the pause, per byte of the file.
// Each side runs in a child process of its own (fork), so one's peak never hides the other's.
// The program side is the real main window with its canvas, grid and ribbon, opening the file
// through its own open command; the pure-Qt side is a QMainWindow holding a QPlainTextEdit
// with an XML QSyntaxHighlighter, reading the same file. Neither counts the splash screen,
// whose minimum time the program keeps apart from all this.

#include "app/App.h"
#include "app/StartupSteps.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "main_window/MainWindow.h"
#include "platform/CooperativeThread.h"
#include "platform/Host.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "PublishedSkin.h"
#include "XmlHighlighter.h"

namespace {

// A value of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

// Answers every dialog as cancelled: nothing waits for a person.
class SilentHost : public Host
{
public:
    MessageAnswer message(const MessageRequest& r) override { return r.escape(); }
    QString openFile(const FileRequest&) override { return QString(); }
    QString saveFile(const FileRequest&) override { return QString(); }
    QString selectFolder(const FileRequest&) override { return QString(); }
    std::optional<QColor> pickColor(const QColor&, const QString&) override { return std::nullopt; }
    QString popupMenu(const QList<MenuEntry>&, const QPoint&) override { return QString(); }
    int runModal(QDialog&) override { return 0; }
    void beep() override {}
    bool openUrl(const QUrl&) override { return false; }
    bool openWithDefaultApplication(const QString&) override { return false; }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return QString(); }
};

constexpr double kLargeSkinMB = 31.7;

// The folders of one run, and the skin file: the published-style skin's body repeated under
// one root, `times` times or (times 0) as often as a file of kLargeSkinMB needs, written as
// UTF-8 with CR LF line ends.
struct Setup
{
    QTemporaryDir folders;
    QString path;
    double fileMB = 0;

    explicit Setup(int times)
    {
        for (const char* name : {"VEXLOR_CONFIG_DIR", "VEXLOR_APP_DIR", "VEXLOR_DOCUMENTS_DIR",
                                 "VEXLOR_DESKTOP_DIR", "VEXLOR_PICTURES_DIR", "VEXLOR_DATA_DIR"})
            qputenv(name, folders.path().toUtf8());
        qputenv("VEXLOR_RESOURCES_DIR",
                (QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")).toUtf8());
        QString text = publishedSkin(1);
        const qsizetype bodyStart =
            text.indexOf(QLatin1String("\r\n", 2), text.indexOf(QLatin1String("<skin "))) + 2;
        const qsizetype bodyEnd = text.lastIndexOf(QLatin1String("</skin>"));
        const QString head = text.left(bodyStart);
        const QString body = text.mid(bodyStart, bodyEnd - bodyStart);
        const QString tail = text.mid(bodyEnd);
        text.clear();
        path = folders.filePath(QStringLiteral("big.xml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(head.toUtf8());
        const QByteArray bodyBytes = body.toUtf8();
        if (times == 0)
            times = static_cast<int>(kLargeSkinMB * 1024 * 1024 / static_cast<double>(bodyBytes.size()));
        for (int i = 0; i < times; ++i)
            file.write(bodyBytes);
        file.write(tail.toUtf8());
        fileMB = static_cast<double>(file.size()) / (1024.0 * 1024.0);
        file.close();
    }
};

struct Figures
{
    double titleMs = 0;   // start to a titled window showing the text
    double settledMs = 0; // start to the end of all background work of the open
    double totalMB = 0;   // the whole process's peak (VmHWM)
    double aboveMB = 0;   // the peak above the process before the open
};

// Runs work in a child process and hands its figures back through a pipe.
Figures inChild(const std::function<Figures()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Figures f = work();
        const ssize_t written = write(fds[1], &f, sizeof f);
        _exit(written == sizeof f ? 0 : 1);
    }
    close(fds[1]);
    Figures f;
    const ssize_t got = read(fds[0], &f, sizeof f);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == sizeof f ? f : Figures{};
}

// The start-up steps the program runs behind its splash screen (all but the update check).
void startUp()
{
    const StartupSteps s = StartupSteps::Standard();
    for (const auto& step : {s.ReadLanguageName, s.ReadLanguage, s.ResetSkinSize, s.NewManualSelection,
                             s.SetStandardCursor, s.Read_Actions, s.Read_Textzone, s.SetIndentation,
                             s.SetLogoRatio, s.OpenIcons, s.MenuItems, s.InitSkin})
        if (step)
            step();
    if (s.OpenTemplates)
        s.OpenTemplates();
}

void typeKeys(QWidget& widget, int keys)
{
    for (int k = 0; k < keys; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&widget, &press);
        QCoreApplication::processEvents();
    }
}

// The program: its main window, opening the file through its open command.
Figures program(const QString& path, int keys)
{
    SilentHost host;
    Host::install(&host);
    App::QuitProgram = [] {};
    startUp();
    Figures f;
    const double before = statusMegabytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<MainWindow>();
    window->resize(1200, 800);
    window->show();
    window->Event_Open();
    window->OpenFile(path, false, false);
    // The title and the text are there; one turn of the event loop paints them.
    QCoreApplication::processEvents();
    f.titleMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    CodeEditField* editor = window->Skin_EditField();
    editor->finishHighlighting();
    // The parse a second after the open, and its recovery copy.
    while (window->parseRuns() == 0 || window->Skin_XML_Thread()->IsRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    f.settledMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (keys > 0) {
        editor->changeSelection(100, 0, false);
        const int runs = window->parseRuns();
        typeKeys(*editor, keys);
        while (window->parseRuns() == runs || window->Skin_XML_Thread()->IsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        editor->finishHighlighting();
    }
    f.totalMB = statusMegabytes("VmHWM");
    f.aboveMB = f.totalMB - before;
    return f;
}

// The pure-Qt program: a window with a plain text editor and a syntax highlighter.
Figures plainQt(const QString& path, int keys)
{
    Figures f;
    const double before = statusMegabytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    QMainWindow window;
    auto* edit = new QPlainTextEdit(&window);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    new XmlHighlighter(edit->document());
    window.setCentralWidget(edit);
    window.resize(1200, 800);
    window.show();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    edit->setPlainText(QString::fromUtf8(file.readAll()));
    window.setWindowTitle(QFileInfo(path).fileName());
    QCoreApplication::processEvents();
    f.titleMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    f.settledMs = f.titleMs;
    edit->moveCursor(QTextCursor::Start);
    typeKeys(*edit, keys);
    f.totalMB = statusMegabytes("VmHWM");
    f.aboveMB = f.totalMB - before;
    return f;
}

void BM_LaunchToTitledWindow(benchmark::State& state)
{
    const int times = static_cast<int>(state.range(0));
    Setup setup(times);
    for (auto _ : state) {
        const Figures ours = inChild([&] { return program(setup.path, 0); });
        const Figures qt = inChild([&] { return plainQt(setup.path, 0); });
        state.counters["file_MB"] = setup.fileMB;
        state.counters["titled_ms"] = ours.titleMs;
        state.counters["settled_ms"] = ours.settledMs;
        state.counters["plain_qt_titled_ms"] = qt.titleMs;
        state.counters["ratio"] = ours.titleMs / qt.titleMs;
    }
}
// Argument 0: the 31.7 MB skin.
BENCHMARK(BM_LaunchToTitledWindow)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ProgramPeakMemory(benchmark::State& state)
{
    const int times = static_cast<int>(state.range(0));
    Setup setup(times);
    for (auto _ : state) {
        const Figures ours = inChild([&] { return program(setup.path, 0); });
        const Figures qt = inChild([&] { return plainQt(setup.path, 0); });
        state.counters["file_MB"] = setup.fileMB;
        state.counters["peak_MB"] = ours.totalMB;
        state.counters["plain_qt_peak_MB"] = qt.totalMB;
        state.counters["ratio"] = ours.totalMB / qt.totalMB;
    }
}
BENCHMARK(BM_ProgramPeakMemory)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// The 31.7 MB skin: the peak above the empty process after the open, 100 keys and the parse
// after the pause, per byte of the file.
void BM_PeakMemoryOfA31MegabyteSkinAfter100Keys(benchmark::State& state)
{
    Setup setup(0);
    for (auto _ : state) {
        const Figures ours = inChild([&] { return program(setup.path, 100); });
        const Figures qt = inChild([&] { return plainQt(setup.path, 100); });
        state.counters["file_MB"] = setup.fileMB;
        state.counters["peak_MB"] = ours.aboveMB;
        state.counters["peak_per_file_size"] = ours.aboveMB / setup.fileMB;
        state.counters["plain_qt_peak_MB"] = qt.aboveMB;
        state.counters["ratio"] = ours.aboveMB / qt.aboveMB;
    }
}
BENCHMARK(BM_PeakMemoryOfA31MegabyteSkinAfter100Keys)->Iterations(1)->Unit(benchmark::kSecond);

// The whole window right after opening the skin x10 or x50 (its first screen coloured and
// painted): scrolling to the end by ScrollEnd (0), the editor's scroll bar (1) or Ctrl+End (2),
// timed to the first screen there with all its lines coloured and painted.
Figures scrollToEnd(const QString& path, int how)
{
    SilentHost host;
    Host::install(&host);
    App::QuitProgram = [] {};
    startUp();
    Figures f;
    auto window = std::make_unique<MainWindow>();
    window->resize(1200, 800);
    window->show();
    window->Event_Open();
    window->OpenFile(path, false, false);
    CodeEditField* editor = window->Skin_EditField();
    const auto screenColoured = [editor] {
        const int last = std::min(editor->ScrollPosition() + editor->MaxVisibleLines(), editor->LineCount());
        for (int i = editor->ScrollPosition(); i < last; ++i)
            if (TextLine* line = editor->lines()->getLine(i);
                line && line->Length() > 0 && !line->isHighlighted())
                return false;
        return true;
    };
    while (!screenColoured())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    if (how == 0) {
        editor->ScrollEnd();
    } else if (how == 1) {
        QScrollBar* bar = window->findChild<QScrollBar*>(QStringLiteral("verticalSB"));
        if (bar)
            bar->setValue(bar->maximum());
        else
            editor->setScrollPosition(editor->LineCount());
    } else {
        editor->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(editor, &press);
    }
    QCoreApplication::processEvents();
    while (!screenColoured())
        QCoreApplication::processEvents();
    editor->repaint();
    f.titleMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    f.settledMs = editor->lines()->getLine(editor->LineCount() / 2)->isHighlighted() ? 1 : 0;
    return f;
}

void BM_WindowScrollToEndAfterOpen(benchmark::State& state)
{
    Setup setup(static_cast<int>(state.range(0)));
    const int how = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const Figures ours = inChild([&] { return scrollToEnd(setup.path, how); });
        state.counters["first_coloured_screen_ms"] = ours.titleMs;
        state.counters["middle_coloured_first"] = ours.settledMs;
    }
}
BENCHMARK(BM_WindowScrollToEndAfterOpen)
    ->ArgsProduct({{10, 50}, {0, 1, 2}})
    ->ArgNames({"times", "how"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

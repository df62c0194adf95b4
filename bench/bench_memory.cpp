// Peak memory of the main window holding a 30 MB skin while 100 keys are typed into it and
// the parse after the pause runs: a keystroke must cost memory in proportion to the edit, not
// to the text. The peak is the process's (VmHWM) above what it used before the skin was opened.

#include "app/App.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Host.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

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

void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_PeakMemoryOfA30MegabyteSkinAfter100Keys(benchmark::State& state)
{
    QTemporaryDir folders;
    for (const char* name : {"VEXLOR_CONFIG_DIR", "VEXLOR_APP_DIR", "VEXLOR_DOCUMENTS_DIR",
                             "VEXLOR_DESKTOP_DIR", "VEXLOR_PICTURES_DIR", "VEXLOR_DATA_DIR"})
        qputenv(name, folders.path().toUtf8());
    qputenv("VEXLOR_RESOURCES_DIR",
            (QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")).toUtf8());
    SilentHost host;
    Host::install(&host);
    App::QuitProgram = [] {};

    QByteArray skin = "<skin name=\"big\" version=\"8\">\n";
    int i = 0;
    while (skin.size() < 30 * 1000 * 1000)
        skin += "  <button action=\"deck " + QByteArray::number(i++ % 4) +
                " play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\" />\n";
    skin += "</skin>\n";
    const QString path = folders.filePath(QStringLiteral("big.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(skin);
    file.close();
    const double textMB = skin.size() / (1024.0 * 1024.0);
    skin.clear();
    skin.squeeze();

    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        window->Event_Open();
        const double before = statusMegabytes("VmRSS");
        window->OpenFile(path, false, false);
        pump(2000);
        const double opened = statusMegabytes("VmRSS");
        CodeEditField* editor = window->Skin_EditField();
        editor->changeSelection(100, 0, false);
        for (int k = 0; k < 100; ++k) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(editor, &press);
            QCoreApplication::processEvents();
        }
        pump(2000); // the pause after typing: the parse and the recovery copy
        const struct mallinfo2 heap = mallinfo2();
        state.counters["text_MB"] = textMB;
        state.counters["opened_MB"] = opened - before;
        state.counters["peak_MB"] = statusMegabytes("VmHWM") - before;
        state.counters["peak_per_text_size"] = (statusMegabytes("VmHWM") - before) / textMB;
        state.counters["live_heap_MB"] = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
        window->hide();
        window.reset();
    }
    Host::install(nullptr);
}
BENCHMARK(BM_PeakMemoryOfA30MegabyteSkinAfter100Keys)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

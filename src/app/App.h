#pragma once

#include <QApplication>
#include <QDateTime>
#include <QStringList>
#include <exception>
#include <functional>

// An exception that nothing caught, as its report shows it.
struct UnhandledError
{
    QString Message;
    QStringList Stack;

    // The message of a caught exception and the call stack at the point it was caught.
    static UnhandledError From(const std::exception_ptr& exception);
};

// The application object. There is exactly one, so its state and operations are static: the
// start-up, the windows and the tests reach them without holding the object.
class App : public QApplication
{
public:
    App(int& argc, char** argv);
    ~App() override;

    // Exceptions never leave the event dispatch: they become the unhandled-exception report.
    bool notify(QObject* receiver, QEvent* event) override;

    // The version as shown to the user; built by the opening.
    static QString VersionNumber;
    // The document most recently handed over by the system; empty when none.
    static QString OpenFile;
    // The launch arguments that looked like options and named no file: the opening says they
    // were not opened.
    static QStringList NotFiles;
    // The debug log is on; decided once by the opening.
    static bool Debug;

    // The opening: line end, version text, debug switch, then the splash screen.
    static void Event_Open();
    // Everything of the opening before the splash screen is shown.
    static void PrepareOpening();
    static void Event_OpenDocument(const QString& file);
    // Shows the report; "Quit" ends the program. Always true: the exception counts as handled.
    static bool Event_UnhandledException(const UnhandledError& error);
    static void Event_Close();

    // Appends one line to this month's log while the log is on. False when the line could not
    // be written; a failing log never stops the caller.
    static bool DebugLog(const QString& message);

    // True when an item (file or folder) directly in the folder has "debug.txt" in its name,
    // letter case ignored.
    static bool DebugSwitchIn(const QString& folder);
    // "Log_<year>-<month without leading zero>.txt".
    static QString LogFileName(const QDate& date);
    // "yyyy-MM-dd HH:mm:ss # message" and the line end.
    static QString LogLine(const QDateTime& when, const QString& message);
    // The report's explanation, also put on the clipboard.
    static QString ExceptionExplanation(const UnhandledError& error);

    // Reports an exception caught anywhere on the event loop.
    static void ReportException(const std::exception_ptr& exception);
    // Runs a piece of work (a timer tick, a task slice) and reports whatever escapes it.
    // False when something escaped.
    static bool Guard(const std::function<void()>& work);

    // The clock of the debug log; tests replace it.
    static std::function<QDateTime()> Now;
    // Ends the program with exit code 0: marks the request, then calls QuitProgram.
    static void Quit();
    // What ending the program does; tests replace it.
    static std::function<void()> QuitProgram;
    // True once the program was told to end.
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Takes the documents named on the command line; the last one wins. The program has no
    // options of its own (the toolkit takes its own before): an argument that starts with "-"
    // is a document when a file of that name exists, else it is kept in NotFiles. After "--"
    // every argument is a document.
    static void TakeLaunchArguments(const QStringList& arguments);

    // Runs the program: file types, the application object with its menu bar, the opening,
    // then the event loop.
    static int main(int argc, char** argv);

protected:
    bool event(QEvent* event) override;
};

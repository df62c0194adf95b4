#pragma once

#include <QMenuBar>

class QAction;

// The application's menu bar: File with Quit, Edit with the editing items. The items carry
// their names as object names; the main window handles them by name.
class MenuBar1 : public QMenuBar
{
public:
    explicit MenuBar1(QWidget* parent = nullptr);

    // The item or menu of that name ("FileQuit", "EditUndo", "EditMenu"), or nullptr.
    QAction* Item(const QString& name) const;

    // The bar built at start-up, before any window; the start-up gives its Edit items their
    // icons. The main window takes it over.
    static void SetApplicationMenuBar(MenuBar1* bar);
    static MenuBar1* ApplicationMenuBar();
    // The application's bar while no window holds it yet, else a new bar.
    static MenuBar1* TakeForWindow();

private:
    void Constructor();
};

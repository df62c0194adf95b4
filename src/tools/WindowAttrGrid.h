#pragma once

#include <QPointer>
#include <QWidget>

class AttrGridBox;
class AttrGridView;
class MainWindow;

// A floating tool window holding a second property grid, used in place of the docked grid while
// the main window's FloatingAttrGrid is true. The grid fills the window at any size; the window
// wires none of its events, so it shows no rows of its own. Closing it gives the main window its
// docked grid back and unlocks the splitter in front of that grid. One shared window, created on
// first use; closing it ends it.
class WindowAttrGrid : public QWidget
{
public:
    // The shared window of the given main window, created and shown on first use.
    static WindowAttrGrid* Shared(MainWindow& owner);
    static WindowAttrGrid* Existing();

    AttrGridView* AttrGrid() const { return mGrid; }
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit WindowAttrGrid(MainWindow& owner);

    QPointer<MainWindow> mOwner;
    AttrGridView* mGrid = nullptr;
};

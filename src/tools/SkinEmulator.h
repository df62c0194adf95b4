#pragma once

#include "platform/Picture.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QTimer;
class iRemotePage;
class SkinElement;

// The remote-skin emulator: one page of an iPhone or iPad remote-control skin shown inside a
// picture of the device, with sample values in its text zones. A plain click on a button shows
// its down state while held, a right click its selected state; releasing a page link loads the
// linked page of the open remote set. A press on the device's home button closes the window, and
// so does Escape; a press elsewhere on the frame drags it (it has no title bar). One shared
// window, created on first use; closing it ends it.
class SkinEmulator : public QWidget
{
public:
    // The shared window, created and shown on first use.
    static SkinEmulator* Shared();
    // The shared window when it exists.
    static SkinEmulator* Existing();
    ~SkinEmulator() override;

    // The pages of the remote set whose page is shown: a page's links lead to them. Given by
    // the window that opens the emulator.
    QList<std::shared_ptr<iRemotePage>> Pages;

    // Reads one page's skin text line by line into the page model and shows it on the given
    // picture. A page switch keeps the window where it is and shows no notice. Nothing happens
    // without a picture.
    void Load(const QString& text, const Picture& picture, bool pageSwitch);
    // Chooses the device frame for the page size W x H.
    void Setup();
    // Composes the frame, the screen and the held button's state off screen and shows it.
    void Redraw();
    // Draws the text zones' sample texts into the page picture.
    void VectorTextzones();
    // The picture turned by a quarter turn (90 clockwise, -90 or 270 anticlockwise); the picture
    // itself for 0 and 360; a null picture for a null one.
    static Picture Rotate(const Picture& picture, double angle);

    void Event_Open();
    void Timer1_Action();
    // The press at a window point; true when the window takes it.
    bool Event_MouseDown(int x, int y, bool contextual);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseMove(int, int) {}
    // The device's home button pressed, or Escape typed: the window closes.
    void Event_Home();
    void Event_Close();

    QTimer* Timer1() const { return mTimer1; }
    // The composed picture as last shown.
    const Picture& buffer() const { return Buffer; }

    Picture Skin;
    int LastX = 0;
    int LastY = 0;
    QList<std::shared_ptr<SkinElement>> Elements;
    int Selected = -1;
    int Down = -1;
    int W = 0;
    int H = 0;
    Picture Buffer;
    bool DragWindow = false;
    Picture DevicePic;
    bool SetupOk = false;
    bool Landscape = false;
    bool iPad = false;
    int XX = 0;
    int YY = 0;
    QString LastDevice;
    // The frame is shown at this scale (at most 1) so that the whole device, its home button
    // included, fits the screen; window points are frame points times the scale.
    double Scale = 1.0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SkinEmulator();
    // Builds Buffer from the frame, the screen and the held state; false before any frame.
    bool compose();
    bool inHomeButton(int x, int y) const;
    // Moves the window, its frame too, onto the free area of the screen it stands on.
    void keepOnScreen();
    // Loads the page a link names; false when the open remote set has no such page to show.
    bool followLink(const QString& action);

    QTimer* mTimer1;
    bool mPressTaken = false;
};

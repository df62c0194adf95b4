#include "ScreenGrab.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <sys/ipc.h>
#include <sys/shm.h>

// The X headers come last: their macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace ScreenGrab {

namespace {

QImage grabbedByQt(QWindow* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return QImage();
    return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A request the server refuses is noted, not fatal (Xlib's own handler ends the process).
bool& refused()
{
    static bool flag = false;
    return flag;
}

int noteRefusal(Display*, XErrorEvent*)
{
    refused() = true;
    return 0;
}

// The connection and the block shared with the server, kept for the process's life.
class Shared
{
public:
    static Shared& instance()
    {
        static Shared shared;
        return shared;
    }

    // The root window's pixels in the rectangle, or a null picture when they cannot be shared.
    QImage grab(int x, int y, int width, int height)
    {
        if (!mDisplay || width <= 0 || height <= 0 || !fit(width, height))
            return QImage();
        refused() = false;
        XErrorHandler previous = XSetErrorHandler(noteRefusal);
        const bool got = XShmGetImage(mDisplay, DefaultRootWindow(mDisplay), mImage, x, y, AllPlanes);
        XSync(mDisplay, False);
        XSetErrorHandler(previous);
        if (!got || refused())
            return QImage();
        QImage picture(reinterpret_cast<uchar*>(mImage->data), width, height, mImage->bytes_per_line,
                       QImage::Format_RGB32);
        // The server leaves the byte beyond the colours as it likes; RGB32 holds it opaque.
        for (int row = 0; row < height; ++row) {
            auto* pixel = reinterpret_cast<quint32*>(picture.scanLine(row));
            for (int column = 0; column < width; ++column)
                pixel[column] |= 0xFF000000u;
        }
        return picture;
    }

    Display* display() const { return mDisplay; }

private:
    Shared()
    {
        mDisplay = XOpenDisplay(nullptr);
        if (mDisplay && !XShmQueryExtension(mDisplay)) {
            XCloseDisplay(mDisplay);
            mDisplay = nullptr;
        }
        if (!mDisplay)
            return;
        // Only pixels laid out as RGB32 (four bytes, blue first) are read in place.
        Visual* visual = DefaultVisual(mDisplay, DefaultScreen(mDisplay));
        if (DefaultDepth(mDisplay, DefaultScreen(mDisplay)) != 24 || visual->red_mask != 0xFF0000 ||
            visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
            ImageByteOrder(mDisplay) != LSBFirst) {
            XCloseDisplay(mDisplay);
            mDisplay = nullptr;
        }
    }

    // An image of the size over a block large enough for it.
    bool fit(int width, int height)
    {
        if (mImage && mImage->width == width && mImage->height == height)
            return true;
        dropImage();
        Visual* visual = DefaultVisual(mDisplay, DefaultScreen(mDisplay));
        mImage = XShmCreateImage(mDisplay, visual, 24, ZPixmap, nullptr, &mSegment, unsigned(width),
                                 unsigned(height));
        if (!mImage || mImage->bits_per_pixel != 32) {
            dropImage();
            return false;
        }
        const size_t needed = size_t(mImage->bytes_per_line) * size_t(height);
        if (needed > mCapacity && !attach(needed)) {
            dropImage();
            return false;
        }
        mImage->data = mSegment.shmaddr;
        return true;
    }

    bool attach(size_t bytes)
    {
        detach();
        mSegment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (mSegment.shmid < 0)
            return false;
        mSegment.shmaddr = static_cast<char*>(shmat(mSegment.shmid, nullptr, 0));
        if (mSegment.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(mSegment.shmid, IPC_RMID, nullptr);
            mSegment.shmaddr = nullptr;
            return false;
        }
        mSegment.readOnly = False;
        refused() = false;
        XErrorHandler previous = XSetErrorHandler(noteRefusal);
        const bool attached = XShmAttach(mDisplay, &mSegment);
        XSync(mDisplay, False);
        XSetErrorHandler(previous);
        // Marked for removal at once: the block goes when both sides let go of it, however the
        // process ends.
        shmctl(mSegment.shmid, IPC_RMID, nullptr);
        if (!attached || refused()) {
            shmdt(mSegment.shmaddr);
            mSegment.shmaddr = nullptr;
            return false;
        }
        mCapacity = bytes;
        return true;
    }

    void detach()
    {
        if (!mSegment.shmaddr)
            return;
        XShmDetach(mDisplay, &mSegment);
        XSync(mDisplay, False);
        shmdt(mSegment.shmaddr);
        mSegment.shmaddr = nullptr;
        mCapacity = 0;
    }

    void dropImage()
    {
        if (!mImage)
            return;
        mImage->data = nullptr; // the block is not the image's to free
        XDestroyImage(mImage);
        mImage = nullptr;
    }

    Display* mDisplay = nullptr;
    XImage* mImage = nullptr;
    XShmSegmentInfo mSegment{};
    size_t mCapacity = 0;
};

} // namespace

QImage window(QWindow* window)
{
    if (!window)
        return QImage();
    Shared& shared = Shared::instance();
    Display* display = shared.display();
    QScreen* screen = window->screen();
    if (!display || !screen)
        return grabbedByQt(window);
    // Where the window's pixels lie on the screen, in the server's own terms.
    const ::Window id = ::Window(window->winId());
    ::Window root = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    int rootX = 0;
    int rootY = 0;
    refused() = false;
    XErrorHandler previous = XSetErrorHandler(noteRefusal);
    const bool placed = XGetGeometry(display, id, &root, &x, &y, &width, &height, &border, &depth) &&
                        XTranslateCoordinates(display, id, root, 0, 0, &rootX, &rootY, &child);
    XSync(display, False);
    XSetErrorHandler(previous);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    if (!placed || refused() || rootX < 0 || rootY < 0 || rootX + int(width) > screenWidth ||
        rootY + int(height) > screenHeight)
        return grabbedByQt(window);
    QImage picture = shared.grab(rootX, rootY, int(width), int(height));
    if (picture.isNull())
        return grabbedByQt(window);
    picture.setDevicePixelRatio(screen->devicePixelRatio());
    return picture;
}

QImage area(const QWidget& widget, const QRect& area)
{
    QScreen* screen = widget.screen();
    if (!screen)
        return QImage();
    const QPoint at = widget.mapToGlobal(area.topLeft());
    return screen->grabWindow(0, at.x(), at.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage area(const QWidget& widget)
{
    return area(widget, widget.rect());
}

} // namespace ScreenGrab

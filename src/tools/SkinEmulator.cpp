/*
 * Shows a remote-control page inside a device picture and lets the user press its buttons. Load
 * parses the page text line by line into Elements, Setup chooses and scales the device frame, and
 * compose draws frame, page and held element into Buffer, which paintEvent shows. A mouse press
 * stores an element's index in Down or Selected, closes the window or starts a drag; the release
 * clears the state and may follow a page link, which runs Load again for the linked page. Mouse
 * points are divided by Scale first, so hit tests work in pixels of the unscaled device picture.
 */
#include "tools/SkinEmulator.h"

#include "canvas/PanView.h"
#include "document/iRemotePage.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "skin/IconsModule.h"
#include "skin/Module1.h"
#include "tools/SkinButton.h"
#include "tools/SkinTextzone.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QPointer<SkinEmulator> sSharedEmulator;

// Setup finds a row by its key and copies xx and yy into XX and YY. These shift the page into the
// frame when drawing and turn a mouse point back into a page point.
struct Frame
{
    const char* key;
    bool iPad;
    bool landscape;
    int xx;
    int yy;
};
// The screen's place in each device picture, portrait and turned a quarter anticlockwise.
constexpr Frame kFrames[] = {{"iPad", true, false, 119, 147},
                             {"iPadw", true, true, 147, 117},
                             {"iPhone", false, false, 39, 157},
                             {"iPhonew", false, true, 157, 36}};

// Home-button areas in window pixels; every bound excluded.
struct HomeArea
{
    bool iPad;
    bool landscape;
    int left, right, top, bottom;
};
// The bounds are in pixels of the unscaled device picture. For the upright phone, x from 162 to
// 231 and y from 644 to 713 hit the button.
constexpr HomeArea kHomeAreas[] = {{false, false, 161, 232, 643, 714},
                                   {false, true, 643, 714, 161, 232},
                                   {true, false, 473, 533, 1185, 1245},
                                   {true, true, 1185, 1245, 471, 531}};

bool startsWith(const QString& line, const char* tag)
{
    // A bare prefix test: "text" also matches the start of "textzone", so Load has to test for the
    // longer tag first.
    return line.startsWith(QLatin1String(tag), Qt::CaseInsensitive);
}

QPoint pointOf(const QString& line)
{
    return QPoint(Module1::XMLIntValue(line, QStringLiteral("x")),
                  Module1::XMLIntValue(line, QStringLiteral("y")));
}

// "#RRGGBB": the characters after the first read as one hexadecimal number; black otherwise.
QColor colourOf(const QString& line)
{
    const QString text = Module1::XMLStrValue(line, QStringLiteral("color"));
    bool ok = false;
    // "#FF8000" loses its first character and reads as 0xFF8000, which splits into red 255, green
    // 128 and blue 0.
    const uint value = text.mid(1).toUInt(&ok, 16);
    if (!ok)
        return QColor(0, 0, 0);
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

int clampedSum(qint64 a, qint64 b)
{
    // The sum is made in 64 bits and held to the int range, so extreme numbers in a page's text
    // cannot overflow.
    return int(std::clamp<qint64>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A state's point: values written with a leading "+" count from the button's position.
QPoint statePoint(const QString& line, const SkinButton& button)
{
    // Each axis is decided on its own. For a button at (10, 20), an x of "+5" and a y of "30" give
    // (15, 30). The position is read at this moment, so the button's pos line must come before its
    // state lines; without one the offsets count from (0, 0).
    QPoint point = pointOf(line);
    const QPoint base = button.Pos.value_or(QPoint(0, 0));
    if (Module1::XMLStrValue(line, QStringLiteral("x")).startsWith(QLatin1Char('+')))
        point.setX(clampedSum(base.x(), point.x()));
    if (Module1::XMLStrValue(line, QStringLiteral("y")).startsWith(QLatin1Char('+')))
        point.setY(clampedSum(base.y(), point.y()));
    return point;
}

// The leading whole number of a link's attribute: the text after the first name=" up to the
// next quote; 0 when it is absent or does not start with a number.
int linkNumber(const QString& action, QChar name)
{
    const QString key = QString(name) + QStringLiteral("=\"");
    const qsizetype at = action.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const qsizetype start = at + key.size();
    const qsizetype end = action.indexOf(QLatin1Char('"'), start);
    const QString value = action.mid(start, end < 0 ? -1 : end - start);
    // Only leading digits with an optional sign are taken, so "320px" gives 320. A number too
    // large for an int gives 0, as toInt does on failure.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+"));
    const QRegularExpressionMatch match = number.match(value);
    return match.hasMatch() ? match.captured().toInt() : 0;
}

} // namespace

SkinEmulator* SkinEmulator::Shared()
{
    if (!sSharedEmulator) {
        sSharedEmulator = new SkinEmulator;
        sSharedEmulator->show();
        sSharedEmulator->Event_Open();
    }
    return sSharedEmulator;
}

SkinEmulator* SkinEmulator::Existing()
{
    return sSharedEmulator;
}

SkinEmulator::SkinEmulator()
    // A plain box that stands above the main window, as the tool windows do (a dialog's kind, the
    // main window its parent): a window manager keeps it in front of the main window and floats
    // it over it, where a tiling one would lay a window of its own beside the main window.
    : QWidget(MainWindow::existing(), Qt::Dialog | Qt::FramelessWindowHint), mTimer1(new QTimer(this))
{
    // Closing deletes the window, which clears sSharedEmulator, and the next call of Shared then
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Everything shown comes from the composed picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    resize(426, 288);
    mTimer1->setInterval(600);
    mTimer1->setSingleShot(true);
    connect(mTimer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

SkinEmulator::~SkinEmulator() = default;

void SkinEmulator::Event_Open()
{
    // Both are indexes into Elements, and -1 means that no element is held.
    Down = -1;
    Selected = -1;
}

void SkinEmulator::Timer1_Action()
{
    Module1::ShowOnce(Language::Messages[52], 4, 0, nullptr);
}

// --- Loading ------------------------------------------------------------------------------------

void SkinEmulator::Load(const QString& text, const Picture& picture, bool pageSwitch)
{
    // Returning before anything is cleared leaves the page now shown as it is.
    if (picture.isNull())
        return;
    QString normalised = text;
    // The pairs go first; replacing single carriage returns before them would turn each pair into
    // two line ends.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    Elements.clear();
    // An empty Buffer makes compose allocate a new one, which is needed when the new page brings a
    // device picture of another size.
    Buffer = Picture();
    // The page is drawn into a picture of its own because VectorTextzones later writes text into
    // it, which must not land on the caller's picture.
    Skin = Picture(picture.width(), picture.height());
    {
        QPainter p(&Skin.image());
        // Source mode copies pixels with their alpha instead of blending them with what the new
        // picture holds.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture.image());
    }

    // Following a link leaves the window where the user has put it; only a fresh opening places it
    // by the canvas.
    if (!pageSwitch) {
        if (MainWindow* main = MainWindow::existing()) {
            QPoint place = main->geometry().topLeft() + QPoint(10, 10);
            if (QWidget* canvas = main->Skin_Canvas())
                place += canvas->mapTo(main, QPoint(0, 0));
            move(place);
        }
    }

    // Remembers which kind of element the following pos and size lines belong to. Lines outside
    // any element find None and are skipped.
    enum class Open { None, Button, Textzone };
    std::shared_ptr<SkinButton> button;
    std::shared_ptr<SkinTextzone> zone;
    Open open = Open::None;
    auto openElement = [&]() -> SkinElement* {
        if (open == Open::Button)
            return button.get();
        if (open == Open::Textzone)
            return zone.get();
        return nullptr;
    };

    // Only the tag that begins a trimmed line is acted on, so the parser relies on the page text
    // having one tag to a line.
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (startsWith(line, "<skin")) {
            // W and H have to be set before Setup, which picks the device from them.
            W = Module1::XMLIntValue(line, QStringLiteral("width"));
            H = Module1::XMLIntValue(line, QStringLiteral("height"));
            Setup();
        } else if (startsWith(line, "</skin")) {
            // By now the elements are all read, so text is drawn into the page once and every
            // later compose finds it there. The first drawing of the page also waits for this
            // line.
            VectorTextzones();
            Redraw();
        } else if (startsWith(line, "<button")) {
            button = std::make_shared<SkinButton>();
            button->action = Module1::XMLStrValue(line, QStringLiteral("action"));
            open = Open::Button;
        } else if (startsWith(line, "</button") || startsWith(line, "</page")) {
            if (button)
                Elements.append(button);
            open = Open::None;
        } else if (startsWith(line, "<page")) {
            button = std::make_shared<SkinButton>();
            // This type lets InRange accept the link without a picture for the pressed state.
            button->type = QStringLiteral("page");
            // The tag text from after its "<" up to the next "<", attributes included.
            const qsizetype next = line.indexOf(QLatin1Char('<'), 1);
            // The kept text starts with the word "page" and holds x and y, which is what
            // Event_MouseUp searches for and linkNumber reads.
            button->action = line.mid(1, next < 0 ? -1 : next - 1);
            open = Open::Button;
        } else if (startsWith(line, "<textzone")) {
            zone = std::make_shared<SkinTextzone>();
            open = Open::Textzone;
        } else if (startsWith(line, "</textzone")) {
            if (zone)
                Elements.append(zone);
            open = Open::None;
        } else if (startsWith(line, "<text") && open == Open::Textzone) {
            zone->Font = Module1::XMLStrValue(line, QStringLiteral("font"));
            zone->TextSize = Module1::XMLIntValue(line, QStringLiteral("size"));
            zone->Textcolor = colourOf(line);
            zone->Format = Module1::ParseTextzoneFormat(Module1::XMLStrValue(line, QStringLiteral("format")));
            zone->Angle = Module1::XMLIntValue(line, QStringLiteral("angle"));
        } else if (startsWith(line, "<pos")) {
            if (SkinElement* element = openElement())
                element->Pos = pointOf(line);
        } else if (startsWith(line, "<center")) {
            // Buttons have no use for a centre here; VectorTextzones anchors a zone's text on it.
            if (open == Open::Textzone)
                zone->Center = pointOf(line);
        } else if (startsWith(line, "<size")) {
            if (SkinElement* element = openElement())
                element->Size = QSize(Module1::XMLIntValue(line, QStringLiteral("width")),
                                      Module1::XMLIntValue(line, QStringLiteral("height")));
        } else if (open == Open::Button && startsWith(line, "<selected")) {
            button->Selected = statePoint(line, *button);
        } else if (open == Open::Button && startsWith(line, "<down")) {
            button->Down = statePoint(line, *button);
        }
    }
    if (!pageSwitch) {
        // Opened again, the window is where the command puts it, whole on the screen and in
        // front with the keyboard, even when it was open behind the main window or minimised.
        keepOnScreen();
        WindowFrame::bringBack(*this);
        mTimer1->start();
    }
}

void SkinEmulator::keepOnScreen()
{
    // The screen under the window's middle is preferred, then the window's own, then the primary
    // one, since the middle may lie outside all screens.
    const QScreen* shown = QGuiApplication::screenAt(geometry().center());
    if (!shown)
        shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    const QRect room = WindowFrame::inside(shown->availableGeometry(), *this);
    if (room.isEmpty())
        return;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. With room from 0 to 999 and a window 1200 wide, 999 + 1 - 1200 is -200, raised to
    // 0, so the window starts at the left edge.
    const int x = std::clamp(pos().x(), room.left(), std::max(room.left(), room.right() + 1 - width()));
    const int y = std::clamp(pos().y(), room.top(), std::max(room.top(), room.bottom() + 1 - height()));
    move(x, y);
}

// --- Frame and drawing ---------------------------------------------------------------------------

void SkinEmulator::Setup()
{
    // One side over 960 is enough for the larger device: 1024 by 768 gives "iPadw", while 960 by
    // 640 gives "iPhonew". A square page counts as portrait.
    const bool pad = W > 960 || H > 960;
    const bool landscape = H < W;
    QString key = pad ? QStringLiteral("iPad") : QStringLiteral("iPhone");
    if (landscape)
        key += QLatin1Char('w');
    // A page for the same device keeps frame, scale and window size, so links between such pages
    // do not disturb the window.
    if (key == LastDevice)
        return;
    Picture frame = IconsModule::Ico(pad ? QStringLiteral("iPad") : QStringLiteral("iPhone"));
    // Without its device picture the emulator shows nothing rather than a frame it has not got.
    if (frame.isNull())
        return;
    // Set only once the frame is there, so a failed lookup is tried again at the next page.
    LastDevice = key;
    iPad = pad;
    Landscape = landscape;
    DevicePic = landscape ? Rotate(frame, -90) : frame;
    // A device larger than the screen (an iPad on a 1000-pixel-high one) is shown smaller, and
    // the window is kept on the screen, so its home button can always be reached.
    Scale = 1.0;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = shown ? shown->availableGeometry() : QRect();
    // The tightest side decides and the scale never exceeds 1. An 800 by 1250 picture in a room of
    // 1920 by 1000 gives the least of 1, 2.4 and 0.8, and so a window of 640 by 1000.
    if (!room.isEmpty())
        Scale = std::min(
            {1.0, double(room.width()) / DevicePic.width(), double(room.height()) / DevicePic.height()});
    resize(std::max(1, int(DevicePic.width() * Scale)), std::max(1, int(DevicePic.height() * Scale)));
    keepOnScreen();
    for (const Frame& f : kFrames) {
        if (key == QLatin1String(f.key)) {
            XX = f.xx;
            YY = f.yy;
        }
    }
    SetupOk = true;
}

// Turns by quarter steps only: 90 is clockwise, 270 or -90 anticlockwise. Any other angle returns
// the picture unturned.
Picture SkinEmulator::Rotate(const Picture& picture, double angle)
{
    if (picture.isNull())
        return Picture();
    if (angle < 0)
        angle += 360;
    if (angle == 0 || angle == 360)
        return picture;
    if (angle != 90 && angle != 270)
        return picture;
    const QImage& source = picture.image();
    const int ws = source.width();
    const int hs = source.height();
    QImage turned(hs, ws, QImage::Format_ARGB32);
    if (turned.isNull())
        return Picture();
    for (int y = 0; y < hs; ++y) {
        // The cast reads four bytes to a pixel, so the source image must be in a 32-bit format.
        const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < ws; ++x) {
            // Only the colour travels; the turned picture is opaque.
            const QRgb colour = qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            // In a picture 3 wide and 2 high, the top left pixel goes to (1, 0), the top right,
            // for 90, and to (0, 2), the bottom left, for 270.
            if (angle == 90)
                turned.setPixel(hs - 1 - y, x, colour);
            else
                turned.setPixel(y, ws - 1 - x, colour);
        }
    }
    return Picture(turned);
}

void SkinEmulator::VectorTextzones()
{
    if (Skin.isNull())
        return;
    QPainter p(&Skin.image());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const auto& element : Elements) {
        const auto* zone = dynamic_cast<const SkinTextzone*>(element.get());
        if (!zone || !zone->Center)
            continue;
        // The size is raised to at least 1 below because QFont accepts only pixel sizes above 0.
        QFont font(zone->Font);
        // Sizes are written in points of 72 to the inch: one point is one pixel.
        font.setPixelSize(std::max(1, zone->TextSize));
        // The outline is built at the origin and then moved so that its middle lies on x = 0. With
        // a left edge of 2 and a width of 40 the shift is -22, and the text spans -20 to 20.
        QPainterPath shape;
        shape.addText(0, 0, font, zone->Format);
        // Centred across the point, on its baseline.
        shape.translate(-shape.boundingRect().width() / 2 - shape.boundingRect().left(), 0);
        // Saving and restoring keeps one zone's shift and turn from adding to the next one's. The
        // shift comes before the turn, so the text turns about its centre point.
        p.save();
        p.translate(zone->Center->x(), zone->Center->y());
        if (zone->Angle != 0)
            p.rotate(zone->Angle * 3.1415 / M_PI);
        p.setBrush(zone->Textcolor);
        p.drawPath(shape);
        p.restore();
    }
}

bool SkinEmulator::compose()
{
    if (!SetupOk)
        return false;
    // The buffer is kept between calls; the opaque copies below cover the state drawn last time.
    if (Buffer.isNull())
        Buffer = Picture(DevicePic.width(), DevicePic.height());
    QPainter p(&Buffer.image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, DevicePic.image());
    p.drawImage(QPoint(XX, YY), Skin.image(), QRect(0, 0, W, H));
    const SkinElement* held = nullptr;
    std::optional<QPoint> source;
    // A pressed element takes precedence over a selected one. If the state has no picture, as a
    // page link may not, the plain page stays visible.
    if (Down >= 0 && Down < Elements.size()) {
        held = Elements.at(Down).get();
        source = held->Down;
    } else if (Selected >= 0 && Selected < Elements.size()) {
        held = Elements.at(Selected).get();
        source = held->Selected;
    }
    if (held && source && held->Size) {
        // The state's picture is a piece of the same page picture, cut at source and laid over the
        // element. A button at (10, 20) on the upright phone is covered from (49, 177), that is 10
        // + 39 and 20 + 157.
        const QPoint pos = held->Pos.value_or(QPoint(0, 0));
        const QPoint at(clampedSum(pos.x(), XX), clampedSum(pos.y(), YY));
        p.drawImage(at, Skin.image(), QRect(*source, *held->Size));
    }
    return true;
}

void SkinEmulator::Redraw()
{
    if (compose())
        repaint();
}

void SkinEmulator::paintEvent(QPaintEvent*)
{
    // A paint shows the composed picture; it composes one only when there is none yet.
    if (Buffer.isNull() && !compose())
        return;
    QPainter p(this);
    if (Scale < 1.0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, Buffer.width() * Scale, Buffer.height() * Scale), Buffer.image());
    } else {
        p.drawImage(0, 0, Buffer.image());
    }
}

// --- Interaction ---------------------------------------------------------------------------------

bool SkinEmulator::inHomeButton(int x, int y) const
{
    for (const HomeArea& area : kHomeAreas) {
        if (area.iPad == iPad && area.landscape == Landscape)
            return x > area.left && x < area.right && y > area.top && y < area.bottom;
    }
    return false;
}

bool SkinEmulator::Event_MouseDown(int x, int y, bool contextual)
{
    // Presses on the page are settled here and never start a drag, even where no element is hit.
    if (XX <= x && x <= XX + W && YY <= y && y <= YY + H) {
        const int sx = x - XX;
        const int sy = y - YY;
        Selected = -1;
        Down = -1;
        for (int i = 0; i < Elements.size(); ++i) {
            // Text zones are passed over by the cast. Where buttons overlap, the one read first
            // from the page takes the press.
            const auto* button = dynamic_cast<const SkinButton*>(Elements.at(i).get());
            if (!button || !button->InRange(sx, sy, !contextual))
                continue;
            if (contextual)
                Selected = i;
            else
                Down = i;
            Redraw();
            return true;
        }
        return false;
    }
    if (inHomeButton(x, y)) {
        // close() deletes the window only later, from the event loop, so returning into the mouse
        // handler is still valid.
        Event_Home();
        return false;
    }
    // A press on the frame itself holds the window at this point, for Event_MouseDrag to measure
    // from.
    LastX = x;
    LastY = y;
    DragWindow = true;
    return true;
}

void SkinEmulator::Event_MouseDrag(int x, int y)
{
    // The distance is turned back into screen pixels: at a scale of 0.8, 10 picture pixels move
    // the window by 8. LastX and LastY stay as they are, because the moved window brings the same
    // point under the pointer again.
    if (DragWindow)
        move(pos().x() + int((x - LastX) * Scale), pos().y() + int((y - LastY) * Scale));
}

void SkinEmulator::Event_MouseUp(int, int)
{
    if (Down != -1 && Down < Elements.size()) {
        if (const auto* button = dynamic_cast<const SkinButton*>(Elements.at(Down).get())) {
            // The state is cleared before the link is followed, since Load refills Elements and
            // draws the new page, where an old index would mark an unrelated element.
            Down = -1;
            Selected = -1;
            // The linked page replaces this one and is drawn by its load.
            if (button->action.contains(QLatin1String("page "), Qt::CaseInsensitive) &&
                followLink(button->action))
                return;
        }
    }
    Down = -1;
    Selected = -1;
    // A drag changes no element's state, so only a press on the page needs drawing again on
    // release. A link that could not be followed comes through here too and shows its button
    // released.
    if (DragWindow)
        DragWindow = false;
    else
        Redraw();
}

// True only when the linked page was loaded. The action text may belong to an element that Load
// drops, so both numbers are read from it beforehand and it must not be used afterwards.
bool SkinEmulator::followLink(const QString& action)
{
    setCursor(Qt::WaitCursor);
    const int x = linkNumber(action, QLatin1Char('x'));
    const int y = linkNumber(action, QLatin1Char('y'));
    for (const auto& page : Pages) {
        // Null entries are skipped, and the first page with the wanted x and y decides, even if it
        // cannot be shown.
        if (!page || page->x != x || page->y != y)
            continue;
        // A page whose picture or text is missing cannot be shown: the page shown stays as it
        // is, and the user hears what is missing (the picture, the text or both) and where each
        // was looked for.
        const QFileInfo xml(page->Path);
        const bool pictureMissing = page->Pic.isNull();
        // A text that could not be read, or holds nothing, leaves nothing to show either; a
        // page file that is there and readable but holds no text is an empty page, not a
        // missing one.
        const bool textMissing =
            std::all_of(page->XML.cbegin(), page->XML.cend(), [](QChar c) { return c.isSpace(); });
        const bool empty = textMissing && xml.isFile() && xml.isReadable();
        if (pictureMissing || textMissing) {
            // The normal cursor is put back before the message, so that the user does not answer
            // it under a wait cursor.
            setCursor(Qt::ArrowCursor);
            // Only the last suffix is replaced: the picture for "main.large.xml" is looked for as
            // "main.large.bmp" in the same folder.
            const QString picture =
                xml.absoluteDir().filePath(xml.completeBaseName() + QStringLiteral(".bmp"));
            QString key;
            QString english;
            QString places;
            if (pictureMissing && textMissing) {
                key = empty ? QStringLiteral("LinkedPageEmptyAndPictureMissing")
                            : QStringLiteral("LinkedPageTextAndPictureMissing");
                english =
                    empty ? QStringLiteral("The linked page \"%1\" cannot be shown: the page is empty and "
                                           "its picture is missing.")
                          : QStringLiteral("The linked page \"%1\" cannot be shown: its text and its "
                                           "picture are missing.");
                places = xml.absoluteFilePath() + Module1::RC + picture;
            } else if (pictureMissing) {
                key = QStringLiteral("LinkedPagePictureMissing");
                english = QStringLiteral("The linked page \"%1\" cannot be shown: its picture is missing.");
                places = picture;
            } else {
                key = empty ? QStringLiteral("LinkedPageEmpty") : QStringLiteral("LinkedPageTextMissing");
                english =
                    empty ? QStringLiteral("The linked page \"%1\" cannot be shown: the page is empty.")
                          : QStringLiteral("The linked page \"%1\" cannot be shown: its text is missing.");
                places = xml.absoluteFilePath();
            }
            Host::instance().alert(Language::Lng(key, english, xml.completeBaseName()), places);
            return false;
        }
        const QString text = page->XML;
        const Picture picture = page->Pic;
        // True marks a page switch: the window keeps its place, is not brought forward, and the
        // opening timer is not started.
        Load(text, picture, true);
        setCursor(Qt::ArrowCursor);
        return true;
    }
    setCursor(Qt::ArrowCursor);
    Host::instance().alert(
        QStringLiteral("No page of the set lies at x=%1, y=%2: the link leads nowhere.").arg(x).arg(y));
    return false;
}

void SkinEmulator::Event_Home()
{
    close();
}

void SkinEmulator::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Event_Home();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SkinEmulator::Event_Close()
{
    // With the key forgotten, the next Setup chooses frame, size and scale anew instead of
    // returning early.
    LastDevice.clear();
}

void SkinEmulator::mousePressEvent(QMouseEvent* event)
{
    // From shown pixels to picture pixels: at a scale of 0.8, a press at (400, 800) becomes (500,
    // 1000).
    const QPoint at = (event->position() / Scale).toPoint();
    // Remembers whether the press was used. After one that was not, the drag and release handlers
    // do nothing.
    mPressTaken = Event_MouseDown(at.x(), at.y(), event->button() == Qt::RightButton);
    if (!mPressTaken)
        event->ignore();
}

void SkinEmulator::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = (event->position() / Scale).toPoint();
    if (event->buttons() == Qt::NoButton)
        Event_MouseMove(at.x(), at.y());
    else if (mPressTaken)
        Event_MouseDrag(at.x(), at.y());
}

void SkinEmulator::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mPressTaken)
        return;
    mPressTaken = false;
    const QPoint at = (event->position() / Scale).toPoint();
    Event_MouseUp(at.x(), at.y());
}

void SkinEmulator::closeEvent(QCloseEvent* event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

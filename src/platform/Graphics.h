#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>
#include <vector>

class QFontMetricsF;
class QPaintDevice;

// The drawing conventions the program's painting code is written against:
// a rectangle (x, y, w, h) covers exactly w x h pixels, rounded corners are given as
// diameters, lines include both end points, nothing is antialiased unless smoothing is
// asked for, and the "System" font at size 0 is the platform's default font.
class Graphics
{
public:
    explicit Graphics(QPaintDevice* device);
    explicit Graphics(QPainter* painter); // draws through a painter owned elsewhere
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPainter& painter() { return *mPainter; }

    QColor ForeColor;
    double PenWidth = 1;
    bool AntiAlias = false;

    QString TextFont = QStringLiteral("System");
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    void FillRect(double x, double y, double w, double h);
    void DrawRect(double x, double y, double w, double h);
    void FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void FillOval(double x, double y, double w, double h);
    void DrawOval(double x, double y, double w, double h);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawPicture(const QImage& image, double x, double y);
    void DrawPicture(const QImage& image, double x, double y, double w, double h, double sx, double sy,
                     double sw, double sh);
    // Draws text with its baseline at y.
    void DrawString(const QString& text, double x, double y);

    double StringWidth(const QString& text);
    // For texts measured and drawn over and over, such as the words of the editor's lines: the
    // width and the laid-out glyphs of each text are kept per font and reused.
    double WordWidth(const QString& text);
    void DrawWord(const QString& text, double x, double y);
    double TextHeight();
    double TextAscent();

    void ClearRect(double x, double y, double w, double h); // white

    // Integer forms of the same pixel rules for painting loops that draw through a painter of
    // their own: they change no painter state. A rectangle covers w x h pixels; a frame is its
    // one-pixel outline; a line is horizontal or vertical and includes both end points.
    static void fillPixels(QPainter& p, int x, int y, int w, int h, const QColor& color);
    static void framePixels(QPainter& p, int x, int y, int w, int h, const QColor& color);
    static void linePixels(QPainter& p, int x1, int y1, int x2, int y2, const QColor& color);

    // Off-screen pictures for screens of higher density (a device pixel ratio above 1): a
    // picture of a w x h area holds ceil(w x ratio) x ceil(h x ratio) pixels and carries the
    // ratio, so everything drawn into it in the area's own units lands on the screen's pixels.
    static QImage screenPicture(int width, int height, qreal ratio, QImage::Format format);
    // The size of a paint device in the units drawn in: the widget's size, a picture's pixels
    // divided by its ratio.
    static QSize logicalSize(const QPaintDevice* device);
    // The size of the surface this draws on, in the units drawn in.
    QSize surfaceSize() const { return logicalSize(mPainter->device()); }

    // A text drawn while a log was kept: the surface it went to, its size then, the box it was
    // laid out in (its advance by the font's ascent and descent, in the surface's units) and
    // the clip it was drawn under (empty when none).
    struct DrawnText
    {
        const QPaintDevice* device = nullptr;
        QSize surface;
        QRectF box;
        QRectF clip;
        QString text;
    };
    // Keeps every text DrawString and DrawWord draw from now on in the log, until it is set to
    // null: a check of what a window drew, where the texts of its own painting went.
    static void setTextLog(std::vector<DrawnText>* log);

    // The font the current text settings describe.
    QFont currentFont() const;
    static QFont font(const QString& name, double size, bool bold = false, bool italic = false);
    // How much larger the "System" font at size 0 is than the usual one (9 points on a 96-dpi
    // screen, 12 pixels): 1 at the usual font, 20/9 at a system font of 20 points.
    static double systemFontScale();
    // The size, in the pixels the text sizes count, at which a font name draws when its size is
    // 0 (the platform's default size).
    static double defaultTextSize(const QString& name);
    // A size in pixels chosen for the usual system font, grown or shrunk with the system font
    // as the user set it; the same number at the usual font.
    static int systemScaled(double designPixels);
    // The height of an entry's row in a list of choices: the usual number of pixels, or the
    // font's line and 2 more where the font makes that taller.
    static int listRowHeight(const QFont& font, int usualPixels);

private:
    void prepare(bool fill);
    // The font and metrics of the current text settings, made again only when a setting
    // changed: measuring and drawing text word by word would otherwise resolve a font per word.
    const QFont& cachedFont();
    const QFontMetricsF& cachedMetrics();
    void logText(const QString& text, double x, double baseline);

    QPainter* mPainter;
    bool mOwnsPainter;

    struct FontKey
    {
        QString name;
        double size = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const FontKey&) const = default;
    };
    FontKey mFontKey;
    QFont mFont;
    std::unique_ptr<QFontMetricsF> mMetrics;
    QString mWordStoreKey;
};

#pragma once

#include "controls/UrlSelection.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class BBCodeManager;
class Graphics;
class QPainter;

// A label showing text written in BBCode markup: styled runs, highlights, shadows, links,
// left, centred, right or justified lines, over a plain or gradient background with an
// optional icon and a square or rounded border. The words of the markup parser are broken
// into lines by a layout step whose tables drive every paint; each paint goes through one
// off-screen picture and records the rectangles of the links it drew.
class MarkupCaption : public QWidget
{
public:
    explicit MarkupCaption(QWidget* parent = nullptr);
    ~MarkupCaption() override;

    // Events: raised only when the owner has assigned a handler.
    std::function<void(double redrawTime)> Refreshed;
    // True when the handler painted the background itself.
    std::function<bool(Graphics& g)> DrawBackGround;
    std::function<void()> Open;
    std::function<void()> Resized;
    std::function<void(Graphics& g)> DrawForeGround;
    std::function<bool(int x, int y)> MouseDown;
    // The pointer entered or left the label's whole area, links or not.
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    // Properties. Setting the text or a default style parses the text again and repaints.
    QString Text() const { return mText; }
    void setText(const QString& text);
    QString Caption() const { return Text(); }
    void setCaption(const QString& text) { setText(text); }
    int TabWidth() const;
    void setTabWidth(int width);
    // Margins in pixels or per cent: "all", "vertical horizontal", "top horizontal bottom",
    // "top right bottom left".
    QString Margins() const { return mMargins; }
    void setMargins(const QString& margins);
    int TextAlign() const { return mTextalign; }
    void setTextAlign(int align);
    QColor TextColor() const { return mTextcolor; }
    void setTextColor(const QColor& color);
    QString TextFont() const { return mTextfont; }
    void setTextFont(const QString& font);
    int TextSize() const { return mTextsize; }
    void setTextSize(int size);
    bool Underline() const { return mUnderline; }
    void setUnderline(bool on);
    bool Strike() const { return mStrike; }
    void setStrike(bool on);
    bool Italic() const { return mItalic; }
    void setItalic(bool on);
    bool Bold() const { return mBold; }
    void setBold(bool on);
    int VAlign() const { return mValign; }
    void setVAlign(int align);

    // Public fields read at the next paint.
    // False: links are blue and underlined, the hovered one without underline.
    bool StyledURL = false;
    bool Multiline = false;
    QList<QColor> BackColor;
    bool Border = false;
    QColor BorderColor = QColor(0, 0, 0);
    int MarginTop = 0;
    int MarginLeft = 1;
    int MarginRight = 1;
    int MarginBottom = 0;
    QImage Icon;
    int IconLeft = 0;
    int IconTop = 0;
    bool RoundBorder = false;
    bool VerticalBackground = false;
    QColor ShadowColor = QColor(0, 0, 0);

    // Read-only views for the window and for tests.
    const QList<UrlSelection>& urlPositions() const { return UrlPositions; }
    int urlOver() const { return UrlOver; }
    const QList<int>& lineX() const { return LineX; }
    const QList<int>& lineY() const { return LineY; }
    const QList<double>& lineSpace() const { return LineSpace; }
    const BBCodeManager* textStorage() const { return TextStorage.get(); }
    // How many repaints the control asked for itself.
    int repaintRequests() const { return mRepaintRequests; }

    // The text without its markup tags.
    virtual QString RealText() const;

    // Platform notifications, also driven directly by tests.
    void Event_Open();
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseEnter();
    void Event_MouseExit();

    // Paints into a target painter; without one, asks the platform for a repaint.
    virtual void Redraw(QPainter* g);

protected:
    // Kept for subclasses; the label itself mirrors nothing.
    virtual QImage Mirror(const QImage&, bool) { return QImage(); }
    virtual bool preProcess();
    virtual void InvalidateText();
    virtual QColor GetWindowColor() const;
    void AutoUpdate() {}

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintInto(QImage& picture, QPainter& target);
    void CreateGradient(Graphics& g);
    void gradient(Graphics& g, int start, int size, const QColor& c1, const QColor& c2, bool vertical);
    void ParseMargins();
    int setMargin(const QString& part, int index) const;
    void DrawBorder(Graphics& g);

    QString mText;
    std::unique_ptr<BBCodeManager> TextStorage;
    QString mTextfont = QStringLiteral("System");
    int mTextsize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mStrike = false;
    // Nothing measures a paint, so the Refreshed event reports 0.
    double redrawTime = 0;
    QList<UrlSelection> UrlPositions;
    int UrlOver = -1;
    bool StandardPointer = false;
    QColor mTextcolor = QColor(0, 0, 0);
    QList<int> LineX;
    int mTextalign = 0;
    // Per line: the distance from the previous baseline (line 0: from the top margin).
    QList<int> LineY;
    QString mMargins;
    bool TextChanged = false;
    int lastSize = 0;
    int mValign = 0;
    // Per line: the width one space word takes.
    QList<double> LineSpace;
    int mRepaintRequests = 0;
};

#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class Graphics;
class QPainter;

// A status bar divided left to right into parts: fixed parts of a number of pixels,
// percentage parts of the strip's whole width, and a fill part (width below 1) that takes
// what is left at the right end. Each part has a one-line text, an optional icon, an
// alignment and, in style 0, an optional sunken frame. Every paint composes the whole strip
// in an off-screen picture and copies it in one step.
class InfoStrip : public QWidget
{
public:
    explicit InfoStrip(QWidget* parent = nullptr);
    ~InfoStrip() override;

    // Events: raised only when the owner has assigned a handler.
    std::function<void()> Open;
    std::function<void(int index)> ClickedPart;

    // Background style 0 to 4; any other value paints no background.
    int Style = 0;
    // Separator lines after fixed parts (styles 0 and 2).
    bool ShowSeparators = true;
    // True while the holding window is inactive; style 4 then paints its inactive look.
    bool Deactivate = false;
    // Controls whose images are drawn into the strip at every paint.
    QList<QWidget*> EmbeddedControls;
    float TextSize = 12;
    // Empty is the platform's default font.
    QString TextFont;

    // Appends a part at the right end; a percentage part gets its pixels at once.
    virtual void AppendPart(int width, bool isPercent);
    // These three throw std::out_of_range for an index outside the parts, changing nothing.
    virtual void SetText(const QString& text, int index, int align);
    virtual void SetIcon(const Picture& picture, int index, bool masked);
    virtual void Set3D(int index, bool flag);
    virtual bool Is3D(int index) const;
    // The text of a part; empty outside the parts.
    QString PartText(int index) const { return PartsText.value(index); }
    // The alignment of a part's text; 0 outside the parts.
    int PartAlign(int index) const { return PartsAlign.value(index); }
    int PartCount() const { return int(PartsText.size()); }
    virtual void RemoveAllParts();

    // The control was opened by its window.
    void Event_Open();
    // A press at (x, y); true when it fell in a part, which is then reported.
    bool Event_MouseDown(int x, int y);

    const QImage& buffer() const { return Buffer; }
    // The colour of the parts' texts, from the source of the background under them: the
    // palette's text colour over style 0's palette window colour, black over the fixed light
    // colours of every other style (and over the white picture of no style).
    QColor TextColor() const;
    // The widths the parts are drawn at in the strip's current width: their own while they fit,
    // else narrower, empty room given up first (the fill part keeps its marker below 1).
    // While the parts fit, a part whose text is wider takes the room the others leave empty.
    QList<int> FittedWidths(Graphics& g) const;
    // True when the part's text was last drawn shortened; its tooltip then shows it whole.
    bool PartCut(int index) const;
    // The parts in the order they give up room once their texts do not fit together: the first
    // is shortened first, the last keeps its text longest. Empty: they all shrink alike.
    QList<int> GiveUpOrder;

    // Paints the strip into a target painter.
    virtual void Redraw(QPainter* g);

protected:
    virtual void Resized();
    virtual void DrawBackground(Graphics& g, int style);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    QList<QString> PartsText;
    // A width below 1 makes the part the fill part.
    QList<int> PartsWidth;
    // 1 centred, 2 right, anything else left.
    QList<int> PartsAlign;
    // Share of the whole width in percent; 0 for parts that are not percentage parts.
    QList<int> PartsPercent;
    QList<Picture> PartsIcon;
    QList<bool> Parts3D;

    QImage Buffer;
    // The width the percentage parts were last computed for.
    int LastWidth = 0;
    // The parts' widths as last drawn (FittedWidths).
    QList<int> ShownWidths;
    // Which parts' texts were last drawn shortened.
    QList<bool> ShownCut;

private:
    void gradient(Graphics& g, int firstRow, int steps, const QColor& start, const QColor& end);
    void AutoUpdate() {}
    static Picture loadMaskedPicture(const Picture& picture);
    void checkIndex(int index, const char* what) const;
    bool windowResizable() const;
    QList<int> grownWidths(Graphics& g, int spare) const;
    // The part under x, as shown; -1 outside them.
    int partAt(int x) const;
    void paintPart(Graphics& g, int j, int& left, int baseline);
};

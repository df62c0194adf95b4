#include "controls/InfoStrip.h"

#include "controls/SystemColors.h"
#include "platform/Graphics.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <stdexcept>

InfoStrip::InfoStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

InfoStrip::~InfoStrip() = default;

void InfoStrip::AppendPart(int width, bool isPercent)
{
    PartsText.append(QString());
    PartsWidth.append(width);
    PartsAlign.append(0);
    PartsPercent.append(isPercent ? width : 0);
    PartsIcon.append(Picture());
    Parts3D.append(false);
    if (isPercent)
        Resized();
}

void InfoStrip::checkIndex(int index, const char* what) const
{
    if (index < 0 || index >= PartsText.size())
        throw std::out_of_range(std::string("InfoStrip::") + what + ": no part at this index");
}

void InfoStrip::SetText(const QString& text, int index, int align)
{
    checkIndex(index, "SetText");
    PartsText[index] = text;
    PartsAlign[index] = align;
    update();
}

void InfoStrip::SetIcon(const Picture& picture, int index, bool masked)
{
    checkIndex(index, "SetIcon");
    PartsIcon[index] = masked ? loadMaskedPicture(picture) : picture;
    update();
}

void InfoStrip::Set3D(int index, bool flag)
{
    checkIndex(index, "Set3D");
    Parts3D[index] = flag;
    update();
}

bool InfoStrip::Is3D(int index) const
{
    checkIndex(index, "Is3D");
    return Parts3D[index];
}

void InfoStrip::RemoveAllParts()
{
    PartsText.clear();
    PartsWidth.clear();
    PartsAlign.clear();
    PartsPercent.clear();
    PartsIcon.clear();
    Parts3D.clear();
    ShownCut.clear();
}

void InfoStrip::Event_Open()
{
    AutoUpdate();
    if (Open)
        Open();
}

int InfoStrip::partAt(int x) const
{
    const int w = width();
    int s = 0;
    const int last = int(PartsWidth.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The last part answers up to the strip's right edge, whatever its own width.
        const int partWidth = ShownWidths.size() == PartsWidth.size() ? ShownWidths[i] : PartsWidth[i];
        const bool hit = i == last ? (s <= x && x < w) : (s <= x && x < s + partWidth);
        if (hit)
            return i;
        s += partWidth;
    }
    return -1;
}

bool InfoStrip::Event_MouseDown(int x, int)
{
    const int i = partAt(x);
    if (i >= 0) {
        if (ClickedPart)
            ClickedPart(i);
        return true;
    }
    return false;
}

void InfoStrip::Resized()
{
    // Every percentage is of the strip's full width, not of what fixed parts leave.
    for (int i = 0; i < PartsPercent.size(); ++i)
        if (PartsPercent[i] > 0)
            PartsWidth[i] = int(double(width() * PartsPercent[i]) / 100.0);
}

bool InfoStrip::windowResizable() const
{
    const QWidget* w = window();
    return w->minimumSize() != w->maximumSize();
}

void InfoStrip::Redraw(QPainter* target)
{
    const int W = width();
    const int H = height();
    if (!target || !isVisible() || W < 1 || H < 1)
        return;
    if (W != LastWidth) {
        LastWidth = W;
        Resized();
    }
    // The picture holds the screen's pixels, so the texts are as sharp as the screen allows.
    Buffer = Graphics::screenPicture(W, H, devicePixelRatioF(), QImage::Format_ARGB32);
    Buffer.fill(Qt::white);
    Graphics g(&Buffer);
    DrawBackground(g, Style);
    g.TextSize = TextSize;
    g.TextFont = TextFont;

    // The baseline comes from the target's own font, as the strip has always placed it.
    const QFontMetricsF targetMetrics(target->font());
    const double Hc = target->device() ? target->device()->height() : H;
    const double Th = targetMetrics.height();
    const double A = targetMetrics.ascent();
    const int baseline = int(Style == 0 ? (Hc - 2 - Th) / 2 + A + 2 : (Hc - Th) / 2 + A);

    ShownWidths = FittedWidths(g);
    int left = 0;
    for (int j = 0; j < PartsText.size(); ++j)
        paintPart(g, j, left, baseline);

    for (QWidget* control : EmbeddedControls)
        if (control)
            control->render(&g.painter(), QPoint(control->x(), control->y() - y()), QRegion(),
                            QWidget::DrawChildren);
    g.painter().end();
    target->drawImage(0, 0, Buffer);
}

QList<int> InfoStrip::FittedWidths(Graphics& g) const
{
    QList<int> widths = PartsWidth;
    int total = 0;
    for (const int w : PartsWidth)
        if (w >= 1)
            total += w;
    const int room = std::max(0, width());
    if (total <= room)
        return grownWidths(g, room - total);
    // The fixed parts reach past the strip's end: each part first gives up what its text and
    // icon leave empty, so that every text stays whole as long as the texts fit together; past
    // that the parts share the strip in proportion to what they hold, their texts shortened.
    QList<int> needed(widths.size(), 0);
    QList<int> whole(widths.size(), 0);
    int slack = 0;
    int held = 0;
    for (int j = 0; j < widths.size(); ++j) {
        if (widths[j] < 1)
            continue;
        const int icon = PartsIcon[j].isNull() ? 0 : PartsIcon[j].width() + 2;
        const int text = PartsText[j].isEmpty() ? 0 : int(std::ceil(g.StringWidth(PartsText[j]))) + 8;
        whole[j] = icon + text;
        needed[j] = std::min(widths[j], icon + text);
        slack += widths[j] - needed[j];
        held += needed[j];
    }
    const int excess = total - room;
    if (slack >= excess && slack > 0) {
        int taken = 0;
        int given = 0;
        for (int j = 0; j < widths.size(); ++j) {
            if (widths[j] < 1)
                continue;
            given += widths[j] - needed[j];
            // Cumulative rounding: the parts give up exactly the excess between them.
            const int share = int(std::lround(double(excess) * given / slack)) - taken;
            taken += share;
            widths[j] -= share;
        }
        // A part whose text is wider than its own width takes the room it lacks from the parts
        // the order gives up before it.
        for (qsizetype k = GiveUpOrder.size() - 1; k > 0; --k) {
            const int j = GiveUpOrder.at(k);
            if (j < 0 || j >= widths.size() || widths[j] < 1)
                continue;
            int lack = whole[j] - widths[j];
            for (qsizetype i = 0; i < k && lack > 0; ++i) {
                const int from = GiveUpOrder.at(i);
                if (from < 0 || from >= widths.size() || widths[from] <= 1)
                    continue;
                const int take = std::min(lack, widths[from] - 1);
                widths[from] -= take;
                widths[j] += take;
                lack -= take;
            }
        }
        return widths;
    }
    if (!GiveUpOrder.isEmpty()) {
        // Each part in turn gives up its room, down to a pixel, until the rest fit; the parts
        // the order leaves out give up alike after it.
        // Each part starts from what its text and icon need, more than its own width too.
        int over = -room;
        for (int j = 0; j < widths.size(); ++j) {
            if (widths[j] < 1)
                continue;
            widths[j] = std::max(1, whole[j]);
            over += widths[j];
        }
        QList<int> order = GiveUpOrder;
        for (int j = 0; j < widths.size(); ++j)
            if (!order.contains(j))
                order.prepend(j);
        for (const int j : std::as_const(order)) {
            if (over <= 0)
                break;
            if (j < 0 || j >= widths.size() || widths[j] < 1)
                continue;
            const int cut = std::min(over, widths[j] - 1);
            widths[j] -= cut;
            over -= cut;
        }
        return widths;
    }
    int placed = 0;
    int counted = 0;
    for (int j = 0; j < widths.size(); ++j) {
        if (widths[j] < 1)
            continue;
        counted += needed[j];
        const int end = held > 0 ? int(std::lround(double(room) * counted / held)) : 0;
        // A part never shrinks to nothing: its width stays at least one pixel, as a fixed part.
        widths[j] = std::max(1, end - placed);
        placed += widths[j];
    }
    return widths;
}

QList<int> InfoStrip::grownWidths(Graphics& g, int spare) const
{
    // The parts fit: a part whose text is wider than the part takes the room the strip leaves
    // empty, first the fill part's (beyond its own text and the resize grip), then what the
    // other parts' texts leave empty, so that a long message is shown whole where it can be.
    QList<int> widths = PartsWidth;
    QList<int> lacking(widths.size(), 0);
    QList<int> slack(widths.size(), 0);
    int lack = 0;
    int slackTotal = 0;
    for (int j = 0; j < widths.size(); ++j) {
        const int icon = PartsIcon[j].isNull() ? 0 : PartsIcon[j].width() + 2;
        const int text = PartsText[j].isEmpty() ? 0 : int(std::ceil(g.StringWidth(PartsText[j]))) + 8;
        if (widths[j] < 1) {
            // The fill part keeps room for its own text and the window's resize grip.
            spare -= icon + text + (windowResizable() ? 16 : 0);
            continue;
        }
        lacking[j] = std::max(0, icon + text - widths[j]);
        lack += lacking[j];
        // A part keeps a pixel at least: one of no width would be taken for the fill part.
        if (lacking[j] == 0)
            slack[j] = widths[j] - std::max(1, icon + text);
        slackTotal += slack[j];
    }
    spare = std::max(0, spare);
    const int give = std::min(lack, spare + slackTotal);
    if (give <= 0)
        return widths;
    const int fromOthers = std::max(0, give - spare);
    // Cumulative rounding on both sides: the parts give up and take exactly what is moved.
    int taken = 0;
    int counted = 0;
    int granted = 0;
    int asked = 0;
    for (int j = 0; j < widths.size(); ++j) {
        if (widths[j] < 1)
            continue;
        if (slack[j] > 0 && fromOthers > 0) {
            counted += slack[j];
            const int share = int(std::lround(double(fromOthers) * counted / slackTotal)) - taken;
            taken += share;
            widths[j] -= share;
        }
        if (lacking[j] > 0) {
            asked += lacking[j];
            const int share = int(std::lround(double(give) * asked / lack)) - granted;
            granted += share;
            widths[j] += share;
        }
    }
    return widths;
}

bool InfoStrip::PartCut(int index) const
{
    return ShownCut.value(index, false);
}

QColor InfoStrip::TextColor() const
{
    return Style == 0 ? SystemColors::Text() : QColor(0, 0, 0);
}

void InfoStrip::paintPart(Graphics& g, int j, int& L, int baseline)
{
    const int W = width();
    const int H = height();
    g.ForeColor = TextColor();
    const Picture& icon = PartsIcon[j];
    const int iw = icon.isNull() ? 0 : icon.width() + 2;
    const int ts = L + 2 + iw;
    const double sw = g.StringWidth(PartsText[j]);
    const int w = ShownWidths.size() == PartsWidth.size() ? ShownWidths[j] : PartsWidth[j];
    const bool fixed = w >= 1;
    // The fill part leaves room for the window's resize grip.
    const int E = fixed ? L + w : (windowResizable() ? W - 16 : W);
    const int F = E - L - 4;

    int x = ts;
    if (PartsAlign[j] == 1)
        x = std::max(ts, ts + int(F - sw - iw) / 2);
    else if (PartsAlign[j] == 2)
        x = int(std::max(double(ts), E - 2 - sw));

    if (!icon.isNull()) {
        const int iconX = PartsAlign[j] == 1 || PartsAlign[j] == 2 ? x - iw : L + 2;
        g.DrawPicture(icon.image(), iconX, (H - icon.height()) / 2);
    }

    const double limit = F - iw;
    const QFontMetricsF metrics(g.currentFont(), &Buffer);
    if (ShownCut.size() != PartsText.size())
        ShownCut = QList<bool>(PartsText.size(), false);
    ShownCut[j] = !PartsText[j].isEmpty() && sw > limit;
    const QString shown =
        sw > limit ? metrics.elidedText(PartsText[j], Qt::ElideRight, std::max(0.0, limit)) : PartsText[j];
    g.DrawString(shown, x, baseline);

    const int R = fixed ? L + w : W;
    if (Style == 0 && Parts3D[j]) {
        g.ForeColor = SystemColors::DarkBevel();
        g.DrawLine(L + 1, 2, L + 1, H - 1);
        g.DrawLine(L + 1, 2, R - 2, 2);
        g.ForeColor = SystemColors::LightBevel();
        g.DrawLine(R - 2, 2, R - 2, H - 1);
        g.DrawLine(L + 1, H - 1, R - 2, H - 1);
    }
    if (ShowSeparators && fixed) {
        if (Style == 0) {
            // The red channels of the two appearance colours, averaged into a grey.
            const int v = (SystemColors::DarkTinge().red() + SystemColors::Fill().red()) / 2;
            g.ForeColor = QColor(v, v, v);
            g.DrawLine(R - 1, 1, R - 1, H - 1);
        } else if (Style == 2) {
            g.ForeColor = QColor(0xCC, 0xCC, 0xCC);
            g.DrawLine(R - 1, 0, R - 1, H - 1);
            g.ForeColor = QColor(0x80, 0x80, 0x80);
            g.DrawLine(R, 0, R, H - 1);
            g.ForeColor = QColor(0xCC, 0xCC, 0xCC);
            g.DrawLine(R + 1, 0, R + 1, H - 1);
        }
    }
    L = fixed ? L + w : W - 1;
}

void InfoStrip::DrawBackground(Graphics& g, int style)
{
    const int W = g.surfaceSize().width();
    const int H = g.surfaceSize().height();
    switch (style) {
    case 0:
        g.ForeColor = SystemColors::Fill();
        g.FillRect(0, 0, W, H);
        g.ForeColor = SystemColors::Frame();
        g.DrawLine(0, 0, W - 1, 0);
        break;
    case 1:
        gradient(g, 0, 3, QColor(0xD7, 0xD7, 0xD7), QColor(0xE6, 0xE6, 0xE6));
        g.ForeColor = QColor(0xEC, 0xEC, 0xEC);
        g.FillRect(0, 4, W, H - 4);
        break;
    case 2:
        gradient(g, 0, H / 2, QColor(0xFF, 0xFF, 0xFF), QColor(0xE1, 0xE1, 0xE1));
        gradient(g, H / 2, H / 2, QColor(0xE1, 0xE1, 0xE1), QColor(0xFF, 0xFF, 0xFF));
        break;
    case 3: {
        g.ForeColor = QColor(0xFF, 0xFF, 0xFF);
        g.FillRect(0, 0, W, H);
        g.ForeColor = QColor(0xA0, 0xA0, 0xA0);
        g.DrawRect(-1, 0, W + 2, H);
        const int m = H / 2 - 3;
        gradient(g, 2, m - 1, QColor(0xF0, 0xF1, 0xF3), QColor(0xEE, 0xEF, 0xF0));
        g.ForeColor = QColor(0xE8, 0xEA, 0xEB);
        g.DrawLine(0, m + 2, W, m + 2);
        gradient(g, m + 3, m, QColor(0xE3, 0xE5, 0xE6), QColor(0xE2, 0xE4, 0xE6));
        break;
    }
    case 4:
        g.ForeColor = Deactivate ? QColor(0x99, 0x99, 0x99) : QColor(0x51, 0x51, 0x51);
        g.DrawLine(0, 0, W, 0);
        if (Deactivate)
            gradient(g, 1, H - 2, QColor(0xEA, 0xEA, 0xEA), QColor(0xD8, 0xD8, 0xD8));
        else
            gradient(g, 1, H - 2, QColor(0xCB, 0xCB, 0xCB), QColor(0xA7, 0xA7, 0xA7));
        break;
    default:
        break;
    }
}

void InfoStrip::gradient(Graphics& g, int first, int steps, const QColor& start, const QColor& end)
{
    if (steps < 0)
        return;
    const int width = g.painter().device()->width();
    for (int r = first; r <= first + steps; ++r) {
        // A band of no steps is one row in the start colour rather than a division by zero.
        const float t1 = steps == 0 ? 0.0f : float(double(r - first) / steps);
        const float t0 = steps == 0 ? 1.0f : float(double(first + steps - r) / steps);
        const auto channel = [&](int e, int s) { return std::clamp(int(e * t1 + s * t0), 0, 255); };
        g.ForeColor = QColor(channel(end.red(), start.red()), channel(end.green(), start.green()),
                             channel(end.blue(), start.blue()));
        g.DrawLine(0, r, width, r);
    }
}

Picture InfoStrip::loadMaskedPicture(const Picture& picture)
{
    if (picture.isNull())
        return Picture();
    return Picture::fromMasked(picture.image());
}

void InfoStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Redraw(&painter);
}

void InfoStrip::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    event->setAccepted(Event_MouseDown(p.x(), p.y()));
}

bool InfoStrip::event(QEvent* event)
{
    // Qt tells only the top-level window of an activation change; the window passes these two
    // on to its children, so a strip inside a window follows them.
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip) {
        // A text shown shortened is read whole in a tooltip over its part.
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const int part = partAt(at.x());
        if (part >= 0 && PartCut(part)) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PartsText[part], this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
        Deactivate = type == QEvent::WindowDeactivate;
        update();
    }
    return QWidget::event(event);
}

void InfoStrip::changeEvent(QEvent* event)
{
    // A strip that is itself a window learns of its activation here.
    if (event->type() == QEvent::ActivationChange && isWindow()) {
        Deactivate = !isActiveWindow();
        update();
    }
    QWidget::changeEvent(event);
}
